#include "taskfile/TaskFile.h"

#include "engine/Ports.h"
#include "language/Catalogue.h"
#include "platform/FileDescriptor.h"
#include "platform/WholeFile.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/Windows1250.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace plumtick {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t blockSize(const TaskFileBlock& block)
{
    return block.cellSize * TaskFile::CellsPerBlock;
}

constexpr bool blocksFollowWithoutGaps()
{
    std::size_t next = 0;
    for (const auto& block : TaskFile::Blocks) {
        if (block.offset != next)
            return false;
        if (block.kind == CellKind::Number && block.cellSize != 4)
            return false;
        if (block.kind == CellKind::Flag && block.cellSize != 1)
            return false;
        next += blockSize(block);
    }
    return next == TaskFile::Size;
}
static_assert(blocksFollowWithoutGaps());
static_assert(TaskFile::Blocks.front().stem == stem::Time,
              "the merge arms a slot by writing the first block's value first");

// The check after writing: the file is there, opens for reading and is not
// empty.
bool isReadableAndNotEmpty(const fs::path& path)
{
    std::error_code ec;
    if (!fs::exists(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in && in.tellg() > 0;
}

// The editor's rule: a slot whose shutdown flag is set shuts the computer
// down, whether armed or under edit.
bool anySlotShutsDown(const RegKey& key)
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (const auto name = valueName(stem::Shutdown, slot);
            key.exists(name) && key.readFlag(name))
            return true;
    return false;
}

int lowestFreeSlot(const RegKey& key)
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (!isArmed(key, slot))
            return slot;
    return 0;
}

} // namespace

TaskFile::TaskFile() : m_bytes(Size, 0) {}

void TaskFile::clear()
{
    // Cells 0 and 11 to 99 are zeroed as well, so that what a file held there
    // never travels into the next export.
    std::fill(m_bytes.begin(), m_bytes.end(), 0);
}

unsigned char* TaskFile::cell(const TaskFileBlock& block, int slot)
{
    return m_bytes.data() + block.offset + static_cast<std::size_t>(slot) * block.cellSize;
}

const unsigned char* TaskFile::cell(const TaskFileBlock& block, int slot) const
{
    return m_bytes.data() + block.offset + static_cast<std::size_t>(slot) * block.cellSize;
}

std::string_view TaskFile::cellText(const TaskFileBlock& block, int slot) const
{
    const auto* begin = cell(block, slot);
    const auto* end = std::find(begin, begin + block.cellSize, 0);
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

int TaskFile::taskCount() const
{
    int tasks = 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (*cell(Blocks.front(), slot) != 0)
            ++tasks;
    return tasks;
}

int TaskFile::importableTaskCount() const
{
    int tasks = 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (importable(Blocks.front(), slot))
            ++tasks;
    return tasks;
}

void TaskFile::fillFromStore(const RegKey& key)
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        for (const auto& block : Blocks) {
            const auto name = valueName(block.stem, slot);
            if (!key.exists(name))
                continue;
            auto* target = cell(block, slot);
            switch (block.kind) {
            case CellKind::DateTime:
            case CellKind::Text: {
                // One byte per character in the file, so cutting the bytes
                // cuts at a character; the last byte of the cell stays zero.
                const std::string text = utf8ToWindows1250(key.readText(name));
                std::memcpy(target, text.data(), std::min(text.size(), block.cellSize - 1));
                break;
            }
            case CellKind::Number: {
                const auto value = static_cast<std::uint32_t>(key.readNumber(name));
                for (std::size_t i = 0; i < 4; ++i)
                    target[i] = static_cast<unsigned char>(value >> (8 * i));
                break;
            }
            case CellKind::Flag:
                *target = key.readFlag(name) ? 1 : 0;
                break;
            }
        }
    }
}

bool TaskFile::fillFrom(const RegKey& key)
{
    clear();
    try {
        fillFromStore(key);
    } catch (const RegistryError&) {
        clear();
        return false;
    }
    return true;
}

bool TaskFile::exportTo(const fs::path& path, const RegKey& key)
{
    if (!fillFrom(key))
        return false;
    // The earlier file at the path, often the user's only copy of the tasks,
    // stays as it was unless the new one is written whole. Task files are
    // meant to travel, so a new one is not made private.
    if (writeWholeFile(path, m_bytes, 0666) != 0)
        return false;
    return isReadableAndNotEmpty(path);
}

