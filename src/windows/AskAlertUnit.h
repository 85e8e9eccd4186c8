#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace plumtick {

// The question box: a title line, a body and "Tak" / "Nie". Every way of
// closing it other than "Tak" answers no.
class TAskAlertForm : public QDialog {
    Q_OBJECT
public:
    explicit TAskAlertForm(QWidget* parent = nullptr);

    // The box is modal to the main window only.
    void setMainWindow(QWidget* mainWindow);

    bool ask(const QString& caption, const QString& title, const QString& body);
    bool answer() const { return m_answer; }

    void setButtonCaptions(const QString& yes, const QString& no);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_mainWindow = nullptr;
    bool m_answer = false;
    QFrame* Panel2;
    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
};

} // namespace plumtick
