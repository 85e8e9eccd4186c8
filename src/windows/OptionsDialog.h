#pragma once

#include "store/RegKey.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace plumtick {

class Hive;
class PasswordBox;
class MainWindow;

// The options window: archiving, the clock, the console lock and the
// smoothness of the note's slide-in. Every change is stored at once; there
// is no OK or Cancel.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the main key and the lock key (FatalStartup "Problem ... Run12"
    // when either cannot be opened), loads the settings and applies the
    // clock to the editor.
    OptionsDialog(MainWindow* mainWindow, std::shared_ptr<Hive> hive);

    // What making this window does to the rest of the program, for a start
    // that makes the window only when it is first opened: the keys are
    // opened (FatalStartup as above), the settings loaded, an unreadable
    // lock flag repaired and the stored clock applied to the editor.
    static void startupSteps(MainWindow* mainWindow, const std::shared_ptr<Hive>& hive);
    // applyCountryClock while the window is not made.
    static void countryClockStep(MainWindow* mainWindow, bool twelveHour);

    // Brings the editor's time controls into line with the clock choice.
    void clockFormatStep();
    // The country's clock at a start where the user never chose one.
    void applyCountryClock(bool twelveHour);

    RegKey& lockKey() { return m_lockKey; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseClock(bool twelveHour);
    void switchLock(bool on);
    void savePassword();

    MainWindow* m_main;
    RegKey m_mainKey;
    RegKey m_lockKey;
    bool m_loading = true;

public:
    QCheckBox* archiveTick;
    QPushButton* archiveButton;
    QRadioButton* clock24Button;
    QRadioButton* clock12Button;
    QCheckBox* lockTick;
    QLabel* passwordLabel;
    PasswordBox* passwordBox;
    QLabel* repeatLabel;
    PasswordBox* repeatBox;
    QPushButton* savePasswordButton;
    QLabel* noteSpeedLabel;
    QSlider* noteSpeedSlider;
    QPushButton* tryNoteButton;
};

} // namespace plumtick
