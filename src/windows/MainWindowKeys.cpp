// The main window from the keyboard: the keys it sees before its controls,
// the slot selectors as one radio group, the Tab order, and the names a
// screen reader speaks for controls that show no caption.

#include "AccessibleWidgets.h"
#include "MainWindow.h"
#include "PictureButton.h"
#include "language/AccessibleNames.h"
#include "store/Slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace plumtick {

namespace {

bool isCommandKey(int key)
{
    return key == Qt::Key_F7 || key == Qt::Key_F12 || key == Qt::Key_Escape || key == Qt::Key_F10;
}

// The physical key where the platform tells it, so that a press and its
// release match even when the modifiers changed in between.
qint64 keyIdentity(const QKeyEvent& event)
{
    if (const quint32 code = event.nativeScanCode())
        return -qint64(code);
    return event.key();
}

// Alt+1 .. Alt+9 choose slots 1 to 9, Alt+0 slot 10; 0 for other keys.
int slotOfDigit(const QKeyEvent& event)
{
    if (event.modifiers() != Qt::AltModifier || event.key() < Qt::Key_0 || event.key() > Qt::Key_9)
        return 0;
    return event.key() == Qt::Key_0 ? SlotCount : event.key() - Qt::Key_0;
}

bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

bool MainWindow::filterKey(QObject* watched, QKeyEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    const int key = event->key();
    const qint64 identity = keyIdentity(*event);
    // The menu bar, reached with Alt or F10, walks with its own keys: Esc
    // there only leaves it, and its release, unrecorded, does nothing more.
    if (widget == menuBar() && press)
        return false;
    if (const int slot = slotOfDigit(*event)) {
        if (press && !event->isAutoRepeat())
            selectorClicked(slot);
        return true;
    }
    // A release whose press went to another window (Return or Esc that
    // closed a dialog) belongs to that window.
    if (press) {
        m_keysDown.insert(identity);
    } else if (!m_keysDown.contains(identity)) {
        return isCommandKey(key);
    } else if (!event->isAutoRepeat()) {
        m_keysDown.erase(identity);
    }
    // The window sees F7, F10, F12 and Esc before any of its controls.
    if (isCommandKey(key)) {
        if (!press && !event->isAutoRepeat())
            handleKey(key);
        return true;
    }
    for (int i = 0; i < SlotCount; ++i)
        if (watched == selectors[i])
            return selectorKey(i, event);
    // A key typed in a time box or the memo counts as a change, even one
    // that changes nothing; Tab and Shift+Tab only pass through.
    const QObject* box = editorBox(watched);
    if (!box || m_loading || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    std::set<qint64>& down = m_boxKeysDown[box];
    if (press)
        down.insert(identity);
    else if (down.erase(identity))
        markChanged();
    return false;
}

const QObject* MainWindow::editorBox(const QObject* watched) const
{
    if (watched == hourBox || watched == hourBox->lineEdit())
        return hourBox;
    if (watched == minuteBox || watched == minuteBox->lineEdit())
        return minuteBox;
    return watched == messageBox ? messageBox : nullptr;
}

// Up and Down (Left and Right too) move the focus in the group; Space or
// Enter chooses, as a click does.
bool MainWindow::selectorKey(int index, QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress || event->modifiers() != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        selectors[(index + SlotCount - 1) % SlotCount]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        selectors[(index + 1) % SlotCount]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            selectorClicked(index + 1);
        return true;
    default:
        return false;
    }
}

// A selector that the keyboard reached looks pressed in; the mouse never
// gives it the focus.
void MainWindow::selectorFocus(int index, QFocusEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn && byKeyboard(event->reason());
    selectors[index]->setFrameShadow(in ? QFrame::Sunken : QFrame::Raised);
}

void MainWindow::arrangeKeyboard()
{
    QList<QWidget*> order{hourBox, minuteBox, amButton, pmButton, startDateLink};
    for (auto* selector : selectors)
        order << selector;
    order << messageBox << onceButton << everyDayButton << weekdaysButton;
    for (auto* day : dayBoxes)
        order << day;
    order << shutdownOffButton << shutdownOnButton << deleteButton << deleteTick << runProgramLink
          << saveButton << minimizeButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    timeOfLabel->setBuddy(hourBox);
}

void MainWindow::nameControls()
{
    if (!m_contentsBuilt)
        return;
    const Language language = m_services.catalogue.language();
    auto name = [language](AccessibleName which) {
        return QString::fromStdString(plumtick::accessibleName(which, language));
    };
    // The hour box is named by the two labels before it: "Godzina
    // przypomnienia".
    QString hour = timeOfLabel->text() + QLatin1Char(' ') + reminderLabel->text();
    hour = hour.remove(QStringLiteral("...")).simplified();
    const std::pair<QComboBox*, QString> boxes[] = {{hourBox, hour},
                                                    {minuteBox, name(AccessibleName::MinuteBox)}};
    for (const auto& [box, text] : boxes) {
        box->setAccessibleName(text);
        box->lineEdit()->setAccessibleName(text);
    }
    messageBox->setAccessibleName(name(AccessibleName::Message));
    deleteTick->setAccessibleName(name(AccessibleName::ConfirmRemoval));
    // Both pictures of the shutdown switch are the one switch.
    shutdownOnButton->setAccessibleName(shutdownOffButton->toolTip());
}

} // namespace plumtick
