// The editor's controls, made in the places and the order the window has
// always had them, connected, in their Tab order and with the names a
// screen reader speaks for those that show no caption; SlotEditorEditing.cpp
// gives them their behaviour.

#include "SlotEditorPanel.h"

#include "AccessibleWidgets.h"
#include "EditorBlinks.h"
#include "ErrorGuard.h"
#include "Look.h"
#include "PictureButton.h"
#include "RepeatChoice.h"
#include "SlotSelectors.h"
#include "SpokenNotice.h"
#include "TimeHeader.h"
#include "TypedKeys.h"
#include "language/AccessibleNames.h"
#include "language/Catalogue.h"
#include "language/ObjectNames.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace plumtick {

namespace {

constexpr int MemoLimit = MessageLimit;

} // namespace

// Children are made in stacking order: the background picture first, so each later control draws
// over it, then the header, selectors, memo, repeat choice and commands.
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
    m_header = new TimeHeader(this, m_services.catalogue);
    m_selectors = new SlotSelectors(this);
    buildMemo();
    m_repeat = new RepeatChoice(this);
    buildCommands();

    // The clock is a child of the client area, not the panel: at y 441 it lies below the panel,
    // whose bottom is at 16 + 417 = 433.
    m_clockPicture = new Picture(client, names::mainWindow::clockPicture);
    m_clockPicture->setGeometry(463, 441, 46, 37);
    m_clockPicture->setPicture(QStringLiteral(":/pictures/clock.svg"));
    m_clockPicture->setToolTip(QStringLiteral("Zegar tyka ... :)"));
    m_clockPicture->hide();
    // The blinks need the clock and the delete tick, so they come after buildCommands.
    m_blinks = new EditorBlinks(this, m_clockPicture, m_deleteTick);
    m_notice = new SpokenNotice(this);
    // Connecting comes last, once every control it names exists.
    connectControls();
}

void SlotEditorPanel::connectControls()
{
    connect(m_header, &TimeHeader::changed, this, &SlotEditorPanel::markChanged);
    connect(m_header, &TimeHeader::startDateLinkClicked, this,
            &SlotEditorPanel::startDateLinkClicked);
    connect(m_repeat, &RepeatChoice::changed, this, &SlotEditorPanel::markChanged);
    connect(m_messageBox, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_messageBox->toPlainText();
        // Example: with a limit L, pasting L + 5 characters keeps the first L. setPlainText emits
        // textChanged again, but the text then fits, so the loop stops there; the cursor is sent
        // to the end.
        if (text.size() > MemoLimit) {
            m_messageBox->setPlainText(text.left(MemoLimit));
            m_messageBox->moveCursor(QTextCursor::End);
        }
    });
    // The watcher is given a way to ask m_loading, so it can tell when showFields fills the memo.
    auto* typedKeys = new TypedKeys(this, [this] { return m_loading; });
    typedKeys->watch({m_messageBox});
    connect(typedKeys, &TypedKeys::typed, this, &SlotEditorPanel::markChanged);
    // The program and delete commands run under runGuarded here; saveSlot and markChanged wrap
    // their own work.
    connect(m_runProgramLink, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { chooseProgram(); }); });
    // The off picture's press turns shutdown on, and the on picture's press turns it off.
    connect(m_shutdownOffButton, &PictureButton::pressed, this, [this] { switchShutdown(true); });
    connect(m_shutdownOnButton, &PictureButton::pressed, this, [this] { switchShutdown(false); });
    connect(m_deleteButton, &PictureButton::released, this,
            [this] { runGuarded(this, [this] { deleteSlot(); }); });
    connect(m_saveButton, &QPushButton::clicked, this, &SlotEditorPanel::saveSlot);
    // selectSlot's result is dropped: a refused move leaves the current slot shown.
    connect(m_selectors, &SlotSelectors::chosen, this,
            [this](int slot) { runGuarded(this, [&] { selectSlot(slot); }); });
}

