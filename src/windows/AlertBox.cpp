#include "AlertBox.h"

#include "LanguageStep.h"
#include "Look.h"
#include "MainWindowModal.h"
#include "Picture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace plumtick {

AlertBox::AlertBox(QWidget* parent) : QDialog(parent)
{
    look::ensurePictures();
    setObjectName(QStringLiteral("AlertForm"));
    setWindowTitle(QStringLiteral("Plumtick"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(362, 134);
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
    Panel2 = look::panel(this, "Panel2", QRect(13, 13, 337, 70), Qt::white);
    Panel2->setFont(look::tahoma(13, true));

    Image1 = new Picture(Panel2, "Image1");
    Image1->setGeometry(14, 12, 48, 41);
    Image1->setPicture(QStringLiteral(":/pictures/alert.svg"));

    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(83, 25);
    Label1->setFont(look::arial());
    Label1->setWordWrap(false);
    Label1->setTextFormat(Qt::PlainText);
    look::setTextColour(Label1, QColor(0, 0, 128));

    BitBtn11 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn11->setObjectName(QStringLiteral("BitBtn11"));
    BitBtn11->setGeometry(108, 93, 145, 30);
    BitBtn11->setDefault(true);
    connect(BitBtn11, &QPushButton::clicked, this, &QDialog::accept);
    captionsForLateControls(this, m_catalogue);
}

void AlertBox::setMainWindow(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
    makeModalToMainWindow(this, mainWindow);
}

QString AlertBox::text() const
{
    return Label1 ? Label1->text() : QString();
}

void AlertBox::showAlert(const std::string& text)
{
    showAlert(QString::fromStdString(text));
}

void AlertBox::showAlert(const QString& text)
{
    ensureContents();
    Label1->setText(text);
    Label1->adjustSize();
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
    move(area.center() - QPoint(width() / 2, height() / 2));
    exec();
    if (m_mainWindow)
        makeModalToMainWindow(this, m_mainWindow);
}

void AlertBox::showEvent(QShowEvent* event)
{
    fitToText();
    QDialog::showEvent(event);
    BitBtn11->setFocus();
}

// A long text widens the box so that it fits with a margin; a short one is
// shown in the box as it is.
void AlertBox::fitToText()
{
    look::restoreStartupCursor();
    if (Label1->width() >= 160) {
        Panel2->resize(Label1->x() + Label1->width() + 30, Panel2->height());
        setFixedWidth(Panel2->width() + 31);
    }
    BitBtn11->move((width() - BitBtn11->width()) / 2, BitBtn11->y());
}

} // namespace plumtick
