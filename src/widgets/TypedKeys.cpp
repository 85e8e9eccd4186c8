#include "TypedKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace plumtick {

qint64 keyIdentity(const QKeyEvent& event)
{
    if (const quint32 code = event.nativeScanCode())
        return -qint64(code);
    return event.key();
}

TypedKeys::TypedKeys(QObject* parent, std::function<bool()> paused)
    : QObject(parent), m_paused(std::move(paused))
{
}

void TypedKeys::watch(std::initializer_list<QObject*> parts)
{
    const QObject* box = *parts.begin();
    for (QObject* part : parts) {
        m_boxOf[part] = box;
        part->installEventFilter(this);
    }
    if (auto* widget = qobject_cast<QWidget*>(*parts.begin()); widget && !m_window) {
        m_window = widget->window();
        m_window->installEventFilter(this);
    }
}

bool TypedKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Keys pressed before the window lost the keyboard (to a box it opened)
    // are not typed by their release.
    if (watched == m_window && event->type() == QEvent::WindowDeactivate)
        m_keysDown.clear();
    const auto found = m_boxOf.find(watched);
    if (found == m_boxOf.end())
        return false;
    std::set<qint64>& down = m_keysDown[found->second];
    const auto type = event->type();
    // Only keys pressed since the box has the focus can be typed there.
    if (type == QEvent::FocusIn) {
        down.clear();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (m_paused() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    if (type == QEvent::KeyPress)
        down.insert(keyIdentity(*key));
    else if (down.erase(keyIdentity(*key)))
        emit typed();
    return false;
}

} // namespace plumtick
