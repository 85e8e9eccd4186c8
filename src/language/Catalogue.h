#pragma once

#include <string>

namespace plumtick {

enum class Language : int { Polish = 1, English = 2 };
enum class ClockFormat { Hours24, Hours12 };

// The numbered messages of the program in Polish and English (UTF-8).
// Ids outside 1..50 give the empty text. Message 28 depends on the clock.
std::string message(int id, Language language, ClockFormat clock);

// The language and clock in force. The windows set them (the language menu,
// the options window's clock buttons); the core only reads them.
class Catalogue {
public:
    Language language() const { return m_language; }
    void setLanguage(Language language) { m_language = language; }
    bool isEnglish() const { return m_language == Language::English; }

    ClockFormat clockFormat() const { return m_clock; }
    void setClockFormat(ClockFormat clock) { m_clock = clock; }

    // Message N in the language in force.
    std::string operator()(int id) const { return message(id, m_language, m_clock); }

private:
    Language m_language = Language::Polish;
    ClockFormat m_clock = ClockFormat::Hours24;
};

} // namespace plumtick
