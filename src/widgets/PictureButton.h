#pragma once

#include "Picture.h"

namespace plumtick {

// A picture or label that acts as a button: it moves one pixel right and
// down while pressed and acts when the mouse is released. Tab reaches it,
// and Space or Enter acts as a click does.
class PictureButton : public Picture {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent, const char* name);

    // True while a key or a screen reader, not the mouse, is acting.
    bool byKeyboard() const { return m_byKeyboard; }

public slots:
    // A whole click: the press, then the release.
    void activate();

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_down = false;
    bool m_byKeyboard = false;
    // The focus frame shows only where the keyboard brought the focus.
    bool m_keyboardFocus = false;
};

} // namespace plumtick
