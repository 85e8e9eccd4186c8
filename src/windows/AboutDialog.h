#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace plumtick {

class Catalogue;
class Picture;
class PictureButton;

// The About window: the product's pictures, its rights notice and the links
// to the maker's home and donation pages. Shown without blocking; closing it
// only hides it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(Catalogue& catalogue, QWidget* parent = nullptr);

    // The home link's caption (web action 0).
    void setHomeAddress(const QString& address);

signals:
    // A link was clicked with the left button: its page (web action 1 or 2)
    // is to be opened.
    void webActionRequested(int action);

protected:
    void showEvent(QShowEvent* event) override;

private:
    PictureButton* makeLink(QWidget* parent, const char* name, int action);
    void makeRoomForTexts();

    Catalogue& m_catalogue;
    QWidget* m_texts;

public:
    QFrame* picturePanel;
    Picture* productPicture;
    Picture* badgePicture;
    QLabel* noticeLabel;
    QLabel* donationPlea;
    PictureButton* homeLink;
    PictureButton* donationLink;
    QPushButton* okButton;
};

} // namespace plumtick
