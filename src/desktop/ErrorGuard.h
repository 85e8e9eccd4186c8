#pragma once

#include <QApplication>
#include <functional>

namespace plumtick {

// Shows the text of an error that escaped an event handler in a plain error
// box; the program goes on.
void showError(QWidget* parent, const QString& text);

// Runs work from an event handler: an exception that escapes it is shown in
// the plain error box instead of ending the program.
void runGuarded(QWidget* parent, const std::function<void()>& work);

// The application object, with the same guard around every event delivered,
// for handlers that do not guard themselves.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace plumtick
