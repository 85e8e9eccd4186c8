/*
 * Checks how TaskFile turns the tasks of the main key into a fixed-size byte image and back.
 * exportTo writes the image to a file and bytes() shows it; read or fillFrom loads an image, and
 * merge then copies its tasks into the free slots of a key, reporting an outcome, the slots
 * filled, the records left out and any alerts. Every test works on a real hive in a temporary
 * folder, and Store reads the values straight through SQLite so the checks do not go through the
 * code under test. Two helpers take away root's file rights or cap the file size to make exports
 * fail on purpose.
 */
#include "taskfile/TaskFile.h"

#include "TempDir.h"
#include "engine/Ports.h"
#include "language/Catalogue.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <linux/capability.h>
#include <map>
#include <memory>
#include <span>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace plumtick {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
// Every value of the main key: name → "type:data".
using Values = std::map<std::string, std::string>;

// The fixture file, exactly FileSize bytes long as ReadTakesTheFileUpToTheEndOfTheLayout asserts.
const fs::path Fixture = fs::path(PLUMTICK_TEST_DATA) / "tasks.ptk";
// Length of every exported image and of bytes() after any read: a shorter file is padded with
// zeros, a longer one cut here.
constexpr std::size_t FileSize = 124'200;

// Collects alert texts instead of showing them, so tests compare the exact wording in each
// language.
class RecordingAlerts final : public Alerts {
public:
    void showAlert(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

Bytes fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void place(Bytes& image, std::size_t offset, std::string_view bytes)
{
    // Copies the bytes without any terminating zero into a zero-filled image; the caller keeps
    // offset plus length inside the image, e.g. 13 bytes at 105'000.
    std::copy(bytes.begin(), bytes.end(), image.begin() + std::ptrdiff_t(offset));
}

// An empty text when equal; otherwise where and how the two first differ, so
// that a failure does not print 124 200 bytes.
std::string firstDifference(std::span<const unsigned char> got, const Bytes& expected)
{
    // Sizes are compared first because std::mismatch below reads expected at every index of got.
    if (got.size() != expected.size())
        return "size " + std::to_string(got.size()) + ", expected " +
               std::to_string(expected.size());
    // For example, got {1, 2, 3} against {1, 9, 3} gives "byte 1 is 2, expected 9".
    const auto [g, e] = std::mismatch(got.begin(), got.end(), expected.begin());
    if (g == got.end())
        return {};
    return "byte " + std::to_string(g - got.begin()) + " is " + std::to_string(*g) + ", expected " +
           std::to_string(*e);
}

std::string text(std::string_view value)
{
    // A text value as Store::values shows it, type code 1 before the data.
    return "1:" + std::string(value);
}

std::string number(int value)
{
    // A number value with type code 4; flags written by writeFlag read back as number(1) or
    // number(0), as the merge tests expect.
    return "4:" + std::to_string(value);
}

// The real hive of one test, in its own folder.
struct Store {
    // file is declared before hive, so the path is already set when Hive::open uses it, and the
    // key is opened from that hive last.
    explicit Store(const fs::path& folder)
        : file(folder / "registry.db"), hive(Hive::open(file)),
          key(hive->openKey(std::string(MainKeyPath)))
    {
    }

    // Writing the slot time is what takes a slot: slots holding other values but no time count as
    // free in the merge tests.
    void arm(int slot, std::string_view time = "09:00:00")
    {
        key.writeText(valueName(stem::Time, slot), time);
    }

    // Read straight from the file, past the program's own reading code.
    Values values() const
    {
        // A separate read-only connection on each call, so only what the file itself holds shows
        // up.
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, type, data FROM reg_value WHERE key = ?1", -1, &stmt,
                           nullptr);
        sqlite3_bind_text(stmt, 1, MainKeyPath.data(), int(MainKeyPath.size()), SQLITE_STATIC);
        Values result;
        // Only rows of the main key, each turned into name → "type:data", the same form text() and
        // number() build.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto column = [stmt](int i) {
                const auto* t = sqlite3_column_text(stmt, i);
                // A NULL column reads as empty text instead of a null pointer.
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            result[column(0)] = column(1) + ":" + column(2);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }

    // Makes the hive itself refuse any write of one value name.
    void refuseWritesOf(const std::string& name) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The trigger fires before an insert of that one name, so the hive's write of it aborts
        // while writes of other names go through.
        const std::string sql =
            "CREATE TRIGGER refuse BEFORE INSERT ON reg_value WHEN NEW.name = '" + name +
            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Checked after closing, so the connection is released even when the trigger could not be
        // made.
        ASSERT_EQ(rc, SQLITE_OK);
    }

