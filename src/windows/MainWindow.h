#pragma once

#include "FatalStartup.h"
#include "WindowContext.h"
#include "editor/LoadedSlot.h"
#include "editor/SlotEditor.h"
#include "editor/SlotFields.h"
#include "engine/ProgramSettings.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/RegKey.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QAction;
class QCheckBox;
class QComboBox;
class QFocusEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace plumtick {

class Clock;
class Desktop;
class Hive;
class Launcher;
class Picture;
class PictureButton;
class PowerOff;
class QtTicker;
class ReminderEngine;
class AlertBox;
class TaskFile;
class QuestionBox;
class NoteWindow;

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

// The main window: the editor of the ten slots, the menus, the tray icon and
// the timers that drive the reminders. Closing it only hides it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int TrayAttempts = 6;
    static constexpr int TrayAttemptWaitMs = 2000;
    // "przypomnienia ..." / "reminder ..." end here, just before the hour box.
    static constexpr int HeaderLabelsRight = 162;

    // Opens the main key and the data folder, then adds the tray icon.
    // Throws FatalStartup.
    explicit MainWindow(MainServices services);
    ~MainWindow() override;

    // The windows made after this one, in the start-up order.
    void attach(AlertBox* alert, NoteWindow* note, QuestionBox* question);
    // The end of start-up: until the user has once sent it to the tray, the
    // main window opens at every start.
    void finishStartup();

    // Editor operations other windows call.
    int currentSlot() const;
    // The one way to go to another slot (its selector, the task table, the
    // keyboard): unsaved changes are offered for saving first, as when the
    // window goes to the tray. "Tak" saves them, and a refused save keeps the
    // slot on screen; "Nie" puts the slot back as it was stored. True when
    // the slot asked for is on screen afterwards.
    bool selectSlot(int slot);
    void loadSlot();
    void paintSelectors(int current);
    void markChanged();
    bool saveSlot();
    bool hasUnsavedChanges() const;
    void setStartDate(const std::string& dateText);
    // Shows "a.m." / "p.m." and fills the hour list after the clock in force.
    void applyClockFormat();
    // The menu's check marks after the language in force.
    void followLanguage();
    // The home address the Help menu shows.
    void setHomeAddress(const QString& address);
    // The header of the editor after its English captions: 43 pixels to the
    // left, "Time of" starting where "reminder ..." starts.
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

