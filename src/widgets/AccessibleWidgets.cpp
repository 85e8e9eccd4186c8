#include "AccessibleWidgets.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

namespace plumtick {

namespace {
constexpr char SwitchProperty[] = "plumtickSwitch";
} // namespace

namespace {

constexpr char SelectorProperty[] = "plumtickSelector";
constexpr char SelectorStateProperty[] = "plumtickSelectorState";

} // namespace

QString accessibleNameOf(const QWidget* widget, const QString& text)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    // A link says what it shows; a bare picture is named by its hint.
    return text.isEmpty() ? widget->toolTip() : text;
}

QString accessibleDescriptionOf(const QWidget* widget, const QString& text)
{
    if (!widget->accessibleDescription().isEmpty())
        return widget->accessibleDescription();
    return widget->accessibleName().isEmpty() && text.isEmpty() ? QString() : widget->toolTip();
}

namespace {

class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = accessibleNameOf(widget(), {});
            const QString state = widget()->property(SelectorStateProperty).toString();
            return state.isEmpty() ? name : name + QStringLiteral(", ") + state;
        }
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = widget()->property(SelectorProperty).toBool();
        // One of the group takes the Tab; the arrows reach the others.
        state.focusable = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // The same Space the keyboard gives: the window that owns the group
    // decides what choosing does.
    void doAction(const QString& name) override
    {
        if (name != pressAction())
            return;
        QCoreApplication::postEvent(widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space,
                                                            Qt::NoModifier, QStringLiteral(" ")));
        QCoreApplication::postEvent(widget(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space,
                                                            Qt::NoModifier, QStringLiteral(" ")));
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt names an editable combo box by the text it holds, so the hour and minute
// boxes would be spoken as "18" and "30". Here a box is named by its caption
// (its accessible name) and holds its text as its value; its children and
// actions are those Qt gives a combo box.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.editable = box()->isEditable();
        return state;
    }

    int childCount() const override { return box()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == box()->view())
            return 0;
        if (child && box()->lineEdit() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<QComboBox*>(object))
        return new ComboBoxAccessible(box);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (widget->property(SelectorProperty).isValid())
        return new SelectorAccessible(widget);
    // A plain frame only groups controls. Qt gives it the role of a window's
    // frame, and a screen reader then takes the controls in it (the note's
    // buttons, the calendar's days) for those of a window that is not
    // active, and says nothing when they take the focus.
    if (widget->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

void stateChanged(QWidget* widget)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void installAccessibleWidgets()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void markSelector(QWidget* frame, bool chosen)
{
    const QVariant before = frame->property(SelectorProperty);
    frame->setProperty(SelectorProperty, chosen);
    if (before.isValid() && before.toBool() != chosen)
        stateChanged(frame);
}

void markSelectorState(QWidget* frame, const QString& state)
{
    if (frame->property(SelectorStateProperty).toString() == state)
        return;
    frame->setProperty(SelectorStateProperty, state);
    QAccessibleEvent event(frame, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void markSwitch(QWidget* picture, bool on)
{
    picture->setProperty(SwitchProperty, on);
}

std::optional<bool> switchState(const QWidget* picture)
{
    const QVariant on = picture->property(SwitchProperty);
    return on.isValid() ? std::optional<bool>(on.toBool()) : std::nullopt;
}

} // namespace plumtick
