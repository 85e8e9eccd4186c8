#pragma once

#include <cstddef>
#include <optional>
#include <string>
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

// The character that starts at byte at (below the text's size): its code
// point and its length in bytes. Bytes that are not valid UTF-8 (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a
// code point past U+10FFFF) give no code point and the length of the
// longest start of a valid sequence there, at least one byte: each such run
// stands for one replacement character.
struct Utf8Character {
    std::optional<char32_t> code;
    std::size_t length = 1;
};
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

bool isValidUtf8(std::string_view text);

// A control character: U+0000 to U+001F, U+007F and U+0080 to U+009F.
// A terminal acts on them instead of showing them.
bool isControlCharacter(char32_t code);
// A control character as it is shown instead of acted on: "\x1b".
std::string escapedControlCharacter(char32_t code);

} // namespace plumtick
