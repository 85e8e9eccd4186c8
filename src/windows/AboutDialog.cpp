#include "AboutDialog.h"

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

namespace plumtick {

namespace {

constexpr int ClientWidth = 686;
constexpr int ClientHeight = 469;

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
    picturePanel->setGeometry(0, 0, ClientWidth, 259);
    look::setBackground(picturePanel, Qt::white);
    productPicture = picture(picturePanel, names::about::productPicture, QRect(40, 30, 440, 172),
                             QStringLiteral(":/pictures/about-product.svg"));
    badgePicture = picture(picturePanel, names::about::badgePicture, QRect(490, 176, 156, 66),
                           QStringLiteral(":/pictures/about-badge.svg"));

    // The texts under the pictures stay centred, and the links only as wide
    // as their captions, whatever language the captions are in.
    auto* texts = new QWidget(this);
    texts->setObjectName(QStringLiteral("texts"));
    texts->setGeometry(0, 259, ClientWidth, 158);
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
}

PictureButton* AboutDialog::makeLink(QWidget* parent, const char* name, int action)
{
    auto* link = new PictureButton(parent, name);
    link->setFont(look::tahoma(13));
    link->setTextFormat(Qt::PlainText);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(QString::fromStdString(web::linkHint(m_catalogue.language())));
    look::setTextColour(link, look::Link);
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
    noticeLabel->setText(QString::fromStdString(web::aboutNotice(m_catalogue.language())));
    QDialog::showEvent(event);
    okButton->setFocus();
}

} // namespace plumtick
