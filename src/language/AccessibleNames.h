#pragma once

#include "language/Catalogue.h"

#include <string>

namespace plumtick {

// What a screen reader speaks for a control that shows no caption of its
// own: a box, a picture or a grid whose meaning the window shows only by
// its place.
enum class AccessibleName {
    MinuteBox,      // the main window's minute box
    Message,        // the main window's message box
    ConfirmRemoval, // the small box beside the delete picture
    Slots,          // the group of the ten slot selectors
    PreviousMonth,  // the calendar's picture buttons
    NextMonth,
    Year,      // the calendar's year link
    Calendar,  // the calendar's month grid
    TaskTable, // the task table's grid
};

// The name in Polish or English (UTF-8).
std::string accessibleName(AccessibleName name, Language language);

} // namespace plumtick
