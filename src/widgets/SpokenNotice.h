#pragma once

#include <QWidget>

namespace plumtick {

// A notice that a screen reader speaks without anything changing on
// screen: an empty, see-through widget that a screen reader takes for a
// notification and speaks each time it comes into view with its name.
// What it said belongs to the moment: when its window goes out of view the
// notice goes with it and forgets its words, so that the window's next
// showing does not repeat them.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    void say(const QString& text);
    // Takes back what is said: nothing is spoken again for it.
    void forget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace plumtick
