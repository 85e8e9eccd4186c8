#pragma once

#include "ErrorGuard.h"
#include "FatalStartup.h"
#include "FreeMemory.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace plumtick {

// Calls back when its window is hidden (not when the window system only
// unmaps it).
class HiddenWatch : public QObject {
public:
    HiddenWatch(QWidget* window, std::function<void()> hidden)
        : QObject(window), m_window(window), m_hidden(std::move(hidden))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous() &&
            !m_window->isVisible())
            m_hidden();
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_hidden;
};

// A window made the first time it is needed: a start that stays in the tray
// needs none of these. One made later gets what the start-up did to the
// windows that existed then.
template <class Window> class OnFirstUse {
public:
    using Make = std::function<std::unique_ptr<Window>()>;
    using Before = std::function<void(Window&)>;

    ~OnFirstUse()
    {
        if (m_window && m_watch)
            m_window->removeEventFilter(m_watch);
    }
    void setMake(Make make) { m_make = std::move(make); }
    // The window is given back when it closes, and made again at its next
    // showing; before hands what the next one takes over to its make.
    void releaseWhenClosed(Before before = [](Window&) {}) { m_before = std::move(before); }
    Window* get()
    {
        if (!m_window) {
            m_window = m_make();
            if (m_before)
                m_watch = new HiddenWatch(m_window.get(), [this] { release(); });
        }
        return m_window.get();
    }
    // The window, or nothing when it cannot be made now (its key cannot be
    // opened any more): the user is told why.
    Window* tryGet(QWidget* parent)
    {
        try {
            return get();
        } catch (const FatalStartup& problem) {
            showError(parent, problem.text);
            return nullptr;
        }
    }
    Window* made() const { return m_window.get(); }

private:
    // The window goes once the events of the moment are over: the click or
    // key that closed it may still be at work in it. Its next showing makes
    // a new one.
    void release()
    {
        m_before(*m_window);
        QObject::connect(m_window.get(), &QObject::destroyed, qApp,
                         [] { QTimer::singleShot(0, &returnWindowMemory); });
        m_window.release()->deleteLater();
        m_watch = nullptr;
    }

    Make m_make;
    Before m_before;
    std::unique_ptr<Window> m_window;
    HiddenWatch* m_watch = nullptr;
};

} // namespace plumtick
