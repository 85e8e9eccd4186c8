// The editor half of the main window: the slot selectors and the controls of
// one slot. The rules live in the core's slot editor; this file moves values
// between it and the controls.

#include "AccessibleWidgets.h"
#include "AlertBox.h"
#include "ErrorGuard.h"
#include "Look.h"
#include "MainWindow.h"
#include "PictureButton.h"
#include "clock/ClockTexts.h"
#include "editor/SlotEditor.h"
#include "engine/ReminderEngine.h"
#include "store/Slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace plumtick {

namespace {

constexpr int MemoLimit = MessageLimit;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string ss(const QString& text)
{
    return text.toStdString();
}

// "Programy (*)|*|Skrypty (*.sh)|*.sh": the descriptions name their patterns.
QString dialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

} // namespace

void MainWindow::connectEditor()
{
    connect(hourBox, &QComboBox::currentTextChanged, this, [this] {
        if (!m_loading && minuteBox->currentText().isEmpty())
            minuteBox->setEditText(QStringLiteral("00"));
    });
    // An hour or a minute picked from the list is a change; the box also
    // reports its own text as picked when the focus leaves it, which is none.
    for (auto* box : {hourBox, minuteBox})
        connect(box, &QComboBox::activated, this, [this] {
            if (!m_leavingBox)
                markChanged();
        });
    for (auto* half : {amButton, pmButton}) {
        // Both stay unchecked until the user or a loaded slot picks one.
        half->setAutoExclusive(false);
        connect(half, &QRadioButton::clicked, this, [this, half] {
            (half == amButton ? pmButton : amButton)->setChecked(false);
            half->setChecked(true);
            markChanged();
        });
    }
    for (auto* mode : {onceButton, everyDayButton})
        connect(mode, &QRadioButton::clicked, this, [this] {
            markChanged();
            for (auto* day : dayBoxes)
                day->setChecked(false);
        });
    connect(weekdaysButton, &QRadioButton::clicked, this, &MainWindow::markChanged);
    for (auto* day : dayBoxes)
        connect(day, &QCheckBox::clicked, this, [this] {
            weekdaysButton->setChecked(true);
            markChanged();
        });
    connect(messageBox, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = messageBox->toPlainText();
        if (text.size() > MemoLimit) {
            messageBox->setPlainText(text.left(MemoLimit));
            messageBox->moveCursor(QTextCursor::End);
        }
    });
    connect(startDateLink, &PictureButton::released, this, &MainWindow::startDateLinkClicked);
    connect(runProgramLink, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { chooseProgram(); }); });
    connect(shutdownOffButton, &PictureButton::pressed, this, [this] { switchShutdown(true); });
    connect(shutdownOnButton, &PictureButton::pressed, this, [this] { switchShutdown(false); });
    connect(deleteButton, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { deleteSlot(); }); });
    connect(saveButton, &QPushButton::clicked, this, &MainWindow::saveSlot);
    connect(minimizeButton, &QPushButton::clicked, this, &MainWindow::hideToTray);
    connect(clockBlinkTimer, &QTimer::timeout, this,
            [this] { blinkTick(clockBlinkTimer, clockPicture); });
    connect(tickBlinkTimer, &QTimer::timeout, this,
            [this] { blinkTick(tickBlinkTimer, deleteTick); });
    applyClockFormat();
}

// The 12-hour clock shows "a.m." / "p.m." and lists the hours 01 to 12.
void MainWindow::applyClockFormat()
{
    if (!m_contentsBuilt)
        return;
    const bool twelve = m_services.catalogue.clockFormat() == ClockFormat::Hours12;
    amButton->setVisible(twelve);
    pmButton->setVisible(twelve);
    const QString kept = hourBox->currentText();
    m_loading = true;
    hourBox->clear();
    for (int h = twelve ? 1 : 0; h <= (twelve ? 12 : 23); ++h)
        hourBox->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    hourBox->setCurrentIndex(-1);
    hourBox->setEditText(kept);
    m_loading = false;
}

int MainWindow::currentSlot() const
{
    return slotSlider ? slotSlider->value() : m_keptSlot;
}

bool MainWindow::hasUnsavedChanges() const
{
    return saveButton && saveButton->isEnabled();
}

void MainWindow::paintSelectors(int current)
{
    ensureContents();
    const auto armed = armedSlots(m_key);
    m_paintedArmed = armed;
    for (int i = 0; i < SlotCount; ++i) {
        holders[i]->move(i + 1 == current ? 24 : 40, holders[i]->y());
        look::setBackground(selectors[i], armed[i] ? look::Armed : QColor(Qt::white));
        markSelector(selectors[i], i + 1 == current);
        selectors[i]->setFocusPolicy(i + 1 == current ? Qt::TabFocus : Qt::NoFocus);
    }
}

void MainWindow::hoverSelector(int slot)
{
    QFrame* selector = selectors[slot - 1];
    if (selector->palette().color(QPalette::Window) == QColor(Qt::white))
        look::setBackground(selector, look::Hover);
}

