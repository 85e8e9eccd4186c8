#pragma once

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
#include <memory>
#include <set>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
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
class TAlertForm;
class TransferImage;
class TAskAlertForm;
class TWiadomoscForm;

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
};

// A start-up problem that ends the program: its text is shown in a plain
// message box, with the cause (the file and what is wrong with it), when
// known, as the box's detail.
struct FatalStartup {
    QString text;
    QString detail = {};
};

// The main window: the editor of the ten slots, the menus, the tray icon and
// the timers that drive the reminders. Closing it only hides it.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int TrayAttempts = 6;
    static constexpr int TrayAttemptWaitMs = 2000;
    // "przypomnienia ..." / "reminder ..." end here, just before the hour box.
    static constexpr int HeaderLabelsRight = 162;

    // Opens the main key and the data folder, then adds the tray icon.
    // Throws FatalStartup.
    explicit TMainForm(MainServices services);
    ~TMainForm() override;

    // The windows made after this one, in the start-up order.
    void attach(TAlertForm* alert, TWiadomoscForm* note, TAskAlertForm* question);
    // The end of start-up: until the user has once sent it to the tray, the
    // main window opens at every start.
    void finishStartup();

    // Editor operations other windows call.
    int currentSlot() const;
    void selectSlot(int slot);
    void loadSlot();
    void paintSelectors(int current);
    void markChanged();
    bool saveSlot();
    bool hasUnsavedChanges() const;
    void setStartDate(const std::string& dateText);
    // Shows "a.m." / "p.m." and fills the hour list after the clock in force.
    void applyClockFormat();
    // The header of the editor after its English captions: 43 pixels to the
    // left, "Time of" starting where "reminder ..." starts.
    void applyEnglishLayout();

    // The console lock's check before the tray opens a window; true when the
    // window may open.
    void setLockCheck(std::function<bool()> check) { m_lockCheck = std::move(check); }

    // Shell operations.
    void openFromTray();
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
    void showAlert(int message);
    void showAlertText(const QString& text);
    bool ask(int titleMessage, int bodyMessage);

    ReminderEngine* engine() const { return m_engine.get(); }
    ProgramSettings& settings() { return m_settings; }
    RegKey& mainKey() { return m_key; }
    const std::shared_ptr<Hive>& hive() const { return m_hive; }
    const DateRules& dates() const { return m_dates; }
    Catalogue& catalogue() { return m_services.catalogue; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    QSystemTrayIcon* trayIcon() const { return TrayIcon1; }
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
    void buildEditor(QWidget* parent);
    void buildMenus();
    void buildTray();
    void addTrayIcon();
    void connectEditor();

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
    void handleKey(int key);

    MainServices m_services;
    std::shared_ptr<Hive> m_hive;
    RegKey m_key;
    DateRules m_dates;
    std::filesystem::path m_dataFolder;
    ProgramSettings m_settings;
    std::unique_ptr<QtTicker> m_countdownTicker;
    std::unique_ptr<ReminderEngine> m_engine;
    TAlertForm* m_alert = nullptr;
    TWiadomoscForm* m_note = nullptr;
    TAskAlertForm* m_question = nullptr;
    bool m_quitRequest = false;
    bool m_trayAdded = false;
    bool m_showAtStart = false;
    int m_blinkCounter = 0;
    bool m_loading = false;
    std::function<bool()> m_lockCheck = [] { return true; };
    std::unique_ptr<TransferImage> m_transfer;
    std::string m_startDate;
    std::string m_chosenProgram;
    // Keys whose press this window received and whose release is still to
    // come.
    std::set<qint64> m_keysDown;

public:
    // Controls keep the names they are known by.
    Picture* Image2;
    QFrame* Panel1;
    Picture* Image1;
    QFrame* Panel24;
    QLabel* Label4;
    QLabel* Label9;
    QFrame* Panel88;
    QComboBox* ComboBox9;
    QComboBox* ComboBox10;
    PictureButton* Label1;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    std::array<QFrame*, 10> holders{};   // Panel4 .. Panel13
    std::array<QFrame*, 10> selectors{}; // Panel14 .. Panel23
    QFrame* Panel2;
    QSlider* TrackBar1;
    Picture* Image4;
    QPlainTextEdit* Memo1;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    std::array<QCheckBox*, 7> dayBoxes{}; // CheckBox1 .. CheckBox7
    PictureButton* Image202;
    PictureButton* Image201;
    PictureButton* Image6;
    QCheckBox* CheckBox8;
    PictureButton* Label3;
    QPushButton* BitBtn2;
    Picture* Image3;
    QPushButton* BitBtn1;

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    QTimer* Timer5;
    QTimer* Timer6;

    QSystemTrayIcon* TrayIcon1;
    QMenu* PopupMenu1;
    QAction* Plumtick;
    QAction* Tabela2;
    QAction* Oprogramie1;
    QAction* Koniec1;

    QMenu* Plik1;
    QAction* NoweZadanie1;
    QAction* Zapisz1;
    QAction* Otworz1;
    QAction* Koniec2;
    QAction* Zadania1;
    QMenu* Opcje1;
    QAction* Opcje2;
    QAction* Archiwum1;
    QAction* Polski1;
    QAction* English1;
    QAction* UsunZadania1;
    QMenu* Pomoc1;
    QAction* Oprogramie2;
    QAction* Darowizna1;
    QAction* www_prod_1;
};

} // namespace plumtick
