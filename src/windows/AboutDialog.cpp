/*
 * Builds the about window at fixed design coordinates: a white panel with two SVG pictures, a
 * laid-out column of centred texts and links under it, and an OK button at the bottom. A link
 * released with the left button emits webActionRequested with the action given to makeLink. Each
 * showing refreshes the notice for the catalogue's language, and where the font scale leaves the
 * window crowded it moves the texts up and squeezes the pictures.
 */
#include "AboutDialog.h"

#include "FontScale.h"
#include "Look.h"
#include "NoDefaultButton.h"
#include "PictureButton.h"
#include "ScreenCentring.h"
#include "language/Catalogue.h"
#include "language/ObjectNames.h"
#include "net/WebAddresses.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace plumtick {

namespace {

// Design pixels at the unscaled font; makeRoomForTexts maps them to the window through the scale's
// sy and rect.
constexpr int ClientWidth = 686;
constexpr int ClientHeight = 469;
constexpr int PicturesHeight = 259;
constexpr QRect ProductPicture{40, 30, 440, 172};
constexpr QRect BadgePicture{490, 176, 156, 66};

Picture* picture(QWidget* parent, const char* name, const QRect& geometry, const QString& file)
{
    auto* label = new Picture(parent, name);
    label->setGeometry(geometry);
    label->setPicture(file);
    return label;
}

QLabel* boldLine(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(look::tahoma(13, true));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AboutDialog::AboutDialog(Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue)
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::about));
    // Parented to the dialog, so it lives as long as the dialog and centres it at each showing.
    new ScreenCentring(this);
    setWindowTitle(QStringLiteral("O programie"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tray.svg")));
    // A fixed border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(look::tahoma());
    look::setBackground(this, QColor(236, 236, 236));

    picturePanel = new QFrame(this);
    picturePanel->setObjectName(QString::fromLatin1(names::about::picturePanel));
    picturePanel->setGeometry(0, 0, ClientWidth, PicturesHeight);
    look::setBackground(picturePanel, Qt::white);
    productPicture = picture(picturePanel, names::about::productPicture, ProductPicture,
                             QStringLiteral(":/pictures/about-product.svg"));
    badgePicture = picture(picturePanel, names::about::badgePicture, BadgePicture,
                           QStringLiteral(":/pictures/about-badge.svg"));

    // The texts under the pictures stay centred, and the links only as wide
    // as their captions, whatever language the captions are in.
    auto* texts = m_texts = new QWidget(this);
    texts->setObjectName(QStringLiteral("texts"));
    // 158 pixels tall, so the texts end at 417, six pixels above the OK button's top at 469 - 46 =
    // 423.
    texts->setGeometry(0, PicturesHeight, ClientWidth, 158);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(24, 12, 24, 0);
    column->setSpacing(6);
    noticeLabel = boldLine(texts, names::about::noticeLabel);
    noticeLabel->setWordWrap(true);
    donationPlea = boldLine(texts, names::about::donationPlea);
    donationPlea->setText(
        QStringLiteral("Pomóż mi w kontynuacji pracy nad programem poprzez dotację."));
    homeLink = makeLink(texts, names::about::homeLink, web::HomePage);
    homeLink->setText(QString::fromStdString(web::homeAddress(m_catalogue.language())));
    donationLink = makeLink(texts, names::about::donationLink, web::DonationPage);
    donationLink->setText(QStringLiteral("Dotacja dla autora"));
    column->addWidget(noticeLabel);
    column->addSpacing(10);
    column->addWidget(donationPlea, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(homeLink, 0, Qt::AlignHCenter);
    column->addWidget(donationLink, 0, Qt::AlignHCenter);
    column->addStretch();

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QString::fromLatin1(names::about::okButton));
    okButton->setGeometry((ClientWidth - 100) / 2, ClientHeight - 46, 100, 30);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    keepWithoutDefaultButton(this);
    // The scale is chosen from the design size set just above, then applied to the dialog and to
    // its texts.
    const FontScale scale = FontScale::forWindow(size());
    scale.apply(this);
    scale.fitTexts(this);
}

// Where the work area leaves the window less room than the desktop's font
// asks for, the pictures give up room to the texts and the button.
void AboutDialog::makeRoomForTexts()
{
    const FontScale scale = FontScale::of(this);
    if (!scale.crowded())
        return;
    QLayout* column = m_texts->layout();
    // The notice wraps, so its height depends on the width: a height-for-width layout is asked at
    // the texts area's width, and any other layout gives its size hint.
    const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(m_texts->width())
                                                   : column->totalSizeHint().height();
    // The button keeps a 16-design-pixel margin, scaled, above the window's bottom edge.
    const int buttonTop = height() - scale.sy(16) - okButton->height();
    // The texts start at the scaled picture height unless they need more room. With sy(259) = 324,
    // buttonTop = 400 and needed = 120, textsTop is min(324, 280) = 280.
    const int textsTop = std::min(scale.sy(PicturesHeight), buttonTop - needed);
    okButton->move(okButton->x(), buttonTop);
    m_texts->setGeometry(0, textsTop, width(), buttonTop - textsTop);
    picturePanel->setGeometry(0, 0, width(), textsTop);
    // At most 1, since textsTop never exceeds sy(PicturesHeight). Pictures keep their x and width
    // but shrink vertically: 280 / 324 ≈ 0.86 turns a scaled top of 40 into 34.
    const qreal shrink = qreal(textsTop) / scale.sy(PicturesHeight);
    for (auto [picture, design] :
         {std::pair{productPicture, ProductPicture}, std::pair{badgePicture, BadgePicture}}) {
        const QRect place = scale.rect(design);
        picture->setGeometry(place.x(), int(place.y() * shrink), place.width(),
                             int(place.height() * shrink));
    }
}

PictureButton* AboutDialog::makeLink(QWidget* parent, const char* name, int action)
{
    auto* link = new PictureButton(parent, name);
    link->setFont(look::tahoma(13));
    link->setTextFormat(Qt::PlainText);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(QString::fromStdString(web::linkHint(m_catalogue.language())));
    look::setTextColour(link, look::Link);
    // Only the release acts. activate, run by a key or a screen reader, emits LeftButton too, so
    // those reach the signal as well.
    connect(link, &PictureButton::released, this, [this, action](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            emit webActionRequested(action);
    });
    return link;
}

// Runs after every language step, so the links' hints follow it too.
void AboutDialog::setHomeAddress(const QString& address)
{
    homeLink->setText(address);
    const QString hint = QString::fromStdString(web::linkHint(m_catalogue.language()));
    homeLink->setToolTip(hint);
    donationLink->setToolTip(hint);
}

void AboutDialog::showEvent(QShowEvent* event)
{
    // Set at every showing, so the notice follows the catalogue's current language. It comes
    // before makeRoomForTexts so that the measured height includes this text.
    noticeLabel->setText(QString::fromStdString(web::aboutNotice(m_catalogue.language())));
    makeRoomForTexts();
    QDialog::showEvent(event);
    // Set after the base show handling, so the OK button, not a link, holds the focus once the
    // dialog is up.
    okButton->setFocus();
}

} // namespace plumtick
