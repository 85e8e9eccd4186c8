#pragma once

#include "WindowContext.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

namespace plumtick {

class Alerts;
class Desktop;
class TaskFile;

// The commands on all the tasks at once: deleting them ("Usuń Zadania"),
// showing the archive, and writing them to a task file and reading them
// from one ("Zapisz ...", "Otwórz ...").
class TaskCommands : public QObject {
    Q_OBJECT
public:
    using FileDialog =
        std::function<QString(QWidget* parent, const QString& title, const QString& name)>;
    struct Services {
        WindowContext context;
        std::filesystem::path dataFolder;
        Desktop& desktop;
        std::function<bool(Message title, Message body)> ask;
        // Where a task file's merge reports what it could not take.
        std::function<Alerts&()> mergeAlerts;
        FileDialog chooseSaveFile;
        FileDialog chooseOpenFile;
    };

    TaskCommands(QObject* parent, Services services);
    ~TaskCommands() override;

    void deleteAll();
    void openArchive();
    void exportTasks();
    void importTasks();

signals:
    // The slots in the hive changed: the editor shows them again.
    void tasksChanged();

private:
    TaskFile& taskFile();

    Services m_services;
    std::unique_ptr<TaskFile> m_taskFile;
};

} // namespace plumtick
