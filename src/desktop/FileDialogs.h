#pragma once

#include <QString>

class QWidget;

namespace plumtick {

// The system's file dialogs as the main window uses them.

// A runnable file that must exist; filter as the catalogue gives it, each
// description followed by its pattern ("Programy (*)|*|Skrypty (*.sh)|*.sh").
QString chooseProgramFile(QWidget* parent, const QString& title, const QString& filter);
// The task file to write; an existing file is replaced without a question.
QString chooseTaskFileToSave(QWidget* parent, const QString& title, const QString& name);
// The task file to read; a name that does not exist is accepted.
QString chooseTaskFileToOpen(QWidget* parent, const QString& title, const QString& name);

} // namespace plumtick
