// The slot editor from the keyboard and for a screen reader: what counts as
// typed in a time box or the memo, the Tab order, the names spoken for
// controls that show no caption, and the header moved for English captions.

#include "AccessibleWidgets.h"
#include "PictureButton.h"
#include "SlotEditorPanel.h"
#include "SlotSelectors.h"
#include "language/AccessibleNames.h"
#include "language/Catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace plumtick {

namespace {

// The physical key where the platform tells it, so that a press and its
// release match even when the modifiers changed in between.
qint64 keyIdentity(const QKeyEvent& event)
{
    if (const quint32 code = event.nativeScanCode())
        return -qint64(code);
    return event.key();
}

} // namespace

// The window sees its command keys (F7, F10, F12, Esc, Alt+digit) before
// the controls here do.
bool SlotEditorPanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        return boxKey(watched, static_cast<QKeyEvent*>(event));
    if (type == QEvent::FocusOut && isTimeBox(watched)) {
        m_leavingBox = true;
        QMetaObject::invokeMethod(
            this, [this] { m_leavingBox = false; }, Qt::QueuedConnection);
    }
    // Only keys pressed since the box has the focus can be typed there.
    if (type == QEvent::FocusIn)
        if (const QObject* box = editorBox(watched))
            m_boxKeysDown[box].clear();
    // Mouse-up actions run for every button; the left one's come with the
    // click, which also ticks the box.
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        if (watched == m_weekdaysButton)
            markChanged();
        for (auto* day : m_dayBoxes)
            if (watched == day) {
                m_weekdaysButton->setChecked(true);
                markChanged();
            }
    }
    if (type == QEvent::MouseButtonRelease && isTimeBox(watched))
        markChanged();
    return false;
}

// A key typed in a time box or the memo counts as a change, even one that
// changes nothing; Tab and Shift+Tab only pass through.
bool SlotEditorPanel::boxKey(QObject* watched, QKeyEvent* event)
{
    const QObject* box = editorBox(watched);
    const int key = event->key();
    if (!box || m_loading || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    std::set<qint64>& down = m_boxKeysDown[box];
    const qint64 identity = keyIdentity(*event);
    if (event->type() == QEvent::KeyPress)
        down.insert(identity);
    else if (down.erase(identity))
        markChanged();
    return false;
}

bool SlotEditorPanel::isTimeBox(const QObject* watched) const
{
    return watched == m_hourBox || watched == m_minuteBox || watched == m_hourBox->lineEdit() ||
           watched == m_minuteBox->lineEdit();
}

const QObject* SlotEditorPanel::editorBox(const QObject* watched) const
{
    if (watched == m_hourBox || watched == m_hourBox->lineEdit())
        return m_hourBox;
    if (watched == m_minuteBox || watched == m_minuteBox->lineEdit())
        return m_minuteBox;
    return watched == m_messageBox ? m_messageBox : nullptr;
}

void SlotEditorPanel::setRestingControl(QWidget* control)
{
    m_restingControl = control;
    arrangeKeyboard();
}

void SlotEditorPanel::arrangeKeyboard()
{
    QList<QWidget*> order{m_hourBox, m_minuteBox, m_amButton, m_pmButton, m_startDateLink};
    order << m_selectors->widgets();
    order << m_messageBox << m_onceButton << m_everyDayButton << m_weekdaysButton;
    for (auto* day : m_dayBoxes)
        order << day;
    order << m_shutdownOffButton << m_shutdownOnButton << m_deleteButton << m_deleteTick
          << m_runProgramLink << m_saveButton;
    if (m_restingControl)
        order << m_restingControl;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_timeOfLabel->setBuddy(m_hourBox);
}

void SlotEditorPanel::nameControls()
{
    const Language language = m_services.catalogue.language();
    auto name = [language](AccessibleName which) {
        return QString::fromStdString(plumtick::accessibleName(which, language));
    };
    // The hour box is named by the two labels before it: "Godzina
    // przypomnienia".
    QString hour = m_timeOfLabel->text() + QLatin1Char(' ') + m_reminderLabel->text();
    hour = hour.remove(QStringLiteral("...")).simplified();
    const std::pair<QComboBox*, QString> boxes[] = {{m_hourBox, hour},
                                                    {m_minuteBox, name(AccessibleName::MinuteBox)}};
    for (const auto& [box, text] : boxes) {
        box->setAccessibleName(text);
        box->lineEdit()->setAccessibleName(text);
    }
    m_messageBox->setAccessibleName(name(AccessibleName::Message));
    m_deleteTick->setAccessibleName(name(AccessibleName::ConfirmRemoval));
    // Both pictures of the shutdown switch are the one switch.
    m_shutdownOnButton->setAccessibleName(m_shutdownOffButton->toolTip());
}

void SlotEditorPanel::applyEnglishLayout()
{
    m_headerPanel->move(-43, m_headerPanel->y());
    // "reminder ..." keeps its right edge; "Time of" starts where it starts.
    m_reminderLabel->adjustSize();
    m_reminderLabel->move(HeaderLabelsRight - m_reminderLabel->width(), m_reminderLabel->y());
    m_timeOfLabel->adjustSize();
    m_timeOfLabel->move(m_reminderLabel->x(), m_timeOfLabel->y());
    nameControls();
}

} // namespace plumtick
