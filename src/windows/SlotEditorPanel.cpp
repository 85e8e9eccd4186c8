// The editor's controls, made in the places and the order the window has
// always had them; SlotEditorEditing.cpp gives them their behaviour and
// SlotEditorKeys.cpp their keys and spoken names.

#include "SlotEditorPanel.h"

#include "AccessibleWidgets.h"
#include "ErrorGuard.h"
#include "Look.h"
#include "PictureButton.h"
#include "SlotSelectors.h"
#include "language/Catalogue.h"
#include "language/ObjectNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace plumtick {

namespace {

QTimer* blinkTimer(QObject* parent, const char* name)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(80);
    return timer;
}

constexpr int MemoLimit = MessageLimit;

} // namespace

SlotEditorPanel::SlotEditorPanel(QWidget* client, Services services)
    : QFrame(client), m_services(std::move(services))
{
    setObjectName(QString::fromLatin1(names::mainWindow::editorPanel));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setGeometry(18, 16, 499, 417);
    look::setBackground(this, QColor(239, 239, 239));
    m_editorPicture = new Picture(this, names::mainWindow::editorPicture);
    m_editorPicture->setGeometry(rect());
    m_editorPicture->setScaledContents(true);
    m_editorPicture->setPicture(QStringLiteral(":/pictures/editor-background.svg"));
    buildHeader();
    m_selectors = new SlotSelectors(this);
    buildMemo();
    buildCommands();

    m_clockPicture = new Picture(client, names::mainWindow::clockPicture);
    m_clockPicture->setGeometry(463, 441, 46, 37);
    m_clockPicture->setPicture(QStringLiteral(":/pictures/clock.svg"));
    m_clockPicture->setToolTip(QStringLiteral("Zegar tyka ... :)"));
    m_clockPicture->hide();
    m_clockBlinkTimer = blinkTimer(this, names::mainWindow::clockBlinkTimer);
    m_tickBlinkTimer = blinkTimer(this, names::mainWindow::tickBlinkTimer);
    connectControls();
}

void SlotEditorPanel::connectControls()
{
    connect(m_hourBox, &QComboBox::currentTextChanged, this, [this] {
        if (!m_loading && m_minuteBox->currentText().isEmpty())
            m_minuteBox->setEditText(QStringLiteral("00"));
    });
    // An hour or a minute picked from the list is a change; the box also
    // reports its own text as picked when the focus leaves it, which is none.
    for (auto* box : {m_hourBox, m_minuteBox})
        connect(box, &QComboBox::activated, this, [this] {
            if (!m_leavingBox)
                markChanged();
        });
    for (auto* half : {m_amButton, m_pmButton}) {
        // Both stay unchecked until the user or a loaded slot picks one.
        half->setAutoExclusive(false);
        connect(half, &QRadioButton::clicked, this, [this, half] {
            (half == m_amButton ? m_pmButton : m_amButton)->setChecked(false);
            half->setChecked(true);
            markChanged();
        });
    }
    for (auto* mode : {m_onceButton, m_everyDayButton})
        connect(mode, &QRadioButton::clicked, this, [this] {
            markChanged();
            for (auto* day : m_dayBoxes)
                day->setChecked(false);
        });
    connect(m_weekdaysButton, &QRadioButton::clicked, this, &SlotEditorPanel::markChanged);
    for (auto* day : m_dayBoxes)
        connect(day, &QCheckBox::clicked, this, [this] {
            m_weekdaysButton->setChecked(true);
            markChanged();
        });
    connect(m_messageBox, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_messageBox->toPlainText();
        if (text.size() > MemoLimit) {
            m_messageBox->setPlainText(text.left(MemoLimit));
            m_messageBox->moveCursor(QTextCursor::End);
        }
    });
    connect(m_startDateLink, &PictureButton::released, this,
            &SlotEditorPanel::startDateLinkClicked);
    connect(m_runProgramLink, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { chooseProgram(); }); });
    connect(m_shutdownOffButton, &PictureButton::pressed, this, [this] { switchShutdown(true); });
    connect(m_shutdownOnButton, &PictureButton::pressed, this, [this] { switchShutdown(false); });
    connect(m_deleteButton, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { deleteSlot(); }); });
    connect(m_saveButton, &QPushButton::clicked, this, &SlotEditorPanel::saveSlot);
    connect(m_selectors, &SlotSelectors::chosen, this,
            [this](int slot) { runGuarded(this, [&] { selectSlot(slot); }); });
    connect(m_clockBlinkTimer, &QTimer::timeout, this,
            [this] { blinkTick(m_clockBlinkTimer, m_clockPicture); });
    connect(m_tickBlinkTimer, &QTimer::timeout, this,
            [this] { blinkTick(m_tickBlinkTimer, m_deleteTick); });
    for (QObject* watched :
         std::initializer_list<QObject*>{m_hourBox, m_hourBox->lineEdit(), m_minuteBox,
                                         m_minuteBox->lineEdit(), m_messageBox, m_weekdaysButton})
        watched->installEventFilter(this);
    for (auto* day : m_dayBoxes)
        day->installEventFilter(this);
    applyClockFormat();
}