bool TaskFile::read(const fs::path& path)
{
    clear();
    // Opened without waiting, so that a named pipe or a device in the place
    // of the file cannot hold the program up until someone writes to it; only
    // a regular file is read.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return errno == ENOENT || errno == ENOTDIR;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // A short file simply ends where it ends; a longer one is read to the end
    // of the layout.
    std::size_t filled = 0;
    while (filled < Size) {
        const ssize_t got = ::read(file.get(), m_bytes.data() + filled, Size - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            clear();
            return false;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

bool TaskFile::read(std::FILE* file)
{
    clear();
    for (const auto& block : Blocks) {
        const std::size_t size = blockSize(block);
        if (std::fread(m_bytes.data() + block.offset, 1, size, file) < size) {
            // A short file simply ends here; anything else (a folder, an I/O
            // error) is a failure.
            if (std::ferror(file)) {
                clear();
                return false;
            }
            break;
        }
    }
    return true;
}

bool TaskFile::importable(const TaskFileBlock& block, int slot) const
{
    switch (block.kind) {
    case CellKind::DateTime:
        return cellText(block, slot).size() == 8;
    case CellKind::Text:
        return !cellText(block, slot).empty();
    case CellKind::Number:
        return std::any_of(cell(block, slot), cell(block, slot) + 4,
                           [](unsigned char b) { return b != 0; });
    case CellKind::Flag:
        return *cell(block, slot) == 1;
    }
    return false;
}

bool TaskFile::isShutdownTask(int record) const
{
    const auto shutdown = std::find_if(Blocks.begin(), Blocks.end(), [](const TaskFileBlock& b) {
        return b.stem == stem::Shutdown;
    });
    return importable(Blocks.front(), record) && importable(*shutdown, record);
}

void TaskFile::importValue(RegKey& key, const TaskFileBlock& block, int record, int slot) const
{
    const auto name = valueName(block.stem, slot);
    switch (block.kind) {
    case CellKind::DateTime:
    case CellKind::Text:
        key.writeText(name, windows1250ToUtf8(cellText(block, record)));
        break;
    case CellKind::Number: {
        const auto* bytes = cell(block, record);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= std::uint32_t{bytes[i]} << (8 * i);
        key.writeNumber(name, static_cast<std::int32_t>(value));
        break;
    }
    case CellKind::Flag:
        key.writeFlag(name, true);
        break;
    }
}

MergeResult TaskFile::merge(RegKey& key, Alerts& alerts, const Catalogue& catalogue) const
{
    MergeResult result;
    result.tasks = taskCount();
    int slot = 0;
    try {
        for (int n = 1; n <= SlotCount; ++n)
            if (!isArmed(key, n))
                ++result.freeSlots;
        // Shutdown tasks that will be left out need no room.
        bool shutdownTaken = anySlotShutsDown(key);
        int leftOut = 0;
        for (int record = 1; record <= SlotCount; ++record)
            if (isShutdownTask(record) && std::exchange(shutdownTaken, true))
                ++leftOut;
        if (result.tasks - leftOut > result.freeSlots) {
            alerts.showAlert(catalogue(Message::NoRoomForTasks) +
                             std::to_string(result.tasks - leftOut) + " / " +
                             std::to_string(result.freeSlots) + ".");
            result.outcome = MergeResult::Outcome::NoRoom;
            return result;
        }
        // The whole merge is one change: a crash or a refused write leaves
        // the slots as they were before the import.
        Transaction change(key);
        // A slot-time cell of another length was counted above but is not a
        // task that can be imported.
        for (int record = 1; record <= SlotCount; ++record) {
            if (!importable(Blocks.front(), record))
                continue;
            // Judged on the slots as they are now, this merge's included.
            if (isShutdownTask(record) && anySlotShutsDown(key)) {
                result.leftOutRecords.push_back(record);
                continue;
            }
            // Writing the slot time first arms the slot, so the next task
            // finds the next free one. None left can only mean another
            // process took them since the count.
            slot = lowestFreeSlot(key);
            if (slot == 0)
                break;
            // A free slot may still hold a repeat time or weekday flags (delete
            // all slots keeps them) or be under edit; the task must land on an
            // empty slot, or those leftovers decide when it fires.
            clearSlotValues(key, slot);
            for (const auto& block : Blocks)
                if (importable(block, record))
                    importValue(key, block, record, slot);
            result.filledSlots.push_back(slot);
            slot = 0;
        }
    } catch (const RegistryError&) {
        // Rolled back by now: the alert waits outside the change.
        alerts.showAlert(catalogue(Message::CannotWriteData));
        result.outcome = MergeResult::Outcome::StoreFailed;
        result.interruptedSlot = slot;
        result.filledSlots.clear();
        result.leftOutRecords.clear();
        return result;
    }
    if (!result.leftOutRecords.empty()) {
        std::string records;
        for (const int record : result.leftOutRecords)
            records += (records.empty() ? "" : ", ") + std::to_string(record);
        alerts.showAlert(catalogue(Message::ShutdownTasksNotImported) + records + ".");
    }
    return result;
}

} // namespace plumtick
