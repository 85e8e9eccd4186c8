#include "PictureButton.h"

#include <QMouseEvent>

namespace plumtick {

PictureButton::PictureButton(QWidget* parent, const char* name) : Picture(parent, name) {}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_down) {
        m_down = true;
        move(pos() + QPoint(1, 1));
    }
    emit pressed(event->button());
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_down) {
        m_down = false;
        move(pos() - QPoint(1, 1));
    }
    event->accept();
    emit released(event->button());
}

} // namespace plumtick