void MainWindow::leaveSelectors()
{
    for (auto* selector : selectors)
        if (selector->palette().color(QPalette::Window) != look::Armed)
            look::setBackground(selector, Qt::white);
}

bool MainWindow::selectSlot(int slot)
{
    ensureContents();
    if (slot == currentSlot())
        return true;
    if (!settleUnsavedChanges())
        return false;
    paintSelectors(slot);
    slotSlider->setValue(slot);
    loadSlot();
    return true;
}

bool MainWindow::settleUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    if (ask(Message::ChangingData, Message::SaveChangedTask))
        return saveSlot();
    putBackDroppedEdit();
    return true;
}

// Dropped changes must not leave the slot disarmed or half saved; what
// others wrote to it meanwhile (its note, the command line, an import) stays.
void MainWindow::putBackDroppedEdit()
{
    if (!m_loadedSlot)
        return;
    const LoadedSlot dropped = std::move(*m_loadedSlot);
    m_loadedSlot.reset();
    dropped.putBack(m_key);
}

void MainWindow::selectorClicked(int slot)
{
    runGuarded(this, [&] { selectSlot(slot); });
}

SlotFields MainWindow::fieldsFromControls() const
{
    SlotFields fields;
    fields.hour = ss(hourBox->currentText());
    fields.minute = ss(minuteBox->currentText());
    fields.am = amButton->isChecked();
    fields.pm = pmButton->isChecked();
    fields.startDate = m_startDate;
    fields.startDateCaption = ss(startDateLink->text());
    fields.mode = everyDayButton->isChecked()   ? Mode::EveryDay
                  : weekdaysButton->isChecked() ? Mode::Weekdays
                                                : Mode::Once;
    fields.message = ss(messageBox->toPlainText());
    for (int i = 0; i < 7; ++i)
        fields.days[i] = dayBoxes[i]->isChecked();
    fields.shutdown = !shutdownOnButton->isHidden();
    fields.program = m_chosenProgram;
    fields.programCaption = ss(runProgramLink->text());
    fields.memoVisible = !messageBox->isHidden();
    fields.clockShown = !clockPicture->isHidden();
    return fields;
}

void MainWindow::showFields(const SlotFields& fields)
{
    m_loading = true;
    hourBox->setCurrentIndex(-1);
    hourBox->setEditText(qs(fields.hour));
    minuteBox->setCurrentIndex(-1);
    minuteBox->setEditText(qs(fields.minute));
    amButton->setChecked(fields.am);
    pmButton->setChecked(fields.pm);
    m_startDate = fields.startDate;
    startDateLink->setText(qs(fields.startDateCaption));
    startDateLink->adjustSize();
    onceButton->setChecked(fields.mode == Mode::Once);
    everyDayButton->setChecked(fields.mode == Mode::EveryDay);
    weekdaysButton->setChecked(fields.mode == Mode::Weekdays);
    if (messageBox->toPlainText() != qs(fields.message))
        messageBox->setPlainText(qs(fields.message));
    for (int i = 0; i < 7; ++i)
        dayBoxes[i]->setChecked(fields.days[i]);
    shutdownOnButton->setVisible(fields.shutdown);
    shutdownOffButton->setVisible(!fields.shutdown);
    m_chosenProgram = fields.program;
    runProgramLink->setText(qs(fields.programCaption));
    runProgramLink->adjustSize();
    messageBox->setVisible(fields.memoVisible);
    clockPicture->setVisible(fields.clockShown);
    m_loading = false;
}

void MainWindow::loadSlot()
{
    ensureContents();
    // Loading drops an edit under way (a change of clock or language, the
    // program's own showing): the slot gets its time back first.
    if (hasUnsavedChanges())
        putBackDroppedEdit();
    saveButton->setEnabled(false);
    m_loadedSlot.reset();
    SlotFields fields = fieldsFromControls();
    const LoadOutcome outcome =
        plumtick::loadSlot(m_key, currentSlot(), m_dates, m_services.catalogue, fields);
    m_shownSlot = shownValues(m_key, currentSlot());
    m_changedElsewhere = false;
    showFields(fields);
    if (outcome.stopped()) {
        showAlert(*outcome.alertMessage);
        return;
    }
    deleteTick->setChecked(false);
    if (isVisible()) {
        minimizeButton->setFocus();
        if (!messageBox->isHidden() && messageBox->toPlainText().isEmpty())
            messageBox->setFocus();
    }
}

void MainWindow::markChanged()
{
    ensureContents();
    runGuarded(this, [this] {
        if (shownValues(m_key, currentSlot()) != m_shownSlot)
            m_changedElsewhere = true;
        if (!hasUnsavedChanges() || !m_loadedSlot || m_loadedSlot->slot() != currentSlot())
            m_loadedSlot = LoadedSlot::read(m_key, currentSlot());
        m_loadedSlot->disarm(m_key);
        m_shownSlot = shownValues(m_key, currentSlot());
        paintSelectors(currentSlot());
        deleteTick->setChecked(false);
        saveButton->setEnabled(true);
        clockPicture->hide();
    });
}

