#pragma once

#include "FatalStartup.h"
#include "MainServices.h"
#include "ProgramStore.h"
#include "WindowContext.h"
#include "editor/SlotFields.h"
#include "language/Catalogue.h"

#include <QMainWindow>
#include <QString>
#include <QSystemTrayIcon>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace plumtick {

class AlertBox;
class Hive;
class MainMenuBar;
class NoteWindow;
class QuestionBox;
class ReminderEngine;
class ReminderTimers;
class SlotEditorPanel;
class TaskCommands;
class TrayIcon;
class UserMessages;

// The main window: the editor of the ten slots (SlotEditorPanel), the menus
// (MainMenuBar), the tray icon (TrayIcon), the timers that drive the
// reminders (ReminderTimers), the command keys (CommandKeys), the commands
// on all the tasks (TaskCommands) and the boxes that tell the user
// something (UserMessages), put together; closing it only hides it. Its
// controls are its parts' own; tests find them by their object names
// (language/ObjectNames.h).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Opens the main key and the data folder, then adds the tray icon.
    // Throws FatalStartup.
    explicit MainWindow(MainServices services);
    ~MainWindow() override;

    // The windows made after this one, in the start-up order.
    void attach(AlertBox* alert, NoteWindow* note, QuestionBox* question);
    // The end of start-up: until the user has once sent it to the tray, the
    // main window opens at every start.
    void finishStartup();

    // The slot editor, its controls made first when there are none yet.
    SlotEditorPanel& editor();
    // The slot on screen, and whether it has unsaved changes, also while
    // the controls are given back.
    int currentSlot() const;
    bool hasUnsavedChanges() const;
    // These change the controls only when they exist; the next ones made
    // follow by themselves.
    void applyClockFormat();
    void followLanguage();
    // The home address the Help menu shows.
    void setHomeAddress(const QString& address);
    void applyEnglishLayout();

    // The window's controls and menus are made when it is first shown (or
    // first worked on): a program that starts in the tray never makes them.
    // Whatever the start-up set before is applied to them then.
    void ensureContents();
    bool contentsBuilt() const { return m_contentsBuilt; }
    // Gives the controls, menus and window-system window back once the
    // window is in the tray with nothing unsaved; the next showing makes them
    // again with the slot and the values they showed.
    void releaseContents();
    void setVisible(bool visible) override;

    // The console lock's check before the tray opens a window; true when the
    // window may open.
    void setLockCheck(std::function<bool()> check) { m_lockCheck = std::move(check); }

    // Shell operations.
    // userTime: the X server time of the user's request, when it came from
    // elsewhere than this program's own events (a second start).
    void openFromTray(std::optional<quint32> userTime = std::nullopt);
    void hideToTray();
    void requestQuit();
    // Ends the program: the tray icon goes, the event loop returns.
    void endProgram();
    void deleteAllTasks();
    void openArchive();

    // Talking to the user.
    void showAlert(Message message);
    void showAlertText(const QString& text);

    ReminderEngine* engine() const;
    ProgramSettings& settings() { return m_store.settings; }
    RegKey& mainKey() { return m_store.key; }
    const std::shared_ptr<Hive>& hive() const { return m_store.hive; }
    const DateRules& dates() const { return m_store.dates; }
    Catalogue& catalogue() { return m_services.catalogue; }
    const std::filesystem::path& dataFolder() const { return m_store.dataFolder; }
    // What the other windows work with, their alerts shown by this window's
    // alert box.
    WindowContext context();
    QSystemTrayIcon* trayIcon() const;
    bool trayAdded() const;

signals:
    void startDateLinkClicked();
    void taskTableRequested(bool lockChecked);
    void optionsRequested();
    void aboutRequested();
    void webActionRequested(int action);
    void languageRequested(Language language);
    // The balloon at the tray icon (UserMessages).
    void balloonShown(const QString& title, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildContents();
    void connectMenus();
    void connectTray();
    void dueCheckDone();
    void slotDeleted();
    void commandKey(int key);

    MainServices m_services;
    ProgramStore m_store;
    ReminderTimers* m_timers = nullptr;
    TrayIcon* m_tray = nullptr;
    UserMessages* m_messages = nullptr;
    AlertBox* m_alert = nullptr;
    NoteWindow* m_note = nullptr;
    bool m_quitRequest = false;
    bool m_showAtStart = false;
    bool m_contentsBuilt = false;
    // The slot and the values the controls showed when they were given back.
    int m_keptSlot = 1;
    std::optional<SlotFields> m_keptFields;
    QString m_homeAddress;
    std::function<bool()> m_lockCheck = [] { return true; };
    TaskCommands* m_commands = nullptr;

    // The contents, made when the window is first shown and given back in
    // the tray.
    SlotEditorPanel* m_editor = nullptr;
    MainMenuBar* m_menus = nullptr;
    QPushButton* m_minimizeButton = nullptr;
};

} // namespace plumtick
