// The smallest tray program Qt 6 makes: one icon, a menu of two entries, a
// main window that stays hidden until the icon is clicked or "Open" chosen,
// and a 20 s and a 60 s timer. The footprint
// benchmark measures Plumtick at rest against it.

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BareTray"));
    QApplication::setQuitOnLastWindowClosed(false);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare tray"));
    window.resize(534, 490);

    QMenu menu;
    QObject::connect(menu.addAction(QStringLiteral("Open")), &QAction::triggered, &window,
                     &QMainWindow::show);
    QObject::connect(menu.addAction(QStringLiteral("Quit")), &QAction::triggered, &app,
                     &QApplication::quit);

    QSystemTrayIcon tray(QIcon(QStringLiteral(":/tray.svg")));
    tray.setToolTip(QStringLiteral("Bare tray"));
    tray.setContextMenu(&menu);
    QObject::connect(&tray, &QSystemTrayIcon::activated, &window,
                     [&window](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             window.show();
                     });
    tray.show();

    // Work of the same rhythm as a reminder program's: a check every 20 s,
    // and a minute timer.
    int ticks = 0;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&ticks] { ++ticks; });
    check.start(20000);
    QTimer minute;
    QObject::connect(&minute, &QTimer::timeout, [&tray, &ticks] {
        tray.setToolTip(QStringLiteral("Bare tray %1").arg(ticks));
    });
    minute.start(60000);

    return QApplication::exec();
}
