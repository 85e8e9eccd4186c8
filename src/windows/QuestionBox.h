#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace plumtick {

class Catalogue;

// The question box: a title line, a body and "Tak" / "Nie". Every way of
// closing it other than "Tak" answers no.
class QuestionBox : public QDialog {
    Q_OBJECT
public:
    explicit QuestionBox(QWidget* parent = nullptr);

    // The box is modal to the main window only.
    void setMainWindow(QWidget* mainWindow);

    bool ask(const QString& caption, const QString& title, const QString& body);
    bool answer() const { return m_answer; }

    void setButtonCaptions(const QString& yes, const QString& no);

    // The language whose captions the controls get when they are made.
    void setCatalogue(const Catalogue* catalogue) { m_catalogue = catalogue; }
    // The controls are made the first time a question is asked.
    void ensureContents();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_mainWindow = nullptr;
    bool m_answer = false;
    const Catalogue* m_catalogue = nullptr;
    bool m_contentsBuilt = false;
    QFrame* textPanel = nullptr;
    QLabel* titleLabel = nullptr;
    QPlainTextEdit* questionText = nullptr;
    QPushButton* yesButton = nullptr;
    QPushButton* noButton = nullptr;
};

} // namespace plumtick