void MainWindow::setStartDate(const std::string& dateText)
{
    ensureContents();
    m_startDate = dateText;
    startDateLink->setText(qs(startDateDisplay(dateText, m_services.catalogue.language())));
    startDateLink->adjustSize();
}

bool MainWindow::saveSlot()
{
    ensureContents();
    bool saved = false;
    runGuarded(this, [&] {
        // A slot changed elsewhere during the edit is written whole, as the
        // editor shows it: nothing of the other version stays beside it.
        const SaveScope scope =
            m_changedElsewhere || shownValues(m_key, currentSlot()) != m_shownSlot
                ? SaveScope::WholeSlot
                : SaveScope::Fields;
        // A save refused half-way leaves writes of the edit's own, which
        // dropping the edit undoes as well.
        const bool asLeft =
            m_loadedSlot && m_loadedSlot->slot() == currentSlot() && m_loadedSlot->isAsLeft(m_key);
        const SaveOutcome outcome = plumtick::saveSlot(m_key, currentSlot(), fieldsFromControls(),
                                                       m_dates, m_services.catalogue, scope);
        if (!outcome.saved && asLeft)
            m_loadedSlot->takeAsLeft(m_key);
        if (outcome.saved || scope == SaveScope::Fields) {
            m_shownSlot = shownValues(m_key, currentSlot());
            m_changedElsewhere = m_changedElsewhere && !outcome.saved;
        }
        if (outcome.hideMemo)
            messageBox->hide();
        if (!outcome.alert.empty())
            showAlertText(qs(outcome.alert));
        if (outcome.focus == SaveOutcome::Focus::Hour)
            hourBox->setFocus();
        else if (outcome.focus == SaveOutcome::Focus::Minute)
            minuteBox->setFocus();
        if (!outcome.saved)
            return;
        deleteTick->setChecked(false);
        saveButton->setEnabled(false);
        clockBlinkTimer->start();
        paintSelectors(currentSlot());
        saved = true;
    });
    return saved;
}

// Shutdown and a program exclude each other, and neither shows the memo.
void MainWindow::switchShutdown(bool on)
{
    if (on && !m_chosenProgram.empty()) {
        showAlert(Message::ProgramAlreadyChosen);
        return;
    }
    // The keyboard stays on the switch: the focus follows the picture that
    // shows.
    const bool focused = (on ? shutdownOffButton : shutdownOnButton)->hasFocus();
    (on ? shutdownOnButton : shutdownOffButton)->show();
    if (focused)
        (on ? shutdownOnButton : shutdownOffButton)->setFocus(Qt::OtherFocusReason);
    (on ? shutdownOffButton : shutdownOnButton)->hide();
    messageBox->setVisible(!on);
    markChanged();
}

void MainWindow::chooseProgram()
{
    if (!shutdownOnButton->isHidden()) {
        showAlert(Message::ShutdownAlreadyChosen);
        return;
    }
    const QString path = m_services.chooseProgram(
        this, qs(m_services.catalogue(Message::FindFile)),
        dialogFilter(qs(m_services.catalogue(Message::ProgramFileFilter))));
    if (path.isEmpty())
        return;
    m_chosenProgram = ss(path);
    runProgramLink->setText(qs(programCaption(m_chosenProgram, m_services.catalogue)));
    runProgramLink->adjustSize();
    markChanged();
    // A memo with text stays, and saving refuses until it is emptied.
    if (messageBox->toPlainText().isEmpty())
        messageBox->hide();
}

// The small box beside the button must be ticked first; otherwise it only
// blinks to show where.
void MainWindow::deleteSlot()
{
    if (!deleteTick->isChecked()) {
        tickBlinkTimer->start();
        return;
    }
    m_engine->deleteSlot(currentSlot());
    loadSlot();
    paintSelectors(currentSlot());
}

// Both blinks share one counter: on, off, on, off, on, and on to stay.
void MainWindow::blinkTick(QTimer* timer, QWidget* blinking)
{
    ++m_blinkCounter;
    blinking->setVisible(m_blinkCounter % 2 == 1 || m_blinkCounter == 6);
    if (m_blinkCounter >= 6) {
        m_blinkCounter = 0;
        timer->stop();
    }
}

void MainWindow::newTask()
{
    ensureContents();
    runGuarded(this, [this] {
        // The slot being edited is settled first, as a click on another
        // slot would: it may be the one New Task takes.
        if (!settleUnsavedChanges())
            return;
        const auto slot = newTaskSlot(m_key);
        if (!slot) {
            showAlert(Message::AllTasksTaken);
            return;
        }
        paintSelectors(*slot);
        slotSlider->setValue(*slot);
        loadSlot();
    });
}

} // namespace plumtick
