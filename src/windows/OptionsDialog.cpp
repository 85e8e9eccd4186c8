/*
 * The options window stores archiving, the clock format, the console lock and the note's slide-in
 * pace in the hive as soon as a control changes. The constructor opens the main and lock keys,
 * builds the controls, loads the stored values into them and only then connects the handlers.
 * Changes made by code during loading are screened out by m_loading. startupSteps repeats the
 * loading without any window. Each clock decision ends in clockFormatStep, which writes the format
 * into the catalogue and emits clockFormatChanged.
 */
#include "OptionsDialog.h"

#include "ErrorGuard.h"
#include "FatalStartup.h"
#include "FontScale.h"
#include "Look.h"
#include "MainWindowModal.h"
#include "NoDefaultButton.h"
#include "PasswordBox.h"
#include "ScreenCentring.h"
#include "engine/ProgramSettings.h"
#include "language/Catalogue.h"
#include "language/ObjectNames.h"
#include "store/Hive.h"
#include "store/LockPassword.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace plumtick {

namespace {

// A RegistryError while opening becomes FatalStartup with a fixed message; any other exception
// passes through unchanged.
RegKey openKey(const std::shared_ptr<Hive>& hive, std::string_view path)
{
    try {
        return hive->openKey(std::string(path));
    } catch (const RegistryError&) {
        throw FatalStartup{QStringLiteral("Problem ... Run12")};
    }
}

// Reads the format the catalogue currently uses, not the stored choice.
bool twelveHourInForce(const Catalogue& catalogue)
{
    return catalogue.clockFormat() == ClockFormat::Hours12;
}

void putClockInForce(Catalogue& catalogue, bool twelveHour)
{
    catalogue.setClockFormat(twelveHour ? ClockFormat::Hours12 : ClockFormat::Hours24);
}

// A sunken line that divides two groups of controls. It starts at 16 and is 421 wide, so on the
// 453-pixel window it leaves 16 pixels on each side.
void rule(QWidget* parent, int top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(16, top, 421, 2);
}

} // namespace

