#pragma once

#include "WindowContext.h"
#include "store/RegKey.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace plumtick {

class Catalogue;
class Hive;
class PasswordBox;
class ProgramSettings;

// The options window: archiving, the clock, the console lock and the
// smoothness of the note's slide-in. Every change is stored at once; there
// is no OK or Cancel.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the main key and the lock key of the context's hive (FatalStartup
    // "Problem ... Run12" when either cannot be opened), loads the settings
    // and puts the clock in force, which the editor then has to follow. Modal
    // to the context's main window.
    explicit OptionsDialog(const WindowContext& context);

    // What making this window does to the rest of the program, for a start
    // that makes the window only when it is first opened: the keys are
    // opened (FatalStartup as above), the settings loaded, an unreadable
    // lock flag repaired and the stored clock put in force in the catalogue;
    // the editor then has to follow the clock.
    static void startupSteps(const std::shared_ptr<Hive>& hive, ProgramSettings& settings,
                             Catalogue& catalogue);
    // applyCountryClock while the window is not made: true when it put the
    // 12-hour clock in force, which the editor then has to follow.
    static bool countryClockStep(Catalogue& catalogue, bool twelveHour);

    // Puts the clock chosen in force and tells the editor to follow it.
    void clockFormatStep();
    // The country's clock at a start where the user never chose one.
    void applyCountryClock(bool twelveHour);

    RegKey& lockKey() { return m_lockKey; }

signals:
    // The clock in force changed or was put in force again: the editor's
    // time controls follow it.
    void clockFormatChanged();
    // The user chose a clock: the slot on screen is shown again in it.
    void clockChosen();
    // "Archiwum": the archive of fired messages is to be opened.
    void archiveRequested();
    // "Sprawdź": the note slides in empty with the smoothness chosen, tied to
    // no slot.
    void previewRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseClock(bool twelveHour);
    void switchLock(bool on);
    void savePassword();

    WindowContext m_context;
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
