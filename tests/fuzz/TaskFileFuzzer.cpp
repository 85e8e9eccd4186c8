// Reads a task file made from the input and merges it into a real hive.
//
// The input describes the file compactly, so that a small input reaches every
// block of the 124 200-byte layout:
//   bytes 0-1  the store before the merge: bit k-1 arms slot k (1 to 10);
//              bit 10 leaves leftovers of an earlier task in the free slots
//   byte 2     the file, modulo 5: 0 the whole layout, 1 longer than it,
//              2 cut short, 3 no file at all, 4 a folder in its place
//   bytes 3-5  for 1 the bytes after the layout (modulo 4096), for 2 the
//              length (modulo 124 200)
//   then, to the end, patches of the layout: block (modulo 14), cell
//   (modulo 100), where in the cell they start (2 bytes, modulo the cell's
//   size), a length and that many bytes, cut at the cell's end.
//
// Properties: the image holds exactly the file's bytes within the layout;
// the merge refuses a file with more tasks than free slots and changes
// nothing then; otherwise it fills the lowest free slots in file order with
// exactly the values the file's cells give, nothing of what such a slot held
// before staying behind, and changes no other value of the hive (armed slots,
// free slots it does not fill, cells 0 and 11 to 99, other keys).

#include "FuzzCheck.h"
#include "FuzzHive.h"
#include "FuzzInput.h"
#include "engine/Ports.h"
#include "language/Catalogue.h"
#include "store/Windows1250.h"
#include "taskfile/TaskFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace plumtick::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr std::size_t Size = TaskFile::Size;
constexpr int Slots = 10;

enum class FileShape { Whole, Longer, Short, Missing, Folder };

