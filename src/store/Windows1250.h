#pragma once

#include <string>
#include <string_view>

namespace plumtick {

// Windows-1250 is used exactly where bytes leave the program in its fixed
// formats (task file, archive). Inside, texts are UTF-8.

// A character that Windows-1250 cannot hold becomes "?"; so does a byte that
// is not valid UTF-8.
std::string utf8ToWindows1250(std::string_view utf8);
// Every byte maps to a character; the few unassigned ones become "?".
std::string windows1250ToUtf8(std::string_view bytes);

} // namespace plumtick
