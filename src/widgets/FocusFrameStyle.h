#pragma once

#include <QProxyStyle>

namespace plumtick {

// The desktop's style with one change: the keyboard's focus frame is a
// solid line in the text colour of what it stands on. The styles' own frame
// is a faint tint of the highlight colour, which all but vanishes on the
// program's light backgrounds (about 1.7:1).
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes over the style the application has now.
    static void install();

    explicit FocusFrameStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace plumtick