// Both keys are opened in the initializer list, so a failure throws before any control exists.
OptionsDialog::OptionsDialog(const WindowContext& context)
    : QDialog(context.mainWindow), m_context(context),
      m_mainKey(openKey(context.hive, MainKeyPath)), m_lockKey(openKey(context.hive, LockKeyPath))
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::options));
    setWindowTitle(QStringLiteral("Opcje"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    makeModalToMainWindow(this, context.mainWindow);
    new ScreenCentring(this);
    setFixedSize(453, 317);
    setFont(look::verdana());
    look::setBackground(this, Qt::white);

    archiveTick = new QCheckBox(QStringLiteral(" Archiwizuj wiadomości."), this);
    archiveTick->setObjectName(QString::fromLatin1(names::options::archiveTick));
    archiveTick->setGeometry(24, 20, 260, 22);
    // Only a starting state: the stored value replaces it once the settings are loaded.
    archiveTick->setChecked(true);
    archiveButton = new QPushButton(QStringLiteral("Archiwum"), this);
    archiveButton->setObjectName(QString::fromLatin1(names::options::archiveButton));
    archiveButton->setGeometry(300, 16, 130, 28);
    rule(this, 56);

    clock24Button = new QRadioButton(QStringLiteral(" Zegar 24 h (np. 18:45)"), this);
    clock24Button->setObjectName(QString::fromLatin1(names::options::clock24Button));
    clock24Button->setGeometry(24, 68, 300, 22);
    clock12Button = new QRadioButton(QStringLiteral(" Zegar 12 h (a.m. / p.m.)"), this);
    clock12Button->setObjectName(QString::fromLatin1(names::options::clock12Button));
    clock12Button->setGeometry(24, 92, 300, 22);
    // The clock in force: made after start-up, the window shows the
    // country's clock the start-up applied.
    (twelveHourInForce(m_context.catalogue) ? clock12Button : clock24Button)->setChecked(true);
    rule(this, 124);

    lockTick = new QCheckBox(QStringLiteral(" Zablokuj dostęp do konsoli:"), this);
    lockTick->setObjectName(QString::fromLatin1(names::options::lockTick));
    lockTick->setGeometry(24, 136, 300, 22);
    passwordLabel = new QLabel(QStringLiteral("Hasło:"), this);
    passwordLabel->setObjectName(QString::fromLatin1(names::options::passwordLabel));
    passwordLabel->setGeometry(44, 166, 90, 22);
    passwordBox = new PasswordBox(this);
    passwordBox->setObjectName(QString::fromLatin1(names::options::passwordBox));
    passwordBox->setGeometry(136, 164, 150, 24);
    repeatLabel = new QLabel(QStringLiteral("Powtórz:"), this);
    repeatLabel->setObjectName(QString::fromLatin1(names::options::repeatLabel));
    repeatLabel->setGeometry(44, 194, 90, 22);
    repeatBox = new PasswordBox(this);
    repeatBox->setObjectName(QString::fromLatin1(names::options::repeatBox));
    repeatBox->setGeometry(136, 192, 150, 24);
    savePasswordButton = new QPushButton(QStringLiteral("Zapisz"), this);
    savePasswordButton->setObjectName(QString::fromLatin1(names::options::savePasswordButton));
    savePasswordButton->setGeometry(300, 176, 130, 28);
    rule(this, 228);

    noteSpeedLabel = new QLabel(QStringLiteral("Płynne otwieranie okna wiadomości:"), this);
    noteSpeedLabel->setObjectName(QString::fromLatin1(names::options::noteSpeedLabel));
    noteSpeedLabel->setGeometry(24, 238, 300, 20);
    noteSpeedSlider = new QSlider(Qt::Horizontal, this);
    noteSpeedSlider->setObjectName(QString::fromLatin1(names::options::noteSpeedSlider));
    noteSpeedSlider->setGeometry(24, 262, 260, 36);
    // Each step is one millisecond of pause per pixel of the note's slide-in; the value is stored
    // unchanged as the smoothness.
    noteSpeedSlider->setRange(0, ProgramSettings::MaxSmoothness);
    noteSpeedSlider->setTickPosition(QSlider::TicksBothSides);
    noteSpeedSlider->setTickInterval(1);
    noteSpeedSlider->setPageStep(1);
    noteSpeedSlider->setValue(ProgramSettings::DefaultSmoothness);
    tryNoteButton = new QPushButton(QStringLiteral("Sprawdź"), this);
    tryNoteButton->setObjectName(QString::fromLatin1(names::options::tryNoteButton));
    tryNoteButton->setGeometry(300, 266, 130, 28);

    // The labels name their boxes and the slider for a screen reader.
    passwordLabel->setBuddy(passwordBox);
    repeatLabel->setBuddy(repeatBox);
    noteSpeedLabel->setBuddy(noteSpeedSlider);
    setTabOrder(archiveTick, noteSpeedSlider);
    setTabOrder(noteSpeedSlider, clock24Button);
    setTabOrder(clock24Button, clock12Button);
    setTabOrder(clock12Button, archiveButton);
    setTabOrder(archiveButton, tryNoteButton);
    setTabOrder(tryNoteButton, lockTick);
    setTabOrder(lockTick, passwordBox);
    setTabOrder(passwordBox, repeatBox);
    setTabOrder(repeatBox, savePasswordButton);
    // Enter in a box of this window presses nothing.
    keepWithoutDefaultButton(this);
    const FontScale scale = FontScale::forWindow(size());
    scale.apply(this);
    scale.fitTexts(this);

    // The settings as stored; the controls hold them for the rest of the run.
    ProgramSettings& settings = m_context.settings;
    // Loading comes after the controls exist and before the connections, so filling the controls
    // stores nothing back.
    settings.load(m_mainKey);
    archiveTick->setChecked(settings.isArchivingOn());
    noteSpeedSlider->setValue(settings.smoothness());
    const bool locked = loadLockEnabled(m_lockKey);
    lockTick->setChecked(locked);
    // The password boxes and their save button are usable only while the lock is on; switchLock
    // keeps the same rule.
    for (QWidget* w : {static_cast<QWidget*>(passwordBox), static_cast<QWidget*>(repeatBox),
                       static_cast<QWidget*>(savePasswordButton)})
        w->setEnabled(locked);
    // Runs during construction as well, so a stored 12-hour choice reaches the catalogue and
    // clockFormatChanged fires before the window is shown.
    clockFormatStep();
    m_loading = false;

    // A change made with the keyboard is stored and applied exactly like one
    // made with the mouse.
    connect(archiveTick, &QCheckBox::toggled, this, [this](bool on) {
        // Every handler is connected after loading, so m_loading only screens the buttons that
        // clockFormatStep and applyCountryClock set in code.
        if (!m_loading)
            m_context.settings.storeArchiving(m_mainKey, on);
    });
    connect(clock24Button, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            chooseClock(false);
    });
    connect(clock12Button, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_loading)
            chooseClock(true);
    });
    connect(noteSpeedSlider, &QSlider::valueChanged, this, [this](int ms) {
        if (!m_loading)
            m_context.settings.storeSmoothness(m_mainKey, ms);
    });
    // setLockEnabled touches the store, so the switch runs under runGuarded instead of letting an
    // error leave the slot.
    connect(lockTick, &QCheckBox::toggled, this,
            [this](bool on) { runGuarded(this, [&] { switchLock(on); }); });
    connect(savePasswordButton, &QPushButton::clicked, this, &OptionsDialog::savePassword);
    connect(archiveButton, &QPushButton::clicked, this, &OptionsDialog::archiveRequested);
    connect(tryNoteButton, &QPushButton::clicked, this, [this] {
        // Draws the button in its released state before whatever previewRequested starts takes
        // over.
        tryNoteButton->repaint();
        emit previewRequested();
    });
}