// The 12-hour clock shows "a.m." / "p.m." and lists the hours 01 to 12.
void SlotEditorPanel::applyClockFormat()
{
    const bool twelve = m_services.catalogue.clockFormat() == ClockFormat::Hours12;
    m_amButton->setVisible(twelve);
    m_pmButton->setVisible(twelve);
    const QString kept = m_hourBox->currentText();
    m_loading = true;
    m_hourBox->clear();
    for (int h = twelve ? 1 : 0; h <= (twelve ? 12 : 23); ++h)
        m_hourBox->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    m_hourBox->setCurrentIndex(-1);
    m_hourBox->setEditText(kept);
    m_loading = false;
}

void SlotEditorPanel::buildHeader()
{
    m_headerPanel = new QFrame(this);
    m_headerPanel->setObjectName(QString::fromLatin1(names::mainWindow::headerPanel));
    m_headerPanel->setGeometry(0, 0, 550, 95);
    // "przypomnienia ..." ends just before the hour box; "Godzina" starts
    // where it starts.
    m_reminderLabel = new QLabel(QStringLiteral("przypomnienia ..."), m_headerPanel);
    m_reminderLabel->setObjectName(QString::fromLatin1(names::mainWindow::reminderLabel));
    m_reminderLabel->adjustSize();
    m_reminderLabel->move(HeaderLabelsRight - m_reminderLabel->width(), 40);
    m_timeOfLabel = new QLabel(QStringLiteral("Godzina"), m_headerPanel);
    m_timeOfLabel->setObjectName(QString::fromLatin1(names::mainWindow::timeOfLabel));
    m_timeOfLabel->adjustSize();
    m_timeOfLabel->move(m_reminderLabel->x(), 22);

    m_timeFrame = look::panel(m_headerPanel, names::mainWindow::timeFrame, QRect(172, 23, 121, 30),
                              Qt::white);
    // Before the boxes exist: a screen reader may ask for them as they are made.
    installAccessibleWidgets();
    m_hourBox = new QComboBox(m_timeFrame);
    m_hourBox->setObjectName(QString::fromLatin1(names::mainWindow::hourBox));
    m_hourBox->setGeometry(4, 3, 53, 24);
    m_minuteBox = new QComboBox(m_timeFrame);
    m_minuteBox->setObjectName(QString::fromLatin1(names::mainWindow::minuteBox));
    m_minuteBox->setGeometry(63, 3, 53, 24);
    for (auto* box : {m_hourBox, m_minuteBox}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(2);
    }
    // The window's own hour list until the clock format is applied.
    QStringList hours;
    for (int h = 1; h <= 23; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    hours << QStringLiteral("00");
    m_hourBox->addItems(hours);
    m_hourBox->setMaxVisibleItems(25);
    QStringList minutes;
    for (int m = 0; m < 60; m += 5)
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    m_minuteBox->addItems(minutes);
    m_minuteBox->setMaxVisibleItems(13);
    m_hourBox->setCurrentIndex(-1);
    m_minuteBox->setCurrentIndex(-1);

    m_startDateLink = new PictureButton(m_headerPanel, names::mainWindow::startDateLink);
    m_startDateLink->move(313, 31);
    m_startDateLink->setCursor(Qt::PointingHandCursor);
    m_startDateLink->setToolTip(QStringLiteral("Zmień ..."));
    look::setTextColour(m_startDateLink, look::Link);

    m_amButton = new QRadioButton(QStringLiteral("a.m."), m_headerPanel);
    m_amButton->setObjectName(QString::fromLatin1(names::mainWindow::amButton));
    m_amButton->setGeometry(196, 69, 54, 18);
    m_pmButton = new QRadioButton(QStringLiteral("p.m."), m_headerPanel);
    m_pmButton->setObjectName(QString::fromLatin1(names::mainWindow::pmButton));
    m_pmButton->setGeometry(250, 69, 54, 18);
    m_amButton->hide();
    m_pmButton->hide();
}

void SlotEditorPanel::buildMemo()
{
    m_memoPanel =
        look::panel(this, names::mainWindow::memoPanel, QRect(73, 98, 223, 250), look::Armed);
    m_memoPanel->setFont(look::arial());
    m_slotSlider = new QSlider(Qt::Vertical, m_memoPanel);
    m_slotSlider->setObjectName(QString::fromLatin1(names::mainWindow::slotSlider));
    m_slotSlider->setRange(1, 10);
    m_slotSlider->setValue(1);
    m_slotSlider->hide();
    m_memoPicture = new Picture(m_memoPanel, names::mainWindow::memoPicture);
    m_memoPicture->setGeometry(10, 10, 198, 224);
    m_memoPicture->setPicture(QStringLiteral(":/pictures/note-paper.svg"));
    m_messageBox = new QPlainTextEdit(m_memoPanel);
    m_messageBox->setObjectName(QString::fromLatin1(names::mainWindow::messageBox));
    m_messageBox->setGeometry(10, 10, 198, 224);
    m_messageBox->setFrameStyle(QFrame::NoFrame);
    m_messageBox->setTabChangesFocus(true);
    m_messageBox->setFocusPolicy(Qt::StrongFocus);
    look::setBackground(m_messageBox, look::Armed);
}

void SlotEditorPanel::buildCommands()
{
    const struct {
        QRadioButton*& button;
        const char* name;
        const char* caption;
        int top;
    } modes[] = {{m_onceButton, names::mainWindow::onceButton, "Jednorazowo", 102},
                 {m_everyDayButton, names::mainWindow::everyDayButton, "Codziennie", 126},
                 {m_weekdaysButton, names::mainWindow::weekdaysButton, "Dni:", 150}};
    for (const auto& mode : modes) {
        mode.button = new QRadioButton(QString::fromUtf8(mode.caption), this);
        mode.button->setObjectName(QString::fromLatin1(mode.name));
        mode.button->setGeometry(349, mode.top, 120, 20);
    }
    m_onceButton->setChecked(true);

    const char* days[] = {" Pn", " Wt", " Śr", " Czw", " Pt", " Sob", " Nd"};
    for (int i = 0; i < 7; ++i) {
        m_dayBoxes[i] = new QCheckBox(QString::fromUtf8(days[i]), this);
        m_dayBoxes[i]->setObjectName(QString::fromLatin1(names::mainWindow::dayBoxes[i]));
        m_dayBoxes[i]->setGeometry(415, 150 + 24 * i, 70, 20);
        // Reached with Tab; a click gives no focus, so no focus frame shows.
        m_dayBoxes[i]->setFocusPolicy(Qt::TabFocus);
    }

    m_shutdownOffButton = new PictureButton(this, names::mainWindow::shutdownOffButton);
    m_shutdownOffButton->setGeometry(315, 229, 32, 32);
    m_shutdownOffButton->setPicture(QStringLiteral(":/pictures/shutdown-off.svg"));
    m_shutdownOffButton->setToolTip(QStringLiteral("Wyłącz komputer"));
    m_shutdownOnButton = new PictureButton(this, names::mainWindow::shutdownOnButton);
    m_shutdownOnButton->setGeometry(315, 229, 32, 32);
    m_shutdownOnButton->setPicture(QStringLiteral(":/pictures/shutdown-on.svg"));
    m_shutdownOnButton->hide();
    markSwitch(m_shutdownOffButton, false);
    markSwitch(m_shutdownOnButton, true);

    m_deleteButton = new PictureButton(this, names::mainWindow::deleteButton);
    m_deleteButton->setGeometry(309, 297, 45, 45);
    m_deleteButton->setPicture(QStringLiteral(":/pictures/delete.svg"));
    m_deleteButton->setToolTip(QStringLiteral("Usuń Zadanie"));
    m_deleteTick = new QCheckBox(QStringLiteral(" "), this);
    m_deleteTick->setObjectName(QString::fromLatin1(names::mainWindow::deleteTick));
    m_deleteTick->setGeometry(361, 313, 17, 17);

    m_runProgramLink = new PictureButton(this, names::mainWindow::runProgramLink);
    m_runProgramLink->move(29, 373);
    m_runProgramLink->setText(QStringLiteral("Uruchom program ..."));
    m_runProgramLink->adjustSize();
    m_runProgramLink->setCursor(Qt::PointingHandCursor);
    look::setTextColour(m_runProgramLink, look::Link);

    m_saveButton = new QPushButton(QStringLiteral("Zapisz F12"), this);
    m_saveButton->setObjectName(QString::fromLatin1(names::mainWindow::saveButton));
    m_saveButton->setGeometry(325, 364, 151, 30);
    m_saveButton->setEnabled(false);
}

} // namespace plumtick
