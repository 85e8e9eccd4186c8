#include "TimeHeader.h"

#include "AccessibleWidgets.h"
#include "FontScale.h"
#include "Look.h"
#include "PictureButton.h"
#include "TypedKeys.h"
#include "clock/ClockTexts.h"
#include "editor/SlotFields.h"
#include "language/AccessibleNames.h"
#include "language/Catalogue.h"
#include "language/ObjectNames.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

namespace plumtick {

TimeHeader::TimeHeader(QWidget* panel, const Catalogue& catalogue)
    : QFrame(panel), m_catalogue(catalogue)
{
    setObjectName(QString::fromLatin1(names::mainWindow::headerPanel));
    setGeometry(0, 0, 550, 95);
    build();
    connectControls();
}

void TimeHeader::build()
{
    // "przypomnienia ..." ends just before the hour box; "Godzina" starts
    // where it starts.
    m_reminderLabel = new QLabel(QStringLiteral("przypomnienia ..."), this);
    m_reminderLabel->setObjectName(QString::fromLatin1(names::mainWindow::reminderLabel));
    m_timeOfLabel = new QLabel(QStringLiteral("Godzina"), this);
    m_timeOfLabel->setObjectName(QString::fromLatin1(names::mainWindow::timeOfLabel));
    placeLabels();

    QFrame* timeFrame = m_timeFrame =
        look::panel(this, names::mainWindow::timeFrame, TimeFrame, Qt::white);
    // Before the boxes exist: a screen reader may ask for them as they are made.
    installAccessibleWidgets();
    m_hourBox = new QComboBox(timeFrame);
    m_hourBox->setObjectName(QString::fromLatin1(names::mainWindow::hourBox));
    m_hourBox->setGeometry(4, 3, 53, 24);
    m_minuteBox = new QComboBox(timeFrame);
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

    m_startDateLink = new PictureButton(this, names::mainWindow::startDateLink);
    m_startDateLink->move(313, 31);
    m_startDateLink->setCursor(Qt::PointingHandCursor);
    m_startDateLink->setToolTip(QStringLiteral("Zmień ..."));
    look::setTextColour(m_startDateLink, look::Link);

    m_amButton = new QRadioButton(QStringLiteral("a.m."), this);
    m_amButton->setObjectName(QString::fromLatin1(names::mainWindow::amButton));
    m_amButton->setGeometry(196, 69, 54, 18);
    m_pmButton = new QRadioButton(QStringLiteral("p.m."), this);
    m_pmButton->setObjectName(QString::fromLatin1(names::mainWindow::pmButton));
    m_pmButton->setGeometry(250, 69, 54, 18);
    m_amButton->hide();
    m_pmButton->hide();
}

void TimeHeader::connectControls()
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
                emit changed();
        });
    for (auto* half : {m_amButton, m_pmButton}) {
        // Both stay unchecked until the user or a loaded slot picks one.
        half->setAutoExclusive(false);
        connect(half, &QRadioButton::clicked, this, [this, half] {
            (half == m_amButton ? m_pmButton : m_amButton)->setChecked(false);
            half->setChecked(true);
            emit changed();
        });
    }
    connect(m_startDateLink, &PictureButton::released, this, &TimeHeader::startDateLinkClicked);
    m_timeOfLabel->setBuddy(m_hourBox);
    m_typedKeys = new TypedKeys(this, [this] { return m_loading; });
    m_typedKeys->watch({m_hourBox, m_hourBox->lineEdit()});
    m_typedKeys->watch({m_minuteBox, m_minuteBox->lineEdit()});
    connect(m_typedKeys, &TypedKeys::typed, this, &TimeHeader::changed);
    for (QComboBox* box : {m_hourBox, m_minuteBox}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    applyClockFormat();
}

bool TimeHeader::isTimeBox(const QObject* watched) const
{
    return watched == m_hourBox || watched == m_minuteBox || watched == m_hourBox->lineEdit() ||
           watched == m_minuteBox->lineEdit();
}

bool TimeHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (!isTimeBox(watched))
        return false;
    if (event->type() == QEvent::FocusOut) {
        m_leavingBox = true;
        QMetaObject::invokeMethod(
            this, [this] { m_leavingBox = false; }, Qt::QueuedConnection);
    }
    // A click in a box counts as a change, with any button.
    if (event->type() == QEvent::MouseButtonRelease)
        emit changed();
    return false;
}

