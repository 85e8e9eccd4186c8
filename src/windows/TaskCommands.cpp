/*
 * Runs the commands that act on all tasks at once: deleting every slot after a yes from the user,
 * showing the archive, and exporting to or importing from a task file. Each command reaches the
 * main window, the main key, the dialogs and the desktop only through the Services given at
 * construction. Deleting and importing run under runGuarded behind a wait cursor, then signal
 * tasksChanged so the editor shows the slots again. The TaskFile is made on the first export or
 * import and kept, so a merge works on the file just read.
 */
#include "TaskCommands.h"

#include "Desktop.h"
#include "ErrorGuard.h"
#include "Look.h"
#include "engine/Archive.h"
#include "language/Catalogue.h"
#include "platform/Paths.h"
#include "store/Slots.h"
#include "taskfile/TaskFile.h"

#include <QApplication>

namespace plumtick {

TaskCommands::TaskCommands(QObject* parent, Services services)
    : QObject(parent), m_services(std::move(services))
{
}

TaskCommands::~TaskCommands() = default;

TaskFile& TaskCommands::taskFile()
{
    // Made only when first asked for; later calls return the same object.
    if (!m_taskFile)
        m_taskFile = std::make_unique<TaskFile>();
    return *m_taskFile;
}

void TaskCommands::deleteAll()
{
    if (!m_services.ask(Message::DeleteAllTitle, Message::DeleteAllQuestion))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(m_services.context.mainWindow, [this] {
        deleteAllSlots(m_services.context.mainKey);
        emit tasksChanged();
    });
    look::restoreStartupCursor();
}

// The archive stays in its own encoding for the tools that read it; the user
// is shown a UTF-8 copy, made again each time. Where nothing can show it, the
// user learns where to read it: the UTF-8 copy where one was made, else the
// archive itself.
void TaskCommands::openArchive()
{
    const auto file = m_services.dataFolder / ArchiveFileName;
    const ReadableArchive readable =
        makeReadableArchive(file, cacheFolder().value_or(std::filesystem::path()));
    if (readable.outcome == ReadableArchive::Outcome::NoArchive) {
        m_services.context.alert(Message::NoArchiveFile);
        return;
    }
    const bool made = readable.outcome == ReadableArchive::Outcome::Made;
    // When the copy was made but the desktop cannot open it, control falls through to the message
    // naming the copy; any outcome other than Made or NoArchive names the archive itself.
    if (made && m_services.desktop.openFile(QString::fromStdString(readable.copy.string())))
        return;
    m_services.context.alertText(
        QString::fromStdString(m_services.context.catalogue(Message::CannotShowArchive) +
                               (made ? readable.copy : file).string()));
}

void TaskCommands::exportTasks()
{
    const bool english = m_services.context.catalogue.isEnglish();
    const QString path = m_services.chooseSaveFile(
        m_services.context.mainWindow,
        english ? QStringLiteral("Save ...") : QStringLiteral("Zapisz ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    // An empty path, as from a cancelled dialog, ends the command with no message.
    if (path.isEmpty())
        return;
    if (!taskFile().exportTo(path.toStdString(), m_services.context.mainKey))
        m_services.context.alert(Message::CannotSaveFile);
}

void TaskCommands::importTasks()
{
    const bool english = m_services.context.catalogue.isEnglish();
    const QString path = m_services.chooseOpenFile(
        m_services.context.mainWindow,
        english ? QStringLiteral("Open file ...") : QStringLiteral("Otwórz plik ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    if (path.isEmpty())
        return;
    if (!taskFile().read(path.toStdString())) {
        m_services.context.alert(Message::CannotOpenTaskFile);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(m_services.context.mainWindow, [this] {
        // m_taskFile is set here, because taskFile() made it before the read above.
        const MergeResult result = m_taskFile->merge(
            m_services.context.mainKey, m_services.mergeAlerts(), m_services.context.catalogue);
        // A NoRoom merge leaves the slots as they were, so the editor is not told to reload.
        if (result.outcome != MergeResult::Outcome::NoRoom) {
            emit tasksChanged();
        }
    });
    look::restoreStartupCursor();
}

} // namespace plumtick
