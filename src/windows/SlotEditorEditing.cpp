// The slot editor at work: loading a slot, marking it changed, saving it,
// and the commands of its controls. The rules live in the core's slot
// editor; this file moves values between it and the controls.

#include "EditorBlinks.h"
#include "ErrorGuard.h"
#include "PictureButton.h"
#include "RepeatChoice.h"
#include "SlotEditorPanel.h"
#include "SlotSelectors.h"
#include "SpokenNotice.h"
#include "TimeHeader.h"
#include "clock/ClockTexts.h"
#include "editor/SlotEditor.h"
#include "store/Slots.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace plumtick {

// The hidden slider holds the slot number, 1 to 10 as buildMemo sets it.
int SlotEditorPanel::currentSlot() const
{
    return m_slotSlider->value();
}

// The Save button's enabled state is the only record of an edit: markChanged enables it, and a
// save or a load disables it.
bool SlotEditorPanel::hasUnsavedChanges() const
{
    return m_saveButton->isEnabled();
}

// The armed set painted is kept so followStore can repaint only when the store's set differs from
// it.
void SlotEditorPanel::paintSelectors(int current)
{
    m_paintedArmed = armedSlots(m_services.key);
    m_selectors->paint(current, m_paintedArmed, m_services.catalogue.language());
}

// The slider moves before loadSlot because loadSlot reads the slot from it; a refused save returns
// false with the old slot still shown.
bool SlotEditorPanel::selectSlot(int slot)
{
    if (slot == currentSlot())
        return true;
    if (!settleUnsavedChanges())
        return false;
    paintSelectors(slot);
    m_slotSlider->setValue(slot);
    loadSlot();
    return true;
}

bool SlotEditorPanel::settleUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    // A refused save makes the whole call fail; answering no only drops the edit in the session,
    // and the caller's loadSlot then shows the stored slot.
    if (m_services.ask(Message::ChangingData, Message::SaveChangedTask))
        return saveSlot();
    m_session.drop(m_services.key);
    return true;
}

SlotFields SlotEditorPanel::fields() const
{
    SlotFields fields;
    m_header->readInto(fields);
    fields.mode = m_repeat->mode();
    fields.message = m_messageBox->toPlainText().toStdString();
    fields.days = m_repeat->days();
    // Shutdown is read from which switch picture shows, and the memo and clock flags from their
    // visibility, the same controls that showFields sets.
    fields.shutdown = !m_shutdownOnButton->isHidden();
    fields.program = m_chosenProgram;
    fields.programCaption = m_runProgramLink->text().toStdString();
    fields.memoVisible = !m_messageBox->isHidden();
    fields.clockShown = !m_clockPicture->isHidden();
    return fields;
}

void SlotEditorPanel::showFields(const SlotFields& fields)
{
    // m_loading is on while the controls are filled from the store; connectControls hands it to
    // the typed-keys watcher.
    m_loading = true;
    m_header->show(fields);
    m_repeat->show(fields.mode, fields.days);
    // The text is replaced only when it differs, so an unchanged memo keeps its cursor.
    if (m_messageBox->toPlainText() != QString::fromStdString(fields.message))
        m_messageBox->setPlainText(QString::fromStdString(fields.message));
    m_shutdownOnButton->setVisible(fields.shutdown);
    m_shutdownOffButton->setVisible(!fields.shutdown);
    m_chosenProgram = fields.program;
    m_runProgramLink->setText(QString::fromStdString(fields.programCaption));
    m_runProgramLink->adjustSize();
    m_messageBox->setVisible(fields.memoVisible);
    m_clockPicture->setVisible(fields.clockShown);
    m_loading = false;
}

void SlotEditorPanel::loadSlot()
{
    // Loading drops an edit under way (a change of clock or language, the
    // program's own showing): the slot gets its time back first.
    if (hasUnsavedChanges())
        m_session.drop(m_services.key);
    m_saveButton->setEnabled(false);
    // loaded starts from the controls' values, and plumtick::loadSlot fills it from the store.
    SlotFields loaded = fields();
    const LoadOutcome outcome = plumtick::loadSlot(m_services.key, currentSlot(), m_services.dates,
                                                   m_services.catalogue, loaded);
    // The session is told which slot is loaded even when the outcome stops the load.
    m_session.loaded(m_services.key, currentSlot());
    showFields(loaded);
    // A stopped load shows its alert and leaves the delete tick and the focus as they are.
    if (outcome.stopped()) {
        m_services.alert(*outcome.alertMessage);
        return;
    }
    m_deleteTick->setChecked(false);
    // Focus moves only on a visible window; an empty memo that shows takes it over the resting
    // control.
    if (window()->isVisible()) {
        if (m_restingControl)
            m_restingControl->setFocus();
        if (!m_messageBox->isHidden() && m_messageBox->toPlainText().isEmpty())
            m_messageBox->setFocus();
    }
}

void SlotEditorPanel::showStored()
{
    loadSlot();
    paintSelectors(currentSlot());
}

void SlotEditorPanel::markChanged()
{
    // changing gets hasUnsavedChanges before Save is enabled, so it can tell the first change of
    // an edit from later ones. The clock shown after a save hides as soon as the slot is edited
    // again.
    runGuarded(this, [this] {
        m_session.changing(m_services.key, currentSlot(), hasUnsavedChanges());
        paintSelectors(currentSlot());
        m_deleteTick->setChecked(false);
        m_saveButton->setEnabled(true);
        m_clockPicture->hide();
    });
}

void SlotEditorPanel::setStartDate(const std::string& dateText)
{
    m_header->setStartDate(dateText);
}

