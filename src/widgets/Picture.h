#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

namespace plumtick {

// A picture drawn from one of the program's SVG files at a fixed size. It
// holds its pixels only while it is on screen: the program spends its life
// in the tray, where a hidden window needs none.
class Picture : public QLabel {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent, const char* name);

    // The file and the size to draw it at (the label's own size when empty);
    // drawn at once when shown, else when next shown.
    void setPicture(const QString& resource, QSize size = {});

    // The picture the file gives at that size, as the program shows it: the
    // drawing's own proportions kept, on a transparent ground.
    static QPixmap draw(const QString& resource, QSize size);

protected:
    bool event(QEvent* event) override;

private:
    void drawNow();

    QString m_resource;
    QSize m_size;
};

} // namespace plumtick
