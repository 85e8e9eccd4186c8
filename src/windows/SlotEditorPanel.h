#pragma once

#include "editor/SlotEditSession.h"
#include "editor/SlotFields.h"
#include "language/AccessibleNames.h"
#include "language/Messages.h"
#include "store/ValueNames.h"

#include <QFrame>
#include <QString>
#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace plumtick {

class Catalogue;
class DateRules;
class EditorBlinks;
class Picture;
class PictureButton;
class RegKey;
class SpokenNotice;
class RepeatChoice;
class SlotSelectors;
class TimeHeader;

// The editor of the ten slots on the main window: the slot's time, start
// date, message, repetition, shutdown or program, the selectors, and the
// buttons to delete and save. The rules live in the core's slot editor;
// the panel moves values between it and the controls.
class SlotEditorPanel : public QFrame {
    Q_OBJECT
public:
    struct Services {
        RegKey& key;
        const DateRules& dates;
        Catalogue& catalogue;
        std::function<void(Message)> alert;
        std::function<void(const QString&)> alertText;
        std::function<bool(Message title, Message body)> ask;
        // Deletes a slot with what belongs to it (its note, its countdown).
        std::function<void(int slot)> deleteSlot;
        // The program file dialog; empty when the user cancels.
        std::function<QString(QWidget* parent, const QString& title, const QString& filter)>
            chooseProgram;
    };

    // Made on the window's client area, with the clock that ticks after a
    // save below it.
    SlotEditorPanel(QWidget* client, Services services);

    int currentSlot() const;
    bool hasUnsavedChanges() const;
    // The one way to go to another slot (its selector, the task table, the
    // keyboard): unsaved changes are offered for saving first. "Tak" saves
    // them, and a refused save keeps the slot on screen; "Nie" puts the slot
    // back as it was stored. True when the slot asked for is on screen
    // afterwards.
    bool selectSlot(int slot);
    void loadSlot();
    // Loads the slot on screen again and paints the selectors after the
    // store.
    void showStored();
    void paintSelectors(int current);
    void markChanged();
    bool saveSlot();
    // F12: saves when there is something to save.
    void saveIfChanged();
    void setStartDate(const std::string& dateText);
    // Unsaved changes are offered for saving: "Tak" saves them, "Nie" puts
    // the slot back as it was stored. False when the save was refused and
    // the user's input stays on screen.
    bool settleUnsavedChanges();
    // "Nowe Zadanie": the first free slot, after the one on screen is
    // settled.
    void newTask();
    // Another process may change the slots at any time; the editor follows
    // at the due check. A slot shown without unsaved changes is loaded
    // again; an edit in progress is kept, and its save then replaces the
    // slot whole.
    void followStore();
    // A slot was deleted by its note or its countdown: shown again unless
    // it is being edited.
    void showStoreUnlessEdited();

    // Shows "a.m." / "p.m." and fills the hour list after the clock in force.
    void applyClockFormat();
    // The header after its English captions: 43 pixels to the left, "Time
    // of" starting where "reminder ..." starts.
    void applyEnglishLayout();
    // Places again what follows its captions, once the window is scaled.
    void followScale();
    // The names a screen reader speaks for controls without a caption of
    // their own; they follow the language.
    void nameControls();

    // The slot and the values on screen, to be shown again by a new panel.
    SlotFields fields() const;
    void showAgain(int slot, const SlotFields& fields);
    // A blink under way ends as it would have, with the blinking control on.
    void endBlinks();
    // Where the focus rests after a slot is loaded, and what comes after the
    // panel in the Tab order.
    void setRestingControl(QWidget* control);

signals:
    void startDateLinkClicked();

private:
    void buildMemo();
    void buildCommands();
    void connectControls();
    void arrangeKeyboard();
    void showFields(const SlotFields& fields);
    void switchShutdown(bool on);
    void chooseProgram();
    void deleteSlot();
    // Says to a screen reader what the window shows only by a blink.
    void tell(AccessibleName what);

    Services m_services;
    bool m_loading = false;
    std::string m_chosenProgram;
    SlotEditSession m_session;
    std::array<bool, SlotCount> m_paintedArmed{};
    QWidget* m_restingControl = nullptr;

    Picture* m_editorPicture = nullptr;
    TimeHeader* m_header = nullptr;
    SlotSelectors* m_selectors = nullptr;
    QFrame* m_memoPanel = nullptr;
    QSlider* m_slotSlider = nullptr;
    Picture* m_memoPicture = nullptr;
    QPlainTextEdit* m_messageBox = nullptr;
    RepeatChoice* m_repeat = nullptr;
    PictureButton* m_shutdownOffButton = nullptr;
    PictureButton* m_shutdownOnButton = nullptr;
    PictureButton* m_deleteButton = nullptr;
    QCheckBox* m_deleteTick = nullptr;
    PictureButton* m_runProgramLink = nullptr;
    QPushButton* m_saveButton = nullptr;
    Picture* m_clockPicture = nullptr;
    EditorBlinks* m_blinks = nullptr;
    SpokenNotice* m_notice = nullptr;
};

} // namespace plumtick
