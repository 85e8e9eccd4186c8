#pragma once

#include <cstdio>
#include <optional>

namespace plumtick {

// `--help` and `--version`, the only arguments the program answers: the text
// goes to `out` and the result is the exit status. Anything else (also these
// two beside another argument) is left to the start-up, which refuses it.
std::optional<int> answerInfoArgument(int argc, const char* const* argv, std::FILE* out);

} // namespace plumtick
