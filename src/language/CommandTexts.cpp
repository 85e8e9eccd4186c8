/*
 * Holds the Polish and English texts of the command-line tool: its usage screen, its faults, table
 * headings, field labels and status lines. The texts function maps each CommandText to a pair of
 * string views with one switch, and commandText picks the language and copies the chosen view into
 * a std::string. Markers such as %1, %2 and %3 are returned untouched, because no substitution
 * happens here. Only the usage texts end with a line break.
 */
#include "language/CommandTexts.h"

#include <string_view>

namespace plumtick {

namespace {

// Both members view string literals or the usage constants, all with static storage, so a Texts
// returned by value stays valid after texts returns.
struct Texts {
    std::string_view polish;
    std::string_view english;
};

// The Polish usage writes its placeholders in Polish (GG:MM, RRRR-MM-DD, pn,wt) and must list the
// same commands and options, line for line, as UsageEnglish.
constexpr std::string_view UsagePolish =
    "Użycie:\n"
    "  plumtickctl list [--json]\n"
    "  plumtickctl show N [--json]\n"
    "  plumtickctl set N --time GG:MM [--once | --daily | --days pn,wt,...]\n"
    "                    [--from RRRR-MM-DD] [--message TEKST] [--run PROGRAM] [--shutdown]\n"
    "  plumtickctl set N --in 10m|2h|1h30m [--message TEKST | --run PROGRAM | --shutdown]\n"
    "  plumtickctl add --time GG:MM|--in 10m [...]   opcje jak set; w pierwszym wolnym\n"
    "  plumtickctl clear N\n"
    "  plumtickctl export PLIK|-\n"
    "  plumtickctl import PLIK|-\n"
    "  plumtickctl archive\n"
    "  plumtickctl status\n"
    "N to numer Zadania, 1 do 10; - to standardowe wyjście lub wejście. Więcej: man "
    "plumtickctl\n";

// A change to the commands or options needs the same change in UsagePolish, because the two
// screens are chosen by language alone.
constexpr std::string_view UsageEnglish =
    "Usage:\n"
    "  plumtickctl list [--json]\n"
    "  plumtickctl show N [--json]\n"
    "  plumtickctl set N --time HH:MM [--once | --daily | --days mon,tue,...]\n"
    "                    [--from YYYY-MM-DD] [--message TEXT] [--run PROGRAM] [--shutdown]\n"
    "  plumtickctl set N --in 10m|2h|1h30m [--message TEXT | --run PROGRAM | --shutdown]\n"
    "  plumtickctl add --time HH:MM|--in 10m [...]   the options of set; the first free one\n"
    "  plumtickctl clear N\n"
    "  plumtickctl export FILE|-\n"
    "  plumtickctl import FILE|-\n"
    "  plumtickctl archive\n"
    "  plumtickctl status\n"
    "N is the task number, 1 to 10; - is standard output or input. More: man plumtickctl\n";

// One case for each listed CommandText, each returning its pair at once, so the order of the cases
// has no effect. The returned views are not owned, and nothing is copied until commandText builds
// its string.
Texts texts(CommandText id)
{
    switch (id) {
    // The limit of 500 characters appears only in the words; this function checks nothing.
    case CommandText::MessageTooLong:
        return {"Wiadomość może mieć najwyżej 500 znaków.",
                "The message may have at most 500 characters."};
    case CommandText::MessageNotUtf8:
        return {"Wiadomość nie jest poprawnym tekstem UTF-8.",
                "The message is not valid UTF-8 text."};
    case CommandText::MessageControlCharacter:
        return {"Wiadomość nie może zawierać znaków sterujących poza końcami wierszy: ",
                "The message may hold no control character other than a line break: "};
    case CommandText::ProgramNotExecutable:
        return {"Nie można uruchomić programu ... To nie jest plik wykonywalny: ",
                "Unable to run application ... This is not an executable file: "};
    case CommandText::BadDate:
        return {"Niepoprawna data (rrrr-mm-dd). Np. 2026-12-24.",
                "Incorrect date (yyyy-mm-dd). e.g. 2026-12-24."};
    case CommandText::ProgramMissing:
        return {"Nie można uruchomić programu ... Nie ma takiego pliku: ",
                "Unable to run application ... No such file: "};
    // The %1 and %2 markers stay in the returned text, and their numbering is the same in both
    // languages, so one substitution fits either language.
    case CommandText::FaultUnknownCommand:
        return {"nieznane polecenie '%1' (%2)", "unknown command '%1' (%2)"};
    case CommandText::FaultUnknownOption:
        return {"nieznana opcja '%1' polecenia %2 (%3)", "unknown option '%1' for %2 (%3)"};
    case CommandText::FaultExtraArgument:
        return {"zbędny argument '%1' polecenia %2", "unexpected argument '%1' for %2"};
    // The range 1 to 10 in these words is the same as the task numbers given in the usage texts.
    case CommandText::FaultBadSlot:
        return {"nie ma Zadania nr '%1' (1 do 10)", "no reminder number '%1' (1 to 10)"};
    case CommandText::FaultMissingSlot:
        return {"%1 wymaga numeru Zadania (1 do 10)", "%1 needs a reminder number (1 to 10)"};
    case CommandText::FaultMissingValue:
        return {"%1 wymaga wartości", "%1 needs a value"};
    case CommandText::FaultTakesNoValue:
        return {"%1 nie przyjmuje wartości", "%1 takes no value"};
    case CommandText::FaultRepeatedOption:
        return {"%1 podano dwa razy", "%1 is given twice"};
    case CommandText::FaultConflicting:
        return {"%1 i %2 wykluczają się", "%1 and %2 exclude each other"};
    // The weekday lists here match the ones the usage screens give for --days: pn wt and so on in
    // Polish, mon tue and so on in English.
    case CommandText::FaultUnknownDay:
        return {"nieznany dzień tygodnia '%1' (pn wt śr czw pt sob nd)",
                "unknown weekday '%1' (mon tue wed thu fri sat sun)"};
    case CommandText::FaultMissingTime:
        return {"%1 wymaga --time GG:MM albo --in z czasem, np. 10m lub 2h",
                "%1 needs --time HH:MM, or --in with a duration such as 10m or 2h"};
    case CommandText::FaultBadDuration:
        return {"nieznany czas '%1' (np. 10m, 2h, 1h30m)",
                "unknown duration '%1' (e.g. 10m, 2h, 1h30m)"};
    case CommandText::FaultMissingFile:
        return {"%1 wymaga pliku albo -", "%1 needs a file, or -"};
    // Begins with "; " and so reads as a tail after another fault, not as a sentence of its own.
    case CommandText::FaultDidYouMean:
        return {"; czy chodziło o '%1'?", "; did you mean '%1'?"};
    case CommandText::FaultSeeUsage:
        return {"Użycie: plumtickctl --help", "Usage: plumtickctl --help"};
    case CommandText::StartPassedHint:
        return {"Na jutro: --from jutro; albo podaj dzień: --from RRRR-MM-DD.",
                "For tomorrow: --from tomorrow; or give the day: --from YYYY-MM-DD."};
    case CommandText::NothingToDo:
        return {"Przypomnienie nic by nie robiło: podaj --message TEKST, --run PROGRAM albo "
                "--shutdown.",
                "The reminder would do nothing: give --message TEXT, --run PROGRAM or "
                "--shutdown."};
    case CommandText::NoTaskInFile:
        return {"Nie ma tu żadnego Zadania do zaimportowania: ", "There is no task to import in: "};
    case CommandText::StandardInput:
        return {"standardowe wejście", "standard input"};
    case CommandText::NoSuchFile:
        return {"nie ma takiego pliku", "no such file"};
    case CommandText::IsFolder:
        return {"to jest folder", "it is a folder"};
    case CommandText::NotRegularFile:
        return {"to nie jest zwykły plik", "not a regular file"};
    case CommandText::NoPermission:
        return {"brak uprawnień", "permission denied"};
    // The only case whose views come from named constants and not from inline literals.
    case CommandText::Usage:
        return {UsagePolish, UsageEnglish};
    case CommandText::HeadingSlot:
        return {"Nr", "No."};
    // Same words as LabelTime, but a separate id, so the heading and the label can be reworded
    // apart.
    case CommandText::HeadingTime:
        return {"Godzina", "Time"};
    case CommandText::HeadingStart:
        return {"Od", "From"};
    case CommandText::HeadingRepeat:
        return {"Powtarzanie", "Repeat"};
    case CommandText::HeadingNext:
        return {"Następne", "Next"};
    case CommandText::NoNext:
        return {"brak", "none"};
    case CommandText::LabelTime:
        return {"Godzina", "Time"};
    case CommandText::LabelRepeatTime:
        return {"Odłożone na", "Postponed to"};
    case CommandText::LabelStartDate:
        return {"Data rozpoczęcia", "Start date"};
    case CommandText::LabelFiredDate:
        return {"Ostatnio wykonane", "Last fired"};
    case CommandText::LabelMessage:
        return {"Wiadomość", "Message"};
    case CommandText::LabelProgram:
        return {"Program", "Program"};
    case CommandText::LabelMode:
        return {"Tryb", "Mode"};
    case CommandText::LabelShutdown:
        return {"Wyłącz komputer", "Shut down"};
    case CommandText::HeadingTask:
        return {"Zadanie", "Task"};
    case CommandText::ModeOnce:
        return {"jednorazowo", "once"};
    case CommandText::ModeEveryDay:
        return {"codziennie", "every day"};
    case CommandText::ModeDays:
        return {"dni: ", "days: "};
    case CommandText::Disarmed:
        return {"(edycja)", "(editing)"};
    case CommandText::HiveAwaited:
        return {"Brak pliku Zadań; czekam, aż działający Plumtick zapisze go ponownie: ",
                "The reminders file is missing; waiting for the running Plumtick to write it "
                "back: "};
    case CommandText::HiveNotWrittenBack:
        return {"Działający Plumtick nie zapisał ponownie brakującego pliku Zadań. Spróbuj "
                "ponownie za chwilę: ",
                "The running Plumtick has not written the missing reminders file back. Try "
                "again in a moment: "};
    case CommandText::Replaced:
        return {"zastąpiono Zadanie nr %1: %2", "replaced reminder %1: %2"};
    case CommandText::StatusRunning:
        return {"Plumtick działa.", "Plumtick is running."};
    case CommandText::StatusNotRunning:
        return {"Plumtick nie działa.", "Plumtick is not running."};
    case CommandText::NotRunningWarning:
        return {"Plumtick nie działa: przypomnienie zadziała, gdy Plumtick zostanie uruchomiony.",
                "Plumtick is not running: the reminder will fire once Plumtick runs."};
    // The character set is named in the words in both languages; %1 is the reminder's number.
    case CommandText::ExportReplacedCharacters:
        return {"Zadanie nr %1: niektórych jego znaków nie da się zapisać w pliku Zadań "
                "(Windows-1250); zapisano je jako \"?\".",
                "reminder %1: the task file (Windows-1250) cannot hold some of its characters; "
                "they were written as \"?\"."};
    }
    // Reached only by a value that no case matches; the empty pair makes commandText return the
    // empty string in either language.
    return {};
}

} // namespace

// For example, CommandText::NoNext gives "none" with Language::English and "brak" with
// Language::Polish.
std::string commandText(CommandText id, Language language)
{
    // Taken by value, which is cheap: the pair holds only two views into static text.
    const Texts t = texts(id);
    // Only Language::English selects English; every other Language value gets the Polish text.
    return std::string(language == Language::English ? t.english : t.polish);
}

} // namespace plumtick
