// The editor's controls, made in the places and the order the window has
// always had them; MainEditor.cpp gives them their behaviour.

#include "AccessibleWidgets.h"
#include "Look.h"
#include "MainWindow.h"
#include "PictureButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace plumtick {

// Creates the editor's controls with fixed pixel positions under one panel. Every pointer it
// assigns, including holders, selectors and dayBoxes, must be set before any other method reads
// it.
void MainWindow::buildEditor(QWidget* parent)
{
    Panel1 = look::panel(parent, "Panel1", QRect(18, 16, 499, 417), QColor(239, 239, 239));
    Image1 = new Picture(Panel1, "Image1");
    // The background takes the panel's rectangle once, so it does not follow a later resize of the
    // panel.
    Image1->setGeometry(Panel1->rect());
    Image1->setScaledContents(true);
    Image1->setPicture(QStringLiteral(":/pictures/editor-background.svg"));

    Panel24 = new QFrame(Panel1);
    Panel24->setObjectName(QStringLiteral("Panel24"));
    // At 550 wide this panel is wider than Panel1's 499, so whatever lies beyond Panel1's right
    // edge is clipped.
    Panel24->setGeometry(0, 0, 550, 95);
    // "przypomnienia ..." ends just before the hour box; "Godzina" starts
    // where it starts.
    Label9 = new QLabel(QStringLiteral("przypomnienia ..."), Panel24);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->adjustSize();
    // adjustSize comes first so that width() is the width of the text; the label's right edge then
    // lands on HeaderLabelsRight.
    Label9->move(HeaderLabelsRight - Label9->width(), 40);
    Label4 = new QLabel(QStringLiteral("Godzina"), Panel24);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->adjustSize();
    Label4->move(Label9->x(), 22);

    Panel88 = look::panel(Panel24, "Panel88", QRect(172, 23, 121, 30), Qt::white);
    // Before the boxes exist: a screen reader may ask for them as they are made.
    installAccessibleWidgets();
    ComboBox9 = new QComboBox(Panel88);
    ComboBox9->setObjectName(QStringLiteral("ComboBox9"));
    ComboBox9->setGeometry(4, 3, 53, 24);
    ComboBox10 = new QComboBox(Panel88);
    ComboBox10->setObjectName(QStringLiteral("ComboBox10"));
    ComboBox10->setGeometry(63, 3, 53, 24);
    // Editable with NoInsert, so a typed value is never added to the list; the two-character limit
    // keeps "07" but not "007".
    for (auto* box : {ComboBox9, ComboBox10}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(2);
    }
    // The window's own hour list until the clock format is applied.
    QStringList hours;
    // The list runs 01 to 23 and puts 00 last, so midnight is at the bottom; its 24 entries fit
    // the 25 visible rows. For h = 7 the field width 2 with fill '0' gives "07".
    for (int h = 1; h <= 23; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    hours << QStringLiteral("00");
    ComboBox9->addItems(hours);
    ComboBox9->setMaxVisibleItems(25);
    QStringList minutes;
    // Steps of 5 give 12 entries, 00 to 55, and 13 visible rows show them all without scrolling.
    for (int m = 0; m < 60; m += 5)
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    ComboBox10->addItems(minutes);
    ComboBox10->setMaxVisibleItems(13);
    // Index -1 leaves both boxes blank, so no time is preset for a new slot.
    ComboBox9->setCurrentIndex(-1);
    ComboBox10->setCurrentIndex(-1);

    Label1 = new PictureButton(Panel24, "Label1");
    Label1->move(313, 31);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(QStringLiteral("Zmień ..."));
    look::setTextColour(Label1, look::Link);

    RadioButton4 = new QRadioButton(QStringLiteral("a.m."), Panel24);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton4->setGeometry(196, 69, 54, 18);
    RadioButton5 = new QRadioButton(QStringLiteral("p.m."), Panel24);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    RadioButton5->setGeometry(250, 69, 54, 18);
    RadioButton4->hide();
    RadioButton5->hide();

    // Makes ten holder and selector pairs. Holder i sits at y 104 + 24 * i, so slot 10 is at 320.
    // The holders are named Panel4 to Panel13 and the white selectors inside them Panel14 to
    // Panel23.
    for (int i = 0; i < 10; ++i) {
        const QByteArray holderName = "Panel" + QByteArray::number(4 + i);
        holders[i] = look::panel(Panel1, holderName.constData(), QRect(40, 104 + 24 * i, 60, 22),
                                 QColor(210, 210, 210));
        const QByteArray selectorName = "Panel" + QByteArray::number(14 + i);
        selectors[i] =
            look::panel(holders[i], selectorName.constData(), QRect(0, 0, 48, 20), Qt::white);
        selectors[i]->setToolTip(QStringLiteral("Zadanie nr %1").arg(i + 1));
        selectors[i]->setMouseTracking(true);
        // One radio group: the current slot's selector takes the Tab, the
        // arrows reach the others.
        markSelector(selectors[i], i == 0);
        selectors[i]->setFocusPolicy(i == 0 ? Qt::TabFocus : Qt::NoFocus);
    }

    Panel2 = look::panel(Panel1, "Panel2", QRect(73, 98, 223, 250), look::Armed);
    Panel2->setFont(look::arial());
    TrackBar1 = new QSlider(Qt::Vertical, Panel2);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // The slider stays hidden and only holds the current slot, 1 to 10, one value for each
    // selector; currentSlot reads its value.
    TrackBar1->setRange(1, 10);
    TrackBar1->setValue(1);
    TrackBar1->hide();
    Image4 = new Picture(Panel2, "Image4");
    Image4->setGeometry(10, 10, 198, 224);
    Image4->setPicture(QStringLiteral(":/pictures/note-paper.svg"));
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The memo has the same rectangle as Image4 and no frame, so the note-paper picture lies
    // exactly under the text.
    Memo1->setGeometry(10, 10, 198, 224);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setTabChangesFocus(true);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    look::setBackground(Memo1, look::Armed);

    // Each entry holds a reference to a member pointer, so the assignment in the loop sets
    // RadioButton3, RadioButton1 and RadioButton2 themselves. Their tops are 102, 126 and 150,
    // each 24 below the last.
    const struct {
        QRadioButton*& button;
        const char* name;
        const char* caption;
        int top;
    } modes[] = {{RadioButton3, "RadioButton3", "Jednorazowo", 102},
                 {RadioButton1, "RadioButton1", "Codziennie", 126},
                 {RadioButton2, "RadioButton2", "Dni:", 150}};
    for (const auto& mode : modes) {
        mode.button = new QRadioButton(QString::fromUtf8(mode.caption), Panel1);
        mode.button->setObjectName(QString::fromLatin1(mode.name));
        mode.button->setGeometry(349, mode.top, 120, 20);
    }
    // "Jednorazowo" is the checked mode until a slot is loaded.
    RadioButton3->setChecked(true);

    // The captions are UTF-8 and are read with fromUtf8 because " Śr" has a non-ASCII letter. The
    // boxes start level with "Dni:" at 150 and go down 24 each, so the last is at 294.
    const char* days[] = {" Pn", " Wt", " Śr", " Czw", " Pt", " Sob", " Nd"};
    for (int i = 0; i < 7; ++i) {
        dayBoxes[i] = new QCheckBox(QString::fromUtf8(days[i]), Panel1);
        dayBoxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        dayBoxes[i]->setGeometry(415, 150 + 24 * i, 70, 20);
        // Reached with Tab; a click gives no focus, so no focus frame shows.
        dayBoxes[i]->setFocusPolicy(Qt::TabFocus);
    }

    Image202 = new PictureButton(Panel1, "Image202");
    Image202->setGeometry(315, 229, 32, 32);
    Image202->setPicture(QStringLiteral(":/pictures/shutdown-off.svg"));
    Image202->setToolTip(QStringLiteral("Wyłącz komputer"));
    // Image201 has the same place as Image202 and starts hidden, so exactly one of the two
    // shutdown pictures shows.
    Image201 = new PictureButton(Panel1, "Image201");
    Image201->setGeometry(315, 229, 32, 32);
    Image201->setPicture(QStringLiteral(":/pictures/shutdown-on.svg"));
    Image201->hide();
    markSwitch(Image202, false);
    markSwitch(Image201, true);

    Image6 = new PictureButton(Panel1, "Image6");
    Image6->setGeometry(309, 297, 45, 45);
    Image6->setPicture(QStringLiteral(":/pictures/delete.svg"));
    Image6->setToolTip(QStringLiteral("Usuń Zadanie"));
    // The caption is a single space, so the box is only the small square beside the delete
    // picture.
    CheckBox8 = new QCheckBox(QStringLiteral(" "), Panel1);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    CheckBox8->setGeometry(361, 313, 17, 17);

    Label3 = new PictureButton(Panel1, "Label3");
    Label3->move(29, 373);
    Label3->setText(QStringLiteral("Uruchom program ..."));
    Label3->adjustSize();
    Label3->setCursor(Qt::PointingHandCursor);
    look::setTextColour(Label3, look::Link);

    BitBtn2 = new QPushButton(QStringLiteral("Zapisz F12"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(325, 364, 151, 30);
    // Save starts disabled. Its enabled state is what hasUnsavedChanges reports, so a freshly
    // built editor has no unsaved changes.
    BitBtn2->setEnabled(false);
}

} // namespace plumtick
