#include "BringToFront.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace plumtick {

namespace {

// How long the window manager has to map and activate the window before the
// program asks for attention instead; checked every tick.
constexpr int ActivationTickMs = 50;
constexpr int ActivationTicks = 40;

xcb_connection_t* qtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The request of the window-manager conventions: "activate this window, the
// user asked for it at this time", from an application.
bool requestActivation(QWidget* window, quint32 userTime)
{
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return false;
    const xcb_atom_t activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
    if (activeWindow == XCB_ATOM_NONE)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = activeWindow;
    event.data.data32[0] = 1; // the source: an application
    event.data.data32[1] = userTime;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

} // namespace

void bringToFront(QWidget* window, std::optional<quint32> userTime)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    // With the user's time the request below goes out instead, once the
    // window can take it.
    if (!userTime || !qtConnection())
        window->activateWindow();
    // A window that was hidden is activated once the window manager has
    // mapped it; a request before that would be ignored.
    auto* timer = new QTimer(window);
    timer->setInterval(ActivationTickMs);
    QObject::connect(timer, &QTimer::timeout, window,
                     [window, timer, userTime, ticks = 0, requested = false]() mutable {
                         if (window->isActiveWindow()) {
                             timer->deleteLater();
                             return;
                         }
                         QWindow* handle = window->windowHandle();
                         if (!requested && userTime && handle && handle->isExposed())
                             requested = requestActivation(window, *userTime);
                         if (++ticks < ActivationTicks)
                             return;
                         timer->deleteLater();
                         if (window->isVisible()) {
                             window->raise();
                             QApplication::alert(window);
                         }
                     });
    timer->start();
}

std::optional<quint32> currentServerTime()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    // A connection of its own: Qt's reads its events on another thread. The
    // server stamps a property change on a window of ours with its time.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::optional<quint32> time;
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const bool stamped = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (stamped)
                time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            std::free(event);
            if (stamped)
                break;
        }
        xcb_destroy_window(connection, window);
    }
    xcb_disconnect(connection);
    return time;
}

} // namespace plumtick
