/*
 * Turns catalogue messages and plain texts into what the user sees. Alerts and questions go to
 * boxes attached after construction, and they are dropped or answered no until then. A notice is
 * logged at once and shown later, at the tray or in the alert box.
 */
#include "UserMessages.h"

#include "AlertBox.h"
#include "QuestionBox.h"
#include "TrayIcon.h"
#include "language/Catalogue.h"

#include <iostream>

namespace plumtick {

UserMessages::UserMessages(QObject* parent, const Catalogue& catalogue, TrayIcon& tray)
    : QObject(parent), m_catalogue(catalogue), m_tray(tray)
{
}

void UserMessages::attach(AlertBox* alert, QuestionBox* question)
{
    m_alert = alert;
    m_question = question;
}

void UserMessages::alert(Message message)
{
    alertText(QString::fromStdString(m_catalogue(message)));
}

void UserMessages::alertText(const QString& text)
{
    if (m_alert)
        m_alert->showAlert(text);
}

void UserMessages::notice(const QString& text)
{
    std::cerr << "plumtick: " << text.toStdString() << std::endl;
    // Queued, so it runs on a later pass of the event loop, after the current work returns. The
    // text is captured by value.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            // Whether the tray exists is checked when the lambda runs, not when the notice was
            // raised.
            if (m_tray.added())
                balloon(text, QSystemTrayIcon::Warning, 10000);
            else
                alertText(text);
        },
        Qt::QueuedConnection);
}

bool UserMessages::ask(Message title, Message body)
{
    if (!m_question)
        return false;
    return m_question->ask(QStringLiteral("Plumtick"), QString::fromStdString(m_catalogue(title)),
                           QString::fromStdString(m_catalogue(body)));
}

void UserMessages::balloon(const QString& text, QSystemTrayIcon::MessageIcon kind, int ms)
{
    m_tray.showMessage(QStringLiteral("Plumtick"), text, kind, ms);
    // Emitted whether or not the platform actually displays the balloon.
    emit balloonShown(QStringLiteral("Plumtick"), text);
}

} // namespace plumtick
