#include "QuestionBox.h"

#include "LanguageStep.h"
#include "Look.h"
#include "MainWindowModal.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace plumtick {

QuestionBox::QuestionBox(QWidget* parent) : QDialog(parent)
{
    look::ensurePictures();
    setObjectName(QStringLiteral("AskAlertForm"));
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
    Panel2 = look::panel(this, "Panel2", QRect(13, 13, 461, 143), Qt::white);

    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 12, 430, 20);
    Label1->setFont(look::arial());
    Label1->setTextFormat(Qt::PlainText);
    look::setTextColour(Label1, Qt::black);

    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(14, 37, 427, 81);
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setFont(look::arial());
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    look::setBackground(Memo1, Qt::white);
    look::setTextColour(Memo1, QColor(0, 0, 128));

    BitBtn2 = new QPushButton(QStringLiteral("Tak"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(225, 168, 120, 30);
    look::setTextColour(BitBtn2, Qt::black);
    BitBtn1 = new QPushButton(QStringLiteral("Nie"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(351, 168, 120, 30);
    for (auto* button : {BitBtn1, BitBtn2})
        button->setAutoDefault(true);
    setTabOrder(BitBtn1, BitBtn2);

    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        m_answer = true;
        accept();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        m_answer = false;
        reject();
    });
    captionsForLateControls(this, m_catalogue);
}

void QuestionBox::setMainWindow(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
    makeModalToMainWindow(this, mainWindow);
}

void QuestionBox::setButtonCaptions(const QString& yes, const QString& no)
{
    ensureContents();
    BitBtn2->setText(yes);
    BitBtn1->setText(no);
}

bool QuestionBox::ask(const QString& caption, const QString& title, const QString& body)
{
    ensureContents();
    setWindowTitle(caption);
    Label1->setText(title);
    Memo1->setPlainText(body);
    // A screen reader reads a dialog's labels when it opens, and the body is
    // no label: the title line's label speaks the whole question.
    const QString question = title + QLatin1Char(' ') + body;
    Label1->setAccessibleName(question);
    setAccessibleDescription(question);
    // The box belongs to the window it was opened from, for as long as it
    // is open: it stays above that window instead of the main window's.
    if (m_mainWindow)
        makeModalToMainWindow(this, boxOwner(this, m_mainWindow));
    const QRect area = m_mainWindow && m_mainWindow->isVisible()
                           ? m_mainWindow->frameGeometry()
                           : QGuiApplication::primaryScreen()->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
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
    if (BitBtn1->isEnabled()) {
        BitBtn1->setDefault(true);
        BitBtn1->setFocus();
    }
}

} // namespace plumtick
