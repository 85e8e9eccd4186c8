#pragma once

#include <QApplication>
#include <QWidget>

namespace plumtick {

// Makes a dialog modal to the main window (and the windows that belong to it)
// only: a note on screen stays usable while the dialog is open, so that a
// shutdown countdown can always be stopped.
inline void makeModalToMainWindow(QWidget* dialog, QWidget* mainWindow)
{
    if (dialog->parentWidget() != mainWindow)
        dialog->setParent(mainWindow, dialog->windowFlags());
    dialog->setWindowModality(Qt::WindowModal);
}

// The window a box opened now belongs to: the active window when it is the
// main window or one that belongs to it (the options window, the task table,
// ...), otherwise the main window. The box then stays above that window and
// is modal to it and the windows it belongs to only.
inline QWidget* boxOwner(QWidget* box, QWidget* mainWindow)
{
    QWidget* active = QApplication::activeWindow();
    for (QWidget* w = active; w && w != box;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == mainWindow)
            return active;
    return mainWindow;
}

} // namespace plumtick
