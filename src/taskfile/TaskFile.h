#pragma once

#include "store/ValueNames.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace plumtick {

class Alerts;
class Catalogue;
class RegKey;

// How a block's cells are written and when the merge takes a cell over.
enum class CellKind {
    DateTime, // time or date text; imported only when exactly 8 characters long
    Text,     // Windows-1250 text ending in a zero byte; imported when not empty
    Number,   // 32-bit signed integer, little-endian; imported when not 0
    Flag,     // one byte; imported (as true) only when it is 1
};

// One of the fourteen arrays of the task file: a cell for every slot number
// 0 to 99, of which only 1 to 10 carry slots.
struct TaskFileBlock {
    std::size_t offset;
    std::size_t cellSize;
    std::string_view stem;
    CellKind kind;
};

// What a merge did; the window reloads the editor unless the outcome is NoRoom.
struct MergeResult {
    enum class Outcome { Merged, NoRoom, StoreFailed };

    Outcome outcome = Outcome::Merged;
    int tasks = 0;     // records of the file with a slot time
    int freeSlots = 0; // slots of the store without a slot time, before the merge
    // Slot numbers that received a whole task, in the order of the file
    // (none with StoreFailed).
    std::vector<int> filledSlots;
    // Records of the file whose shutdown task was left out, in file order:
    // only one slot may shut the computer down, so a shutdown task comes in
    // only while no slot holds one, and only the file's first.
    std::vector<int> leftOutRecords;
    // With StoreFailed: the slot being written when the store refused; 0 when
    // the failure came before that or with the commit. The merge is one
    // change, so nothing of it stays.
    int interruptedSlot = 0;
};

// The in-memory image of a task file (*.ptk), shared by export and import:
// fourteen blocks of fixed-size cells, 124 200 bytes, no header.
class TaskFile {
public:
    static constexpr std::size_t CellsPerBlock = 100;
    static constexpr std::size_t Size = 124'200;

    // In file order, which is also the order in which values are read from
    // the store and written back into it.
    static constexpr std::array<TaskFileBlock, 14> Blocks = {{
        {0, 10, stem::Time, CellKind::DateTime},
        {1'000, 10, stem::StartDate, CellKind::DateTime},
        {2'000, 10, stem::FiredDate, CellKind::DateTime},
        {3'000, 1'000, stem::Message, CellKind::Text},
        {103'000, 200, stem::Program, CellKind::Text},
        {123'000, 4, stem::Mode, CellKind::Number},
        {123'400, 1, stem::Shutdown, CellKind::Flag},
        {123'500, 1, stem::Monday, CellKind::Flag},
        {123'600, 1, stem::Tuesday, CellKind::Flag},
        {123'700, 1, stem::Wednesday, CellKind::Flag},
        {123'800, 1, stem::Thursday, CellKind::Flag},
        {123'900, 1, stem::Friday, CellKind::Flag},
        {124'000, 1, stem::Saturday, CellKind::Flag},
        {124'100, 1, stem::Sunday, CellKind::Flag},
    }};

    TaskFile();

    // Every byte becomes zero: empty texts, mode 0, flags 0.
    void clear();

    // Records 1 to 10 whose slot-time cell is not empty.
    int taskCount() const;
    // Those of them that the merge can take in: their slot time has exactly
    // eight characters.
    int importableTaskCount() const;

    std::span<const unsigned char> bytes() const { return m_bytes; }

    // Writes the ten slots of the store as a task file, replacing any file at
    // the path only once the new one is complete. False when the file cannot
    // be written, a value cannot be read, or the file is missing or empty
    // afterwards; a file that was there is then left as it was.
    bool exportTo(const std::filesystem::path& path, const RegKey& key);

    // Fills the image from the ten slots of the store, as exportTo writes
    // it. False (and a cleared image) when a value cannot be read.
    bool fillFrom(const RegKey& key);

    // Fills the image from a task file. No file at the path is success with a
    // cleared image; a short file fills as far as it reaches, a longer one is
    // read to the end of the layout. False (and a cleared image) when the file
    // cannot be opened or read, or is not a regular file (a folder, a named
    // pipe, a device), which is found without waiting for a writer.
    bool read(const std::filesystem::path& path);
    // The same from an open stream (standard input), read to its end or to
    // the end of the layout.
    bool read(std::FILE* file);

    // Adds the image's tasks to the free slots of the store, lowest first;
    // a shutdown task only while no slot shuts the computer down (and only
    // the file's first), the others are left out and need no room. Tells the
    // user itself when there is no room, the store refuses a write, or a
    // shutdown task was left out.
    MergeResult merge(RegKey& key, Alerts& alerts, const Catalogue& catalogue) const;

private:
    unsigned char* cell(const TaskFileBlock& block, int slot);
    const unsigned char* cell(const TaskFileBlock& block, int slot) const;
    // Up to the first zero byte or the end of the cell.
    std::string_view cellText(const TaskFileBlock& block, int slot) const;
    void fillFromStore(const RegKey& key);
    bool importable(const TaskFileBlock& block, int slot) const;
    bool isShutdownTask(int record) const;
    void importValue(RegKey& key, const TaskFileBlock& block, int record, int slot) const;

    std::vector<unsigned char> m_bytes;
};

} // namespace plumtick
