#pragma once

#include <QLineEdit>

namespace plumtick {

// A password box that never holds the password in its line edit. Qt's line
// edit tells the accessibility bus every text it inserts, masked or not, so
// what is typed or pasted is kept here and the line edit holds one mask
// character per character. It looks and edits as a password line edit does.
class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget* parent = nullptr);
    ~PasswordBox() override;

    QString password() const { return m_password; }
    void setPassword(const QString& password);
    // Hides QLineEdit::clear so that the password goes with the mask.
    void clear();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Runs one edit of the line edit and makes the same edit to the password;
    // typed is what the edit inserts in place of its mask characters.
    template <typename Edit> void edit(const QString& typed, Edit&& apply);
    void paste(bool selection);
    QString masked(int length) const;
    void forget();

    QString m_password;
    QChar m_mask;
    bool m_editing = false;
};

} // namespace plumtick
