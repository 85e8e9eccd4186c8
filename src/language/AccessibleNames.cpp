/*
 * Gives each AccessibleName and each weekday index its Polish or English spoken text, found by
 * position in two fixed tables.
 */
#include "language/AccessibleNames.h"

#include <array>
#include <string_view>

namespace plumtick {

namespace {

struct Row {
    std::string_view polish;
    std::string_view english;
};

// In the order of the enumeration.
constexpr std::array<Row, 13> Rows = {{
    {"Minuty", "Minutes"},
    {"Wiadomość", "Message"},
    {"Potwierdź usunięcie", "Confirm removal"},
    {"Zadania", "Tasks"},
    {"Poprzedni miesiąc", "Previous month"},
    {"Następny miesiąc", "Next month"},
    {"Rok", "Year"},
    {"Kalendarz", "Calendar"},
    {"Tabela Zadań", "To Do Table"},
    {"zapisane", "saved"},
    {"puste", "empty"},
    {"Zapisano", "Saved"},
    {"Najpierw zaznacz pole „Potwierdź usunięcie”", "First tick the box \"Confirm removal\""},
}};

// Index 0 is Monday and 6 is Sunday, as weekdayName expects.
constexpr std::array<Row, 7> Weekdays = {{
    {"poniedziałek", "Monday"},
    {"wtorek", "Tuesday"},
    {"środa", "Wednesday"},
    {"czwartek", "Thursday"},
    {"piątek", "Friday"},
    {"sobota", "Saturday"},
    {"niedziela", "Sunday"},
}};

} // namespace

std::string weekdayName(int day, Language language)
{
    // Out of range, -1 or 7, gives the empty string; 2 gives "środa" or "Wednesday".
    if (day < 0 || day >= int(Weekdays.size()))
        return {};
    const Row& row = Weekdays[size_t(day)];
    return std::string(language == Language::English ? row.english : row.polish);
}

std::string accessibleName(AccessibleName name, Language language)
{
    // There is no range check because the enumerator's value is the row index, so the enumeration
    // and Rows must keep the same order and count.
    const Row& row = Rows[static_cast<size_t>(name)];
    return std::string(language == Language::English ? row.english : row.polish);
}

} // namespace plumtick
