#include "NoteWindow.h"

#include "ErrorGuard.h"
#include "FontScale.h"
#include "LanguageStep.h"
#include "Look.h"
#include "PictureButton.h"
#include "SpokenNotice.h"
#include "language/ObjectNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>

namespace plumtick {

namespace {

// The note is a notification to a screen reader, named by its message: it
// is spoken when it rises, and it never takes the keyboard from the user.
QAccessibleInterface* noteAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(NoteWindow::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

NoteWindow::NoteWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_pause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); })
{
    look::ensurePictures();
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(noteAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setObjectName(QString::fromLatin1(names::window::note));
    setWindowTitle(QStringLiteral("Plumtick"));
    setFixedSize(260, 253);
    // The note rises above everything but leaves the keyboard where the user
    // is typing; a click or the window manager gives it the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(look::arial());
    look::setBackground(this, QColor(255, 255, 225));
}

void NoteWindow::setVisible(bool visible)
{
    if (visible)
        ensureContents();
    const bool was = QWidget::isVisible();
    QWidget::setVisible(visible);
    if (was != QWidget::isVisible())
        emit shownChanged(QWidget::isVisible());
}

void NoteWindow::ensureContents()
{
    if (m_contentsBuilt)
        return;
    m_contentsBuilt = true;
    notePanel = look::panel(this, names::note::notePanel, rect(), look::Armed);

    messageText = new QPlainTextEdit(notePanel);
    messageText->setObjectName(QString::fromLatin1(names::note::messageText));
    messageText->setGeometry(11, 11, 198, 224);
    messageText->setReadOnly(true);
    messageText->setFrameStyle(QFrame::NoFrame);
    messageText->setFocusPolicy(Qt::NoFocus);
    messageText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageText->viewport()->setCursor(Qt::ArrowCursor);
    messageText->setTextInteractionFlags(Qt::NoTextInteraction);
    look::setBackground(messageText, look::Armed);

    closeButton = new PictureButton(notePanel, names::note::closeButton);
    closeButton->setGeometry(219, 4, 32, 32);
    closeButton->setPicture(QStringLiteral(":/pictures/note-close.svg"));
    closeButton->setToolTip(QStringLiteral("Zamknij"));

    postponeButton = new PictureButton(notePanel, names::note::postponeButton);
    postponeButton->setGeometry(219, 44, 32, 31);
    postponeButton->setPicture(QStringLiteral(":/pictures/note-postpone.svg"));
    postponeButton->setToolTip(QStringLiteral("Przypomnij jeszcze raz za ..."));
    postponeButton->setContextMenuPolicy(Qt::CustomContextMenu);

    postponeChoices = new QMenu(this);
    postponeChoices->setObjectName(QString::fromLatin1(names::note::postponeChoices));
    const struct {
        const char* name;
        const char* caption;
        CloseCode code;
        bool separatorBefore;
    } items[] = {
        {"za30min1", "30 min.", CloseCode::Minutes30, false},
        {"za45min1", "45 min.", CloseCode::Minutes45, false},
        {names::note::in1Hour, "1 godz.", CloseCode::Hour1, true},
        {names::note::in3Hours, "3 godz.", CloseCode::Hours3, false},
        {names::note::in6Hours, "6 godz.", CloseCode::Hours6, false},
        {names::note::tomorrow, "Jutro", CloseCode::Tomorrow, true},
    };
    for (const auto& item : items) {
        if (item.separatorBefore)
            postponeChoices->addSeparator();
        QAction* action = postponeChoices->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        const CloseCode code = item.code;
        connect(action, &QAction::triggered, this, [this, code] { closeWith(code); });
    }

    // A click is the left button's: a right-click must not delete a one-time
    // slot.
    connect(closeButton, &PictureButton::released, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            closeWith(CloseCode::Close);
    });
    connect(postponeButton, &PictureButton::released, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            postponeChoices->popup(QCursor::pos());
    });
    connect(postponeButton, &QWidget::customContextMenuRequested, this,
            [this] { postponeChoices->popup(QCursor::pos()); });
    m_notice = new SpokenNotice(notePanel);
    captionsForLateControls(this, m_catalogue);
    const FontScale scale = FontScale::forWindow(size());
    scale.apply(this);
    scale.fitTexts(this);
}

void NoteWindow::setText(const std::string& text)
{
    ensureContents();
    const QString message = QString::fromStdString(text);
    messageText->setPlainText(message);
    setAccessibleName(message.simplified());
}

void NoteWindow::clearText()
{
    ensureContents();
    messageText->clear();
    setAccessibleName(QString());
    m_notice->forget();
}

QString NoteWindow::text() const
{
    return messageText ? messageText->toPlainText() : QString();
}

void NoteWindow::setPostponeVisible(bool visible)
{
    ensureContents();
    postponeButton->setVisible(visible);
}

void NoteWindow::announce(const std::string& text)
{
    ensureContents();
    if (QWidget::isVisible())
        m_notice->say(QString::fromStdString(text));
}

bool NoteWindow::offersPostpone() const
{
    return postponeButton && !postponeButton->isHidden();
}

void NoteWindow::openPostponeMenu()
{
    if (offersPostpone())
        postponeChoices->popup(postponeButton->mapToGlobal(QPoint(0, postponeButton->height())));
}

void NoteWindow::repaintMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->repaint();
}

void NoteWindow::closeWith(CloseCode code)
{
    if (!m_close) {
        QWidget::hide();
        return;
    }
    // A store error leaves the note open and is shown in the error box.
    runGuarded(this, [&] {
        if (m_close(code))
            emit slotDeleted();
    });
}

// The note rises from the bottom edge of the work area, one pixel a step,
// until it rests in the work area's bottom-right corner, wherever the panels
// are.
void NoteWindow::slideIn()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = area.x() + area.width() - width();
    const int finalTop = area.y() + area.height() - height();
    // The position is kept here rather than read back: the window manager's
    // answers to earlier moves may arrive late and would drag it back.
    int top = area.y() + area.height();
    move(left, top);
    show();
    repaintMainWindow();
    for (;;) {
        repaint();
        // Let the window system see the move. User input and the program's
        // timers (the due check, the countdown) wait until the note has
        // arrived.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
        m_pause(m_settings ? m_settings->smoothness() : ProgramSettings::DefaultSmoothness);
        if (top <= finalTop)
            break;
        move(left, --top);
    }
    // Where it rests, whatever the window manager said on the way.
    move(left, finalTop);
    look::restoreStartupCursor();
    emit arrived();
}

// The window manager's close (Alt+F4) is the close button's click.
void NoteWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    closeWith(CloseCode::Close);
}

// Keys reach the note once it has the focus (a click, or the window
// manager): Esc closes it, the menu key or Shift+F10 opens the postpone menu.
void NoteWindow::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWith(CloseCode::Close);
    } else if (menuKey) {
        openPostponeMenu();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void NoteWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    raise();
}

} // namespace plumtick
