#pragma once

#include "Picture.h"

namespace plumtick {

// A picture or label that acts as a button: it moves one pixel right and
// down while pressed and acts when the mouse is released.
class PictureButton : public Picture {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent, const char* name);

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_down = false;
};

} // namespace plumtick
