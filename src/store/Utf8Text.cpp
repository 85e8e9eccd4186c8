#include "store/Utf8Text.h"

#include <cstdio>

namespace plumtick {

namespace {

bool startsCharacter(std::string_view text, std::size_t i)
{
    // Any byte that is not 10xxxxxx starts a character: "Śr" is C5 9A 72, where only offsets 0 and
    // 2 start characters, so it counts as 2.
    return i == 0 || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

// Byte offset of the character at index; the text's size when it has fewer.
std::size_t characterOffset(std::string_view text, std::size_t index)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text, i))
            continue;
        if (seen == index)
            return i;
        ++seen;
    }
    // An index past the last character maps to the text's size, which is what makes characters
    // stop at the end.
    return text.size();
}

} // namespace

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        count += startsCharacter(text, i) ? 1 : 0;
    return count;
}

std::string_view characters(std::string_view text, std::size_t first, std::size_t count)
{
    const std::size_t begin = characterOffset(text, first);
    const std::size_t end = characterOffset(text, first + count);
    // For example, characters("Śr", 1, 5) gets offsets 2 and 3 and returns "r"; a first past the
    // end gives an empty view.
    return text.substr(begin, end - begin);
}

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at)
{
    // The caller must pass at below the size; later bytes are checked against the size before they
    // are read.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    // The well-formed sequences: the lead byte gives the length, the
    // code point's first bits and the range of the second byte, which keeps
    // out overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // A continuation byte, C0, C1 or F5 and above cannot lead a sequence: one byte with no
        // code.
        return {std::nullopt, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size())
            return {std::nullopt, i};
        const unsigned char next = byte(i);
        if (next < low || next > high)
            return {std::nullopt, i};
        // Each continuation byte adds six bits: C5 9A gives (0x05 << 6) | 0x1A = 0x15A. Only the
        // second byte has a narrowed range; later ones accept 80 to BF.
        code = (code << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {code, length};
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = utf8CharacterAt(text, at);
        if (!c.code)
            return false;
        at += c.length;
    }
    return true;
}

bool isControlCharacter(char32_t code)
{
    // C0 controls, DEL, and the C1 range.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string escapedControlCharacter(char32_t code)
{
    char text[8];
    // Two hex digits cover every control code up to 0x9F; "\x9f" and its terminator fit in the
    // buffer.
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(code));
    return text;
}

} // namespace plumtick
