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
    connect(ComboBox9, &QComboBox::currentTextChanged, this, [this] {
        if (!m_loading && ComboBox10->currentText().isEmpty())
            ComboBox10->setEditText(QStringLiteral("00"));
    });
    // An hour or a minute picked from the list is a change; the box also
    // reports its own text as picked when the focus leaves it, which is none.
    for (auto* box : {ComboBox9, ComboBox10})
        connect(box, &QComboBox::activated, this, [this] {
            if (!m_leavingBox)
                markChanged();
        });
    for (auto* half : {RadioButton4, RadioButton5}) {
        // Both stay unchecked until the user or a loaded slot picks one.
        half->setAutoExclusive(false);
        connect(half, &QRadioButton::clicked, this, [this, half] {
            (half == RadioButton4 ? RadioButton5 : RadioButton4)->setChecked(false);
            half->setChecked(true);
            markChanged();
        });
    }
    for (auto* mode : {RadioButton3, RadioButton1})
        connect(mode, &QRadioButton::clicked, this, [this] {
            markChanged();
            for (auto* day : dayBoxes)
                day->setChecked(false);
        });
    connect(RadioButton2, &QRadioButton::clicked, this, &MainWindow::markChanged);
    for (auto* day : dayBoxes)
        connect(day, &QCheckBox::clicked, this, [this] {
            RadioButton2->setChecked(true);
            markChanged();
        });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Memo1->toPlainText();
        if (text.size() > MemoLimit) {
            Memo1->setPlainText(text.left(MemoLimit));
            Memo1->moveCursor(QTextCursor::End);
        }
    });
    connect(Label1, &PictureButton::released, this, &MainWindow::startDateLinkClicked);
    connect(Label3, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { chooseProgram(); }); });
    connect(Image202, &PictureButton::pressed, this, [this] { switchShutdown(true); });
    connect(Image201, &PictureButton::pressed, this, [this] { switchShutdown(false); });
    connect(Image6, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { deleteSlot(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &MainWindow::saveSlot);
    connect(BitBtn1, &QPushButton::clicked, this, &MainWindow::hideToTray);
    connect(Timer5, &QTimer::timeout, this, [this] { blinkTick(Timer5, Image3); });
    connect(Timer6, &QTimer::timeout, this, [this] { blinkTick(Timer6, CheckBox8); });
    applyClockFormat();
}

// The 12-hour clock shows "a.m." / "p.m." and lists the hours 01 to 12.
void MainWindow::applyClockFormat()
{
    if (!m_contentsBuilt)
        return;
    const bool twelve = m_services.catalogue.clockFormat() == ClockFormat::Hours12;
    RadioButton4->setVisible(twelve);
    RadioButton5->setVisible(twelve);
    const QString kept = ComboBox9->currentText();
    m_loading = true;
    ComboBox9->clear();
    for (int h = twelve ? 1 : 0; h <= (twelve ? 12 : 23); ++h)
        ComboBox9->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    ComboBox9->setCurrentIndex(-1);
    ComboBox9->setEditText(kept);
    m_loading = false;
}

int MainWindow::currentSlot() const
{
    return TrackBar1 ? TrackBar1->value() : m_keptSlot;
}

bool MainWindow::hasUnsavedChanges() const
{
    return BitBtn2 && BitBtn2->isEnabled();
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
    TrackBar1->setValue(slot);
    loadSlot();
    return true;
}

bool MainWindow::settleUnsavedChanges()
{
    if (!hasUnsavedChanges())
        return true;
    if (ask(10, 11))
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
    fields.hour = ss(ComboBox9->currentText());
    fields.minute = ss(ComboBox10->currentText());
    fields.am = RadioButton4->isChecked();
    fields.pm = RadioButton5->isChecked();
    fields.startDate = m_startDate;
    fields.startDateCaption = ss(Label1->text());
    fields.mode = RadioButton1->isChecked()   ? Mode::EveryDay
                  : RadioButton2->isChecked() ? Mode::Weekdays
                                              : Mode::Once;
    fields.message = ss(Memo1->toPlainText());
    for (int i = 0; i < 7; ++i)
        fields.days[i] = dayBoxes[i]->isChecked();
    fields.shutdown = !Image201->isHidden();
    fields.program = m_chosenProgram;
    fields.programCaption = ss(Label3->text());
    fields.memoVisible = !Memo1->isHidden();
    fields.clockShown = !Image3->isHidden();
    return fields;
}

void MainWindow::showFields(const SlotFields& fields)
{
    m_loading = true;
    ComboBox9->setCurrentIndex(-1);
    ComboBox9->setEditText(qs(fields.hour));
    ComboBox10->setCurrentIndex(-1);
    ComboBox10->setEditText(qs(fields.minute));
    RadioButton4->setChecked(fields.am);
    RadioButton5->setChecked(fields.pm);
    m_startDate = fields.startDate;
    Label1->setText(qs(fields.startDateCaption));
    Label1->adjustSize();
    RadioButton3->setChecked(fields.mode == Mode::Once);
    RadioButton1->setChecked(fields.mode == Mode::EveryDay);
    RadioButton2->setChecked(fields.mode == Mode::Weekdays);
    if (Memo1->toPlainText() != qs(fields.message))
        Memo1->setPlainText(qs(fields.message));
    for (int i = 0; i < 7; ++i)
        dayBoxes[i]->setChecked(fields.days[i]);
    Image201->setVisible(fields.shutdown);
    Image202->setVisible(!fields.shutdown);
    m_chosenProgram = fields.program;
    Label3->setText(qs(fields.programCaption));
    Label3->adjustSize();
    Memo1->setVisible(fields.memoVisible);
    Image3->setVisible(fields.clockShown);
    m_loading = false;
}

void MainWindow::loadSlot()
{
    ensureContents();
    // Loading drops an edit under way (a change of clock or language, the
    // program's own showing): the slot gets its time back first.
    if (hasUnsavedChanges())
        putBackDroppedEdit();
    BitBtn2->setEnabled(false);
    m_loadedSlot.reset();
    SlotFields fields = fieldsFromControls();
    const LoadOutcome outcome =
        plumtick::loadSlot(m_key, currentSlot(), m_dates, m_services.catalogue, fields);
    m_shownSlot = shownValues(m_key, currentSlot());
    m_changedElsewhere = false;
    showFields(fields);
    if (outcome.stopped()) {
        showAlert(outcome.alertMessage);
        return;
    }
    CheckBox8->setChecked(false);
    if (isVisible()) {
        BitBtn1->setFocus();
        if (!Memo1->isHidden() && Memo1->toPlainText().isEmpty())
            Memo1->setFocus();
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
        CheckBox8->setChecked(false);
        BitBtn2->setEnabled(true);
        Image3->hide();
    });
}

