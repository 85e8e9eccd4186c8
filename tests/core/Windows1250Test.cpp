/*
 * Checks the conversion between UTF-8 and single-byte Windows-1250: Polish letters take one byte
 * each and come back unchanged, while characters the code page lacks, broken UTF-8 and unassigned
 * bytes become "?".
 */
#include "store/Windows1250.h"

#include <gtest/gtest.h>

using namespace plumtick;

TEST(Windows1250, PolishLettersAreSingleBytesBothWays)
{
    const std::string polish = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";
    const std::string bytes = utf8ToWindows1250(polish);
    // 27 characters give 27 bytes, one per letter.
    EXPECT_EQ(bytes.size(), 27u);
    EXPECT_EQ(bytes.substr(0, 6), "Za\xBF\xF3\xB3\xE6");
    EXPECT_EQ(windows1250ToUtf8(bytes), polish);
}

TEST(Windows1250, WhatItCannotHoldBecomesAQuestionMark)
{
    // The literal is split so the hex escape ends before the letter b; the euro sign itself fits
    // in one byte.
    EXPECT_EQ(utf8ToWindows1250("a€b"), "a\x80"
                                        "b");
    // Each of the two characters becomes one "?", however many bytes it takes in UTF-8.
    EXPECT_EQ(utf8ToWindows1250("日本 ok"), "?? ok");
    EXPECT_EQ(utf8ToWindows1250("🙂"), "?");
    // The lone lead byte is cut short by the space, becomes one "?", and the space after it is
    // kept.
    EXPECT_EQ(utf8ToWindows1250("bad \xC3 end"), "bad ? end");
    EXPECT_EQ(windows1250ToUtf8("\x98"), "?") << "an unassigned byte";
}
