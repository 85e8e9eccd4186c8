#pragma once

#include "store/ValueNames.h"

#include <QList>
#include <QObject>
#include <array>

class QCheckBox;
class QRadioButton;
class QWidget;

namespace plumtick {

// How often a slot's reminder comes: "Jednorazowo", "Codziennie", or on the
// days ticked after "Dni:". Ticking a day chooses the days; choosing once
// or every day unticks them.
class RepeatChoice : public QObject {
    Q_OBJECT
public:
    // Its buttons stand on the editor's panel.
    explicit RepeatChoice(QWidget* panel);

    Mode mode() const;
    std::array<bool, 7> days() const; // Monday first
    void show(Mode mode, const std::array<bool, 7>& days);
    // In the Tab order.
    QList<QWidget*> widgets() const;

signals:
    // The user changed the choice.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* m_onceButton = nullptr;
    QRadioButton* m_everyDayButton = nullptr;
    QRadioButton* m_weekdaysButton = nullptr;
    std::array<QCheckBox*, 7> m_dayBoxes{};
};

} // namespace plumtick
