/*
 * Builds the tray icon and its context menu, and turns each menu entry and a click on the icon
 * into one of the class's signals. The icon is parented to this object and the menu to the main
 * window, so each goes away with its owner. add retries showing the icon until a tray host
 * answers. The note entries are made once here but kept out of the menu; showNoteEntries puts them
 * in and takes them out as a note comes and goes.
 */
#include "TrayIcon.h"

#include "language/ObjectNames.h"

#include <QAction>
#include <QMenu>

namespace plumtick {

TrayIcon::TrayIcon(QWidget* window) : QObject(window)
{
    // Parented to this object, so the icon is deleted with the TrayIcon.
    m_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/pictures/tray.svg")), this);
    m_icon->setObjectName(QString::fromLatin1(names::mainWindow::systemTrayIcon));
    m_icon->setToolTip(QStringLiteral("Plumtick"));
    // The menu belongs to the window rather than to the icon, as the header's constructor comment
    // says.
    m_menu = new QMenu(window);
    m_menu->setObjectName(QString::fromLatin1(names::mainWindow::trayMenu));
    m_openAction = m_menu->addAction(QStringLiteral("Plumtick"));
    m_openAction->setObjectName(QString::fromLatin1(names::mainWindow::trayOpenAction));
    m_menu->addSeparator()->setObjectName(QStringLiteral("N3"));
    QAction* taskTable = m_menu->addAction(QStringLiteral("Tabela Zadań"));
    taskTable->setObjectName(QString::fromLatin1(names::mainWindow::trayTaskTableAction));
    QAction* n2 = m_menu->addSeparator();
    n2->setObjectName(QStringLiteral("N2"));
    n2->setEnabled(false);
    QAction* about = m_menu->addAction(QStringLiteral("O programie"));
    about->setObjectName(QString::fromLatin1(names::mainWindow::trayAboutAction));
    QAction* quit = m_menu->addAction(QStringLiteral("Zakończ"));
    quit->setObjectName(QString::fromLatin1(names::mainWindow::trayQuitAction));
    m_icon->setContextMenu(m_menu);

    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click (Trigger) opens the window; a double or middle click, or the
                // context request, does nothing here.
                if (reason == QSystemTrayIcon::Trigger)
                    emit openRequested();
            });
    connect(m_openAction, &QAction::triggered, this, &TrayIcon::openRequested);
    connect(taskTable, &QAction::triggered, this, &TrayIcon::taskTableRequested);
    connect(about, &QAction::triggered, this, &TrayIcon::aboutRequested);
    connect(quit, &QAction::triggered, this, &TrayIcon::quitRequested);

    // Offered only while a note is shown: closing and postponing it from
    // the tray, where a keyboard reaches them.
    m_closeNoteAction = new QAction(QStringLiteral("Zamknij przypomnienie"), m_menu);
    m_closeNoteAction->setObjectName(QString::fromLatin1(names::mainWindow::trayCloseNoteAction));
    m_postponeNoteAction = new QAction(QStringLiteral("Przypomnij jeszcze raz za ..."), m_menu);
    m_postponeNoteAction->setObjectName(
        QString::fromLatin1(names::mainWindow::trayPostponeNoteAction));
    m_noteSeparator = new QAction(m_menu);
    m_noteSeparator->setSeparator(true);
    connect(m_closeNoteAction, &QAction::triggered, this, &TrayIcon::closeNoteRequested);
}

void TrayIcon::add(const std::function<void(int ms)>& wait)
{
    // The loop stops at the first attempt that finds a tray. wait runs before every show, so even
    // a first success costs one pause. With 6 attempts of 2000 ms, a missing tray costs at most 12
    // seconds.
    for (int attempt = 0; attempt < Attempts && !m_added; ++attempt) {
        wait(AttemptWaitMs);
        m_icon->show();
        // Records whether a tray host exists after the show, not whether the icon itself appeared.
        m_added = QSystemTrayIcon::isSystemTrayAvailable();
    }
}

void TrayIcon::showMessage(const QString& title, const QString& text,
                           QSystemTrayIcon::MessageIcon kind, int ms)
{
    m_icon->showMessage(title, text, kind, ms);
}

void TrayIcon::hide()
{
    m_icon->hide();
}

void TrayIcon::showNoteEntries(bool shown, QMenu* postpone)
{
    // Removing all three first means repeated calls never stack duplicate entries.
    for (QAction* action : {m_closeNoteAction, m_postponeNoteAction, m_noteSeparator})
        m_menu->removeAction(action);
    if (!shown)
        return;
    QList<QAction*> entries{m_closeNoteAction};
    if (postpone) {
        m_postponeNoteAction->setMenu(postpone);
        entries << m_postponeNoteAction;
    }
    entries << m_noteSeparator;
    // Inserting before the open entry puts close, then postpone, then the separator at the top of
    // the menu.
    m_menu->insertActions(m_openAction, entries);
}

} // namespace plumtick
