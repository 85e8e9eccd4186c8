/*
 * Draws one SVG resource into the label's pixmap and drops that pixmap while the label is hidden.
 * setPicture stores the file and size, a Show event draws it through draw, and a Hide event clears
 * the label.
 */
#include "Picture.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace plumtick {

Picture::Picture(QWidget* parent, const char* name) : QLabel(parent)
{
    setObjectName(QString::fromLatin1(name));
}

void Picture::setPicture(const QString& resource, QSize size)
{
    m_resource = resource;
    m_size = size;
    if (isVisible())
        drawNow();
    else
        clear();
}

QPixmap Picture::draw(const QString& resource, QSize size)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    // The image is made in device pixels. With a 50x50 drawing, a 100x40 request and ratio 2, the
    // drawing is scaled to fit 200x80, giving 80x80; tagged with ratio 2, that shows as 40x40.
    const qreal ratio = qApp->devicePixelRatio();
    QSize actual = renderer.defaultSize();
    if (!actual.isNull())
        actual.scale(size * ratio, Qt::KeepAspectRatio);
    // A drawing with no default size, or a zero request, gives an empty size and so a null pixmap.
    if (actual.isEmpty())
        return {};
    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

bool Picture::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !m_resource.isEmpty())
        drawNow();
    else if (event->type() == QEvent::Hide && !m_resource.isEmpty())
        clear();
    return QLabel::event(event);
}

void Picture::drawNow()
{
    // A pixmap already held is kept, so a repeated Show does not draw again.
    if (pixmap().isNull())
        setPixmap(draw(m_resource, m_size.isEmpty() ? size() : m_size));
}

} // namespace plumtick
