#pragma once

#include <QFrame>
#include <QList>
#include <QRect>
#include <string>

class QComboBox;
class QLabel;
class QRadioButton;

namespace plumtick {

class Catalogue;
class PictureButton;
class TypedKeys;
struct SlotFields;

// The editor's header: the reminder's hour and minute, "a.m." / "p.m." on
// the 12-hour clock, and the start date that opens the calendar.
class TimeHeader : public QFrame {
    Q_OBJECT
public:
    // "przypomnienia ..." / "reminder ..." end here, just before the hour box.
    static constexpr int LabelsRight = 162;
    // The white frame around the hour and minute boxes, at the default font.
    static constexpr QRect TimeFrame{172, 23, 121, 30};

    TimeHeader(QWidget* panel, const Catalogue& catalogue);

    // The time and the start date on screen.
    void readInto(SlotFields& fields) const;
    void show(const SlotFields& fields);
    // The start date chosen in the calendar.
    void setStartDate(const std::string& dateText);
    void focusHour();
    void focusMinute();

    // Shows "a.m." / "p.m." and fills the hour list after the clock in force.
    void applyClockFormat();
    // After the English captions: 43 pixels to the left, "Time of" starting
    // where "reminder ..." starts.
    void applyEnglishLayout();
    // The time boxes, their frame and the labels before them, once the
    // window is scaled (FontScale).
    void followScale();
    // The time boxes' names for a screen reader, after the language.
    void nameControls();
    // In the Tab order.
    QList<QWidget*> widgets() const;

signals:
    // The user changed the time.
    void changed();
    void startDateLinkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void placeLabels();
    void connectControls();
    bool isTimeBox(const QObject* watched) const;

    const Catalogue& m_catalogue;
    bool m_loading = false;
    // True while the focus leaves a time box.
    bool m_leavingBox = false;
    std::string m_startDate;
    TypedKeys* m_typedKeys = nullptr;
    QLabel* m_timeOfLabel = nullptr;
    QLabel* m_reminderLabel = nullptr;
    QFrame* m_timeFrame = nullptr;
    QComboBox* m_hourBox = nullptr;
    QComboBox* m_minuteBox = nullptr;
    PictureButton* m_startDateLink = nullptr;
    QRadioButton* m_amButton = nullptr;
    QRadioButton* m_pmButton = nullptr;
};

} // namespace plumtick