bool SlotEditorPanel::saveSlot()
{
    bool saved = false;
    runGuarded(this, [&] {
        const SaveOutcome outcome = m_session.save(m_services.key, currentSlot(), fields(),
                                                   m_services.dates, m_services.catalogue);
        // The memo, alert and focus hints apply even to a refused save; only a stored save clears
        // the tick, disables Save, blinks the clock and repaints the selectors.
        if (outcome.hideMemo)
            m_messageBox->hide();
        if (!outcome.alert.empty())
            m_services.alertText(QString::fromStdString(outcome.alert));
        if (outcome.focus == SaveOutcome::Focus::Hour)
            m_header->focusHour();
        else if (outcome.focus == SaveOutcome::Focus::Minute)
            m_header->focusMinute();
        if (!outcome.saved)
            return;
        m_deleteTick->setChecked(false);
        m_saveButton->setEnabled(false);
        m_blinks->blinkClock();
        tell(AccessibleName::Saved);
        paintSelectors(currentSlot());
        saved = true;
    });
    return saved;
}

// Shutdown and a program exclude each other, and neither shows the memo.
void SlotEditorPanel::switchShutdown(bool on)
{
    // Example: with a program chosen, pressing the off picture shows the alert and nothing
    // changes.
    if (on && !m_chosenProgram.empty()) {
        m_services.alert(Message::ProgramAlreadyChosen);
        return;
    }
    // The keyboard stays on the switch: the focus follows the picture that
    // shows.
    const bool focused = (on ? m_shutdownOffButton : m_shutdownOnButton)->hasFocus();
    (on ? m_shutdownOnButton : m_shutdownOffButton)->show();
    // focused was read before the show, since hiding the focused picture would move the focus
    // away; the new picture takes the focus only if the old one had it.
    if (focused)
        (on ? m_shutdownOnButton : m_shutdownOffButton)->setFocus(Qt::OtherFocusReason);
    (on ? m_shutdownOffButton : m_shutdownOnButton)->hide();
    // Turning shutdown on hides the memo, and turning it off shows the memo again.
    m_messageBox->setVisible(!on);
    markChanged();
}

void SlotEditorPanel::chooseProgram()
{
    if (!m_shutdownOnButton->isHidden()) {
        m_services.alert(Message::ShutdownAlreadyChosen);
        return;
    }
    const QString path = m_services.chooseProgram(
        window(), QString::fromStdString(m_services.catalogue(Message::FindFile)),
        QString::fromStdString(m_services.catalogue(Message::ProgramFileFilter)));
    // Cancelling the dialog changes nothing.
    if (path.isEmpty())
        return;
    m_chosenProgram = path.toStdString();
    m_runProgramLink->setText(
        QString::fromStdString(programCaption(m_chosenProgram, m_services.catalogue)));
    m_runProgramLink->adjustSize();
    markChanged();
    // A memo with text stays, and saving refuses until it is emptied.
    if (m_messageBox->toPlainText().isEmpty())
        m_messageBox->hide();
}

// The small box beside the button must be ticked first; otherwise it only
// blinks to show where.
void SlotEditorPanel::deleteSlot()
{
    // An unticked box blinks and is named to a screen reader; nothing is deleted.
    if (!m_deleteTick->isChecked()) {
        m_blinks->blinkTick();
        tell(AccessibleName::TickToRemove);
        return;
    }
    m_services.deleteSlot(currentSlot());
    // The store now decides what shows, the selectors included.
    showStored();
}

void SlotEditorPanel::tell(AccessibleName what)
{
    m_notice->say(
        QString::fromStdString(plumtick::accessibleName(what, m_services.catalogue.language())));
}

void SlotEditorPanel::newTask()
{
    runGuarded(this, [this] {
        // The slot being edited is settled first, as a click on another
        // slot would: it may be the one New Task takes.
        if (!settleUnsavedChanges())
            return;
        // With no free slot, the settled slot stays on screen and an alert is shown.
        const auto slot = newTaskSlot(m_services.key);
        if (!slot) {
            m_services.alert(Message::AllTasksTaken);
            return;
        }
        paintSelectors(*slot);
        m_slotSlider->setValue(*slot);
        loadSlot();
    });
}

void SlotEditorPanel::saveIfChanged()
{
    // click() goes through the clicked signal to saveSlot, as a mouse click would.
    if (m_saveButton->isEnabled())
        m_saveButton->click();
}

void SlotEditorPanel::followStore()
{
    runGuarded(this, [this] {
        const bool shown = window()->isVisible();
        // A differing store replaces the slot only when there is no edit and the window shows; an
        // edit keeps its values and the session is told.
        if (m_session.storeDiffers(m_services.key, currentSlot())) {
            if (hasUnsavedChanges()) {
                m_session.changedElsewhere();
            } else if (shown) {
                showStored();
            }
        }
        // The selectors repaint only on a visible window whose armed set changed.
        if (shown && armedSlots(m_services.key) != m_paintedArmed)
            paintSelectors(currentSlot());
    });
}

void SlotEditorPanel::showStoreUnlessEdited()
{
    runGuarded(this, [this] {
        // An edit keeps its values, but the selectors repaint either way.
        if (!hasUnsavedChanges())
            loadSlot();
        paintSelectors(currentSlot());
    });
}

void SlotEditorPanel::showAgain(int slot, const SlotFields& fields)
{
    // The fields come from the caller, not the store, and the session is not told of the slot.
    m_slotSlider->setValue(slot);
    showFields(fields);
    paintSelectors(slot);
}

void SlotEditorPanel::endBlinks()
{
    m_blinks->finish();
}

} // namespace plumtick
