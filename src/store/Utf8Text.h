#pragma once

#include <string_view>

// Lengths and positions of the program's fixed-form texts count characters,
// not bytes: the forms were defined on an 8-bit code page where a Polish
// letter is one character. A stray continuation byte belongs to the
// character before it, except at the very start of a text.
namespace plumtick {

std::size_t characterCount(std::string_view text);

// Up to count characters from the character at index first (0-based), cut
// short at the end of the text, so a short text gives a short or empty part.
std::string_view characters(std::string_view text, std::size_t first, std::size_t count);

} // namespace plumtick
