#pragma once

#include <optional>
#include <string>

namespace plumtick {

// Whether the display server the platform needs can be reached; the reason
// when it cannot. Qt itself would abort the program in that case.
std::optional<std::string> displayProblem(const std::string& platform);

} // namespace plumtick
