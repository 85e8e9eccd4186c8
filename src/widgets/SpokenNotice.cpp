#include "SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace plumtick {

namespace {

QAccessibleInterface* noticeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(SpokenNotice::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(noticeAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setObjectName(QStringLiteral("SpokenNotice"));
    // It draws nothing and takes no clicks: hiding and showing it leaves
    // the window as it was.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void SpokenNotice::say(const QString& text)
{
    setAccessibleName(text);
    // Watched from the first words on: by then the notice sits in the
    // window it speaks for.
    window()->installEventFilter(this);
    // A screen reader speaks a notification when it comes into view.
    hide();
    show();
}

void SpokenNotice::forget()
{
    hide();
    setAccessibleName(QString());
}

bool SpokenNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Hide)
        forget();
    return QWidget::eventFilter(watched, event);
}

} // namespace plumtick