class RecordingAlerts final : public Alerts {
public:
    void showAlert(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

std::string nameOf(std::string_view stem, int slot)
{
    return std::string(MainKeyPath) + "\\" + std::string(stem) + " " + std::to_string(slot);
}

std::string_view cellText(const Bytes& image, const TaskFileBlock& block, int cell)
{
    const auto* begin = reinterpret_cast<const char*>(image.data() + block.offset +
                                                      std::size_t(cell) * block.cellSize);
    return {begin, std::size_t(std::find(begin, begin + block.cellSize, '\0') - begin)};
}

// The value the merge is to write for one cell, if any.
std::optional<Stored> importedValue(const Bytes& image, const TaskFileBlock& block, int cell)
{
    const unsigned char* bytes = image.data() + block.offset + std::size_t(cell) * block.cellSize;
    const auto text = cellText(image, block, cell);
    switch (block.kind) {
    case CellKind::DateTime:
        if (text.size() == 8)
            return storedText(windows1250ToUtf8(text));
        break;
    case CellKind::Text:
        if (!text.empty())
            return storedText(windows1250ToUtf8(text));
        break;
    case CellKind::Number: {
        const std::uint32_t value =
            bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
        if (value != 0)
            return storedNumber(static_cast<std::int32_t>(value));
        break;
    }
    case CellKind::Flag:
        if (bytes[0] == 1)
            return storedNumber(1);
        break;
    }
    return std::nullopt;
}

void prepareStore(FuzzHive& hive, unsigned mask)
{
    auto& key = hive.mainKey();
    for (int slot = 1; slot <= Slots; ++slot) {
        const auto name = [slot](std::string_view stem) {
            return std::string(stem) + " " + std::to_string(slot);
        };
        if (mask & (1u << (slot - 1))) {
            key.writeText(name(stem::Time), "06:00:00");
            key.writeText(name(stem::Message), "zajęty");
            key.writeNumber(name(stem::Mode), 2);
        } else if (mask & (1u << 10)) {
            // What a deleted or disarmed task may leave behind; a slot that
            // receives a task is emptied first.
            key.writeText(name(stem::Message), "stare");
            key.writeText(name(stem::RepeatTime), "12:00:00");
            key.writeNumber(name(stem::Mode), 3);
            key.writeFlag(name(stem::Monday), false);
        }
    }
}

} // namespace
} // namespace plumtick::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace plumtick;
    using namespace plumtick::fuzz;

    FuzzInput input(data, size);
    const unsigned mask = unsigned(input.number(2));
    const auto shape = static_cast<FileShape>(input.byte() % 5);
    const std::size_t length = input.number(3);

    // Kept from one input to the next, as the program keeps its image: a read
    // must not let anything of the previous file through.
    static TaskFile image;
    static Bytes layout(Size), file, expectedImage(Size);
    std::fill(layout.begin(), layout.end(), 0);
    while (!input.atEnd()) {
        const auto& block = TaskFile::Blocks[input.byte() % TaskFile::Blocks.size()];
        const std::size_t cell = input.byte() % TaskFile::CellsPerBlock;
        const std::size_t start = input.number(2) % block.cellSize;
        const auto bytes = input.bytes(std::min<std::size_t>(input.byte(), block.cellSize - start));
        std::copy(bytes.begin(), bytes.end(),
                  layout.begin() + std::ptrdiff_t(block.offset + cell * block.cellSize + start));
    }

    auto& hive = FuzzHive::instance();
    hive.clear();
    prepareStore(hive, mask);

    const fs::path path = hive.scratch() / "Zadania.ptk";
    file = layout;
    if (shape == FileShape::Longer)
        file.resize(Size + length % 4096, 0x5A);
    if (shape == FileShape::Short)
        file.resize(length % Size);
    if (shape == FileShape::Folder)
        fs::create_directory(path);
    if (shape != FileShape::Missing && shape != FileShape::Folder) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        FUZZ_CHECK(out.good());
    }

    const bool read = image.read(path);
    FUZZ_CHECK(read == (shape != FileShape::Folder));
    std::fill(expectedImage.begin(), expectedImage.end(), 0);
    if (shape != FileShape::Missing && shape != FileShape::Folder)
        std::copy_n(file.begin(), std::min(file.size(), Size), expectedImage.begin());
    FUZZ_CHECK(std::equal(image.bytes().begin(), image.bytes().end(), expectedImage.begin(),
                          expectedImage.end()));
    if (!read)
        return 0;

    const auto& times = TaskFile::Blocks.front();
    std::vector<int> freeSlots;
    int tasks = 0;
    for (int slot = 1; slot <= Slots; ++slot) {
        if (!(mask & (1u << (slot - 1))))
            freeSlots.push_back(slot);
        if (!cellText(expectedImage, times, slot).empty())
            ++tasks;
    }

    const Snapshot before = hive.snapshot();
    RecordingAlerts alerts;
    const Catalogue catalogue;
    const MergeResult result = image.merge(hive.mainKey(), alerts, catalogue);
    const Snapshot after = hive.snapshot();

    FUZZ_CHECK(result.tasks == tasks);
    FUZZ_CHECK(result.freeSlots == int(freeSlots.size()));
    if (tasks > int(freeSlots.size())) {
        FUZZ_CHECK(result.outcome == MergeResult::Outcome::NoRoom);
        FUZZ_CHECK(alerts.shown.size() == 1);
        FUZZ_CHECK(after == before);
        return 0;
    }

    // Only records whose slot time has exactly 8 characters are imported,
    // each into the next free slot.
    FUZZ_CHECK(result.outcome == MergeResult::Outcome::Merged);
    FUZZ_CHECK(alerts.shown.empty());
    Snapshot expected = before;
    std::vector<int> filled;
    for (int record = 1; record <= Slots; ++record) {
        if (cellText(expectedImage, times, record).size() != 8)
            continue;
        const int slot = freeSlots.at(filled.size());
        filled.push_back(slot);
        for (const auto& block : TaskFile::Blocks)
            expected.erase(nameOf(block.stem, slot));
        expected.erase(nameOf(stem::RepeatTime, slot));
        for (const auto& block : TaskFile::Blocks)
            if (const auto value = importedValue(expectedImage, block, record))
                expected[nameOf(block.stem, slot)] = *value;
    }
    FUZZ_CHECK(result.filledSlots == filled);
    FUZZ_CHECK(after == expected);
    return 0;
}
