#pragma once

#include <array>
#include <string>
#include <string_view>

// Every name under the program's keys is declared here once; code refers to
// these declarations, never to a name typed again.
namespace plumtick {

inline constexpr int SlotCount = 10;

inline constexpr std::string_view MainKeyPath = "Software\\Plumtick";
inline constexpr std::string_view LockKeyPath = "Software\\Microsoft\\PK";

// Per-slot stems: the value name is the stem, one space and the slot number.
namespace stem {
inline constexpr std::string_view Godzina = "Godzina";                // slot time, text hh:mm:ss
inline constexpr std::string_view DataRozp = "Data rozp.";            // start date, text mm/dd/yy
inline constexpr std::string_view Data = "Data";                      // fired date, text mm/dd/yy
inline constexpr std::string_view Wiadomosc = "Wiadomość";            // message, text
inline constexpr std::string_view UruchomProgram = "Uruchom program"; // program path, text
inline constexpr std::string_view Tryb = "Tryb";                      // mode, number 1..3
inline constexpr std::string_view WylaczKomputer = "Wyłącz komputer"; // shutdown, flag
inline constexpr std::string_view GodzinaPowt = "Godzina powt.";      // repeat time, text
inline constexpr std::string_view Pn = "Pn";
inline constexpr std::string_view Wt = "Wt";
inline constexpr std::string_view Sr = "Śr";
inline constexpr std::string_view Czw = "Czw";
inline constexpr std::string_view Pt = "Pt";
inline constexpr std::string_view Sob = "Sob";
inline constexpr std::string_view Nd = "Nd";
} // namespace stem

// Weekday flag stems, Monday to Sunday; they are also the weekday codes.
inline constexpr std::array<std::string_view, 7> WeekdayStems = {
    stem::Pn, stem::Wt, stem::Sr, stem::Czw, stem::Pt, stem::Sob, stem::Nd};

// Slot modes stored under Tryb.
enum class Mode : int { Once = 1, EveryDay = 2, Weekdays = 3 };

// Global values of the main key.
namespace global {
inline constexpr std::string_view Jezyk = "Język";  // number: 1 Polish, 2 English
inline constexpr std::string_view Zegar24 = "24 h"; // flag
inline constexpr std::string_view Zegar12 = "12 h"; // flag
inline constexpr std::string_view ArchiwizujZadania = "Archiwizuj Zadania"; // flag, read as number
inline constexpr std::string_view Plynnosc = "Płynność";                    // number 0..10
inline constexpr std::string_view PierwszeUruchomienie = "Pierwsze uruchomienie"; // flag
inline constexpr std::string_view DataPierwszegoUruchomienia =
    "Data pierwszego uruchomienia";                                        // text
inline constexpr std::string_view DotacjaDlaAutora = "Dotacja dla autora"; // flag
inline constexpr std::string_view Licznik = "Licznik";                     // flag
// The command that powers the computer off, run without a shell, as the only
// step; missing means logind over the system bus.
inline constexpr std::string_view PolecenieWylaczenia = "Polecenie wyłączenia"; // text
} // namespace global

// Values of the lock key.
namespace lock {
inline constexpr std::string_view Enabled = "x 1";  // number 0/1
inline constexpr std::string_view Password = "x 2"; // text: the password's argon2id hash
} // namespace lock

// "Godzina 3", "Śr 10".
inline std::string valueName(std::string_view stemName, int slot)
{
    std::string name(stemName);
    name += ' ';
    name += std::to_string(slot);
    return name;
}

} // namespace plumtick
