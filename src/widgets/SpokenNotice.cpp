#include "SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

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
    // A screen reader speaks a notification when it comes into view.
    hide();
    show();
}

} // namespace plumtick
