// The main window's tray icon and its menu: the way back to the window, to
// the task table and to the program's end while the window is hidden.

#include "BringToFront.h"
#include "MainWindow.h"
#include "NoteWindow.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace plumtick {

void MainWindow::buildTray()
{
    TrayIcon1 = new QSystemTrayIcon(QIcon(QStringLiteral(":/pictures/tray.svg")), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(QStringLiteral("Plumtick"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Plumtick = PopupMenu1->addAction(QStringLiteral("Plumtick"));
    Plumtick->setObjectName(QStringLiteral("Plumtick"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Tabela2 = PopupMenu1->addAction(QStringLiteral("Tabela Zadań"));
    Tabela2->setObjectName(QStringLiteral("Tabela2"));
    QAction* n2 = PopupMenu1->addSeparator();
    n2->setObjectName(QStringLiteral("N2"));
    n2->setEnabled(false);
    Oprogramie1 = PopupMenu1->addAction(QStringLiteral("O programie"));
    Oprogramie1->setObjectName(QStringLiteral("Oprogramie1"));
    Koniec1 = PopupMenu1->addAction(QStringLiteral("Zakończ"));
    Koniec1->setObjectName(QStringLiteral("Koniec1"));
    TrayIcon1->setContextMenu(PopupMenu1);

    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    openFromTray();
            });
    connect(Plumtick, &QAction::triggered, this, [this] { openFromTray(); });
    connect(Tabela2, &QAction::triggered, this, [this] { emit taskTableRequested(true); });
    connect(Oprogramie1, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(Koniec1, &QAction::triggered, this, &MainWindow::requestQuit);

    // Offered only while a note is shown: closing and postponing it from
    // the tray, where a keyboard reaches them.
    ZamknijNotatke = new QAction(QStringLiteral("Zamknij przypomnienie"), PopupMenu1);
    ZamknijNotatke->setObjectName(QStringLiteral("ZamknijNotatke"));
    PrzypomnijNotatke = new QAction(QStringLiteral("Przypomnij jeszcze raz za ..."), PopupMenu1);
    PrzypomnijNotatke->setObjectName(QStringLiteral("PrzypomnijNotatke"));
    m_noteSeparator = new QAction(PopupMenu1);
    m_noteSeparator->setSeparator(true);
    connect(ZamknijNotatke, &QAction::triggered, this,
            [this] { m_note->closeWith(CloseCode::Close); });
}

void MainWindow::noteInTray(bool shown)
{
    for (QAction* action : {ZamknijNotatke, PrzypomnijNotatke, m_noteSeparator})
        PopupMenu1->removeAction(action);
    if (!shown)
        return;
    QList<QAction*> entries{ZamknijNotatke};
    if (m_note->offersPostpone()) {
        PrzypomnijNotatke->setMenu(m_note->postponeMenu());
        entries << PrzypomnijNotatke;
    }
    entries << m_noteSeparator;
    PopupMenu1->insertActions(Plumtick, entries);
}

// Up to six attempts, each after a pause: a tray host that starts together
// with the session may not be there yet. Qt adds the icon again by itself
// whenever a tray host appears later.
void MainWindow::addTrayIcon()
{
    for (int attempt = 0; attempt < TrayAttempts && !m_trayAdded; ++attempt) {
        m_services.wait(TrayAttemptWaitMs);
        TrayIcon1->show();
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