void MainWindow::setStartDate(const std::string& dateText)
{
    ensureContents();
    m_startDate = dateText;
    Label1->setText(qs(startDateDisplay(dateText, m_services.catalogue.language())));
    Label1->adjustSize();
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
            Memo1->hide();
        if (!outcome.alert.empty())
            showAlertText(qs(outcome.alert));
        if (outcome.focus == SaveOutcome::Focus::Hour)
            ComboBox9->setFocus();
        else if (outcome.focus == SaveOutcome::Focus::Minute)
            ComboBox10->setFocus();
        if (!outcome.saved)
            return;
        CheckBox8->setChecked(false);
        BitBtn2->setEnabled(false);
        Timer5->start();
        paintSelectors(currentSlot());
        saved = true;
    });
    return saved;
}

// Shutdown and a program exclude each other, and neither shows the memo.
void MainWindow::switchShutdown(bool on)
{
    if (on && !m_chosenProgram.empty()) {
        showAlert(9);
        return;
    }
    // The keyboard stays on the switch: the focus follows the picture that
    // shows.
    const bool focused = (on ? Image202 : Image201)->hasFocus();
    (on ? Image201 : Image202)->show();
    if (focused)
        (on ? Image201 : Image202)->setFocus(Qt::OtherFocusReason);
    (on ? Image202 : Image201)->hide();
    Memo1->setVisible(!on);
    markChanged();
}

void MainWindow::chooseProgram()
{
    if (!Image201->isHidden()) {
        showAlert(17);
        return;
    }
    const QString path = m_services.chooseProgram(this, qs(m_services.catalogue(19)),
                                                  dialogFilter(qs(m_services.catalogue(18))));
    if (path.isEmpty())
        return;
    m_chosenProgram = ss(path);
    Label3->setText(qs(programCaption(m_chosenProgram, m_services.catalogue)));
    Label3->adjustSize();
    markChanged();
    // A memo with text stays, and saving refuses until it is emptied.
    if (Memo1->toPlainText().isEmpty())
        Memo1->hide();
}

// The small box beside the button must be ticked first; otherwise it only
// blinks to show where.
void MainWindow::deleteSlot()
{
    if (!CheckBox8->isChecked()) {
        Timer6->start();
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
            showAlert(16);
            return;
        }
        paintSelectors(*slot);
        TrackBar1->setValue(*slot);
        loadSlot();
    });
}

} // namespace plumtick
