#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The task table's rules, free of any window: what each row shows, how a text
// is shortened to the column, and the lines of the printed task report.
namespace plumtick {

class Catalogue;
class RegKey;

// The width the task texts are fitted to.
inline constexpr int TaskColumnWidth = 680;

inline constexpr std::string_view FitEllipsis = " ...";
// What a row shows when its text cannot be measured.
inline constexpr std::string_view FitProblem = "Problem \\ nazwa \\!";

// The pixel width of a text; throws when it cannot measure.
using MeasureText = std::function<int(std::string_view)>;

// A text narrower than width plus the width of " ..." stays whole. A wider one
// keeps its characters up to the first that brings it to that limit, followed
// by " ...". A measurement that fails gives FitProblem. The measure gives a
// text at least the width of any of its beginnings.
std::string fitToWidth(std::string_view text, int width, const MeasureText& measure);

// What the slot will do: its message; for a shutdown slot the shutdown text
// instead; for a program slot "Uruchom " / "Run " and the program's bare name
// instead of both. Registry errors propagate.
std::string taskText(const RegKey& key, int slot, const Catalogue& catalogue);

struct TaskRow {
    std::string number; // column 0: " 3"
    std::string task;   // column 1: " " and the task text fitted to the column
    std::string spoken; // column 1 to a screen reader: spokenTask
};

// What a screen reader says for a slot's row, which the table shows only in
// part: the whole task text on one line, the time in the clock in force and
// how often it comes ("Basen, 07:15, codziennie"). Registry errors propagate.
std::string spokenTask(const RegKey& key, int slot, const Catalogue& catalogue);

// The row of an armed slot; nothing for a slot that is not armed.
std::optional<TaskRow> taskRow(const RegKey& key, int slot, const Catalogue& catalogue,
                               const MeasureText& measure);

// The slot a row opens: the leading number of its column 0; nothing for an
// empty row.
std::optional<int> rowSlot(std::string_view numberText);

// The report of every slot holding a non-empty message, armed or not: two
// empty lines, then per slot "Zadanie nr N:" / "Task no. N:", the message's
// lines and an empty line. Empty when no slot holds a message.
std::vector<std::string> taskReportLines(const RegKey& key, const Catalogue& catalogue);

} // namespace plumtick
