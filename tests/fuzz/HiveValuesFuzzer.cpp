// Stores values of any type and data in a real hive, past the program, and
// reads them back through the program's value readers and the task-file
// export, the reader that takes every value of every slot.
//
// The input is a list of values to the end:
//   byte       name: with the top bit set, a name of (byte & 0x7F) % 32 raw
//              bytes follows (a zero byte, which no value name holds, becomes
//              a space); otherwise a slot value: stem (byte % 16; 15 is
//              the slot time in capitals) and a slot number (next byte % 12)
//   byte       type, modulo 8: 1, 2, 4, 0, 3, 5, -1 or 0x7FFFFFFF
//   byte       data, modulo 5: NULL; an integer of 1, 4 or 8 bytes (next
//              byte % 3) that follow; a floating-point number of 8 bytes; a
//              text or a blob whose length (2 bytes, modulo 1200) and bytes
//              follow
//
// Properties: a value exists exactly when stored, whatever the case of its
// ASCII letters (each stored name is looked up as stored, in other capitals
// and with a suffix that most likely makes it missing; the export looks up
// every value of every slot); a text reads as stored when its type is 1 or 2
// and is an error of the wrong type otherwise; a number reads as its low 32
// bits when its type is 4 and its data an integer, and is an error of the
// wrong type otherwise; a missing text is empty and a missing number an error
// of its own; the export fails exactly when a value it takes has the wrong
// type, and otherwise writes every value into its own cell, cut inside it.

#include "FuzzCheck.h"
#include "FuzzHive.h"
#include "FuzzInput.h"
#include "store/RegistryError.h"
#include "store/Slots.h"
#include "store/ValueNames.h"
#include "store/Windows1250.h"
#include "taskfile/TaskFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace plumtick::fuzz {
namespace {

namespace fs = std::filesystem;
using Kind = RegistryError::Kind;

constexpr std::array<std::string_view, 16> Stems = {
    stem::Time,    stem::StartDate, stem::FiredDate, stem::Message,
    stem::Program, stem::Mode,      stem::Shutdown,  stem::RepeatTime,
    stem::Monday,  stem::Tuesday,   stem::Wednesday, stem::Thursday,
    stem::Friday,  stem::Saturday,  stem::Sunday,    "GODZINA"};
constexpr std::array<std::int64_t, 8> Types = {1, 2, 4, 0, 3, 5, -1, 0x7FFFFFFF};

// Names match whatever the case of their ASCII letters, as in the registry.
std::string folded(std::string_view name)
{
    std::string result(name);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return result;
}

using Model = std::map<std::string, Stored>;

std::optional<Stored> lookup(const Model& model, std::string_view name)
{
    const auto it = model.find(folded(name));
    return it == model.end() ? std::nullopt : std::optional(it->second);
}

bool isText(const Stored& value)
{
    return value.type == int(RegType::String) || value.type == int(RegType::ExpandString);
}

bool isNumber(const Stored& value)
{
    return value.type == int(RegType::Dword) && value.storageClass == SQLITE_INTEGER;
}

int numberOf(const Stored& value)
{
    return static_cast<int>(static_cast<std::uint32_t>(value.integer));
}

template <typename Read> std::optional<Kind> errorOf(Read read)
{
    try {
        read();
    } catch (const RegistryError& error) {
        return error.kind();
    }
    return std::nullopt;
}

void checkReaders(const RegKey& key, const Model& model, std::string_view name)
{
    const auto stored = lookup(model, name);
    FUZZ_CHECK(key.exists(name) == stored.has_value());

    if (!stored || isText(*stored)) {
        std::string text;
        FUZZ_CHECK(!errorOf([&] { text = key.readText(name); }));
        FUZZ_CHECK(text == (stored ? stored->text : ""));
    } else {
        FUZZ_CHECK(errorOf([&] { key.readText(name); }) == Kind::WrongType);
    }

    if (stored && isNumber(*stored)) {
        int number = 0;
        bool flag = false;
        FUZZ_CHECK(!errorOf([&] { number = key.readNumber(name); }));
        FUZZ_CHECK(!errorOf([&] { flag = key.readFlag(name); }));
        FUZZ_CHECK(number == numberOf(*stored));
        FUZZ_CHECK(flag == (number != 0));
    } else {
        const auto kind = stored ? Kind::WrongType : Kind::Missing;
        FUZZ_CHECK(errorOf([&] { key.readNumber(name); }) == kind);
        FUZZ_CHECK(errorOf([&] { key.readFlag(name); }) == kind);
    }
}

// Fills in the file the export is to write; false when a value it takes has
// the wrong type.
bool expectedExport(const Model& model, std::vector<unsigned char>& image)
{
    image.assign(TaskFile::Size, 0);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        for (const auto& block : TaskFile::Blocks) {
            const auto stored = lookup(model, valueName(block.stem, slot));
            if (!stored)
                continue;
            auto* cell = image.data() + block.offset + std::size_t(slot) * block.cellSize;
            if (block.kind == CellKind::DateTime || block.kind == CellKind::Text) {
                if (!isText(*stored))
                    return false;
                const auto bytes = utf8ToWindows1250(stored->text);
                std::memcpy(cell, bytes.data(), std::min(bytes.size(), block.cellSize - 1));
            } else if (!isNumber(*stored)) {
                return false;
            } else if (block.kind == CellKind::Number) {
                const auto value = static_cast<std::uint32_t>(numberOf(*stored));
                for (std::size_t i = 0; i < 4; ++i)
                    cell[i] = static_cast<unsigned char>(value >> (8 * i));
            } else {
                cell[0] = numberOf(*stored) != 0 ? 1 : 0;
            }
        }
    }
    return true;
}

