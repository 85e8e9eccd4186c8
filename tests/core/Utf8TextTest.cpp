#include "store/Utf8Text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plumtick::test {
namespace {

// The first character of each text: its code point, or none for bytes that
// are not UTF-8, and how many bytes it takes; a run of invalid bytes is the
// longest start of a sequence that could have been valid.
TEST(Utf8TextTest, ACharacterIsAWellFormedSequenceOrOneInvalidRun)
{
    const struct {
        const char* what;
        std::string text;
        std::optional<char32_t> code;
        std::size_t length;
    } cases[] = {
        {"ASCII", "a", U'a', 1},
        {"escape", "\x1b", U'\x1b', 1},
        {"two bytes", "ż", U'ż', 2},
        {"C1 control", "\xC2\x9B", U'\x9b', 2},
        {"three bytes", "€", U'€', 3},
        {"four bytes", "🙂", U'🙂', 4},
        {"highest code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
        {"stray continuation byte", "\x80\x80", std::nullopt, 1},
        {"overlong two bytes", "\xC0\xAF", std::nullopt, 1},
        {"overlong three bytes", "\xE0\x80\xAF", std::nullopt, 1},
        {"surrogate", "\xED\xA0\x80", std::nullopt, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
        {"no lead byte F5", "\xF5\x80", std::nullopt, 1},
        {"cut short by the end", "\xE2\x82", std::nullopt, 2},
        {"cut short by ASCII", "\xF0\x9F\x99(", std::nullopt, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8Character character = utf8CharacterAt(c.text, 0);
        EXPECT_EQ(character.code, c.code);
        EXPECT_EQ(character.length, c.length);
        EXPECT_EQ(isValidUtf8(c.text), c.code && character.length == c.text.size());
    }
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_FALSE(isValidUtf8("Zażółć\xFF"));
}

} // namespace
} // namespace plumtick::test
