#include "SlotSelectors.h"

#include "AccessibleWidgets.h"
#include "FontScale.h"
#include "Look.h"
#include "language/AccessibleNames.h"
#include "language/ObjectNames.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>

namespace plumtick {

namespace {

bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason;
}

// A selector's background, and the dark line that shows it pressed in while
// the keyboard has it: the bevel's own shade is too faint on the light
// selectors to tell where the keyboard is.
void colour(QFrame* selector, const QColor& background)
{
    look::setBackground(selector, background);
    if (selector->frameShadow() == QFrame::Sunken) {
        QPalette palette = selector->palette();
        palette.setColor(QPalette::Dark, look::FocusMark);
        selector->setPalette(palette);
    }
}

} // namespace

SlotSelectors::SlotSelectors(QWidget* panel) : QObject(panel)
{
    for (int i = 0; i < SlotCount; ++i) {
        m_holders[i] = look::panel(panel, names::mainWindow::selectorHolders[i],
                                   QRect(40, 104 + 24 * i, 60, 22), QColor(210, 210, 210));
        QFrame* selector = look::panel(m_holders[i], names::mainWindow::selectors[i],
                                       QRect(0, 0, 48, 20), Qt::white);
        selector->setToolTip(QStringLiteral("Zadanie nr %1").arg(i + 1));
        selector->setMouseTracking(true);
        // One radio group: the current slot's selector takes the Tab, the
        // arrows reach the others.
        markSelector(selector, i == 0);
        selector->setFocusPolicy(i == 0 ? Qt::TabFocus : Qt::NoFocus);
        selector->installEventFilter(this);
        m_selectors[i] = selector;
    }
}

void SlotSelectors::paint(int current, const std::array<bool, SlotCount>& armed, Language language)
{
    const QString saved =
        QString::fromStdString(accessibleName(AccessibleName::SlotSaved, language));
    const QString empty =
        QString::fromStdString(accessibleName(AccessibleName::SlotEmpty, language));
    for (int i = 0; i < SlotCount; ++i) {
        markSelectorState(m_selectors[i], armed[i] ? saved : empty);
        m_holders[i]->move(FontScale::of(m_holders[i]).sx(i + 1 == current ? 24 : 40),
                           m_holders[i]->y());
        colour(m_selectors[i], armed[i] ? look::Armed : QColor(Qt::white));
        markSelector(m_selectors[i], i + 1 == current);
        m_selectors[i]->setFocusPolicy(i + 1 == current ? Qt::TabFocus : Qt::NoFocus);
    }
}

QList<QWidget*> SlotSelectors::widgets() const
{
    return QList<QWidget*>(m_selectors.begin(), m_selectors.end());
}

void SlotSelectors::hover(int index)
{
    QFrame* selector = m_selectors[index];
    if (selector->palette().color(QPalette::Window) == QColor(Qt::white))
        colour(selector, look::Hover);
}

void SlotSelectors::leave()
{
    for (auto* selector : m_selectors)
        if (selector->palette().color(QPalette::Window) != look::Armed)
            colour(selector, Qt::white);
}

// The window sees its command keys before a selector does.
bool SlotSelectors::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(m_selectors.begin(), m_selectors.end(), watched);
    if (found == m_selectors.end())
        return false;
    const int index = int(found - m_selectors.begin());
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return key(index, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        focus(index, static_cast<QFocusEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        emit chosen(index + 1);
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        hover(index);
        break;
    case QEvent::Leave:
        leave();
        break;
    default:
        break;
    }
    return false;
}

// Up and Down (Left and Right too) move the focus in the group; Space or
// Enter chooses, as a click does.
bool SlotSelectors::key(int index, QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress || event->modifiers() != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        m_selectors[(index + SlotCount - 1) % SlotCount]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        m_selectors[(index + 1) % SlotCount]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            emit chosen(index + 1);
        return true;
    default:
        return false;
    }
}

// A selector that the keyboard reached looks pressed in; the mouse never
// gives it the focus.
void SlotSelectors::focus(int index, QFocusEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn && byKeyboard(event->reason());
    QFrame* selector = m_selectors[index];
    selector->setFrameShadow(in ? QFrame::Sunken : QFrame::Raised);
    colour(selector, selector->palette().color(QPalette::Window));
}

} // namespace plumtick
