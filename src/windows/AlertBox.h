#pragma once

#include "engine/Ports.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;

namespace plumtick {

class Catalogue;
class Picture;

// The alert box: one line of text and "OK". Every message of the program
// reaches the user through it; it is created once and reused.
class AlertBox : public QDialog, public Alerts {
    Q_OBJECT
public:
    explicit AlertBox(QWidget* parent = nullptr);

    // The box opens centred over this window while it is visible, and is
    // modal to it (and the windows that belong to it) only.
    void setMainWindow(QWidget* mainWindow);

    void showAlert(const std::string& text) override;
    void showAlert(const QString& text);

    QString text() const;

    // The language whose captions the controls get when they are made.
    void setCatalogue(const Catalogue* catalogue) { m_catalogue = catalogue; }
    // The controls are made the first time the box is needed.
    void ensureContents();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToText();

    QWidget* m_mainWindow = nullptr;
    const Catalogue* m_catalogue = nullptr;
    bool m_contentsBuilt = false;
    QFrame* textPanel = nullptr;
    Picture* picture = nullptr;
    QLabel* textLabel = nullptr;
    QPushButton* okButton = nullptr;
};

} // namespace plumtick
