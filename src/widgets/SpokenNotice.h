#pragma once

#include <QWidget>

namespace plumtick {

// A notice that a screen reader speaks without anything changing on
// screen: an empty, see-through widget that a screen reader takes for a
// notification and speaks each time it comes into view with its name.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    void say(const QString& text);
};

} // namespace plumtick
