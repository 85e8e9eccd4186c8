#pragma once

#include "language/Catalogue.h"

#include <string>

namespace plumtick {

// What a screen reader speaks for a control that shows no caption of its
// own: a box, a picture or a grid whose meaning the window shows only by
// its place; and what the window shows only by a colour or a blink.
enum class AccessibleName {
    MinuteBox,      // the main window's minute box
    Message,        // the main window's message box
    ConfirmRemoval, // the small box beside the delete picture
    Slots,          // the group of the ten slot selectors
    PreviousMonth,  // the calendar's picture buttons
    NextMonth,
    Year,         // the calendar's year link
    Calendar,     // the calendar's month grid
    TaskTable,    // the task table's grid
    SlotSaved,    // after a slot selector's name: it holds a reminder (coloured)
    SlotEmpty,    // after a slot selector's name: it is free (white)
    Saved,        // the slot was saved (the clock blinks)
    TickToRemove, // the delete button was pressed without its box ticked (the box blinks)
};

// The name in Polish or English (UTF-8).
std::string accessibleName(AccessibleName name, Language language);

// A weekday spoken in full, 0 Monday to 6 Sunday ("poniedziałek", "Monday");
// empty outside 0..6.
std::string weekdayName(int day, Language language);

} // namespace plumtick
