#include "PasswordBox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace plumtick {

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    // A drop would put its text into the line edit itself.
    setAcceptDrops(false);
    m_mask = QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this));
    if (m_mask.isNull() || m_mask.isLetterOrNumber())
        m_mask = QLatin1Char('*');
    // Whatever empties the line edit (its own clear, a select-all and delete)
    // empties the password with it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty() && !m_editing)
            forget();
    });
}

PasswordBox::~PasswordBox()
{
    forget();
}

void PasswordBox::forget()
{
    m_password.fill(QChar(0));
    m_password.clear();
}

QString PasswordBox::masked(int length) const
{
    return QString(length, m_mask);
}

void PasswordBox::setPassword(const QString& password)
{
    forget();
    m_password = password;
    QLineEdit::setText(masked(password.size()));
}

void PasswordBox::clear()
{
    forget();
    QLineEdit::clear();
}

// The line edit holds only mask characters, so an edit is told by where the
// cursor ends: what was inserted ends there, and what was removed started
// where the insertion did.
template <typename Edit> void PasswordBox::edit(const QString& typed, Edit&& apply)
{
    const int before = text().size();
    const int selected = hasSelectedText() ? selectedText().size() : 0;
    m_editing = true;
    apply();
    m_editing = false;
    const int after = text().size();
    // An insertion always takes the selection with it; a selection still
    // there means the line edit took nothing (a length alone cannot tell:
    // one character typed over one changes none).
    int inserted = 0;
    if (!typed.isEmpty() && !(selected > 0 && hasSelectedText()))
        inserted = std::clamp(after - (before - selected), 0, int(typed.size()));
    const int start = cursorPosition() - inserted;
    const int removed = before - after + inserted;
    if (start < 0 || removed < 0 || start + removed > m_password.size() ||
        m_password.size() != before) {
        // Cannot happen while every edit comes through here; never keep a
        // password that differs from what the box shows.
        QLineEdit::clear();
        forget();
        return;
    }
    m_password.replace(start, removed, typed.left(inserted));
}

void PasswordBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste(event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
              event->key() == Qt::Key_Insert);
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(),
                                                           [](QChar c) { return c.isPrint(); });
    if (!printable) {
        edit(QString(), [&] { QLineEdit::keyPressEvent(event); });
        return;
    }
    // The same key, carrying mask characters: the line edit decides as
    // always whether it inserts them.
    QKeyEvent masking(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), masked(typed.size()),
                      event->isAutoRepeat(), event->count());
    edit(typed, [&] { QLineEdit::keyPressEvent(&masking); });
    event->setAccepted(masking.isAccepted());
}

void PasswordBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString typed = event->commitString();
    // A composition in progress is never shown in a password box.
    QInputMethodEvent masking(QString(), {});
    masking.setCommitString(masked(typed.size()), event->replacementStart(),
                            event->replacementLength());
    edit(typed, [&] { QLineEdit::inputMethodEvent(&masking); });
}

void PasswordBox::paste(bool selection)
{
    if (isReadOnly())
        return;
    QString pasted =
        QApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    // One line, as the line edit itself would take it.
    pasted = pasted.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    if (pasted.isEmpty())
        return;
    edit(pasted, [&] { insert(masked(pasted.size())); });
    pasted.fill(QChar(0));
}

void PasswordBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection, which the line edit would
    // insert as it stands.
    if (event->button() == Qt::MiddleButton) {
        if (QApplication::clipboard()->supportsSelection())
            paste(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PasswordBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { paste(false); });
        } else if (action->objectName() == QLatin1String("edit-delete")) {
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this] { edit(QString(), [this] { del(); }); });
        }
    }
    menu->popup(event->globalPos());
}

} // namespace plumtick
