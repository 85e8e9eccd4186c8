#pragma once

#include "store/ValueNames.h"

#include <array>
#include <string>

namespace plumtick {

// The most characters a message may have (the memo's limit).
inline constexpr int MessageLimit = 500;

// The task editor's controls as plain values: what the main window shows and
// what it hands back to be saved. Loading overwrites the fields one after
// another and may stop half-way, so every field keeps its previous contents
// until loading reaches it, exactly as the controls would.
struct SlotFields {
    std::string hour;   // hour box, up to two characters
    std::string minute; // minute box, up to two characters
    bool am = false;    // "a.m." / "p.m.", shown on the 12-hour clock only
    bool pm = false;

    std::string startDate;        // edited start date "mm/dd/yy"
    std::string startDateCaption; // the start-date link, e.g. "Od Pn, 14.12.2026"

    Mode mode = Mode::Once;     // the checked one of "Jednorazowo", "Codziennie", "Dni:"
    std::string message;        // the memo's text, lines separated by "\n"
    std::array<bool, 7> days{}; // day boxes Pn, Wt, Śr, Czw, Pt, Sob, Nd
    bool shutdown = false;      // the shutdown switch is on
    std::string program;        // full path of the chosen program; empty when none
    std::string programCaption; // the program link, "Uruchom notepad" or "Uruchom program ..."

    bool memoVisible = true; // hidden while shutdown is on or a program is chosen
    bool clockShown = false; // the clock image: the slot was armed when loaded
};

} // namespace plumtick
