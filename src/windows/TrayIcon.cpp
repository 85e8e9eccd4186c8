// The main window's tray icon and its menu: the way back to the window, to
// the task table and to the program's end while the window is hidden.

#include "BringToFront.h"
#include "MainWindow.h"
#include "NoteWindow.h"
#include "language/ObjectNames.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace plumtick {

void MainWindow::buildTray()
{
    systemTrayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/pictures/tray.svg")), this);
    systemTrayIcon->setObjectName(QString::fromLatin1(names::mainWindow::systemTrayIcon));
    systemTrayIcon->setToolTip(QStringLiteral("Plumtick"));
    trayMenu = new QMenu(this);
    trayMenu->setObjectName(QString::fromLatin1(names::mainWindow::trayMenu));
    trayOpenAction = trayMenu->addAction(QStringLiteral("Plumtick"));
    trayOpenAction->setObjectName(QString::fromLatin1(names::mainWindow::trayOpenAction));
    trayMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    trayTaskTableAction = trayMenu->addAction(QStringLiteral("Tabela Zadań"));
    trayTaskTableAction->setObjectName(QString::fromLatin1(names::mainWindow::trayTaskTableAction));
    QAction* n2 = trayMenu->addSeparator();
    n2->setObjectName(QStringLiteral("N2"));
    n2->setEnabled(false);
    trayAboutAction = trayMenu->addAction(QStringLiteral("O programie"));
    trayAboutAction->setObjectName(QString::fromLatin1(names::mainWindow::trayAboutAction));
    trayQuitAction = trayMenu->addAction(QStringLiteral("Zakończ"));
    trayQuitAction->setObjectName(QString::fromLatin1(names::mainWindow::trayQuitAction));
    systemTrayIcon->setContextMenu(trayMenu);

    connect(systemTrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    openFromTray();
            });
    connect(trayOpenAction, &QAction::triggered, this, [this] { openFromTray(); });
    connect(trayTaskTableAction, &QAction::triggered, this,
            [this] { emit taskTableRequested(true); });
    connect(trayAboutAction, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(trayQuitAction, &QAction::triggered, this, &MainWindow::requestQuit);

    // Offered only while a note is shown: closing and postponing it from
    // the tray, where a keyboard reaches them.
    trayCloseNoteAction = new QAction(QStringLiteral("Zamknij przypomnienie"), trayMenu);
    trayCloseNoteAction->setObjectName(QString::fromLatin1(names::mainWindow::trayCloseNoteAction));
    trayPostponeNoteAction = new QAction(QStringLiteral("Przypomnij jeszcze raz za ..."), trayMenu);
    trayPostponeNoteAction->setObjectName(
        QString::fromLatin1(names::mainWindow::trayPostponeNoteAction));
    m_noteSeparator = new QAction(trayMenu);
    m_noteSeparator->setSeparator(true);
    connect(trayCloseNoteAction, &QAction::triggered, this,
            [this] { m_note->closeWith(CloseCode::Close); });
}

void MainWindow::noteInTray(bool shown)
{
    for (QAction* action : {trayCloseNoteAction, trayPostponeNoteAction, m_noteSeparator})
        trayMenu->removeAction(action);
    if (!shown)
        return;
    QList<QAction*> entries{trayCloseNoteAction};
    if (m_note->offersPostpone()) {
        trayPostponeNoteAction->setMenu(m_note->postponeMenu());
        entries << trayPostponeNoteAction;
    }
    entries << m_noteSeparator;
    trayMenu->insertActions(trayOpenAction, entries);
}

// Up to six attempts, each after a pause: a tray host that starts together
// with the session may not be there yet. Qt adds the icon again by itself
// whenever a tray host appears later.
void MainWindow::addTrayIcon()
{
    for (int attempt = 0; attempt < TrayAttempts && !m_trayAdded; ++attempt) {
        m_services.wait(TrayAttemptWaitMs);
        systemTrayIcon->show();
        m_trayAdded = QSystemTrayIcon::isSystemTrayAvailable();
    }
}

// The window comes to the front also when it is open already, behind
// another program's window.
void MainWindow::openFromTray(std::optional<quint32> userTime)
{
    if (m_lockCheck())
        bringToFront(this, userTime);
}

} // namespace plumtick
