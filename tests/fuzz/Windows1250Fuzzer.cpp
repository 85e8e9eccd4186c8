// Runs the input through both directions of the Windows-1250 codec.
//
// Properties, with a strict UTF-8 reader of this file as the reference:
// - any bytes read as Windows-1250 give valid UTF-8 that writes back to the
//   same bytes, except the five bytes Windows-1250 leaves unassigned, which
//   become "?";
// - valid UTF-8 gives one byte per character: the character's own byte where
//   Windows-1250 has one, "?" elsewhere;
// - any input, valid or not, gives only assigned bytes, never more bytes than
//   it had, keeps every ASCII character in order (a broken sequence never
//   swallows the text after it), and reads back to a text that writes to the
//   same bytes again.

#include "FuzzCheck.h"
#include "store/Windows1250.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumtick::fuzz {
namespace {

constexpr std::string_view Unassigned = "\x81\x83\x88\x90\x98";

bool isUnassigned(unsigned char b)
{
    return Unassigned.find(char(b)) != std::string_view::npos;
}

// The code points of a text that is valid UTF-8 (shortest form, no
// surrogates, at most U+10FFFF); nothing for any other text.
std::optional<std::vector<char32_t>> strictCodePoints(std::string_view text)
{
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (b < 0x80) {
            length = 1, c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2, c = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, c = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, c = b & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + std::size_t(length) > text.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((cont & 0xC0) != 0x80)
                return std::nullopt;
            c = c << 6 | (cont & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        result.push_back(c);
        i += std::size_t(length);
    }
    return result;
}

// Each character Windows-1250 holds, with its byte, taken from the reading
// direction one byte at a time.
const std::map<char32_t, unsigned char>& characterBytes()
{
    static const auto table = [] {
        std::map<char32_t, unsigned char> map;
        for (int b = 0; b < 256; ++b) {
            if (isUnassigned(static_cast<unsigned char>(b)))
                continue;
            const auto points = strictCodePoints(windows1250ToUtf8(std::string(1, char(b))));
            FUZZ_CHECK(points && points->size() == 1);
            FUZZ_CHECK(map.emplace(points->front(), static_cast<unsigned char>(b)).second);
        }
        return map;
    }();
    return table;
}

std::string asciiOf(std::string_view text)
{
    std::string result;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x80 && c != '?')
            result += c;
    return result;
}

} // namespace
} // namespace plumtick::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace plumtick;
    using namespace plumtick::fuzz;

    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // As Windows-1250 bytes.
    const std::string utf8 = windows1250ToUtf8(input);
    FUZZ_CHECK(strictCodePoints(utf8).has_value());
    std::string expectedBytes(input);
    for (char& c : expectedBytes)
        if (isUnassigned(static_cast<unsigned char>(c)))
            c = '?';
    FUZZ_CHECK(utf8ToWindows1250(utf8) == expectedBytes);

    // As UTF-8.
    const std::string bytes = utf8ToWindows1250(input);
    FUZZ_CHECK(bytes.size() <= input.size());
    for (char c : bytes)
        FUZZ_CHECK(!isUnassigned(static_cast<unsigned char>(c)));
    FUZZ_CHECK(asciiOf(bytes) == asciiOf(input));
    FUZZ_CHECK(utf8ToWindows1250(windows1250ToUtf8(bytes)) == bytes);
    if (const auto points = strictCodePoints(input)) {
        std::string expected;
        const auto& table = characterBytes();
        for (char32_t c : *points) {
            const auto it = table.find(c);
            expected += it == table.end() ? '?' : char(it->second);
        }
        FUZZ_CHECK(bytes == expected);
    }
    return 0;
}
