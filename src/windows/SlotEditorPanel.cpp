// The editor's controls, made in the places and the order the window has
// always had them; MainWindowEditor.cpp gives them their behaviour.

#include "AccessibleWidgets.h"
#include "Look.h"
#include "MainWindow.h"
#include "PictureButton.h"
#include "language/ObjectNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace plumtick {

void MainWindow::buildEditor(QWidget* parent)
{
    editorPanel = look::panel(parent, names::mainWindow::editorPanel, QRect(18, 16, 499, 417),
                              QColor(239, 239, 239));
    editorPicture = new Picture(editorPanel, names::mainWindow::editorPicture);
    editorPicture->setGeometry(editorPanel->rect());
    editorPicture->setScaledContents(true);
    editorPicture->setPicture(QStringLiteral(":/pictures/editor-background.svg"));

    headerPanel = new QFrame(editorPanel);
    headerPanel->setObjectName(QString::fromLatin1(names::mainWindow::headerPanel));
    headerPanel->setGeometry(0, 0, 550, 95);
    // "przypomnienia ..." ends just before the hour box; "Godzina" starts
    // where it starts.
    reminderLabel = new QLabel(QStringLiteral("przypomnienia ..."), headerPanel);
    reminderLabel->setObjectName(QString::fromLatin1(names::mainWindow::reminderLabel));
    reminderLabel->adjustSize();
    reminderLabel->move(HeaderLabelsRight - reminderLabel->width(), 40);
    timeOfLabel = new QLabel(QStringLiteral("Godzina"), headerPanel);
    timeOfLabel->setObjectName(QString::fromLatin1(names::mainWindow::timeOfLabel));
    timeOfLabel->adjustSize();
    timeOfLabel->move(reminderLabel->x(), 22);

    timeFrame =
        look::panel(headerPanel, names::mainWindow::timeFrame, QRect(172, 23, 121, 30), Qt::white);
    // Before the boxes exist: a screen reader may ask for them as they are made.
    installAccessibleWidgets();
    hourBox = new QComboBox(timeFrame);
    hourBox->setObjectName(QString::fromLatin1(names::mainWindow::hourBox));
    hourBox->setGeometry(4, 3, 53, 24);
    minuteBox = new QComboBox(timeFrame);
    minuteBox->setObjectName(QString::fromLatin1(names::mainWindow::minuteBox));
    minuteBox->setGeometry(63, 3, 53, 24);
    for (auto* box : {hourBox, minuteBox}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(2);
    }
    // The window's own hour list until the clock format is applied.
    QStringList hours;
    for (int h = 1; h <= 23; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    hours << QStringLiteral("00");
    hourBox->addItems(hours);
    hourBox->setMaxVisibleItems(25);
    QStringList minutes;
    for (int m = 0; m < 60; m += 5)
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    minuteBox->addItems(minutes);
    minuteBox->setMaxVisibleItems(13);
    hourBox->setCurrentIndex(-1);
    minuteBox->setCurrentIndex(-1);

    startDateLink = new PictureButton(headerPanel, names::mainWindow::startDateLink);
    startDateLink->move(313, 31);
    startDateLink->setCursor(Qt::PointingHandCursor);
    startDateLink->setToolTip(QStringLiteral("Zmień ..."));
    look::setTextColour(startDateLink, look::Link);

    amButton = new QRadioButton(QStringLiteral("a.m."), headerPanel);
    amButton->setObjectName(QString::fromLatin1(names::mainWindow::amButton));
    amButton->setGeometry(196, 69, 54, 18);
    pmButton = new QRadioButton(QStringLiteral("p.m."), headerPanel);
    pmButton->setObjectName(QString::fromLatin1(names::mainWindow::pmButton));
    pmButton->setGeometry(250, 69, 54, 18);
    amButton->hide();
    pmButton->hide();

    for (int i = 0; i < 10; ++i) {
        holders[i] = look::panel(editorPanel, names::mainWindow::selectorHolders[i],
                                 QRect(40, 104 + 24 * i, 60, 22), QColor(210, 210, 210));
        selectors[i] = look::panel(holders[i], names::mainWindow::selectors[i], QRect(0, 0, 48, 20),
                                   Qt::white);
        selectors[i]->setToolTip(QStringLiteral("Zadanie nr %1").arg(i + 1));
        selectors[i]->setMouseTracking(true);
        // One radio group: the current slot's selector takes the Tab, the
        // arrows reach the others.
        markSelector(selectors[i], i == 0);
        selectors[i]->setFocusPolicy(i == 0 ? Qt::TabFocus : Qt::NoFocus);
    }

    memoPanel = look::panel(editorPanel, names::mainWindow::memoPanel, QRect(73, 98, 223, 250),
                            look::Armed);
    memoPanel->setFont(look::arial());
    slotSlider = new QSlider(Qt::Vertical, memoPanel);
    slotSlider->setObjectName(QString::fromLatin1(names::mainWindow::slotSlider));
    slotSlider->setRange(1, 10);
    slotSlider->setValue(1);
    slotSlider->hide();
    memoPicture = new Picture(memoPanel, names::mainWindow::memoPicture);
    memoPicture->setGeometry(10, 10, 198, 224);
    memoPicture->setPicture(QStringLiteral(":/pictures/note-paper.svg"));
    messageBox = new QPlainTextEdit(memoPanel);
    messageBox->setObjectName(QString::fromLatin1(names::mainWindow::messageBox));
    messageBox->setGeometry(10, 10, 198, 224);
    messageBox->setFrameStyle(QFrame::NoFrame);
    messageBox->setTabChangesFocus(true);
    messageBox->setFocusPolicy(Qt::StrongFocus);
    look::setBackground(messageBox, look::Armed);

    const struct {
        QRadioButton*& button;
        const char* name;
        const char* caption;
        int top;
    } modes[] = {{onceButton, names::mainWindow::onceButton, "Jednorazowo", 102},
                 {everyDayButton, names::mainWindow::everyDayButton, "Codziennie", 126},
                 {weekdaysButton, names::mainWindow::weekdaysButton, "Dni:", 150}};
    for (const auto& mode : modes) {
        mode.button = new QRadioButton(QString::fromUtf8(mode.caption), editorPanel);
        mode.button->setObjectName(QString::fromLatin1(mode.name));
        mode.button->setGeometry(349, mode.top, 120, 20);
    }
    onceButton->setChecked(true);

    const char* days[] = {" Pn", " Wt", " Śr", " Czw", " Pt", " Sob", " Nd"};
    for (int i = 0; i < 7; ++i) {
        dayBoxes[i] = new QCheckBox(QString::fromUtf8(days[i]), editorPanel);
        dayBoxes[i]->setObjectName(QString::fromLatin1(names::mainWindow::dayBoxes[i]));
        dayBoxes[i]->setGeometry(415, 150 + 24 * i, 70, 20);
        // Reached with Tab; a click gives no focus, so no focus frame shows.
        dayBoxes[i]->setFocusPolicy(Qt::TabFocus);
    }

    shutdownOffButton = new PictureButton(editorPanel, names::mainWindow::shutdownOffButton);
    shutdownOffButton->setGeometry(315, 229, 32, 32);
    shutdownOffButton->setPicture(QStringLiteral(":/pictures/shutdown-off.svg"));
    shutdownOffButton->setToolTip(QStringLiteral("Wyłącz komputer"));
    shutdownOnButton = new PictureButton(editorPanel, names::mainWindow::shutdownOnButton);
    shutdownOnButton->setGeometry(315, 229, 32, 32);
    shutdownOnButton->setPicture(QStringLiteral(":/pictures/shutdown-on.svg"));
    shutdownOnButton->hide();
    markSwitch(shutdownOffButton, false);
    markSwitch(shutdownOnButton, true);

    deleteButton = new PictureButton(editorPanel, names::mainWindow::deleteButton);
    deleteButton->setGeometry(309, 297, 45, 45);
    deleteButton->setPicture(QStringLiteral(":/pictures/delete.svg"));
    deleteButton->setToolTip(QStringLiteral("Usuń Zadanie"));
    deleteTick = new QCheckBox(QStringLiteral(" "), editorPanel);
    deleteTick->setObjectName(QString::fromLatin1(names::mainWindow::deleteTick));
    deleteTick->setGeometry(361, 313, 17, 17);

    runProgramLink = new PictureButton(editorPanel, names::mainWindow::runProgramLink);
    runProgramLink->move(29, 373);
    runProgramLink->setText(QStringLiteral("Uruchom program ..."));
    runProgramLink->adjustSize();
    runProgramLink->setCursor(Qt::PointingHandCursor);
    look::setTextColour(runProgramLink, look::Link);

    saveButton = new QPushButton(QStringLiteral("Zapisz F12"), editorPanel);
    saveButton->setObjectName(QString::fromLatin1(names::mainWindow::saveButton));
    saveButton->setGeometry(325, 364, 151, 30);
    saveButton->setEnabled(false);
}

} // namespace plumtick
