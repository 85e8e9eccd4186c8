#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plumtick {

// A stored message may break its lines with CR LF (the editor), LF or a lone
// CR (other writers). A break at the very end closes the last line and does
// not open an empty one.
std::vector<std::string> splitMessageLines(std::string_view message);

std::string joinLines(const std::vector<std::string>& lines, std::string_view separator);

} // namespace plumtick
