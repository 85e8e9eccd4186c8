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

// Marks a window of the program that stands on its own beside the main
// window (the task table) as the owner of the boxes opened from it.
inline void ownBoxesOpenedFrom(QWidget* window)
{
    window->setProperty("plumtickOwnsBoxes", true);
}

// The window a box opened now belongs to: the active window when it is the
// main window, one that belongs to it (the options window, ...) or one marked
// above, otherwise the main window. The box then stays above that window and
// is modal to it and the windows it belongs to only.
inline QWidget* boxOwner(QWidget* box, QWidget* mainWindow)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != box && active->property("plumtickOwnsBoxes").toBool())
        return active;
    for (QWidget* w = active; w && w != box;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == mainWindow)
            return active;
    return mainWindow;
}

} // namespace plumtick
