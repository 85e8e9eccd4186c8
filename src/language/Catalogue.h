#pragma once

#include "language/Messages.h"

#include <string>

namespace plumtick {

enum class Language : int { Polish = 1, English = 2 };
enum class ClockFormat { Hours24, Hours12 };

// The program's messages in Polish and English (UTF-8). The incorrect-time
// message depends on the clock.
std::string message(Message id, Language language, ClockFormat clock);
// The catalogue's entry by its number, for going through all of them;
// numbers outside 1..50 give the empty text.
std::string catalogueEntry(int number, Language language, ClockFormat clock);

// The language and clock in force. The windows set them (the language menu,
// the options window's clock buttons); the core only reads them.
class Catalogue {
public:
    Language language() const { return m_language; }
    void setLanguage(Language language) { m_language = language; }
    bool isEnglish() const { return m_language == Language::English; }

    ClockFormat clockFormat() const { return m_clock; }
    void setClockFormat(ClockFormat clock) { m_clock = clock; }

    // The message in the language in force.
    std::string operator()(Message id) const { return message(id, m_language, m_clock); }

private:
    Language m_language = Language::Polish;
    ClockFormat m_clock = ClockFormat::Hours24;
};

} // namespace plumtick
