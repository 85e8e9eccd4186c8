#include "PasswordEcho.h"

#include <QAccessible>
#include <QEvent>
#include <QLineEdit>

namespace plumtick {

namespace {

QAccessible::UpdateHandler g_next = nullptr;
int g_windowsShown = 0;

void maskingHandler(QAccessibleEvent* event);

// The handler that was there before ours, or, when there was none, the
// platform's bridge, reached by sending the event again with ours stepped
// aside.
void forward(QAccessibleEvent* event)
{
    if (g_next) {
        g_next(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(maskingHandler);
}

bool isPasswordBox(QObject* object)
{
    const auto* edit = qobject_cast<QLineEdit*>(object);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

// As many stars as characters, as the box's accessible text has them.
QString masked(const QString& text)
{
    return QString(text.size(), QLatin1Char('*'));
}

void maskingHandler(QAccessibleEvent* event)
{
    if (!isPasswordBox(event->object())) {
        forward(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent star(event->object(), insert->changePosition(),
                                        masked(insert->textInserted()));
        forward(&star);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent star(event->object(), remove->changePosition(),
                                        masked(remove->textRemoved()));
        forward(&star);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent star(event->object(), update->changePosition(),
                                        masked(update->textRemoved()),
                                        masked(update->textInserted()));
        forward(&star);
        break;
    }
    case QAccessible::ValueChanged:
        // A password box's value is its text.
        break;
    default:
        forward(event);
        break;
    }
}

// Counts the shown windows that hold password boxes: the masking handler is
// in place while one is shown, from before its own show handling (which
// empties the boxes) until it hides.
class ShownWindowWatch : public QObject {
public:
    explicit ShownWindowWatch(QWidget* window) : QObject(window) {}
    ~ShownWindowWatch() override { setShown(false); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            setShown(true);
        else if (event->type() == QEvent::Hide)
            setShown(false);
        return QObject::eventFilter(watched, event);
    }

private:
    void setShown(bool shown)
    {
        if (shown == m_shown)
            return;
        m_shown = shown;
        if (shown && g_windowsShown++ == 0)
            g_next = QAccessible::installUpdateHandler(maskingHandler);
        else if (!shown && --g_windowsShown == 0)
            QAccessible::installUpdateHandler(g_next);
    }

    bool m_shown = false;
};

} // namespace

void guardPasswordBox(QLineEdit* box)
{
    QWidget* window = box->window();
    if (window->findChild<ShownWindowWatch*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new ShownWindowWatch(window);
    window->installEventFilter(watch);
}

} // namespace plumtick
