/*
 * Runs a modal QFileDialog and returns the chosen path, or an empty string when the dialog is
 * cancelled or returns no selection. A program file must already exist. Both task-file dialogs
 * filter on the .ptk extension and add it to a name typed without one.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace plumtick {

namespace {

const QString TaskFileFilter = QStringLiteral("Plumtick (*.ptk)");

QString run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString chooseProgramFile(QWidget* parent, const QString& title, const QString& filter)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

QString chooseTaskFileToSave(QWidget* parent, const QString& title, const QString& name)
{
    QFileDialog dialog(parent, title, name, TaskFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ptk"));
    // Saving over an existing file asks nothing here; any overwrite question is left to the
    // caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(name);
    return run(dialog);
}

QString chooseTaskFileToOpen(QWidget* parent, const QString& title, const QString& name)
{
    QFileDialog dialog(parent, title, name, TaskFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets the open dialog accept a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ptk"));
    dialog.selectFile(name);
    return run(dialog);
}

} // namespace plumtick