    fs::path file;
    std::shared_ptr<Hive> hive;
    RegKey key;
};

class TaskFileTest : public ::testing::Test {
protected:
    // dir comes first: store's folder lies inside it, and members are destroyed in reverse, so the
    // hive closes before the folder goes.
    test::TempDir dir;
    Store store{dir / "hive"};
    // One image for all the steps of a test; bytes() shows whatever the last read or export left
    // in it.
    TaskFile image;
    RecordingAlerts alerts;
    // A catalogue as constructed; the reimport test shows its alerts come out in Polish until
    // setLanguage is called.
    Catalogue catalogue;
};

TEST_F(TaskFileTest, EmptyStoreExportsZeroBytesOnly)
{
    const auto path = dir / "empty.ptk";
    ASSERT_TRUE(image.exportTo(path, store.key));
    // No value at all still gives a full-size image of zeros, not an empty file.
    EXPECT_EQ(firstDifference(fileBytes(path), Bytes(FileSize, 0)), "");
}

TEST_F(TaskFileTest, ExportPutsEveryValueAtItsPlace)
{
    auto& key = store.key;
    key.writeText("Godzina 1", "10:00:00");
    key.writeFlag("Śr 1", true);
    key.writeFlag("Pn 1", false);
    key.writeText("Godzina 3", "17:45:00");
    key.writeText("Data rozp. 3", "12/14/26");
    key.writeText("Wiadomość 3", "Zażółć gęślą jaźń");
    key.writeText("Godzina 4", "08:00:00");
    key.writeText("Wiadomość 4", "Cześć ☺ €");
    // Disarmed: no slot time, the rest is exported all the same.
    key.writeText("Wiadomość 6", "Wyłączony");
    key.writeText("Data 6", "12/13/26");
    key.writeNumber("Tryb 9", -1);
    key.writeFlag("Nd 9", false);
    key.writeText("Godzina 10", "23:00:00");
    key.writeText("Uruchom program 10", "/usr/bin/true");
    key.writeNumber("Tryb 10", 3);
    key.writeFlag("Wyłącz komputer 10", true);
    key.writeFlag("Nd 10", true);
    // Not part of the file.
    key.writeText("Godzina powt. 10", "23:30:00");

    // Layout as the offsets below show it: times at 10·slot, start dates at 1000+10·slot, dates at
    // 2000+10·slot, messages at 3000+1000·slot, program paths at 103000+200·slot, modes as 4-byte
    // little-endian at 123000+4·slot, and one-byte flags such as shutdown at 123400+slot.
    Bytes expected(FileSize, 0);
    place(expected, 10, "10:00:00");
    // Only the true flag gets a byte; the false Pn 1 leaves its byte zero, just as a missing value
    // would.
    place(expected, 123'701, "\x01");
    place(expected, 30, "17:45:00");
    place(expected, 1'030, "12/14/26");
    place(expected, 6'000, "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1");
    place(expected, 40, "08:00:00");
    // A character the file's encoding cannot hold comes out as a question mark.
    place(expected, 7'000, "Cze\x9c\xe6 ? \x80");
    place(expected, 9'000,
          "Wy\xb3\xb9"
          "czony");
    place(expected, 2'060, "12/13/26");
    // Mode -1 is written as four 0xff bytes, its two's-complement form.
    place(expected, 123'036, "\xff\xff\xff\xff");
    place(expected, 100, "23:00:00");
    place(expected, 105'000, "/usr/bin/true");
    place(expected, 123'040, std::string_view("\x03\x00\x00\x00", 4));
    place(expected, 123'410, "\x01");
    place(expected, 124'110, "\x01");

    const auto path = dir / "tasks.ptk";
    ASSERT_TRUE(image.exportTo(path, key));
    EXPECT_EQ(firstDifference(fileBytes(path), expected), "");
    // After an export, bytes() equals the file just written.
    EXPECT_EQ(firstDifference(image.bytes(), expected), "");
}

TEST_F(TaskFileTest, OverlongTextsAreCutWithTheirZeroInsideTheCell)
{
    std::string polishPath = "/home/";
    // 300 letters of two UTF-8 bytes each, far past the 200-byte program cell.
    for (int i = 0; i < 300; ++i)
        polishPath += "ż";
    store.key.writeText("Godzina 2", "10:00:00 and more");
    store.key.writeText("Godzina 3", "11:00:00");
    store.key.writeText("Uruchom program 4", polishPath);
    store.key.writeText("Uruchom program 5", "/bin/true");
    store.key.writeText("Wiadomość 10", std::string(1'500, 'm'));

    Bytes expected(FileSize, 0);
    // The 10-byte time cell keeps 9 characters and ends in its zero, so slot 3's time at 30 stays
    // whole.
    place(expected, 20, "10:00:00 ");
    place(expected, 30, "11:00:00");
    // 6 plus 193 is 199 bytes, one byte per letter in the file, and the cell's zero takes the
    // 200th.
    place(expected, 103'800, "/home/" + std::string(193, '\xbf'));
    place(expected, 104'000, "/bin/true");
    // 1'500 characters are cut to 999 in the 1'000-byte message cell.
    place(expected, 13'000, std::string(999, 'm'));

    const auto path = dir / "long.ptk";
    ASSERT_TRUE(image.exportTo(path, store.key));
    EXPECT_EQ(firstDifference(fileBytes(path), expected), "");
}

TEST_F(TaskFileTest, ExportFailsWhenTheFileCannotBeWritten)
{
    store.arm(1);
    std::ofstream(dir / "plain") << "x";
    fs::create_directory(dir / "folder");

    // A folder, a path under a plain file, and a device that fails every write for lack of space;
    // each must make exportTo return false.
    const fs::path cases[] = {dir / "folder", dir / "plain" / "tasks.ptk", "/dev/full"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path);
        // Passed over on systems without /dev/full.
        if (path == "/dev/full" && !fs::exists(path))
            continue;
        EXPECT_FALSE(image.exportTo(path, store.key));
    }
}

TEST_F(TaskFileTest, ExportFailsOnAValueOfTheWrongType)
{
    struct Case {
        const char* name;
        bool asNumber;
    };
    const Case cases[] = {
        {"Godzina 2", true}, {"Wiadomość 5", true}, {"Tryb 3", false}, {"Nd 10", false}};
    store.arm(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asNumber)
            store.key.writeNumber(c.name, 1);
        else
            store.key.writeText(c.name, "1");
        EXPECT_FALSE(image.exportTo(dir / "tasks.ptk", store.key));
        // Removing the wrong value before the next case keeps one fault at a time, and the final
        // export shows the store is good again.
        store.key.deleteValue(c.name);
    }
    EXPECT_TRUE(image.exportTo(dir / "tasks.ptk", store.key));
}

// The names in a folder, to see that a save leaves no temporary file behind.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so that the comparison does not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

// Root may write into any folder. A folder without write rights must stop
// this process as it stops a user, so the override is taken from the
// process's effective rights while the object lives and then given back.
class WithoutRightsOverride {
public:
    WithoutRightsOverride()
    {
        // Without root, folder modes already bind this process, so nothing needs lowering.
        if (::geteuid() != 0) {
            m_active = true;
            return;
        }
        // If the current rights cannot be read, m_active stays false and the read-only case is
        // passed over.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Both rights are below 32, so they sit in the first data word; only the effective set is
        // cleared, leaving the permitted set from which the destructor raises them again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
        // active only when the lowering took, so a root run never tries a folder it could write
        // anyway.
        m_active = m_lowered;
    }
    ~WithoutRightsOverride()
    {
        // Puts back exactly the saved sets, and only if they were changed.
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutRightsOverride(const WithoutRightsOverride&) = delete;
    WithoutRightsOverride& operator=(const WithoutRightsOverride&) = delete;

    bool active() const { return m_active; }

private:
    // Version 3 of the capability interface takes two data words, hence the arrays of two; pid 0
    // names the calling process.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
    bool m_active = false;
};

// A file size limit on this process, as a full disk would cut a write short;
// the signal the limit raises is ignored, so that the write's error is seen.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Without ignoring SIGXFSZ, a write past the limit would end the whole test process
        // instead of failing.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered; the hard limit stays, so the destructor may raise it
        // back.
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};

TEST_F(TaskFileTest, FailedExportLeavesTheEarlierFileByteForByte)
{
    // The user's earlier backup, not a task file at all so that any change shows.
    const Bytes earlier = {'k', 'o', 'p', 'i', 'a', 0, 0xff, '\n'};
    const fs::path folder = dir / "backups";
    const fs::path path = folder / "Zadania.ptk";
    store.arm(1);
    store.key.writeText("Wiadomość 1", "Dentysta");

    // Three ways the export can fail: a value of the wrong type, a folder without write rights,
    // and a write cut short partway.
    enum class Fault { WrongType, ReadOnlyFolder, FileTooLarge };
    for (const Fault fault : {Fault::WrongType, Fault::ReadOnlyFolder, Fault::FileTooLarge}) {
        SCOPED_TRACE(int(fault));
        // Folder and earlier file are made again on each pass, so every fault meets the same
        // starting state.
        fs::create_directories(folder);
        writeFile(path, earlier);
        bool exported = true;
        switch (fault) {
        case Fault::WrongType:
            store.key.writeNumber("Wiadomość 7", 7);
            exported = image.exportTo(path, store.key);
            // Removed at once so later passes see a store without this fault.
            store.key.deleteValue("Wiadomość 7");
            break;
        case Fault::ReadOnlyFolder: {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            WithoutRightsOverride asUser;
            if (!asUser.active()) {
                std::cerr << "[ note ] the rights to write anywhere could not be put aside; "
                             "the read-only folder case was passed over\n";
                // Counted as a failed export so the checks below still hold, the earlier file
                // being untouched.
                exported = false;
            } else {
                exported = image.exportTo(path, store.key);
            }
            // Write rights come back so the next pass can write the earlier file again.
            fs::permissions(folder, fs::perms::owner_all);
            break;
        }
        case Fault::FileTooLarge: {
            // Part of the new file fits, as on a disk that fills up.
            FileSizeLimit limit(FileSize / 2);
            ASSERT_TRUE(limit.set());
            exported = image.exportTo(path, store.key);
            break;
        }
        }
        EXPECT_FALSE(exported);
        EXPECT_EQ(firstDifference(fileBytes(path), earlier), "");
        // Only the earlier file is left: a failed export leaves no temporary or partial file
        // beside it.
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Zadania.ptk"});
    }
}

TEST_F(TaskFileTest, GoodExportReplacesTheFileKeepingItsModeAndLink)
{
    store.arm(2);
    Bytes expected(FileSize, 0);
    place(expected, 20, "09:00:00");
    const fs::path folder = dir / "backups";
    fs::create_directories(folder);

    // Over an earlier file of its own mode: the mode stays.
    const fs::path path = folder / "Zadania.ptk";
    // An earlier file 10 bytes longer than the image, so any leftover tail would show in the
    // comparison.
    writeFile(path, Bytes(FileSize + 10, 'x'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(image.exportTo(path, store.key));
    EXPECT_EQ(firstDifference(fileBytes(path), expected), "");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Through a link: the file it names gets the tasks, the link stays.
    const fs::path link = folder / "link.ptk";
    const fs::path named = dir / "elsewhere.ptk";
    writeFile(named, {'o', 'l', 'd'});
    fs::create_symlink(named, link);
    ASSERT_TRUE(image.exportTo(link, store.key));
    // The link is still a link afterwards and the file it names holds the image.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(firstDifference(fileBytes(named), expected), "");

    // A new file gets the usual mode of the user's new files.
    const mode_t oldMask = ::umask(027);
    const bool madeNew = image.exportTo(folder / "new.ptk", store.key);
    ::umask(oldMask);
    ASSERT_TRUE(madeNew);
    EXPECT_EQ(fs::status(folder / "new.ptk").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // elsewhere.ptk lies outside folder, so these three names show that no stray file was left.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"Zadania.ptk", "link.ptk", "new.ptk"}));
}

// Records 2, 5 and 9 of the fixture are tasks that can be imported; record 10
// has a slot time of 7 characters, record 7 none (see make_tasks.py).
TEST_F(TaskFileTest, MergeEmptiesAndFillsTheLowestFreeSlotsInFileOrder)
{
    store.arm(1);
    store.arm(3);
    // Slots 1 and 3 armed leave eight free; expected is taken before the leftovers, since those of
    // slots 4 and 5 must be gone after the merge.
    auto expected = store.values();
    // Free slots holding leftovers: slot 4 what delete-all keeps (a repeat
    // time, weekday flags), slot 5 a slot under edit. A task lands on an
    // emptied slot and holds exactly what the file carries; a leftover repeat
    // time or Monday flag would make it fire on the wrong day.
    store.key.writeText("Godzina powt. 4", "17:30:00");
    store.key.writeFlag("Pn 4", true);
    store.key.writeFlag("Sob 4", false);
    store.key.writeNumber("Tryb 5", 1);
    store.key.writeText("Data rozp. 5", "01/01/25");
    store.key.writeText("Data 5", "01/01/25");
    store.key.writeText("Godzina powt. 5", "10:30:00");
    store.key.writeFlag("Pn 5", true);
    store.key.writeFlag("Wyłącz komputer 5", false);
    // Slot 6 stays free and keeps its leftovers.
    store.key.writeFlag("Wt 6", true);
    // Slot 6 is not filled, so its leftover must still be there.
    expected.insert({"Wt 6", number(1)});

    ASSERT_TRUE(image.read(Fixture));
    // Four records count as tasks though only three fill slots below.
    EXPECT_EQ(image.taskCount(), 4);
    const auto result = image.merge(store.key, alerts, catalogue);

    EXPECT_EQ(result.outcome, MergeResult::Outcome::Merged);
    EXPECT_EQ(result.tasks, 4);
    EXPECT_EQ(result.freeSlots, 8);
    // The imported records land in free slots 2, 4 and 5, lowest first, in the order of the file.
    EXPECT_EQ(result.filledSlots, (std::vector<int>{2, 4, 5}));
    EXPECT_TRUE(alerts.shown.empty());

    // Each filled slot holds only what the file carries, with no leftover Pn 4 or Godzina powt. 5.
    expected.insert({
        {"Godzina 2", text("08:15:00")},
        {"Data rozp. 2", text("03/01/26")},
        {"Data 2", text("03/02/26")},
        {"Wiadomość 2", text("Zażółć gęślą jaźń\r\nŁódź, Śląsk")},
        {"Tryb 2", number(3)},
        {"Śr 2", number(1)},
        {"Pt 2", number(1)},
        {"Godzina 4", text("12:00:00")},
        {"Data rozp. 4", text("04/15/26")},
        {"Uruchom program 4", text("/opt/" + std::string(194, 'p'))},
        {"Tryb 4", number(2)},
        {"Wyłącz komputer 4", number(1)},
        {"Godzina 5", text("23:59:00")},
        {"Wiadomość 5", text("Ostatnie")},
        {"Uruchom program 5", text("/srv/" + std::string(195, 'q'))},
        {"Nd 5", number(1)},
    });
    EXPECT_EQ(store.values(), expected);
}

TEST_F(TaskFileTest, NoRoomTellsBothCountsAndWritesNothing)
{
    struct Case {
        Language language;
        const char* alert;
    };
    const Case cases[] = {
        {Language::Polish, "Brak miejsca ... Zadania w pliku / Wolne miejsce: 4 / 2."},
        {Language::English, "Lack of space ... Tasks in file / Empty space: 4 / 2."},
    };
    // Eight slots armed leave 4 and 10 free; slot 4 holds a message but no time, so it still
    // counts as free.
    for (int slot : {1, 2, 3, 5, 6, 7, 8, 9})
        store.arm(slot);
    store.key.writeText("Wiadomość 4", "stays");
    const auto before = store.values();
    ASSERT_TRUE(image.read(Fixture));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        catalogue.setLanguage(c.language);
        alerts.shown.clear();
        const auto result = image.merge(store.key, alerts, catalogue);
        EXPECT_EQ(result.outcome, MergeResult::Outcome::NoRoom);
        EXPECT_TRUE(result.filledSlots.empty());
        EXPECT_EQ(alerts.shown, std::vector<std::string>{c.alert});
        // NoRoom writes nothing, in either language.
        EXPECT_EQ(store.values(), before);
    }
}

// Only one slot may shut the computer down, after an import as after a save.
TEST_F(TaskFileTest, AShutdownTaskComesInOnlyWhileNoSlotShutsDown)
{
    // The fixed part of the English alert; each case appends the left-out record numbers and a
    // full stop.
    const std::string leftOut = "Only one task may turn off the computer. Tasks of turning off "
                                "the computer not imported from the file, No.: ";
    // file maps each record number to whether that record shuts down; filled and leftOutRecords
    // are what merge must report.
    const struct {
        const char* what;
        std::vector<int> armed;     // slots of the store that hold a task
        std::vector<int> shutsDown; // slots of the store whose shutdown flag is set
        std::map<int, bool> file;   // records of the file: whether each shuts down
        std::vector<int> filled;
        std::vector<int> leftOutRecords;
        std::vector<std::string> alerts;
        std::vector<int> shutsDownAfter;
        // Cases give a language only when they need Polish.
        Language language = Language::English;
    } cases[] = {
        {"a shutdown task while a slot shuts down",
         {7},
         {7},
         {{1, false}, {2, true}},
         {1},
         {2},
         {leftOut + "2."},
         {7}},
        {"the same in Polish",
         {7},
         {7},
         {{1, false}, {2, true}},
         {1},
         {2},
         {"Tylko jedno Zadanie może wyłączać komputer. Nie zaimportowano Zadań wyłączenia "
          "komputera z pliku, nr: 2."},
         {7},
         Language::Polish},
        {"the file's first of two, into a store without one",
         {},
         {},
         {{3, true}, {4, false}, {5, true}, {6, true}},
         {1, 2},
         {5, 6},
         {leftOut + "5, 6."},
         {1}},
        {"the file's only one, into a store without one", {}, {}, {{2, true}}, {1}, {}, {}, {1}},
        {"a slot under edit that shuts down counts, as in the editor",
         {},
         {4},
         {{1, true}},
         {},
         {1},
         {leftOut + "1."},
         {4}},
        {"a task left out needs no room",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {9},
         {{1, false}, {2, true}},
         {10},
         {2},
         {leftOut + "2."},
         {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own target and source hives, so no case sees another's slots.
        test::TempDir folder;
        Store target(folder / "target");
        for (const int slot : c.armed)
            target.arm(slot);
        // The flag is written even on a slot without a time, as a slot under edit holds it, and
        // such a slot still blocks a shutdown task.
        for (const int slot : c.shutsDown)
            target.key.writeFlag(valueName(stem::Shutdown, slot), true);
        Store source(folder / "source");
        for (const auto& [record, shutdown] : c.file) {
            // Each source record is a whole task: time, start date, mode 2, and either the
            // shutdown flag or a message.
            source.arm(record, "21:00:00");
            source.key.writeText(valueName(stem::StartDate, record), "12/14/26");
            source.key.writeNumber(valueName(stem::Mode, record), 2);
            if (shutdown)
                source.key.writeFlag(valueName(stem::Shutdown, record), true);
            else
                source.key.writeText(valueName(stem::Message, record), "note");
        }
        // fillFrom builds the image straight from the source key, without a file between.
        ASSERT_TRUE(image.fillFrom(source.key));
        catalogue.setLanguage(c.language);
        alerts.shown.clear();

        const auto result = image.merge(target.key, alerts, catalogue);
        EXPECT_EQ(result.outcome, MergeResult::Outcome::Merged);
        EXPECT_EQ(result.filledSlots, c.filled);
        EXPECT_EQ(result.leftOutRecords, c.leftOutRecords);
        EXPECT_EQ(alerts.shown, c.alerts);
        std::vector<int> shutsDown;
        // Scans every slot, reading the flag only where it exists, to list the slots that shut
        // down after the merge.
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (const auto name = valueName(stem::Shutdown, slot);
                target.key.exists(name) && target.key.readFlag(name))
                shutsDown.push_back(slot);
        EXPECT_EQ(shutsDown, c.shutsDownAfter);
    }
}

TEST_F(TaskFileTest, ReadTakesTheFileUpToTheEndOfTheLayout)
{
    const Bytes fixture = fileBytes(Fixture);
    ASSERT_EQ(fixture.size(), FileSize);
    // 1 000 bytes carry the slot times only; 6 005 end inside a message cell.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1'000}, std::size_t{6'005}, FileSize, FileSize + 5'000}) {
        SCOPED_TRACE(length);
        Bytes file = fixture;
        // For the longest case the padding is 0xff, which would show if read took bytes past the
        // layout.
        file.resize(length, 0xff);
        writeFile(dir / "cut.ptk", file);
        Bytes expected(fixture.begin(),
                       fixture.begin() + std::ptrdiff_t(std::min(length, FileSize)));
        // Shorter reads are expected to be padded with zeros up to FileSize.
        expected.resize(FileSize, 0);

        ASSERT_TRUE(image.read(dir / "cut.ptk"));
        EXPECT_EQ(firstDifference(image.bytes(), expected), "");
    }
}

TEST_F(TaskFileTest, FileOfOnlySlotTimesImportsOnlySlotTimes)
{
    Bytes file = fileBytes(Fixture);
    // The first 1'000 bytes hold the slot times alone.
    file.resize(1'000);
    writeFile(dir / "times.ptk", file);
    store.arm(1);
    store.arm(3);
    auto expected = store.values();

    ASSERT_TRUE(image.read(dir / "times.ptk"));
    const auto result = image.merge(store.key, alerts, catalogue);

    // The same slots fill as with the whole fixture, so these records still import on their slot
    // times alone.
    EXPECT_EQ(result.filledSlots, (std::vector<int>{2, 4, 5}));
    expected.insert({{"Godzina 2", text("08:15:00")},
                     {"Godzina 4", text("12:00:00")},
                     {"Godzina 5", text("23:59:00")}});
    EXPECT_EQ(store.values(), expected);
}

TEST_F(TaskFileTest, MissingFileIsAnEmptySuccess)
{
    store.arm(2);
    const auto before = store.values();
    // The fixture is read first so that the next read must clear it.
    ASSERT_TRUE(image.read(Fixture));

    // A missing file reads as success with an all-zero image, and merging that image changes
    // nothing.
    ASSERT_TRUE(image.read(dir / "no such file.ptk"));
    EXPECT_EQ(firstDifference(image.bytes(), Bytes(FileSize, 0)), "");
    const auto result = image.merge(store.key, alerts, catalogue);

    EXPECT_EQ(result.outcome, MergeResult::Outcome::Merged);
    EXPECT_EQ(result.tasks, 0);
    EXPECT_TRUE(result.filledSlots.empty());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(store.values(), before);
}

TEST_F(TaskFileTest, ReadingAFolderFailsAndLeavesNoTasks)
{
    ASSERT_TRUE(image.read(Fixture));
    // A folder is a read failure, and the image is left with no tasks instead of the fixture's.
    EXPECT_FALSE(image.read(dir.path()));
    EXPECT_EQ(image.taskCount(), 0);
}

TEST_F(TaskFileTest, RefusedStoreWriteStopsTheMergeAndUndoesAllOfIt)
{
    store.arm(1);
    store.arm(3);
    const Values before = store.values();
    // The second task goes to slot 4 and carries a program path.
    store.refuseWritesOf("Uruchom program 4");
    ASSERT_TRUE(image.read(Fixture));

    const auto result = image.merge(store.key, alerts, catalogue);

    EXPECT_EQ(result.outcome, MergeResult::Outcome::StoreFailed);
    EXPECT_EQ(result.filledSlots, std::vector<int>{});
    // interruptedSlot names the slot whose write was refused, even though filledSlots is empty
    // after the undo.
    EXPECT_EQ(result.interruptedSlot, 4);
    // The alert is the catalogue's own text for a failed write, in whatever language it holds.
    EXPECT_EQ(alerts.shown, std::vector<std::string>{catalogue(Message::CannotWriteData)});
    // The first task, already whole in slot 2, goes with the rest.
    EXPECT_EQ(store.values(), before);
}

TEST_F(TaskFileTest, TaskTravelsToAnotherStoreWithItsPolishTexts)
{
    Store source(dir / "source");
    source.key.writeText("Godzina 4", "06:30:00");
    source.key.writeText("Data rozp. 4", "12/14/26");
    source.key.writeText("Wiadomość 4", "Zażółć gęślą jaźń\r\nĄĆĘŁŃÓŚŹŻ");
    source.key.writeText("Uruchom program 4", "/home/łukasz/skrypt.sh");
    source.key.writeFlag("Śr 4", true);
    source.key.writeFlag("Pn 4", false);
    // False flags become zero bytes in the record, so the import writes no Pn or Wyłącz komputer
    // value.
    source.key.writeFlag("Wyłącz komputer 4", false);
    // No mode: the record carries 0 and the import writes no Tryb.
    const auto path = dir / "tasks.ptk";
    ASSERT_TRUE(image.exportTo(path, source.key));

    // Slots 1 to 6 armed make 7 the lowest free slot.
    for (int slot = 1; slot <= 6; ++slot)
        store.arm(slot);
    auto expected = store.values();
    TaskFile reader;
    ASSERT_TRUE(reader.read(path));
    const auto result = reader.merge(store.key, alerts, catalogue);

    EXPECT_EQ(result.filledSlots, std::vector<int>{7});
    expected.insert({{"Godzina 7", text("06:30:00")},
                     {"Data rozp. 7", text("12/14/26")},
                     {"Wiadomość 7", text("Zażółć gęślą jaźń\r\nĄĆĘŁŃÓŚŹŻ")},
                     {"Uruchom program 7", text("/home/łukasz/skrypt.sh")},
                     {"Śr 7", number(1)}});
    EXPECT_EQ(store.values(), expected);
}

TEST_F(TaskFileTest, ReimportIntoTheSameStoreCopiesArmedSlotsWhileThereIsRoom)
{
    for (int slot = 1; slot <= 5; ++slot) {
        // Slot s gets the time 0s:00:00, e.g. 03:00:00 for slot 3, so that each copy can be traced
        // back.
        store.arm(slot, "0" + std::to_string(slot) + ":00:00");
        store.key.writeText(valueName(stem::Message, slot), "zadanie " + std::to_string(slot));
    }
    // Disarmed, so free: exported, not imported, and the first copy lands here.
    store.key.writeText("Wiadomość 6", "stary");
    const auto path = dir / "tasks.ptk";
    ASSERT_TRUE(image.exportTo(path, store.key));
    ASSERT_TRUE(image.read(path));

    const auto first = image.merge(store.key, alerts, catalogue);
    EXPECT_EQ(first.tasks, 5);
    EXPECT_EQ(first.freeSlots, 5);
    // The five copies take slots 6 to 10, slot 6 first even though it held a message.
    EXPECT_EQ(first.filledSlots, (std::vector<int>{6, 7, 8, 9, 10}));
    for (int slot = 6; slot <= 10; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(store.key.readText(valueName(stem::Time, slot)),
                  "0" + std::to_string(slot - 5) + ":00:00");
        EXPECT_EQ(store.key.readText(valueName(stem::Message, slot)),
                  "zadanie " + std::to_string(slot - 5));
    }

    const auto before = store.values();
    // The store is now full: five tasks in the file against no free slot.
    const auto second = image.merge(store.key, alerts, catalogue);
    EXPECT_EQ(second.outcome, MergeResult::Outcome::NoRoom);
    // With the catalogue's language never set, the alert is in Polish.
    EXPECT_EQ(alerts.shown,
              std::vector<std::string>{"Brak miejsca ... Zadania w pliku / Wolne miejsce: 5 / 0."});
    EXPECT_EQ(store.values(), before);
}

} // namespace
} // namespace plumtick
