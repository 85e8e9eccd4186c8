#include "QuestionBox.h"

#include "FontScale.h"
#include "LanguageStep.h"
#include "Look.h"
#include "MainWindowModal.h"
#include "ScreenCentring.h"
#include "language/ObjectNames.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace plumtick {

QuestionBox::QuestionBox(QWidget* parent) : QDialog(parent)
{
    look::ensurePictures();
    setObjectName(QString::fromLatin1(names::window::questionBox));
    // No close box: the question is answered with one of its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(486, 211);
    setFont(look::verdana());
    look::setBackground(this, QColor(224, 224, 224));
}

void QuestionBox::setVisible(bool visible)
{
    if (visible)
        ensureContents();
    QDialog::setVisible(visible);
}

void QuestionBox::ensureContents()
{
    if (m_contentsBuilt)
        return;
    m_contentsBuilt = true;
    textPanel =
        look::panel(this, names::questionBox::textPanel, QRect(13, 13, 461, 143), Qt::white);

    titleLabel = new QLabel(textPanel);
    titleLabel->setObjectName(QString::fromLatin1(names::questionBox::titleLabel));
    titleLabel->setGeometry(16, 12, 430, 20);
    titleLabel->setFont(look::arial());
    titleLabel->setTextFormat(Qt::PlainText);
    look::setTextColour(titleLabel, Qt::black);

    questionText = new QPlainTextEdit(textPanel);
    questionText->setObjectName(QString::fromLatin1(names::questionBox::questionText));
    questionText->setGeometry(14, 37, 427, 81);
    questionText->setReadOnly(true);
    questionText->setFrameStyle(QFrame::NoFrame);
    questionText->setFont(look::arial());
    questionText->setFocusPolicy(Qt::NoFocus);
    questionText->viewport()->setCursor(Qt::ArrowCursor);
    questionText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    questionText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    look::setBackground(questionText, Qt::white);
    look::setTextColour(questionText, QColor(0, 0, 128));

    yesButton = new QPushButton(QStringLiteral("Tak"), this);
    yesButton->setObjectName(QString::fromLatin1(names::questionBox::yesButton));
    yesButton->setGeometry(225, 168, 120, 30);
    // Both buttons take their face and caption from the desktop's palette: a
    // fixed black caption on a dark desktop's button face would vanish.
    noButton = new QPushButton(QStringLiteral("Nie"), this);
    noButton->setObjectName(QString::fromLatin1(names::questionBox::noButton));
    noButton->setGeometry(351, 168, 120, 30);
    for (auto* button : {noButton, yesButton})
        button->setAutoDefault(true);
    setTabOrder(noButton, yesButton);

    connect(yesButton, &QPushButton::clicked, this, [this] {
        m_answer = true;
        accept();
    });
    connect(noButton, &QPushButton::clicked, this, [this] {
        m_answer = false;
        reject();
    });
    captionsForLateControls(this, m_catalogue);
    const FontScale scale = FontScale::forWindow(size());
    scale.apply(this);
    scale.fitTexts(this);
}

void QuestionBox::setMainWindow(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
    makeModalToMainWindow(this, mainWindow);
}

void QuestionBox::setButtonCaptions(const QString& yes, const QString& no)
{
    ensureContents();
    yesButton->setText(yes);
    noButton->setText(no);
}

bool QuestionBox::ask(const QString& caption, const QString& title, const QString& body)
{
    ensureContents();
    setWindowTitle(caption);
    titleLabel->setText(title);
    questionText->setPlainText(body);
    // A screen reader reads a dialog's labels when it opens, and the body is
    // no label: the title line's label speaks the whole question.
    const QString question = title + QLatin1Char(' ') + body;
    titleLabel->setAccessibleName(question);
    setAccessibleDescription(question);
    // The box belongs to the window it was opened from, for as long as it
    // is open: it stays above that window instead of the main window's.
    if (m_mainWindow)
        makeModalToMainWindow(this, boxOwner(this, m_mainWindow));
    const QRect area = m_mainWindow && m_mainWindow->isVisible()
                           ? m_mainWindow->frameGeometry()
                           : QGuiApplication::primaryScreen()->geometry();
    move(insideWorkArea(area.center() - QPoint(width() / 2, height() / 2), size()));
    m_answer = false;
    exec();
    if (m_mainWindow)
        makeModalToMainWindow(this, m_mainWindow);
    return m_answer;
}

void QuestionBox::showEvent(QShowEvent* event)
{
    look::restoreStartupCursor();
    QDialog::showEvent(event);
    // Enter right after the box opens answers no.
    if (noButton->isEnabled()) {
        noButton->setDefault(true);
        noButton->setFocus();
    }
}

} // namespace plumtick
