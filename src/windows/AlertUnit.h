#pragma once

#include "engine/Ports.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;

namespace plumtick {

class Picture;

// The alert box: one line of text and "OK". Every message of the program
// reaches the user through it; it is created once and reused.
class TAlertForm : public QDialog, public Alerts {
    Q_OBJECT
public:
    explicit TAlertForm(QWidget* parent = nullptr);

    // The box opens centred over this window while it is visible, and is
    // modal to it (and the windows that belong to it) only.
    void setMainWindow(QWidget* mainWindow);

    void showAlert(const std::string& text) override;
    void showAlert(const QString& text);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToText();

    QWidget* m_mainWindow = nullptr;
    QFrame* Panel2;
    Picture* Image1;
    QLabel* Label1;
    QPushButton* BitBtn11;
};

} // namespace plumtick
