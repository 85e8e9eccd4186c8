/*
 * Stores the program's numbered messages as a fixed table of Polish and English pairs and returns
 * one as a std::string, by its catalogue number or by its Message value. message only casts the
 * Message to int and defers to catalogueEntry, so each Message's numeric value is its catalogue
 * number. catalogueEntry checks the number, then picks the row: the incorrect-time message comes
 * from one of two rows chosen by the clock format instead of the table. Last it picks the
 * language. No state is kept here: language and clock arrive with each call.
 */
#include "language/Catalogue.h"

#include <array>
#include <string_view>

namespace plumtick {

namespace {

// Both views point at string literals with static storage, so a Row can be copied or returned
// freely; a std::string is made only when an entry is handed out.
struct Row {
    std::string_view polish;
    std::string_view english;
};

// Trailing blanks belong to the texts: several are prefixes to which the
// caller appends a number or a name. Message::ProgramFileFilter is the program picker's file
// filter in "description|pattern" pairs.
constexpr std::array<Row, 50> Rows = {{
    /* 1 */ {"Od ", "Begin from "},
    /* 2 */ {"Nie można uruchomić programu ...", "Unable to run application ..."},
    /* 3 */ {"Nie można otworzyć pliku ...", "Unable to open file ..."},
    /* 4 */
    {"Nie mogę wyłączyć systemu ... Powód nieznany.", "Shutting down problem ... Reason unknown."},
    /* 5 */ {"", ""},
    /* 6 */
    {"Zadanie wyłączenia komputera zapisano już na pozycji nr ",
     "The task of turning off the computer is already enshrined in position No."},
    /* 7 */
    {"Wiadomość nie może zostać przedstawiona, gdy chcesz wyłączyć komputer. Usuń treść "
     "wiadomości.",
     "This message can not be shown if you want to turn off the computer. Delete the message."},
    /* 8 */
    {"Problem z zapisem danych do Rejestru Windows !",
     "The problem with writing data to the Windows Registry !"},
    /* 9 */ {"Już zadano uruchomienie programu.", "Run application function is active."},
    /* 10 */ {"Zmiana danych ...", "Changing the data ..."},
    /* 11 */
    {"Wykryto zmianę danych Zadania. Mam je zapamiętać ?",
     "Detected a change data of task. Save ?"},
    /* 12 */ {"Znajdziesz mnie tutaj !", "You'll find me here !"},
    /* 13 */ {"Wyłączanie komputera !", "Shutting off your computer !"},
    /* 14 */ {"Odliczam ... ", "Counting ... "},
    /* 15 */ {"Zamknij to okno, aby przerwać.", "Close this window to stop."},
    /* 16 */ {"Wszystkie Zadania są już zajęte (10).", "All tasks are already busy (10)."},
    /* 17 */ {"Już zadano wyłączenie komputera.", "Shutting down the computer function is active."},
    /* 18 */ {"Programy (*)|*|Skrypty (*.sh)|*.sh", "Applications (*)|*|Scripts (*.sh)|*.sh"},
    /* 19 */ {"Znajdź plik ...", "Find file ..."},
    /* 20 */ {"Czy zakończyć program ?", "Quit the application ?"},
    /* 21 */
    {"Jeżeli mnie zamkniesz nie będę mógł Ci o niczym przypomnieć ... :(",
     "If You shut down me then I can not remind you of anything ... :("},
    /* 22 */ {"Brak pliku archiwum.", "No archive file."},
    /* 23 */
    {"Podany termin przypomnienia jest nieaktualny.", "Given term of reminder is not valid."},
    /* 24 */
    {"Wiadomość nie może zostać przedstawiona, gdy chcesz uruchomić program. Usuń treść "
     "wiadomości.",
     "This message can not be shown if you want to run the application. Delete the message."},
    /* 25 */ {"a.m. / p.m. ?", "a.m. / p.m. ?"},
    /* 26 */ {"Problem z konwersją danych ... (1)", "Problem with conversion data ... (2)"},
    /* 27 */ {"Problem z konwersją danych ... (1)", "Problem with conversion data ... (2)"},
    /* 28 */ {"", ""}, // chosen by the clock, below
                       /* 29 */
    {"Nie można zarchiwizować Zadania. Spróbuj wyczyścić archiwum.",
     "Task can not be archived. Try clean the archive."},
    /* 30 */
    {"Problem techniczny ... Spróbuj ponownie podać datę.",
     "Technical Problem ... Try to re-enter the date."},
    /* 31 */ {"Uruchom ", "Run "},
    /* 32 */ {"Tabela jest pusta ...", "Table is empty ..."},
    /* 33 */
    {"Operacja wydruku nie może zostać zrealizowana. Powód nieznany.",
     "Print operation can not be realized. Reason unknown."},
    /* 34 */ {"Zadanie nr ", "Task no. "},
    /* 35 */ {"Nie mogę zapisać danych do pliku...", "Unable to save file ..."},
    /* 36 */
    {"Brak miejsca ... Zadania w pliku / Wolne miejsce: ",
     "Lack of space ... Tasks in file / Empty space: "},
    /* 37 */ {"Nie mogę otworzyć pliku ...", "Unable open file ...."},
    /* 38 */ {"Usuń Zadania ...", "Remove all tasks ..."},
    /* 39 */
    {"Czy na pewno chcesz usunąć wszystkie Zadania ?",
     "Are you sure you want to delete all Tasks ?"},
    /* 40 */ {"Podaj hasło ...", "Enter password ..."},
    /* 41 */ {"Hasła nie są takie same ...", "Passwords are not the same ..."},
    /* 42 */ {"Niepoprawne hasło ...", "Incorrect password ..."},
    /* 43 */ {"Powtórz hasło ...", "Retype password ..."},
    /* 44 */ {"Hasło zapisano !", "Password saved !"},
    /* 45 */ {"Problem ... Nie mogę zapisać hasła ...", "Problem ... I can not save password ..."},
    /* 46 */
    {"Nie mogę pokazać archiwum. Znajdziesz je w pliku: ",
     "Unable to show the archive. You will find it in the file: "},
    /* 47 */
    {"Tylko jedno Zadanie może wyłączać komputer. Nie zaimportowano Zadań wyłączenia "
     "komputera z pliku, nr: ",
     "Only one task may turn off the computer. Tasks of turning off the computer not imported "
     "from the file, No.: "},
    /* 48 */ {"", ""},
    /* 49 */ {"", ""},
    // Where no tray exists, the first "Minimalizuj" says this instead of 12.
    /* 50 */
    {"Plumtick działa dalej i przypomni o zadaniach. Aby otworzyć okno, uruchom go ponownie.",
     "Plumtick keeps running and will remind you. To open its window, start it again."},
}};

// The time-format error names an example in the clock in force.
constexpr Row TimeError24 = {"Niepoprawna godzina (gg:mm). Np. 17:45.",
                             "Incorrect time (hh:mm). e.g. 17:45."};
// Differs from TimeError24 only in its example hour, so the message shows a time written the way
// the clock in force writes it.
constexpr Row TimeError12 = {"Niepoprawna godzina (gg:mm). Np. 01:45.",
                             "Incorrect time (hh:mm). e.g. 01:45."};

} // namespace

// Number n reads Rows[n - 1]: number 14 gives index 13, "Counting ... " in English or "Odliczam
// ... " in Polish, trailing blank included. Rows whose pair is empty return the empty string, just
// as an out-of-range number does.
std::string catalogueEntry(int number, Language language, ClockFormat clock)
{
    // The bound comes from the table's size, 50, so 0, negatives and 51 return the empty string
    // before any index is formed.
    if (number < 1 || number > static_cast<int>(Rows.size()))
        return {};
    // Compared by number, so the clock-dependent text comes back both through message and through
    // catalogueEntry, and the table's own row at that number is never read. Hours24 picks the
    // 17:45 example, and any other clock picks the 01:45 one.
    const Row& row = number == static_cast<int>(Message::IncorrectTime)
                         ? (clock == ClockFormat::Hours24 ? TimeError24 : TimeError12)
                         : Rows[static_cast<size_t>(number - 1)];
    // Only Language::English selects the English text; Polish, and any other value the enumeration
    // holds, gives the Polish one.
    return std::string(language == Language::English ? row.english : row.polish);
}

// No range check of its own: a Message whose value lies outside 1..50 yields the empty string
// through catalogueEntry.
std::string message(Message id, Language language, ClockFormat clock)
{
    return catalogueEntry(static_cast<int>(id), language, clock);
}

} // namespace plumtick