void SlotEditorPanel::applyClockFormat()
{
    m_header->applyClockFormat();
}

void SlotEditorPanel::buildMemo()
{
    m_memoPanel =
        look::panel(this, names::mainWindow::memoPanel, QRect(73, 98, 223, 250), look::Armed);
    m_memoPanel->setFont(look::arial());
    m_slotSlider = new QSlider(Qt::Vertical, m_memoPanel);
    m_slotSlider->setObjectName(QString::fromLatin1(names::mainWindow::slotSlider));
    // The hidden slider holds the slot on screen; selecting a slot sets its value.
    m_slotSlider->setRange(1, 10);
    m_slotSlider->setValue(1);
    m_slotSlider->hide();
    m_memoPicture = new Picture(m_memoPanel, names::mainWindow::memoPicture);
    m_memoPicture->setGeometry(10, 10, 198, 224);
    m_memoPicture->setPicture(QStringLiteral(":/pictures/note-paper.svg"));
    m_messageBox = new QPlainTextEdit(m_memoPanel);
    m_messageBox->setObjectName(QString::fromLatin1(names::mainWindow::messageBox));
    // The memo box has the picture's geometry and is made after it, so it lies on top of the
    // paper.
    m_messageBox->setGeometry(10, 10, 198, 224);
    m_messageBox->setFrameStyle(QFrame::NoFrame);
    // Tab leaves the memo instead of typing a tab character, which the Tab order in
    // arrangeKeyboard relies on.
    m_messageBox->setTabChangesFocus(true);
    m_messageBox->setFocusPolicy(Qt::StrongFocus);
    look::setBackground(m_messageBox, look::Armed);
}

void SlotEditorPanel::buildCommands()
{
    m_shutdownOffButton = new PictureButton(this, names::mainWindow::shutdownOffButton);
    m_shutdownOffButton->setGeometry(315, 229, 32, 32);
    m_shutdownOffButton->setPicture(QStringLiteral(":/pictures/shutdown-off.svg"));
    m_shutdownOffButton->setToolTip(QStringLiteral("Wyłącz komputer"));
    m_shutdownOnButton = new PictureButton(this, names::mainWindow::shutdownOnButton);
    // Both switch pictures share one place, and only one shows at a time; the off picture shows
    // first.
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
    // Save starts disabled because the panel begins with no edit.
    m_saveButton->setEnabled(false);
}

void SlotEditorPanel::setRestingControl(QWidget* control)
{
    m_restingControl = control;
    arrangeKeyboard();
}

void SlotEditorPanel::arrangeKeyboard()
{
    // Each control is chained to the one before it; the resting control, when set, closes the
    // chain so that Tab leaves the panel for it.
    QList<QWidget*> order = m_header->widgets();
    order << m_selectors->widgets();
    order << m_messageBox;
    order << m_repeat->widgets();
    order << m_shutdownOffButton << m_shutdownOnButton << m_deleteButton << m_deleteTick
          << m_runProgramLink << m_saveButton;
    if (m_restingControl)
        order << m_restingControl;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void SlotEditorPanel::nameControls()
{
    const Language language = m_services.catalogue.language();
    auto name = [language](AccessibleName which) {
        return QString::fromStdString(plumtick::accessibleName(which, language));
    };
    m_header->nameControls();
    m_messageBox->setAccessibleName(name(AccessibleName::Message));
    m_deleteTick->setAccessibleName(name(AccessibleName::ConfirmRemoval));
    // Both pictures of the shutdown switch are the one switch.
    m_shutdownOnButton->setAccessibleName(m_shutdownOffButton->toolTip());
    // The selectors say their state in the new language, as last painted.
    m_selectors->paint(currentSlot(), m_paintedArmed, language);
}

void SlotEditorPanel::followScale()
{
    m_header->followScale();
}

void SlotEditorPanel::applyEnglishLayout()
{
    m_header->applyEnglishLayout();
    nameControls();
}

} // namespace plumtick
