#pragma once

#include <span>
#include <string_view>

namespace plumtick {

// One English caption that the language step puts over a window's Polish
// one. Windows and controls are found by their object names.
struct CaptionRow {
    enum class What { Text, Tooltip, Title };

    std::string_view window;  // object name of the window
    std::string_view control; // object name of the control; empty: the window itself
    What what;
    std::string_view english;
};

// Every English caption of the program's windows.
std::span<const CaptionRow> englishCaptions();

} // namespace plumtick
