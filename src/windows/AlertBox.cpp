#include "AlertBox.h"

#include "FontScale.h"
#include "LanguageStep.h"
#include "Look.h"
#include "MainWindowModal.h"
#include "Picture.h"
#include "ScreenCentring.h"
#include "language/ObjectNames.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace plumtick {

namespace {

constexpr QSize DesignSize{362, 134};
constexpr int PanelHeight = 70;
constexpr int ButtonTop = 93;

} // namespace

AlertBox::AlertBox(QWidget* parent) : QDialog(parent)
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::alertBox));
    setWindowTitle(QStringLiteral("Plumtick"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(DesignSize);
    setFont(look::verdana());
    look::setBackground(this, QColor(224, 224, 224));
}

void AlertBox::setVisible(bool visible)
{
    if (visible)
        ensureContents();
    QDialog::setVisible(visible);
}

void AlertBox::ensureContents()
{
    if (m_contentsBuilt)
        return;
    m_contentsBuilt = true;
    textPanel =
        look::panel(this, names::alertBox::textPanel, QRect(13, 13, 337, PanelHeight), Qt::white);
    textPanel->setFont(look::tahoma(13, true));

    picture = new Picture(textPanel, names::alertBox::picture);
    picture->setGeometry(14, 12, 48, 41);
    picture->setPicture(QStringLiteral(":/pictures/alert.svg"));

    textLabel = new QLabel(textPanel);
    textLabel->setObjectName(QString::fromLatin1(names::alertBox::textLabel));
    textLabel->move(83, 25);
    textLabel->setFont(look::arial());
    textLabel->setWordWrap(false);
    textLabel->setTextFormat(Qt::PlainText);
    look::setTextColour(textLabel, QColor(0, 0, 128));

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QString::fromLatin1(names::alertBox::okButton));
    okButton->setGeometry(108, ButtonTop, 145, 30);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    captionsForLateControls(this, m_catalogue);
    const FontScale scale = FontScale::forWindow(DesignSize);
    scale.apply(this);
    scale.fitTexts(this);
}

void AlertBox::setMainWindow(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
    makeModalToMainWindow(this, mainWindow);
}

QString AlertBox::text() const
{
    return textLabel ? textLabel->text() : QString();
}

void AlertBox::showAlert(const std::string& text)
{
    showAlert(QString::fromStdString(text));
}

void AlertBox::showAlert(const QString& text)
{
    ensureContents();
    textLabel->setText(text);
    textLabel->adjustSize();
    setAccessibleDescription(text);
    // Fitted before it is placed, so that a widened box is centred too.
    fitToText();
    // The box belongs to the window it was opened from, for as long as it
    // is open: it stays above that window instead of the main window's.
    if (m_mainWindow)
        makeModalToMainWindow(this, boxOwner(this, m_mainWindow));
    // Over the main window where it opens, the screen's centre, when it is
    // hidden.
    const QRect area = m_mainWindow && m_mainWindow->isVisible()
                           ? m_mainWindow->frameGeometry()
                           : QGuiApplication::primaryScreen()->geometry();
    move(insideWorkArea(area.center() - QPoint(width() / 2, height() / 2), size()));
    exec();
    if (m_mainWindow)
        makeModalToMainWindow(this, m_mainWindow);
}

void AlertBox::showEvent(QShowEvent* event)
{
    fitToText();
    QDialog::showEvent(event);
    okButton->setFocus();
}

// A long text widens the box so that it fits with a margin, a text of more
// lines than the panel holds makes it taller; a short one is shown in the
// box as it is.
void AlertBox::fitToText()
{
    look::restoreStartupCursor();
    const FontScale scale = FontScale::of(this);
    if (textLabel->width() >= scale.sx(160)) {
        textPanel->resize(textLabel->x() + textLabel->width() + scale.sx(30), textPanel->height());
        setFixedWidth(textPanel->width() + scale.sx(31));
    }
    const int panelHeight =
        std::max(scale.sy(PanelHeight), textLabel->y() + textLabel->height() + scale.sy(12));
    const int taller = panelHeight - scale.sy(PanelHeight);
    textPanel->resize(textPanel->width(), panelHeight);
    setFixedHeight(scale.sy(DesignSize.height()) + taller);
    okButton->move((width() - okButton->width()) / 2, scale.sy(ButtonTop) + taller);
}

} // namespace plumtick
