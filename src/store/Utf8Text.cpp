#include "store/Utf8Text.h"

namespace plumtick {

namespace {

bool startsCharacter(std::string_view text, std::size_t i)
{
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
    return text.substr(begin, end - begin);
}

} // namespace plumtick
