#pragma once

#include "language/Messages.h"

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

namespace plumtick {

class AlertBox;
class Catalogue;
class QuestionBox;
class TrayIcon;

// Telling the user something: a message of the catalogue or a text in the
// alert box, a question in the question box, a notice from the background
// at the tray icon (in the alert box where there is no tray), a balloon.
class UserMessages : public QObject {
    Q_OBJECT
public:
    UserMessages(QObject* parent, const Catalogue& catalogue, TrayIcon& tray);

    // The boxes, made after the main window.
    void attach(AlertBox* alert, QuestionBox* question);

    void alert(Message message);
    // Until the alert box exists (a first start shows the main window
    // early) there is no one to tell.
    void alertText(const QString& text);
    // On standard error at once, and to the user once the work that raised
    // it is done.
    void notice(const QString& text);
    // No until the question box exists.
    bool ask(Message title, Message body);
    void balloon(const QString& text, QSystemTrayIcon::MessageIcon kind, int ms);

signals:
    // The balloon at the tray icon (tests watch it; offscreen there is none).
    void balloonShown(const QString& title, const QString& text);

private:
    const Catalogue& m_catalogue;
    TrayIcon& m_tray;
    AlertBox* m_alert = nullptr;
    QuestionBox* m_question = nullptr;
};

} // namespace plumtick