// The 12-hour clock shows "a.m." / "p.m." and lists the hours 01 to 12.
void TimeHeader::applyClockFormat()
{
    const bool twelve = m_catalogue.clockFormat() == ClockFormat::Hours12;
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

void TimeHeader::readInto(SlotFields& fields) const
{
    fields.hour = m_hourBox->currentText().toStdString();
    fields.minute = m_minuteBox->currentText().toStdString();
    fields.am = m_amButton->isChecked();
    fields.pm = m_pmButton->isChecked();
    fields.startDate = m_startDate;
    fields.startDateCaption = m_startDateLink->text().toStdString();
}

void TimeHeader::show(const SlotFields& fields)
{
    m_loading = true;
    m_hourBox->setCurrentIndex(-1);
    m_hourBox->setEditText(QString::fromStdString(fields.hour));
    m_minuteBox->setCurrentIndex(-1);
    m_minuteBox->setEditText(QString::fromStdString(fields.minute));
    m_amButton->setChecked(fields.am);
    m_pmButton->setChecked(fields.pm);
    m_startDate = fields.startDate;
    m_startDateLink->setText(QString::fromStdString(fields.startDateCaption));
    m_startDateLink->adjustSize();
    m_loading = false;
}

void TimeHeader::setStartDate(const std::string& dateText)
{
    m_startDate = dateText;
    m_startDateLink->setText(
        QString::fromStdString(startDateDisplay(dateText, m_catalogue.language())));
    m_startDateLink->adjustSize();
}

void TimeHeader::focusHour()
{
    m_hourBox->setFocus();
}

void TimeHeader::focusMinute()
{
    m_minuteBox->setFocus();
}

void TimeHeader::applyEnglishLayout()
{
    move(FontScale::of(this).sx(-43), y());
    followScale();
}

// The time boxes keep their texts whole in a crowded window: the frame
// around them grows with them, around the same centre line.
void TimeHeader::followScale()
{
    const FontScale scale = FontScale::of(this);
    const QRect design = scale.rect(TimeFrame);
    const int margin = scale.sy(3);
    const int boxHeight = std::max(m_hourBox->height(), m_minuteBox->height());
    const int height = std::max(design.height(), boxHeight + 2 * margin);
    m_hourBox->move(scale.sx(4), (height - m_hourBox->height()) / 2);
    m_minuteBox->move(std::max(scale.sx(63), m_hourBox->x() + m_hourBox->width() + scale.sx(6)),
                      (height - m_minuteBox->height()) / 2);
    const int width =
        std::max(design.width(), m_minuteBox->x() + m_minuteBox->width() + scale.sx(5));
    m_timeFrame->setGeometry(design.x(), design.y() - (height - design.height()) / 2, width,
                             height);
    placeLabels();
}

// "przypomnienia ..." ends just before the hour box, "Godzina" starts where
// it starts, above it; with a large desktop font in a crowded window the
// lower line moves down so that the two do not overlap.
void TimeHeader::placeLabels()
{
    const FontScale scale = FontScale::of(this);
    m_reminderLabel->adjustSize();
    m_timeOfLabel->adjustSize();
    const int top = scale.sy(22);
    m_reminderLabel->move(scale.sx(LabelsRight) - m_reminderLabel->width(),
                          std::max(scale.sy(40), top + m_timeOfLabel->height()));
    m_timeOfLabel->move(m_reminderLabel->x(), top);
}

void TimeHeader::nameControls()
{
    // The hour box is named by the two labels before it: "Godzina
    // przypomnienia".
    QString hour = m_timeOfLabel->text() + QLatin1Char(' ') + m_reminderLabel->text();
    hour = hour.remove(QStringLiteral("...")).simplified();
    const QString minute = QString::fromStdString(
        plumtick::accessibleName(AccessibleName::MinuteBox, m_catalogue.language()));
    // Only the box is named: a screen reader says the name of an empty text
    // in place of its text, so a named empty line in the box was heard as
    // its caption twice.
    m_hourBox->setAccessibleName(hour);
    m_minuteBox->setAccessibleName(minute);
}

QList<QWidget*> TimeHeader::widgets() const
{
    return {m_hourBox, m_minuteBox, m_amButton, m_pmButton, m_startDateLink};
}

} // namespace plumtick
