#pragma once

#include "language/Catalogue.h"
#include "language/Messages.h"

#include <optional>
#include <string>
#include <string_view>

// The small conversions between the stored time and date texts and what the
// editor, the calendar and the task table show. None of them reads or writes
// the store or talks to the user: a conversion that fails says which message
// the caller shows through its alert box.
namespace plumtick {

// The leading decimal integer of a text: leading white space skipped, one
// optional sign, digits up to the first other character; 0 when there are
// none. A run of digits too long for an int saturates at its limit.
int leadingNumber(std::string_view text);

// True for the empty text, else only when every character is one of
// "0123456789,.-".
bool isNumericText(std::string_view text);

// The half of the day the editor's "a.m." / "p.m." buttons should show.
enum class DayHalf { Unchanged, Am, Pm };

struct TwelveHourTime {
    std::string text;                    // "hh:mm:00" with hh 01..12; "" for a text of the wrong
                                         // length; "1" when the conversion failed
    DayHalf half;                        // the button to check first, even when the built text
                                         // turns out damaged and the conversion fails
    std::optional<Message> alertMessage; // shown after the button is checked
};

// A stored 24-hour time text as the editor shows it in 12-hour form. The
// seconds are not carried over.
TwelveHourTime to12Hour(std::string_view timeText);

struct TwentyFourHourTime {
    std::string text; // "hh:mm:00"; "" for a text of the wrong length; "1" on failure
    std::optional<Message> alertMessage;
};

// The editor's 12-hour text with its half of the day, as the time text to store.
TwentyFourHourTime to24Hour(std::string_view text, bool pm);

// The bare name of a program file: the part after the last "/" or "\", less
// its extension (a final dot after the first character, followed by one to
// four characters) when it has one.
std::string programDisplayName(std::string_view path);

// "Sun" ... "Sat" for a date text; empty when it cannot be read.
std::string englishWeekday(std::string_view dateText);

// The caption of the editor's start-date link for a date text "mm/dd/yy":
// "Od Pn, 14.12.2026" or "Begin from 12/14/2026, Mon".
std::string startDateDisplay(std::string_view dateText, Language language);

} // namespace plumtick
