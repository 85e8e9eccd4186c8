#pragma once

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

} // namespace plumtick
