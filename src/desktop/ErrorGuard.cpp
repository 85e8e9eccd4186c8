/*
 * Catches exceptions that escape guarded work or event delivery and shows their text in a critical
 * box titled Plumtick, so the event loop keeps running.
 */
#include "ErrorGuard.h"

#include <QMessageBox>
#include <exception>

namespace plumtick {

void showError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QStringLiteral("Plumtick"), text);
}

void runGuarded(QWidget* parent, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        showError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        showError(parent, QStringLiteral("Unknown error"));
    }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(nullptr, QString::fromUtf8(e.what()));
    } catch (...) {
        showError(nullptr, QStringLiteral("Unknown error"));
    }
    // Reached only after an exception; false tells Qt the event went unhandled.
    return false;
}

} // namespace plumtick
