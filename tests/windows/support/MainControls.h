#pragma once

#include <QPointer>
#include <array>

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

class MainWindow;
class Picture;
class PictureButton;

namespace test {

// The main window's controls, menus and timers as a test reaches them: by
// their object names, as the captions and a screen reader do. Null for
// those not made yet (a window that was never shown has no controls).
struct MainControls {
    Picture* windowPicture = nullptr;
    QFrame* editorPanel = nullptr;
    Picture* editorPicture = nullptr;
    QFrame* headerPanel = nullptr;
    QLabel* timeOfLabel = nullptr;
    QLabel* reminderLabel = nullptr;
    QComboBox* hourBox = nullptr;
    QComboBox* minuteBox = nullptr;
    PictureButton* startDateLink = nullptr;
    QRadioButton* amButton = nullptr;
    QRadioButton* pmButton = nullptr;
    std::array<QFrame*, 10> holders{};
    std::array<QFrame*, 10> selectors{};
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

    QAction* trayOpenAction = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* newTaskAction = nullptr;
    QAction* exportAction = nullptr;
    QAction* importAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* taskTableAction = nullptr;
    QAction* optionsAction = nullptr;
    QAction* archiveAction = nullptr;
    QAction* polishAction = nullptr;
    QAction* englishAction = nullptr;
    QAction* deleteAllAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* donateAction = nullptr;
    QAction* homePageAction = nullptr;
};

MainControls controlsOf(const MainWindow& main);

} // namespace test
} // namespace plumtick

// Every window test reaches the controls this way.
using plumtick::test::controlsOf;
