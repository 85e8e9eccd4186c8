#include "PictureButton.h"

#include "AccessibleWidgets.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

namespace plumtick {

namespace {

// A button to a screen reader, a check box where it shows a setting.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(PictureButton* button)
        : QAccessibleWidget(button,
                            switchState(button) ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const QString shown = button()->text();
        if (t == QAccessible::Name)
            return accessibleNameOf(widget(), shown);
        if (t == QAccessible::Description)
            return accessibleDescriptionOf(widget(), shown);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto on = switchState(widget())) {
            state.checkable = true;
            state.checked = *on;
        }
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // From the event loop: a modal window the action opens must not hold
    // the screen reader's call until it closes.
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            QMetaObject::invokeMethod(button(), &PictureButton::activate, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PictureButton* button() const { return static_cast<PictureButton*>(widget()); }
};

QAccessibleInterface* pictureButtonFactory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<PictureButton*>(object))
        return new PictureButtonAccessible(button);
    return nullptr;
}

} // namespace

PictureButton::PictureButton(QWidget* parent, const char* name) : Picture(parent, name)
{
    installAccessibleWidgets();
    static const bool installed = [] {
        QAccessible::installFactory(pictureButtonFactory);
        return true;
    }();
    (void)installed;
    // Not on a click: a mouse user sees no focus frame.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::activate()
{
    m_byKeyboard = true;
    emit pressed(Qt::LeftButton);
    emit released(Qt::LeftButton);
    m_byKeyboard = false;
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_down) {
        m_down = true;
        move(pos() + QPoint(1, 1));
    }
    emit pressed(event->button());
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_down) {
        m_down = false;
        move(pos() - QPoint(1, 1));
    }
    event->accept();
    emit released(event->button());
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            activate();
        return;
    }
    Picture::keyPressEvent(event);
}

void PictureButton::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    Picture::focusInEvent(event);
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    const bool rich = textFormat() == Qt::RichText ||
                      (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    if (text().isEmpty() || rich) {
        Picture::paintEvent(event);
    } else {
        // A label that takes the focus lays its text out as a document, a
        // pixel higher than a label that does not; a link is drawn where it
        // always was, as a label draws plain text.
        QPainter painter(this);
        drawFrame(&painter);
        QRect area = contentsRect();
        area.adjust(margin(), margin(), -margin(), -margin());
        QStyleOption option;
        option.initFrom(this);
        int flags =
            QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextForceLeftToRight;
        if (wordWrap())
            flags |= Qt::TextWordWrap;
        style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), text(),
                              foregroundRole());
    }
    if (!hasFocus() || !m_keyboardFocus)
        return;
    // The style's focus frame is a faint tint of the desktop's highlight,
    // which may all but vanish on the fixed background the button stands
    // on; the text colour that goes with that background shows on it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace plumtick
