#pragma once

#include <QtGlobal>
#include <optional>

class QWidget;

namespace plumtick {

// Shows the window in its restored state, raises it and makes it the active
// window. userTime is the X server time of the user's request; without it
// the time of the last event the program saw counts. A window manager that
// prevents focus stealing judges the request by that time: where it refuses,
// the window stays raised and asks for the user's attention instead.
void bringToFront(QWidget* window, std::optional<quint32> userTime = std::nullopt);

// The X server's time now, for a start that asks the running copy for its
// window and has no time from its launcher; nothing away from X11.
std::optional<quint32> currentServerTime();

} // namespace plumtick
