#pragma once

#include "FatalStartup.h"
#include "WindowContext.h"
#include "editor/SlotFields.h"
#include "engine/ProgramSettings.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/RegKey.h"

#include <QMainWindow>
#include <QString>
#include <QSystemTrayIcon>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class QKeyEvent;
class QPushButton;

namespace plumtick {

class AlertBox;
class Clock;
class Desktop;
class Hive;
class Launcher;
class MainMenuBar;
class NoteWindow;
class Picture;
class PowerOff;
class QuestionBox;
class ReminderEngine;
class ReminderTimers;
class SlotEditorPanel;
class TaskFile;
class TrayIcon;

// What the main window works with, made by the program's entry point (or a
// test) before the window.
struct MainServices {
    std::filesystem::path hiveFile;
    const Clock& clock;
    Catalogue& catalogue;
    Launcher& launcher;
    PowerOff& powerOff;
    Desktop& desktop;
    // The pause before each attempt to add the tray icon.
    std::function<void(int ms)> wait;
    // The program file dialog; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& filter)>
        chooseProgram;
    // The task file dialogs; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& name)>
        chooseSaveFile;
    std::function<QString(QWidget* parent, const QString& title, const QString& name)>
        chooseOpenFile;
    // Ends the program's event loop after "Zakończ" was answered yes or "PL"
    // was chosen; empty means the application's own exit.
    std::function<void()> quit = {};
    // The start-up donation rule and install counter; nothing when empty.
    std::function<void(RegKey&, const DateRules&)> startupNet = {};
    // Whether the desktop has a tray to hide the window to; empty means
    // asking Qt.
    std::function<bool()> trayAvailable = {};
};

// The main window: the editor of the ten slots (SlotEditorPanel), the menus
// (MainMenuBar), the tray icon (TrayIcon) and the timers that drive the
// reminders (ReminderTimers), put together; closing it only hides it. Its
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

    // The editor's operations, for the keyboard, the menus and the other
    // windows through the start-up's connections (SlotEditorPanel says what
    // each does).
    int currentSlot() const;
    bool selectSlot(int slot);
    void loadSlot();
    void markChanged();
    bool saveSlot();
    bool hasUnsavedChanges() const;
    void setStartDate(const std::string& dateText);
    void applyClockFormat();
    // The menu's check marks after the language in force.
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
    void newTask();
    void deleteAllTasks();
    void openArchive();
    void exportTasks();
    void importTasks();

    // Talking to the user.
    void showAlert(Message message);
    void showAlertText(const QString& text);
    void showNotice(const QString& text);
    bool ask(Message title, Message body);

    ReminderEngine* engine() const;
    ProgramSettings& settings() { return m_settings; }
    RegKey& mainKey() { return m_key; }
    const std::shared_ptr<Hive>& hive() const { return m_hive; }
    const DateRules& dates() const { return m_dates; }
    Catalogue& catalogue() { return m_services.catalogue; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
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
    // The balloon at the tray icon (tests watch it; offscreen there is none).
    void balloonShown(const QString& title, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildContents();
    void connectMenus();
    void connectTray();
    void showBalloon(const QString& text, QSystemTrayIcon::MessageIcon kind, int ms);
    void dueCheckDone();
    void slotDeleted();
    void handleKey(int key);
    // The window's keys (MainWindowKeys.cpp): true when the key is consumed.
    bool filterKey(QObject* watched, QKeyEvent* event);

    MainServices m_services;
    std::shared_ptr<Hive> m_hive;
    RegKey m_key;
    DateRules m_dates;
    std::filesystem::path m_dataFolder;
    ProgramSettings m_settings;
    ReminderTimers* m_timers = nullptr;
    TrayIcon* m_tray = nullptr;
    AlertBox* m_alert = nullptr;
    NoteWindow* m_note = nullptr;
    QuestionBox* m_question = nullptr;
    bool m_quitRequest = false;
    bool m_showAtStart = false;
    bool m_contentsBuilt = false;
    // The slot and the values the controls showed when they were given back.
    int m_keptSlot = 1;
    std::optional<SlotFields> m_keptFields;
    QString m_homeAddress;
    std::function<bool()> m_lockCheck = [] { return true; };
    std::unique_ptr<TaskFile> m_taskFile;
    // Keys whose press this window received and whose release is still to
    // come.
    std::set<qint64> m_keysDown;

    // The contents, made when the window is first shown and given back in
    // the tray.
    SlotEditorPanel* m_editor = nullptr;
    MainMenuBar* m_menus = nullptr;
    QPushButton* m_minimizeButton = nullptr;
};

} // namespace plumtick
