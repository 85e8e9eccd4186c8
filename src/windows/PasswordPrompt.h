#pragma once

#include "store/RegKey.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace plumtick {

class Hive;
class PasswordBox;
class Picture;

// The password prompt of the console lock. It keeps its Polish texts in
// both languages.
class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    // Opens the lock key (FatalStartup "Problem ... Run12" when it cannot).
    explicit PasswordPrompt(std::shared_ptr<Hive> hive);

    // True when the main window or the task table may open: the lock is not
    // in force, or the right password was typed. The prompt is modal.
    bool lockCheck();
    bool isUnlocked() const { return m_unlocked; }
    // The prompt is modal to the main window only.
    void setMainWindow(QWidget* mainWindow);
    // Tells the user that the typed password is wrong (Message::WrongPassword).
    void setWrongPasswordAlert(std::function<void()> alert) { m_wrongPassword = std::move(alert); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();

    RegKey m_lockKey;
    bool m_unlocked = false;
    std::function<void()> m_wrongPassword;
    // Enter counts only when its press reached the box too: the release of
    // the Enter that closed the alert box must not try again.
    bool m_enterPressed = false;

public:
    Picture* lockPicture;
    QLabel* passwordLabel;
    PasswordBox* passwordBox;
    QPushButton* okButton;
};

} // namespace plumtick
