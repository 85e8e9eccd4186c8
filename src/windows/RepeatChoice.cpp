/*
 * Builds the repetition choice on a panel: three mode buttons (once, every day, chosen days) and
 * seven day boxes, and keeps them consistent. Choosing once or every day clears the days, and
 * ticking a day selects the days mode. changed reports each change the user makes, including
 * releases of the other mouse buttons caught by the event filter. show sets the state without
 * emitting changed, and widgets gives the tab order.
 */
#include "RepeatChoice.h"

#include "language/ObjectNames.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>

namespace plumtick {

RepeatChoice::RepeatChoice(QWidget* panel) : QObject(panel)
{
    // Each entry holds a reference to a member pointer, so the loop fills m_onceButton and the
    // others directly.
    const struct {
        QRadioButton*& button;
        const char* name;
        const char* caption;
        int top;
        int width;
    } modes[] = {{m_onceButton, names::mainWindow::onceButton, "Jednorazowo", 102, 120},
                 {m_everyDayButton, names::mainWindow::everyDayButton, "Codziennie", 126, 120},
                 // Up to the first day's box, which stands on its line.
                 {m_weekdaysButton, names::mainWindow::weekdaysButton, "Dni:", 150, 66}};
    for (const auto& mode : modes) {
        mode.button = new QRadioButton(QString::fromUtf8(mode.caption), panel);
        mode.button->setObjectName(QString::fromLatin1(mode.name));
        mode.button->setGeometry(349, mode.top, mode.width, 20);
    }
    m_onceButton->setChecked(true);

    const char* days[] = {" Pn", " Wt", " Śr", " Czw", " Pt", " Sob", " Nd"};
    for (int i = 0; i < 7; ++i) {
        m_dayBoxes[i] = new QCheckBox(QString::fromUtf8(days[i]), panel);
        m_dayBoxes[i]->setObjectName(QString::fromLatin1(names::mainWindow::dayBoxes[i]));
        // The boxes are 24 px apart from top 150, so the first shares the "Dni:" line. For
        // example, the seventh (i = 6) stands at 150 + 144 = 294.
        m_dayBoxes[i]->setGeometry(415, 150 + 24 * i, 70, 20);
        // Reached with Tab; a click gives no focus, so no focus frame shows.
        m_dayBoxes[i]->setFocusPolicy(Qt::TabFocus);
    }

    for (auto* mode : {m_onceButton, m_everyDayButton})
        connect(mode, &QRadioButton::clicked, this, [this] {
            // changed is emitted before the days are cleared, so a directly connected slot still
            // sees the old ticks.
            emit changed();
            for (auto* day : m_dayBoxes)
                day->setChecked(false);
        });
    connect(m_weekdaysButton, &QRadioButton::clicked, this, &RepeatChoice::changed);
    m_weekdaysButton->installEventFilter(this);
    for (auto* day : m_dayBoxes) {
        connect(day, &QCheckBox::clicked, this, [this] {
            m_weekdaysButton->setChecked(true);
            emit changed();
        });
        day->installEventFilter(this);
    }
}

// Mouse-up actions run for every button; the left one's come with the
// click, which also ticks the box.
bool RepeatChoice::eventFilter(QObject* watched, QEvent* event)
{
    // Left-button releases are left to the clicked connections. Every path returns false, so the
    // button still gets the event.
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        return false;
    if (watched == m_weekdaysButton)
        emit changed();
    for (auto* day : m_dayBoxes)
        if (watched == day) {
            m_weekdaysButton->setChecked(true);
            emit changed();
        }
    return false;
}

Mode RepeatChoice::mode() const
{
    // Once is the fallback when neither of the other buttons is checked.
    return m_everyDayButton->isChecked()   ? Mode::EveryDay
           : m_weekdaysButton->isChecked() ? Mode::Weekdays
                                           : Mode::Once;
}

std::array<bool, 7> RepeatChoice::days() const
{
    std::array<bool, 7> days{};
    for (int i = 0; i < 7; ++i)
        days[i] = m_dayBoxes[i]->isChecked();
    return days;
}

void RepeatChoice::show(Mode mode, const std::array<bool, 7>& days)
{
    // setChecked does not emit clicked, so loading a slot here emits no changed.
    m_onceButton->setChecked(mode == Mode::Once);
    m_everyDayButton->setChecked(mode == Mode::EveryDay);
    m_weekdaysButton->setChecked(mode == Mode::Weekdays);
    for (int i = 0; i < 7; ++i)
        m_dayBoxes[i]->setChecked(days[i]);
}

QList<QWidget*> RepeatChoice::widgets() const
{
    // The order is the three mode buttons from the top, then the days in box order.
    QList<QWidget*> order{m_onceButton, m_everyDayButton, m_weekdaysButton};
    for (auto* day : m_dayBoxes)
        order << day;
    return order;
}

} // namespace plumtick
