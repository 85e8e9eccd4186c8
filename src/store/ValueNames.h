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
inline constexpr std::string_view Time = "Godzina";             // slot time, text hh:mm:ss
inline constexpr std::string_view StartDate = "Data rozp.";     // start date, text mm/dd/yy
inline constexpr std::string_view FiredDate = "Data";           // fired date, text mm/dd/yy
inline constexpr std::string_view Message = "Wiadomość";        // message, text
inline constexpr std::string_view Program = "Uruchom program";  // program path, text
inline constexpr std::string_view Mode = "Tryb";                // mode, number 1..3
inline constexpr std::string_view Shutdown = "Wyłącz komputer"; // shutdown, flag
inline constexpr std::string_view RepeatTime = "Godzina powt."; // repeat time, text
inline constexpr std::string_view Monday = "Pn";
inline constexpr std::string_view Tuesday = "Wt";
inline constexpr std::string_view Wednesday = "Śr";
inline constexpr std::string_view Thursday = "Czw";
inline constexpr std::string_view Friday = "Pt";
inline constexpr std::string_view Saturday = "Sob";
inline constexpr std::string_view Sunday = "Nd";
} // namespace stem

// Weekday flag stems, Monday to Sunday; they are also the weekday codes.
inline constexpr std::array<std::string_view, 7> WeekdayStems = {
    stem::Monday, stem::Tuesday,  stem::Wednesday, stem::Thursday,
    stem::Friday, stem::Saturday, stem::Sunday};

// Slot modes stored under "Tryb".
enum class Mode : int { Once = 1, EveryDay = 2, Weekdays = 3 };

// Global values of the main key.
namespace global {
inline constexpr std::string_view Language = "Język"; // number: 1 Polish, 2 English
inline constexpr std::string_view Clock24 = "24 h";   // flag
inline constexpr std::string_view Clock12 = "12 h";   // flag
inline constexpr std::string_view ArchiveTasks = "Archiwizuj Zadania";  // flag, read as number
inline constexpr std::string_view NoteSpeed = "Płynność";               // number 0..10
inline constexpr std::string_view FirstStart = "Pierwsze uruchomienie"; // flag
inline constexpr std::string_view FirstStartDate = "Data pierwszego uruchomienia"; // text
inline constexpr std::string_view DonationShown = "Dotacja dla autora";            // flag
inline constexpr std::string_view InstallCounted = "Licznik";                      // flag
// The command that powers the computer off, run without a shell, as the only
// step; missing means logind over the system bus.
inline constexpr std::string_view PowerOffCommand = "Polecenie wyłączenia"; // text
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
