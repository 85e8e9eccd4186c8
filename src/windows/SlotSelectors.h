#pragma once

#include "language/Catalogue.h"
#include "store/ValueNames.h"

#include <QList>
#include <QObject>
#include <array>

class QFocusEvent;
class QFrame;
class QKeyEvent;
class QWidget;

namespace plumtick {

// The ten slot selectors at the editor's left edge: one radio group whose
// current slot's selector stands out and takes the Tab, the arrows moving
// among the others. A click, Space or Enter chooses a slot.
class SlotSelectors : public QObject {
    Q_OBJECT
public:
    explicit SlotSelectors(QWidget* panel);

    // The current slot stands out; armed slots are painted yellow, and a
    // screen reader hears whether each is saved or free in the language.
    void paint(int current, const std::array<bool, SlotCount>& armed, Language language);
    // In the Tab order, slot 1 first.
    QList<QWidget*> widgets() const;

signals:
    void chosen(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hover(int index);
    void leave();
    bool key(int index, QKeyEvent* event);
    void focus(int index, QFocusEvent* event);

    std::array<QFrame*, SlotCount> m_holders{};
    std::array<QFrame*, SlotCount> m_selectors{};
};

} // namespace plumtick
