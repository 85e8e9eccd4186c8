/*
 * Scales windows drawn for Qt's 12-pixel default font to the desktop's text size, within the room
 * the primary screen leaves. forWindow works out one factor for text and one for each axis, and
 * apply stores them on the window as properties so that of can read them back for any widget in
 * it. apply records each widget's design geometry and fixed size the first time it meets it and
 * always scales from those records, so a second apply does not compound. fitTexts is meant to run
 * after apply and only acts when the screen held the window below the text factor.
 */
#include "FontScale.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace plumtick {

namespace {

// Qt's own default font, 9 points at 96 per inch, which the windows were
// drawn for.
constexpr qreal DefaultFontPixels = 12.0;
// Room kept for the window manager's title bar and borders before a window
// is framed, in the screen's own pixels: the frame does not grow with Qt's
// scaling.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 40;

// Property names that hold design values: a widget that already has them is rescaled from them
// rather than from its current, already scaled state.
const char* const DesignGeometry = "plumtickDesignGeometry";
const char* const DesignFixedSize = "plumtickDesignFixedSize";
const char* const ScaleText = "plumtickScaleText";
const char* const ScaleX = "plumtickScaleX";
const char* const ScaleY = "plumtickScaleY";

// Widgets whose children their own code places.
bool placesItsChildren(const QWidget* widget)
{
    // Children of these are not walked, since rescaling them would fight the parent's own
    // placement.
    return qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QMenuBar*>(widget);
}

bool inLayout(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

// The controls placed by hand under `root`, in the order they were made.
template <typename Visit> void forPlaced(QWidget* root, const Visit& visit)
{
    if (placesItsChildren(root))
        return;
    // Depth first, each parent before its children; a child that is a window of its own is skipped
    // with all beneath it.
    for (QObject* object : root->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        visit(child);
        forPlaced(child, visit);
    }
}

bool carriesText(const QWidget* widget)
{
    // A label that wraps and a button whose text is only blanks do not count; combo boxes and line
    // edits always do.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() && !label->wordWrap();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().trimmed().isEmpty();
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

bool isFixed(const QWidget* widget)
{
    // A minimum equal to the maximum with a zero width or height is not taken as fixed.
    return widget->minimumSize() == widget->maximumSize() && !widget->minimumSize().isEmpty();
}

} // namespace

qreal FontScale::desktopText()
{
    const QFont font = QApplication::font();
    qreal pixels = font.pixelSize();
    if (pixels <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a screen, 96 per inch is assumed: a 10-point font at 120 per inch gives 10 × 120
        // / 72 ≈ 16.7 pixels, a factor of about 1.39.
        pixels = font.pointSizeF() * (screen ? screen->logicalDotsPerInchY() : 96.0) / 72.0;
    }
    return pixels > 0 ? pixels / DefaultFontPixels : 1.0;
}

FontScale FontScale::forWindow(QSize design, int extraHeight)
{
    FontScale scale;
    scale.text = desktopText();
    // Sizes never shrink below design for a small font, though text may; the screen can still
    // bring x or y below 1.
    const qreal grown = std::max<qreal>(1.0, scale.text);
    scale.x = scale.y = grown;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || design.isEmpty())
        return scale;
    const QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    // The frame's size is in device pixels, so it is divided by the ratio to match the area's
    // logical pixels. Example: design 600 × 500, factor 1.5, area 1280 × 720 at ratio 1: x stays
    // 1.5, y becomes 680 / 500 = 1.36.
    const qreal width = area.width() - FrameWidth / ratio;
    const qreal height = area.height() - FrameHeight / ratio - extraHeight;
    scale.x = std::min(grown, width / design.width());
    scale.y = std::min(grown, height / design.height());
    return scale;
}

FontScale FontScale::of(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    // A window that apply never reached gives a default scale.
    if (!window || !window->property(ScaleText).isValid())
        return {};
    return {window->property(ScaleText).toReal(), window->property(ScaleX).toReal(),
            window->property(ScaleY).toReal()};
}

int FontScale::sx(int value) const
{
    return int(std::lround(value * x));
}

int FontScale::sy(int value) const
{
    return int(std::lround(value * y));
}

// Example at 1.5: x 10, width 15 gives left 15 and right lround(37.5) = 38, width 23; a neighbour
// at x 25 starts at 38 too.
QRect FontScale::rect(const QRect& design) const
{
    // Edges, not sizes, are scaled, so that controls that touched still do.
    const int left = sx(design.x());
    const int top = sy(design.y());
    return {left, top, sx(design.x() + design.width()) - left,
            sy(design.y() + design.height()) - top};
}

bool FontScale::crowded() const
{
    // True when the screen, not the font, bounded the window; the 1% keeps rounding from counting.
    return text > std::min(x, y) * 1.01;
}

void FontScale::apply(QWidget* root) const
{
    QWidget* window = root->window();
    window->setProperty(ScaleText, text);
    window->setProperty(ScaleX, x);
    window->setProperty(ScaleY, y);
    auto fixedSize = [this](QWidget* widget) {
        if (!widget->property(DesignFixedSize).isValid() && isFixed(widget))
            widget->setProperty(DesignFixedSize, widget->minimumSize());
        const QVariant design = widget->property(DesignFixedSize);
        if (design.isValid())
            widget->setFixedSize(rect(QRect(QPoint(), design.toSize())).size());
    };
    fixedSize(root);
    // The root's layout is left as it is when an earlier apply on an ancestor already recorded and
    // scaled it.
    if (QLayout* layout = root->layout(); layout && !root->property(DesignGeometry).isValid()) {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(sx(margins.left()), sy(margins.top()), sx(margins.right()),
                                   sy(margins.bottom()));
        // A spacing of zero or below is the style's default and stays; spacing follows the
        // vertical factor only.
        if (layout->spacing() > 0)
            layout->setSpacing(sy(layout->spacing()));
    }
    forPlaced(root, [&](QWidget* widget) {
        if (!widget->property(DesignGeometry).isValid()) {
            widget->setProperty(DesignGeometry, widget->geometry());
            if (QLayout* layout = widget->layout()) {
                const QMargins margins = layout->contentsMargins();
                layout->setContentsMargins(sx(margins.left()), sy(margins.top()),
                                           sx(margins.right()), sy(margins.bottom()));
                if (layout->spacing() > 0)
                    layout->setSpacing(sy(layout->spacing()));
            }
        }
        // The layout places such a widget; only a fixed size is scaled.
        if (inLayout(widget)) {
            fixedSize(widget);
            return;
        }
        // A fixed size follows the scaled edges, so that neighbours that
        // touched still touch and do not overlap.
        const QRect place = rect(widget->property(DesignGeometry).toRect());
        if (!widget->property(DesignFixedSize).isValid() && isFixed(widget))
            widget->setProperty(DesignFixedSize, widget->minimumSize());
        if (widget->property(DesignFixedSize).isValid())
            widget->setFixedSize(place.size());
        widget->setGeometry(place);
    });
}

QSize FontScale::textRoom(const QWidget* control)
{
    const QSize hint = control->sizeHint();
    // A tick's or a choice's hint adds the style's focus margins around its
    // line; the text itself needs the line.
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
        return {hint.width(), control->fontMetrics().height()};
    return hint;
}

void FontScale::fitTexts(QWidget* root) const
{
    if (!crowded())
        return;
    forPlaced(root, [](QWidget* widget) {
        if (inLayout(widget) || !carriesText(widget))
            return;
        const QSize hint = textRoom(widget);
        QRect place = widget->geometry();
        if (hint.width() <= place.width() && hint.height() <= place.height())
            return;
        const int grownHeight = std::max(hint.height(), place.height());
        // The extra height is split above and below: a 20-pixel place with a 26-pixel hint moves
        // up 3.
        place.setTop(place.top() - (grownHeight - place.height()) / 2);
        place.setSize(place.size().expandedTo(hint));
        const QSize room = widget->parentWidget()->size();
        // Kept inside the parent; a control wider than its parent ends at left 0.
        place.moveLeft(std::max(0, std::min(place.left(), room.width() - place.width())));
        place.moveTop(std::max(0, std::min(place.top(), room.height() - place.height())));
        if (isFixed(widget))
            widget->setFixedSize(place.size());
        widget->setGeometry(place);
    });
}

} // namespace plumtick