    ReminderEngine* engine() const { return m_engine.get(); }
    ProgramSettings& settings() { return m_settings; }
    RegKey& mainKey() { return m_key; }
    const std::shared_ptr<Hive>& hive() const { return m_hive; }
    const DateRules& dates() const { return m_dates; }
    Catalogue& catalogue() { return m_services.catalogue; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    // What the other windows work with, their alerts shown by this window's
    // alert box.
    WindowContext context();
    QSystemTrayIcon* trayIcon() const { return systemTrayIcon; }
    bool trayAdded() const { return m_trayAdded; }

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
    void buildEditor(QWidget* parent);
    void buildMenus();
    void buildTray();
    void addTrayIcon();
    // The tray menu's entries for the shown note come and go with it.
    void noteInTray(bool shown);
    void connectEditor();

    // Unsaved changes are offered for saving: "Tak" saves them, "Nie" puts
    // the slot back as it was stored. False when the save was refused and
    // the user's input stays on screen.
    bool settleUnsavedChanges();
    void putBackDroppedEdit();
    SlotFields fieldsFromControls() const;
    void showFields(const SlotFields& fields);
    void selectorClicked(int slot);
    void hoverSelector(int slot);
    void leaveSelectors();
    void switchShutdown(bool on);
    void chooseProgram();
    void deleteSlot();
    void blinkTick(QTimer* timer, QWidget* blinking);
    void dueCheckTick();
    void countdownTick();
    void noteSlotDeleted();
    void followStoredSlot();
    void handleKey(int key);
    // The window's keys (MainWindowKeys.cpp): true when the key is consumed.
    bool filterKey(QObject* watched, QKeyEvent* event);
    bool selectorKey(int index, QKeyEvent* event);
    // The time box or the memo an event reached, else null.
    const QObject* editorBox(const QObject* watched) const;
    void selectorFocus(int index, QFocusEvent* event);
    // Tab order, and the names a screen reader speaks for controls without
    // a caption of their own; the names follow the language.
    void arrangeKeyboard();
    void nameControls();

    MainServices m_services;
    std::shared_ptr<Hive> m_hive;
    RegKey m_key;
    DateRules m_dates;
    std::filesystem::path m_dataFolder;
    ProgramSettings m_settings;
    std::unique_ptr<QtTicker> m_countdownTicker;
    std::unique_ptr<ReminderEngine> m_engine;
    AlertBox* m_alert = nullptr;
    NoteWindow* m_note = nullptr;
    QuestionBox* m_question = nullptr;
    bool m_quitRequest = false;
    bool m_trayAdded = false;
    bool m_showAtStart = false;
    int m_blinkCounter = 0;
    bool m_loading = false;
    bool m_contentsBuilt = false;
    // The slot and the values the controls showed when they were given back.
    int m_keptSlot = 1;
    std::optional<SlotFields> m_keptFields;
    QString m_homeAddress;
    std::function<bool()> m_lockCheck = [] { return true; };
    std::unique_ptr<TaskFile> m_taskFile;
    std::string m_startDate;
    // The slot on screen as it was stored before its first unsaved change.
    std::optional<LoadedSlot> m_loadedSlot;
    std::string m_chosenProgram;
    // The slot as the editor last loaded or wrote it, and whether another
    // process (plumtickctl, an import elsewhere) changed it during an edit.
    ShownValues m_shownSlot;
    bool m_changedElsewhere = false;
    std::array<bool, SlotCount> m_paintedArmed{};
    // Keys whose press this window received and whose release is still to
    // come.
    std::set<qint64> m_keysDown;
    // The same per time box and memo: a key counts as typed there only when
    // its press and its release both reached that box.
    std::map<const QObject*, std::set<qint64>> m_boxKeysDown;
    // True while the focus leaves a time box.
    bool m_leavingBox = false;

public:
    // The controls; the object names the captions and tests find them by
    // are in language/ObjectNames.h.
    Picture* windowPicture = nullptr;
    QFrame* editorPanel = nullptr;
    Picture* editorPicture = nullptr;
    QFrame* headerPanel = nullptr;
    QLabel* timeOfLabel = nullptr;
    QLabel* reminderLabel = nullptr;
    QFrame* timeFrame = nullptr;
    QComboBox* hourBox = nullptr;
    QComboBox* minuteBox = nullptr;
    PictureButton* startDateLink = nullptr;
    QRadioButton* amButton = nullptr;
    QRadioButton* pmButton = nullptr;
    std::array<QFrame*, 10> holders{};
    std::array<QFrame*, 10> selectors{};
    QFrame* memoPanel = nullptr;
    QSlider* slotSlider = nullptr;
    Picture* memoPicture = nullptr;
    QPlainTextEdit* messageBox = nullptr;
    QRadioButton* onceButton = nullptr;
    QRadioButton* everyDayButton = nullptr;
    QRadioButton* weekdaysButton = nullptr;
    std::array<QCheckBox*, 7> dayBoxes{}; // Monday first
    PictureButton* shutdownOffButton = nullptr;
    PictureButton* shutdownOnButton = nullptr;
    PictureButton* deleteButton = nullptr;
    QCheckBox* deleteTick = nullptr;
    PictureButton* runProgramLink = nullptr;
    QPushButton* saveButton = nullptr;
    Picture* clockPicture = nullptr;
    QPushButton* minimizeButton = nullptr;

    QTimer* dueTimer = nullptr;
    QTimer* minuteTimer = nullptr;
    QTimer* countdownTimer = nullptr;
    QTimer* clockBlinkTimer = nullptr;
    QTimer* tickBlinkTimer = nullptr;

    QSystemTrayIcon* systemTrayIcon = nullptr;
    QMenu* trayMenu = nullptr;
    QAction* trayOpenAction = nullptr;
    QAction* trayTaskTableAction = nullptr;
    QAction* trayAboutAction = nullptr;
    QAction* trayQuitAction = nullptr;
    QAction* trayCloseNoteAction = nullptr;
    QAction* trayPostponeNoteAction = nullptr;
    QAction* m_noteSeparator = nullptr;

    QMenu* fileMenu = nullptr;
    QAction* newTaskAction = nullptr;
    QAction* exportAction = nullptr;
    QAction* importAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* taskTableAction = nullptr;
    QMenu* optionsMenu = nullptr;
    QAction* optionsAction = nullptr;
    QAction* archiveAction = nullptr;
    QAction* polishAction = nullptr;
    QAction* englishAction = nullptr;
    QAction* deleteAllAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* aboutAction = nullptr;
    QAction* donateAction = nullptr;
    QAction* homePageAction = nullptr;
};

} // namespace plumtick
