/*
 * Runs modal Qt file dialogs for program and task files, returning the chosen path or an empty
 * string. Task file dialogs share one remembered folder, the home folder at first and then the
 * folder of the last accepted choice. The program dialog's filter is converted from pipe-separated
 * pairs.
 */
#include "FileDialogs.h"

#include "MainWindowModal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace plumtick {

namespace {

const QString TaskFileFilter = QStringLiteral("Plumtick (*.ptk)");

// The task file dialogs start in the user's home folder, whatever folder the
// program was started from, and then where the last task file was chosen.
QString& taskFileFolder()
{
    static QString folder;
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder;
}

QString run(QFileDialog& dialog)
{
    // A dialog with a parent is made modal to that parent's top-level window before it runs.
    if (QWidget* owner = dialog.parentWidget())
        makeModalToMainWindow(&dialog, owner->window());
    // Cancel and an accepted dialog without a selection both give an empty string, which callers
    // read as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString runForTaskFile(QFileDialog& dialog, const QString& name)
{
    dialog.setDirectory(taskFileFolder());
    dialog.selectFile(name);
    const QString chosen = run(dialog);
    // Only an accepted choice moves the remembered folder, to the chosen file's folder.
    if (!chosen.isEmpty())
        taskFileFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace

namespace {

// "Programy (*)|*|Skrypty (*.sh)|*.sh": the descriptions name their patterns.
QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts at even indexes are descriptions: 'Programy (*)|*|Skrypty (*.sh)|*.sh' keeps parts 0
    // and 2 and joins them as 'Programy (*);;Skrypty (*.sh)'.
    for (int i = 0; i < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

} // namespace

QString chooseProgramFile(QWidget* parent, const QString& title, const QString& filter)
{
    QFileDialog dialog(parent, title, QString(), dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

QString chooseTaskFileToSave(QWidget* parent, const QString& title, const QString& name)
{
    QFileDialog dialog(parent, title, QString(), TaskFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ptk"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runForTaskFile(dialog, name);
}

QString chooseTaskFileToOpen(QWidget* parent, const QString& title, const QString& name)
{
    QFileDialog dialog(parent, title, QString(), TaskFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ptk"));
    return runForTaskFile(dialog, name);
}

} // namespace plumtick
