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
constexpr std::array<Row, 9> Rows = {{
    {"Minuty", "Minutes"},
    {"Wiadomość", "Message"},
    {"Potwierdź usunięcie", "Confirm removal"},
    {"Zadania", "Tasks"},
    {"Poprzedni miesiąc", "Previous month"},
    {"Następny miesiąc", "Next month"},
    {"Rok", "Year"},
    {"Kalendarz", "Calendar"},
    {"Tabela Zadań", "To Do Table"},
}};

} // namespace

std::string accessibleName(AccessibleName name, Language language)
{
    const Row& row = Rows[static_cast<size_t>(name)];
    return std::string(language == Language::English ? row.english : row.polish);
}

} // namespace plumtick
