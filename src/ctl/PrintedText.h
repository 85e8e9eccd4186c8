#pragma once

#include <string>
#include <string_view>

// Texts from the hive, a task file or the archive may hold anything that
// someone else put there: control characters that a terminal would act on
// (an escape sequence that sets its title) and bytes that are not UTF-8.
// Everything plumtickctl prints goes through one of these.
namespace plumtick::ctl {

// For the terminal: line breaks (LF) stay; every other control character
// becomes "\x1b", with its code in two hex digits; bytes that are not valid
// UTF-8 become U+FFFD, one for each run of them.
std::string terminalText(std::string_view text);

// The same text as a JSON string, quotes included: control characters as
// escapes ("\n", "\u001b"), invalid bytes as U+FFFD, so the output is valid
// UTF-8 whatever the text held.
std::string jsonString(std::string_view text);

} // namespace plumtick::ctl
