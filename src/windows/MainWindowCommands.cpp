// The menu commands that work on all the tasks at once: deleting them,
// showing the archive, and writing them to and reading them from a task file.

#include "AlertBox.h"
#include "Desktop.h"
#include "ErrorGuard.h"
#include "Look.h"
#include "MainWindow.h"
#include "SlotEditorPanel.h"
#include "engine/Archive.h"
#include "platform/Paths.h"
#include "store/Slots.h"
#include "taskfile/TaskFile.h"

#include <QApplication>

namespace plumtick {

void MainWindow::deleteAllTasks()
{
    if (!ask(Message::DeleteAllTitle, Message::DeleteAllQuestion))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(this, [this] {
        deleteAllSlots(m_key);
        loadSlot();
        m_editor->paintSelectors(currentSlot());
    });
    look::restoreStartupCursor();
}

// The archive stays in its own encoding for the tools that read it; the user
// is shown a UTF-8 copy, made again each time. Where nothing can show it, the
// user learns where the archive is.
void MainWindow::openArchive()
{
    const auto file = m_dataFolder / ArchiveFileName;
    const ReadableArchive readable =
        makeReadableArchive(file, cacheFolder().value_or(std::filesystem::path()));
    if (readable.outcome == ReadableArchive::Outcome::NoArchive) {
        showAlert(Message::NoArchiveFile);
        return;
    }
    if (readable.outcome == ReadableArchive::Outcome::Made &&
        m_services.desktop.openFile(QString::fromStdString(readable.copy.string())))
        return;
    showAlertText(
        QString::fromStdString(m_services.catalogue(Message::CannotShowArchive) + file.string()));
}

void MainWindow::exportTasks()
{
    const bool english = m_services.catalogue.isEnglish();
    const QString path = m_services.chooseSaveFile(
        this, english ? QStringLiteral("Save ...") : QStringLiteral("Zapisz ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    if (path.isEmpty())
        return;
    if (!m_taskFile)
        m_taskFile = std::make_unique<TaskFile>();
    if (!m_taskFile->exportTo(path.toStdString(), m_key))
        showAlert(Message::CannotSaveFile);
}

void MainWindow::importTasks()
{
    const bool english = m_services.catalogue.isEnglish();
    const QString path = m_services.chooseOpenFile(
        this, english ? QStringLiteral("Open file ...") : QStringLiteral("Otwórz plik ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    if (path.isEmpty())
        return;
    if (!m_taskFile)
        m_taskFile = std::make_unique<TaskFile>();
    if (!m_taskFile->read(path.toStdString())) {
        showAlert(Message::CannotOpenTaskFile);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(this, [this] {
        const MergeResult result = m_taskFile->merge(m_key, *m_alert, m_services.catalogue);
        if (result.outcome != MergeResult::Outcome::NoRoom) {
            loadSlot();
            m_editor->paintSelectors(currentSlot());
        }
    });
    look::restoreStartupCursor();
}

} // namespace plumtick
