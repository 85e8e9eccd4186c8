/*
 * Checks before Qt starts that the display server the platform maps to can be reached, and returns
 * a readable reason when it cannot. For X11 it opens and closes an xcb connection. For Wayland it
 * builds the socket path from WAYLAND_DISPLAY and XDG_RUNTIME_DIR, tries a Unix-socket connect and
 * closes it at once. A platform mapped to no display server passes unchecked.
 */
#include "DisplayCheck.h"

#include "platform/DisplayPlatform.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace plumtick {

namespace {

std::optional<std::string> x11Problem()
{
    const std::string display = processEnvironment("DISPLAY").value_or(std::string());
    if (display.empty())
        return "cannot open a display: DISPLAY is not set";
    // A null name makes xcb_connect read DISPLAY itself; the check above only gives a clearer
    // message when it is unset.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return "cannot open the X display " + display;
    return std::nullopt;
}

std::optional<std::string> waylandProblem()
{
    // An unset WAYLAND_DISPLAY falls back to "wayland-0". A name starting with '/' is used as a
    // full path; otherwise it is joined to XDG_RUNTIME_DIR, e.g. "/run/user/1000/wayland-0".
    const std::string name = processEnvironment("WAYLAND_DISPLAY").value_or("wayland-0");
    std::string socketPath = name;
    if (name.front() != '/') {
        const std::string runtime = processEnvironment("XDG_RUNTIME_DIR").value_or(std::string());
        if (runtime.empty())
            return "cannot open the Wayland display " + name + ": XDG_RUNTIME_DIR is not set";
        socketPath = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, hence >= rather than >.
    if (socketPath.size() >= sizeof address.sun_path)
        return "cannot open the Wayland display " + socketPath + ": the path is too long";
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!connected)
        return "cannot open the Wayland display " + socketPath;
    return std::nullopt;
}

} // namespace

std::optional<std::string> displayProblem(const std::string& platform)
{
    switch (displayServerFor(platform)) {
    case DisplayServer::X11:
        return x11Problem();
    case DisplayServer::Wayland:
        return waylandProblem();
    case DisplayServer::None:
        break;
    }
    return std::nullopt;
}

} // namespace plumtick
