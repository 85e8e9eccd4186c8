/*
 * Builds the program's shared fonts, colours widgets with its fixed light palette, makes bevelled
 * panels, unwinds override cursors and readies its pictures. All three font helpers go through
 * face, which puts the named family first with its fallbacks and scales the size by the desktop's
 * font. panel colours its frame through setBackground. ensurePictures registers the compiled-in
 * resources only on its first call.
 */
#include "Look.h"

#include "FocusFrameStyle.h"
#include "FontScale.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace plumtick::look {

namespace {

QFont face(const QString& family, const QStringList& fallbacks, int pixelSize, bool bold)
{
    QFont font(family);
    // The families are tried in order: the named face first, then each fallback.
    font.setFamilies(QStringList{family} + fallbacks);
    // The sizes are those at the default font: they follow the desktop's.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize * FontScale::desktopText()))));
    font.setBold(bold);
    return font;
}

} // namespace

QFont arial(int pixelSize, bool bold)
{
    return face(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}, pixelSize, bold);
}

QFont verdana(int pixelSize, bool bold)
{
    return face(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}, pixelSize, bold);
}

QFont tahoma(int pixelSize, bool bold)
{
    return face(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")}, pixelSize, bold);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    // Active and Inactive get the same text colour, so the text does not change when the window
    // loses focus.
    for (const auto role : {QPalette::WindowText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, Text);
        palette.setColor(QPalette::Inactive, role, Text);
        palette.setColor(QPalette::Disabled, role, DisabledText);
    }
    palette.setColor(QPalette::Light, BevelLight);
    palette.setColor(QPalette::Dark, BevelDark);
    widget->setPalette(palette);
    // Without auto-fill the Window colour set above would not be painted, and the parent's
    // background would show through.
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    setBackground(frame, colour);
    return frame;
}

void restoreStartupCursor()
{
    // Each restoreOverrideCursor removes one level of the stack, so nested hourglasses need one
    // call each.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace plumtick::look

// The pictures are compiled into the windows' static library, whose resource
// registration the linker would otherwise drop. (Outside any namespace, as
// the registration function is global.)
static void registerPictures()
{
    Q_INIT_RESOURCE(resources);
}

void plumtick::look::ensurePictures()
{
    // The static's initialiser runs only on the first call, so the resources are registered once
    // per process.
    static const bool registered = (registerPictures(), true);
    (void)registered;
    FocusFrameStyle::install();
}