Stored storedData(FuzzInput& input)
{
    Stored data;
    switch (input.byte() % 5) {
    case 0:
        data.storageClass = SQLITE_NULL;
        break;
    case 1: {
        data.storageClass = SQLITE_INTEGER;
        const int width = std::array{1, 4, 8}[input.byte() % 3];
        const std::uint64_t bits = input.number(width);
        // Sign-extended, so that small widths give negative numbers too.
        const int shift = 64 - 8 * width;
        data.integer = static_cast<std::int64_t>(bits << shift) >> shift;
        break;
    }
    case 2: {
        data.storageClass = SQLITE_FLOAT;
        const std::uint64_t bits = input.number(8);
        std::memcpy(&data.real, &bits, sizeof bits);
        break;
    }
    default:
        data.storageClass = input.byte() % 2 ? SQLITE_BLOB : SQLITE_TEXT;
        data.text = std::string(input.bytes(input.number(2) % 1200));
        break;
    }
    return data;
}

} // namespace
} // namespace plumtick::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace plumtick;
    using namespace plumtick::fuzz;

    auto& hive = FuzzHive::instance();
    hive.clear();

    FuzzInput input(data, size);
    std::vector<std::string> names;
    hive.begin();
    while (!input.atEnd()) {
        const std::uint8_t choice = input.byte();
        std::string name;
        if (choice & 0x80) {
            name = std::string(input.bytes((choice & 0x7F) % 32));
            std::replace(name.begin(), name.end(), '\0', ' ');
        } else
            name = valueName(Stems[choice % Stems.size()], input.byte() % 12);
        const std::int64_t type = Types[input.byte() % Types.size()];
        hive.insertRaw(name, type, storedData(input));
        names.push_back(name);
    }
    hive.commit();

    // What the file holds, read by the plain connection.
    Model model;
    const std::string prefix = std::string(MainKeyPath) + "\\";
    for (const auto& [path, value] : hive.snapshot())
        model[folded(path.substr(prefix.size()))] = value;

    // Each stored name, the same name in other capitals, and a name that is
    // most likely missing.
    const RegKey& key = hive.mainKey();
    for (const auto& name : names) {
        std::string otherCase = name;
        for (char& c : otherCase)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                c = char(c ^ 0x20);
        for (const auto& probe : {name, otherCase, name + " x"})
            checkReaders(key, model, probe);
    }
    for (int slot = 1; slot <= SlotCount; ++slot)
        FUZZ_CHECK(isArmed(key, slot) == lookup(model, valueName(stem::Time, slot)).has_value());

    const fs::path path = hive.scratch() / "Zadania.ptk";
    static TaskFile image;
    const bool exported = image.exportTo(path, key);
    static std::vector<unsigned char> expected;
    FUZZ_CHECK(exported == expectedExport(model, expected));
    if (exported) {
        static std::vector<unsigned char> file;
        file.resize(TaskFile::Size + 1);
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(file.data()), std::streamsize(file.size()));
        file.resize(std::size_t(in.gcount()));
        FUZZ_CHECK(file == expected);
    }
    return 0;
}
