/*
 * The console lock's password prompt. The constructor opens the lock key and builds a fixed-size
 * modal window. lockCheck decides whether the prompt is needed and, if so, runs it with exec. ok
 * compares the typed password with the one stored under the lock key and sets m_unlocked, which
 * lockCheck returns once exec ends. An event filter on the password box turns a whole Enter press
 * and release into a click on OK.
 */
#include "PasswordPrompt.h"

#include "FatalStartup.h"
#include "FontScale.h"
#include "Look.h"
#include "MainWindowModal.h"
#include "NoDefaultButton.h"
#include "PasswordBox.h"
#include "Picture.h"
#include "ScreenCentring.h"
#include "language/ObjectNames.h"
#include "store/Hive.h"
#include "store/LockPassword.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace plumtick {

namespace {

RegKey openLockKey(const std::shared_ptr<Hive>& hive)
{
    try {
        return hive->openKey(std::string(LockKeyPath));
    } catch (const RegistryError&) {
        // A lock key that cannot be opened stops start-up here, so a prompt never exists without
        // its key.
        throw FatalStartup{QStringLiteral("Problem ... Run12")};
    }
}

} // namespace

PasswordPrompt::PasswordPrompt(std::shared_ptr<Hive> hive) : m_lockKey(openLockKey(hive))
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::passwordPrompt));
    new ScreenCentring(this);
    setWindowTitle(QStringLiteral("Plumtick"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(244, 126);
    setFont(look::verdana());
    look::setBackground(this, Qt::white);

    lockPicture = new Picture(this, names::passwordPrompt::lockPicture);
    lockPicture->setGeometry(16, 20, 48, 48);
    lockPicture->setPicture(QStringLiteral(":/pictures/lock.svg"));
    passwordLabel = new QLabel(QStringLiteral("Hasło:"), this);
    passwordLabel->setObjectName(QString::fromLatin1(names::passwordPrompt::passwordLabel));
    passwordLabel->setGeometry(80, 18, 140, 20);
    passwordBox = new PasswordBox(this);
    passwordBox->setObjectName(QString::fromLatin1(names::passwordPrompt::passwordBox));
    passwordBox->setGeometry(80, 40, 148, 24);
    passwordBox->installEventFilter(this);
    passwordLabel->setBuddy(passwordBox);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QString::fromLatin1(names::passwordPrompt::okButton));
    okButton->setGeometry(80, 82, 148, 30);
    connect(okButton, &QPushButton::clicked, this, &PasswordPrompt::ok);
    keepWithoutDefaultButton(this);
    const FontScale scale = FontScale::forWindow(size());
    scale.apply(this);
    scale.fitTexts(this);
}

void PasswordPrompt::setMainWindow(QWidget* mainWindow)
{
    makeModalToMainWindow(this, mainWindow);
}

bool PasswordPrompt::lockCheck()
{
    // With the lock off, the answer is true and the window never shows.
    m_unlocked = true;
    if (!isLockInForce(m_lockKey))
        return true;
    // Starting from false means that closing the prompt by its close box, which never reaches
    // accept, makes lockCheck return false.
    m_unlocked = false;
    exec();
    return m_unlocked;
}

// A wrong password keeps the prompt open, with the typed text, and the user
// is told; its close box leaves the window locked. The kept text is selected,
// so that the next password typed replaces it instead of being added to it.
void PasswordPrompt::ok()
{
    m_unlocked = false;
    // An empty box, or no stored password, leaves the prompt open and locked, with no alert.
    if (passwordBox->password().isEmpty() || !m_lockKey.exists(lock::Password))
        return;
    if (passwordMatches(m_lockKey, passwordBox->password().toStdString())) {
        m_unlocked = true;
        accept();
    } else if (m_wrongPassword) {
        m_wrongPassword();
        passwordBox->setFocus();
        passwordBox->selectAll();
    }
}

void PasswordPrompt::showEvent(QShowEvent* event)
{
    // Each show starts empty, so a later lockCheck never offers the text typed before. The Enter
    // state is reset, so a release whose press came before the show does nothing.
    passwordBox->clear();
    m_enterPressed = false;
    QDialog::showEvent(event);
    passwordBox->setFocus();
}

bool PasswordPrompt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == passwordBox &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the press and the release of Enter are taken from the box, so the dialog does not
        // act on them itself. Only a release that follows a press, and is not auto-repeat, clicks
        // OK. For example, if Enter is pressed in the alert box and released after the prompt has
        // focus again, m_enterPressed is false and nothing happens.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (event->type() == QEvent::KeyPress) {
                m_enterPressed = true;
            } else if (m_enterPressed && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                m_enterPressed = false;
                okButton->click();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace plumtick