// Makes the same loads as the constructor, without a window. The clock becomes 12-hour if that was
// stored or the catalogue already uses it. For example, a stored 24-hour choice with a 12-hour
// catalogue keeps 12 hours, so this step never turns a 12-hour catalogue back to 24.
void OptionsDialog::startupSteps(const std::shared_ptr<Hive>& hive, ProgramSettings& settings,
                                 Catalogue& catalogue)
{
    RegKey mainKey = openKey(hive, MainKeyPath);
    RegKey lockKey = openKey(hive, LockKeyPath);
    settings.load(mainKey);
    loadLockEnabled(lockKey);
    putClockInForce(catalogue, twelveHourClockStored(mainKey) || twelveHourInForce(catalogue));
}

// Only ever moves the catalogue to 12 hours and returns its argument, so a country with a 24-hour
// clock leaves the catalogue as it is.
bool OptionsDialog::countryClockStep(Catalogue& catalogue, bool twelveHour)
{
    if (twelveHour)
        putClockInForce(catalogue, true);
    return twelveHour;
}

// Starts from the ticked button, but a stored 12-hour choice overrides it. The 12-hour button is
// then ticked with m_loading set, so its toggled handler does not store the choice again or
// re-enter this step. std::exchange restores the earlier flag rather than clearing it, so a call
// made while loading stays silent.
void OptionsDialog::clockFormatStep()
{
    bool twelve = clock12Button->isChecked();
    if (twelveHourClockStored(m_mainKey)) {
        const bool loading = std::exchange(m_loading, true);
        clock12Button->setChecked(true);
        m_loading = loading;
        twelve = true;
    }
    putClockInForce(m_context.catalogue, twelve);
    emit clockFormatChanged();
}

// Like countryClockStep, it acts only for a 12-hour country. It ticks the button silently and
// leaves the rest to clockFormatStep.
void OptionsDialog::applyCountryClock(bool twelveHour)
{
    if (!twelveHour)
        return;
    const bool loading = std::exchange(m_loading, true);
    clock12Button->setChecked(true);
    m_loading = loading;
    clockFormatStep();
}

// The choice is stored before clockFormatStep reads it back. Choosing 24 hours therefore writes
// the 24-hour choice first, so the override in clockFormatStep does not bring 12 hours back.
// Errors raised by receivers of clockChosen are handled by runGuarded.
void OptionsDialog::chooseClock(bool twelveHour)
{
    storeClockChoice(m_mainKey, twelveHour);
    clockFormatStep();
    runGuarded(this, [this] { emit clockChosen(); });
}

// The flag is stored first: if setLockEnabled throws, the boxes keep their earlier state.
void OptionsDialog::switchLock(bool on)
{
    setLockEnabled(m_lockKey, on);
    for (QWidget* w : {static_cast<QWidget*>(passwordBox), static_cast<QWidget*>(repeatBox),
                       static_cast<QWidget*>(savePasswordButton)})
        w->setEnabled(on);
}

void OptionsDialog::savePassword()
{
    // The checks run in order (password empty, repeat empty, the two differ), and each one alerts
    // and puts the focus in the box to correct.
    if (passwordBox->password().isEmpty()) {
        m_context.alert(Message::EnterPassword);
        passwordBox->setFocus();
        return;
    }
    if (repeatBox->password().isEmpty()) {
        m_context.alert(Message::RetypePassword);
        repeatBox->setFocus();
        return;
    }
    if (passwordBox->password() != repeatBox->password()) {
        m_context.alert(Message::PasswordsDiffer);
        repeatBox->setFocus();
        return;
    }
    try {
        // At this point both boxes hold the same text, so storing the repeated one stores the
        // password. Any std::exception is reported as a failed save, and no success message
        // follows.
        storePassword(m_lockKey, repeatBox->password().toStdString());
    } catch (const std::exception&) {
        m_context.alert(Message::CannotSavePassword);
        return;
    }
    m_context.alert(Message::PasswordSaved);
}

// Runs on every showing, so a typed password does not survive closing and reopening the window.
void OptionsDialog::showEvent(QShowEvent* event)
{
    // The stored password is never shown.
    passwordBox->clear();
    repeatBox->clear();
    QDialog::showEvent(event);
}

} // namespace plumtick
