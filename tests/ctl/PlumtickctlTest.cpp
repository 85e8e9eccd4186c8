// plumtickctl run as a real process on a real hive in a temporary folder,
// its writes compared value by value with what the core writes for the same
// entries: the editor's save, the slot deletion, the task file and the archive.

#include "FakeClock.h"
#include "FakePorts.h"
#include "NamedPipe.h"
#include "TempDir.h"
#include "editor/SlotEditor.h"
#include "language/Catalogue.h"
#include "platform/InstanceKey.h"
#include "platform/InstanceLock.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/Slots.h"
#include "store/Utf8Text.h"
#include "store/ValueNames.h"
#include "store/Windows1250.h"
#include "taskfile/TaskFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace plumtick::test {
namespace {

namespace fs = std::filesystem;

// Every run starts at this moment (a Monday) and the reference saves stand
// in the same minute, so "today", "now" and "a minute ago" agree.
constexpr const char* StartOfRun = "2026-12-14 17:44:50";
// The run's day in the month/day/two-digit-year text the hive stores, used as the editor's default
// start date and as a stored start or fired date.
constexpr const char* Today = "12/14/26";

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exit code and both output streams of one tool run; status stays -1 when the process never
// started or did not exit normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// One row of reg_value: name, type and data as SQLite gives them back.
using Rows = std::vector<std::tuple<std::string, int, std::string>>;

// Reads every value in the hive straight through SQLite rather than through RegKey, so two hives
// can be compared row for row; ordering by key and name makes the result independent of the order
// in which the values were written.
Rows tableRows(const fs::path& hiveFile)
{
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(hiveFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT key || '\\' || name, type, typeof(data), data FROM reg_value "
                       "ORDER BY key, name",
                       -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        // A NULL column comes back as a null pointer and becomes an empty string.
        const auto text = [&](int column) {
            const auto* t = sqlite3_column_text(select, column);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        // Data is tagged with its SQLite storage class, so an integer 3 becomes "integer:3", and a
        // number stored as text would not match the same number stored as an integer.
        rows.emplace_back(text(0), sqlite3_column_int(select, 1), text(2) + ":" + text(3));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// The file's bytes with every change moved out of the write-ahead log.
std::string settledBytes(const fs::path& hiveFile)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(hiveFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Moves everything in the write-ahead log into the main file and empties the log, so the
    // file's bytes reflect every commit. Without this, two hives with the same values could still
    // differ on disk, and a copied file could miss the latest writes.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(hiveFile);
}

// Each test gets its own temporary folder, and start points the tool's home, config and data
// folders into it, so hiveFile and archiveFile are the very files the tool uses. m_hive keeps the
// test's own hive open between key() calls until a test resets it.
class PlumtickctlTest : public ::testing::Test {
protected:
    fs::path hiveFile() const { return dir / "config" / "Plumtick" / "registry.db"; }
    fs::path archiveFile() const { return dir / "data" / "Plumtick" / "Log.txt"; }

    // The tool at the fixed moment, on this test's folders, in English
    // unless the hive says otherwise.
    ToolRun run(const std::vector<std::string>& arguments, const std::string& lang = "C",
                const std::vector<std::string>& moreEnvironment = {}) const
    {
        // Blocks until the tool exits; start and finish are separate for the one test that must
        // act while the tool is still running.
        return finish(start(arguments, lang, moreEnvironment));
    }

    // The tool started, and left to run while the test goes on.
    pid_t start(const std::vector<std::string>& arguments, const std::string& lang = "C",
                const std::vector<std::string>& moreEnvironment = {}) const
    {
        // faketime starts the tool's clock at StartOfRun, so "today" and "now" in every output are
        // fixed; PLUMTICKCTL is the tool's path.
        std::vector<std::string> argv = {"faketime", StartOfRun, PLUMTICKCTL};
        // -f must stand directly after faketime, among its own options and before the timestamp.
        if (frozenClock)
            argv.insert(argv.begin() + 1, "-f");
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // The environment is built from scratch, so nothing from the developer's own session
        // (language, home, runtime folder, time zone) reaches the tool; TZ=UTC is why next firings
        // print with +00:00.
        std::vector<std::string> env = {
            "PATH=/usr/bin:/bin",
            "HOME=" + (dir / "home").string(),
            "XDG_CONFIG_HOME=" + (dir / "config").string(),
            "XDG_DATA_HOME=" + (dir / "data").string(),
            "LANG=" + lang,
            "TZ=UTC",
            // The fake clock is preloaded ahead of a sanitizer's runtime.
            "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1",
        };
        // A variable given again replaces the one above.
        for (const std::string& more : moreEnvironment) {
            // The name keeps its '=', so "TZ=Europe/Warsaw" gives "TZ=", which removes only
            // "TZ=UTC" and not another variable whose name starts with TZ.
            const std::string name = more.substr(0, more.find('=') + 1);
            // rfind at position 0 is a prefix test.
            std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
            env.push_back(more);
        }
        // Both files are truncated at every start, so finish reads only the latest run; two tool
        // runs at once would write into the same files.
        const fs::path out = dir / "out.txt";
        const fs::path err = dir / "err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Without a chosen input the tool reads /dev/null, so an import from "-" sees an empty
        // stream instead of waiting on the terminal.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                         input ? input->c_str() : "/dev/null", O_RDONLY, 0);
        // The pointers point into the strings of argv and env, which stay alive and unchanged
        // until posix_spawnp returns; both arrays end with the null pointer that exec needs.
        std::vector<char*> args, envp;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        // faketime is looked up by name; if it cannot be started, pid stays -1 and finish reports
        // status -1 without waiting.
        if (posix_spawnp(&pid, "faketime", &actions, nullptr, args.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Waits for the process, maps a death by signal to -1, then reads whatever the run left in the
    // two output files.
    ToolRun finish(pid_t pid) const
    {
        ToolRun result;
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        result.out = readBytes(dir / "out.txt");
        result.err = readBytes(dir / "err.txt");
        return result;
    }

    // Opens the hive on first use and caches it in m_hive. After a reset, or after the config
    // folder was deleted, the next call opens it again; the tests that delete the folder and then
    // write through key() show that this yields a working hive.
    RegKey key()
    {
        if (!m_hive)
            m_hive = Hive::open(hiveFile());
        return m_hive->openKey(std::string(MainKeyPath));
    }

    // What the editor's save writes into a fresh hive for the same entries,
    // with the same other slots.
    Rows editorSave(int slot, const SlotFields& fields, void (*others)(RegKey&)) const
    {
        // The reference hive lives in its own temporary folder, so it never touches the tool's
        // hive; others fills the remaining slots first, as the tool's hive has them.
        TempDir reference;
        auto hive = Hive::open(reference / "registry.db");
        RegKey store = hive->openKey(std::string(MainKeyPath));
        others(store);
        // 17:44:59 falls in the same minute as the tool's 17:44:50, so a time of 17:44 is still to
        // come for both; a clock one minute later would refuse that case.
        FakeClock clock({2026, 12, 14, 17, 44, 59});
        const DateRules dates(clock);
        Catalogue catalogue;
        const SaveOutcome outcome = saveSlot(store, slot, fields, dates, catalogue);
        EXPECT_TRUE(outcome.saved) << outcome.alert;
        // The hive is closed before its rows are read back.
        hive.reset();
        return tableRows(reference / "registry.db");
    }

    fs::path executable(const std::string& name) const
    {
        const fs::path file = dir / name;
        // A shell script that exits 0, made executable for its owner only, so --run accepts it as
        // a program.
        std::ofstream(file) << "#!/bin/sh\nexit 0\n";
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }

    TempDir dir;
    std::shared_ptr<Hive> m_hive;
    // Every run at the very same second, for output that shows the moment.
    bool frozenClock = false;
    // The tool's standard input; empty without it.
    std::optional<fs::path> input;
};

// Slot 7 shuts the computer down in every hive of these tests.
void slotSevenShutsDown(RegKey& key)
{
    // Only a time and the shutdown flag: enough for the tool and the editor to find the one
    // shutdown slot, and for "add" to count the slot as taken.
    key.writeText(valueName(stem::Time, 7), "22:00:00");
    key.writeFlag(valueName(stem::Shutdown, 7), true);
}

// What a slot held before "set" replaced it: a fired and postponed reminder
// that started a program on Tuesdays.
void oldValues(RegKey& key, int slot)
{
    // The listing sums these values up as "08:00, 2026-01-05, days: Tue, Run old": mode 3 with
    // only Tuesday ticked, and the program shown by its bare name. The repeat time and the fired
    // date do not appear in it.
    key.writeText(valueName(stem::Time, slot), "08:00:00");
    key.writeText(valueName(stem::RepeatTime, slot), "08:30:00");
    key.writeText(valueName(stem::StartDate, slot), "01/05/26");
    key.writeText(valueName(stem::FiredDate, slot), "12/08/26");
    key.writeText(valueName(stem::Program, slot), "/usr/bin/old");
    key.writeNumber(valueName(stem::Mode, slot), 3);
    key.writeFlag(valueName(stem::Tuesday, slot), true);
}

// What "set" says while no Plumtick runs on the hive, as in these tests.
const std::string notRunning =
    "plumtickctl: Plumtick is not running: the reminder will fire once Plumtick runs.\n";

// For each case, "set" runs on a hive where the slot held old values and slot 7 shuts down. The
// whole value table must then equal what the editor's save writes into a hive where that slot was
// empty.
TEST_F(PlumtickctlTest, SetWritesWhatTheEditorSavesForTheSameEntries)
{
    const std::string program = executable("backup.sh").string();
    // 498 single-byte letters plus two two-byte ones make 500 characters in 502 bytes, so the
    // limit is counted in characters.
    const std::string longest = std::string(498, 'x') + "żó"; // 500 characters
    const struct {
        const char* what;
        int slot;
        std::vector<std::string> arguments;
        // The editor's fields for the same choices, beyond the hour and
        // minute boxes; the start date is today unless set.
        const char* hour;
        const char* minute;
        // Starts from the default fields (hour, minute and today's start date) and sets what the
        // case's options add.
        std::function<void(SlotFields&)> edit;
    } cases[] = {
        {"message of two lines, once by default",
         3,
         {"--time", "18:30", "--message", "Dentist\nat 18:30"},
         "18",
         "30",
         [](SlotFields& f) { f.message = "Dentist\nat 18:30"; }},
        {"CR LF in the argument is one line break",
         3,
         {"--time=18:30", "--message=a\r\nb"},
         "18",
         "30",
         [](SlotFields& f) { f.message = "a\nb"; }},
        {"the current minute is still to come",
         10,
         {"--time", "17:44", "--once", "--message", "x"},
         "17",
         "44",
         [](SlotFields& f) { f.message = "x"; }},
        {"every day from tomorrow",
         1,
         {"--time", "00:00", "--daily", "--from", "2026-12-15", "--message", "x"},
         "00",
         "00",
         [](SlotFields& f) {
             // --from 2026-12-15 is stored in the hive's own date text form.
             f.startDate = "12/15/26";
             // --daily maps to the editor's every-day mode.
             f.mode = Mode::EveryDay;
             f.message = "x";
         }},
        {"chosen days, English and Polish names",
         4,
         {"--days", "mon,Śr,sun", "--time", "07:05", "--from", "2027-01-04", "--message", "x"},
         "07",
         "05",
         [](SlotFields& f) {
             f.startDate = "01/04/27";
             f.mode = Mode::Weekdays;
             f.message = "x";
             // The flags run Monday to Sunday: mon, Śr and sun tick the first, third and seventh.
             // The Polish abbreviation is matched even in a letter case other than that of the
             // tool's list "pn wt śr ...".
             f.days = {true, false, true, false, false, false, true};
         }},
        {"a program",
         5,
         {"--time", "23:59", "--run", program},
         "23",
         "59",
         [&](SlotFields& f) { f.program = program; }},
        {"shutdown of the slot that already holds it",
         7,
         {"--time", "20:00", "--shutdown"},
         "20",
         "00",
         [](SlotFields& f) { f.shutdown = true; }},
        {"a bare program name, found on PATH, and the start tomorrow",
         6,
         {"--time", "08:00", "--from", "tomorrow", "--run", "ls"},
         "08",
         "00",
         [](SlotFields& f) {
             f.startDate = "12/15/26";
             // The bare name is looked up on the tool's PATH, /usr/bin:/bin, and stored as the
             // first full path found.
             f.program = "/usr/bin/ls";
         }},
        {"the start today, in Polish words",
         6,
         {"--time", "18:00", "--from", "dziś", "--message", "x"},
         "18",
         "00",
         [](SlotFields& f) { f.message = "x"; }},
        {"a message of exactly 500 characters",
         2,
         {"--time", "20:00", "--message", longest},
         "20",
         "00",
         [&](SlotFields& f) { f.message = longest; }},
        {"--in, from the current minute",
         3,
         {"--in", "10m", "--message", "x"},
         "17",
         "54",
         [](SlotFields& f) { f.message = "x"; }},
        {"--in hours and minutes, with --once",
         8,
         {"--once", "--in=1h30m", "--message", "x"},
         "19",
         "14",
         [](SlotFields& f) { f.message = "x"; }},
        {"--in past midnight",
         9,
         {"--in", "7h", "--message", "x"},
         "00",
         "44",
         [](SlotFields& f) {
             // 17:44 plus seven hours is 00:44 on the next day, so the start date moves to
             // tomorrow as well.
             f.startDate = "12/15/26";
             f.message = "x";
         }},
        {"an emoji is one character, and a lone CR a line break",
         2,
         {"--time", "20:00", "--message", std::string(497, 'x') + "\r\r🙂"},
         "20",
         "00",
         [](SlotFields& f) { f.message = std::string(497, 'x') + "\r\r🙂"; }},
    };
    // Each case rebuilds the hive from nothing, so no case sees another case's writes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "config");
        // The cached handle is dropped too, so key() below opens the new file.
        m_hive.reset();
        {
            // The scope ends the RegKey before the hive is released below, and the tool then runs
            // while the test holds no hive open.
            RegKey store = key();
            slotSevenShutsDown(store);
            oldValues(store, c.slot);
        }
        m_hive.reset();

        // The slot number comes right after the command, before any option.
        std::vector<std::string> arguments = {"set", std::to_string(c.slot)};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ToolRun result = run(arguments);
        // A failed run leaves nothing worth comparing, so the case stops here.
        ASSERT_EQ(result.status, 0) << result.err;
        // "set" prints nothing on standard output; only "add" prints a slot number.
        EXPECT_EQ(result.out, "");
        // What it replaced, as the listing shows it.
        EXPECT_EQ(result.err, "plumtickctl: replaced reminder " + std::to_string(c.slot) +
                                  ": 08:00, 2026-01-05, days: Tue, " + "Run old" + "\n" +
                                  notRunning);

        // The editor's boxes for the same reminder: hour and minute as two-digit texts, and today
        // as the start date unless the case changes it.
        SlotFields fields;
        fields.hour = c.hour;
        fields.minute = c.minute;
        fields.startDate = Today;
        c.edit(fields);
        // The editor saves into a slot that holds nothing: "set" leaves no
        // old value behind, not even the program the editor would keep.
        const auto others =
            c.slot == 7 ? +[](RegKey&) {} : +[](RegKey& k) { slotSevenShutsDown(k); };
        // The unary + above turns each captureless lambda into a plain function pointer, so both
        // branches have one type. For slot 7 the reference leaves slot 7 empty, because the editor
        // saves into it. Comparing the whole table shows that set leaves none of oldValues behind.
        EXPECT_EQ(tableRows(hiveFile()), editorSave(c.slot, fields, others));
    }
}

// "add" is "set" on the slot the program's "Nowe Zadanie" takes, the first
// without a time, and prints its number; "set" and "add" say what they
// replaced. The steps run in order on one hive.
TEST_F(PlumtickctlTest, AddTakesTheFirstFreeSlotAndBothSayWhatTheyReplaced)
{
    {
        // Slot 1 is armed with old values, slot 2 holds only a message and no time (a slot under
        // edit), and slot 7 shuts down; a slot without a time counts as free.
        RegKey store = key();
        oldValues(store, 1);
        store.writeText(valueName(stem::Message, 2), "left from an edit");
        slotSevenShutsDown(store);
    }
    m_hive.reset();
    const std::string polishNotRunning = "plumtickctl: Plumtick nie działa: przypomnienie "
                                         "zadziała, gdy Plumtick zostanie uruchomiony.\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
        // Most steps succeed in English; the refusals and the Polish step override these defaults.
        int status = 0;
        std::string lang = "C";
    } steps[] = {
        {"into the slot under edit",
         {"add", "--time", "18:30", "--message", "Dentist"},
         "2\n",
         "plumtickctl: replaced reminder 2: (editing), left from an edit\n" + notRunning},
        {"into an empty slot",
         {"add", "--time", "19:00", "--daily", "--message", "Tea"},
         "3\n",
         notRunning},
        {"set over an armed slot",
         {"set", "1", "--time", "20:00", "--message", "New"},
         "",
         "plumtickctl: replaced reminder 1: 08:00, 2026-01-05, days: Tue, Run old\n" + notRunning},
        {"set over it again, Polish",
         {"set", "1", "--time", "21:00", "--message", "Newer"},
         "",
         "plumtickctl: zastąpiono Zadanie nr 1: 20:00, 2026-12-14, jednorazowo, New\n" +
             polishNotRunning,
         0,
         "pl_PL.UTF-8"},
        {"set into an empty slot",
         {"set", "4", "--time", "22:00", "--message", "Late"},
         "",
         notRunning},
        {"a refused add takes nothing",
         {"add", "--time", "17:00", "--message", "x"},
         "",
         "Given term of reminder is not valid.\n"
         "For tomorrow: --from tomorrow; or give the day: --from YYYY-MM-DD.\n",
         1},
        {"a second shutdown",
         {"add", "--time", "18:00", "--shutdown"},
         "",
         "The task of turning off the computer is already enshrined in position No.7.\n",
         1},
        {"the next free one", {"add", "--time", "18:00", "--run", "ls"}, "5\n", notRunning},
    };
    // The steps depend on each other. The first add takes slot 2 and the second takes slot 3; the
    // Polish set reports the 20:00 "New" reminder written just before it. After the two refused
    // adds take nothing, the next add finds slots 1 to 4 and 7 holding a time, and takes slot 5.
    for (const auto& c : steps) {
        SCOPED_TRACE(c.what);
        const ToolRun result = run(c.arguments, c.lang);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
    // Slot 2 is the one add took over, slot 3 is stored with mode 2, which --daily writes, and
    // slot 1 ends with the Polish step's message.
    EXPECT_EQ(key().readText(valueName(stem::Message, 2)), "Dentist");
    EXPECT_EQ(key().readText(valueName(stem::Time, 2)), "18:30:00");
    EXPECT_EQ(key().readNumber(valueName(stem::Mode, 3)), 2);
    EXPECT_EQ(key().readText(valueName(stem::Message, 1)), "Newer");
    // The test's handle is closed before the remaining runs.
    m_hive.reset();

    // The rest filled, the eleventh finds none and changes nothing.
    for (const std::string expected : {"6\n", "8\n", "9\n", "10\n"})
        EXPECT_EQ(run({"add", "--time", "23:00", "--message", "x"}).out, expected);
    // Slot 7 already has a time, so the four adds above take 6, 8, 9 and 10 and leave no slot
    // without one. The snapshot is taken after a checkpoint, so it reflects every write.
    const std::string full = settledBytes(hiveFile());
    const ToolRun result = run({"add", "--time", "23:00", "--message", "x"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The refusal exits 1, prints nothing on standard output, and gives the number of slots in its
    // message.
    EXPECT_EQ(result.err, "All tasks are already busy (10).\n");
    EXPECT_EQ(run({"add", "--time", "23:00", "--message", "x"}, "pl_PL.UTF-8").err,
              "Wszystkie Zadania są już zajęte (10).\n");
    // Neither refused add, English or Polish, changed a byte.
    EXPECT_EQ(settledBytes(hiveFile()), full);
}

// Every case must fail with status 1 and exactly its message, and the hive file, read after a
// checkpoint, must stay byte for byte as it was.
TEST_F(PlumtickctlTest, EveryRefusalLeavesTheHiveByteIdentical)
{
    {
        RegKey store = key();
        slotSevenShutsDown(store);
        oldValues(store, 3);
    }
    m_hive.reset();
    const std::string program = executable("backup.sh").string();
    // A regular file written without execute permission.
    const fs::path notRunnable = dir / "notes.txt";
    std::ofstream(notRunnable) << "x";
    // Every malformed --time gets this text: one digit, hour 24, minute 60, no colon, or seconds.
    // A well-formed 17:43 is instead refused as past, since the run stands at 17:44:50 and only
    // 17:44 itself is still to come.
    const std::string timeError = "Incorrect time (hh:mm). e.g. 17:45.\n";
    // The editor's words, and how to give the start here.
    const std::string termPassed =
        "Given term of reminder is not valid.\n"
        "For tomorrow: --from tomorrow; or give the day: --from YYYY-MM-DD.\n";
    // A day that does not exist, a two-digit year and the year 2100 all get this text.
    const std::string badDate = "Incorrect date (yyyy-mm-dd). e.g. 2026-12-24.\n";
    // Shown for a file without the run bit and for a folder; a missing file gets "No such file"
    // instead, and so does a bare name found nowhere on PATH.
    const std::string notExecutable =
        "Unable to run application ... This is not an executable file: ";
    // Every byte run that is not UTF-8 is refused, however long it is: stray continuation bytes, a
    // cut sequence, an overlong form, a surrogate, or a code point past U+10FFFF.
    const std::string notUtf8 = "The message is not valid UTF-8 text.\n";
    // The message names only the first control character it finds, as \x with two lowercase hex
    // digits of its code point: the title sequence is named by its leading \x1b, and the two-byte
    // CSI by \x9b rather than by its bytes.
    const std::string control =
        "The message may hold no control character other than a line break: ";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string error; // standard error, exactly
        std::string lang = "C";
    } cases[] = {
        {"one-digit hour", {"set", "3", "--time", "7:30", "--message", "x"}, timeError},
        {"hour 24", {"set", "3", "--time", "24:00", "--message", "x"}, timeError},
        {"minute 60", {"set", "3", "--time", "12:60", "--message", "x"}, timeError},
        {"no colon", {"set", "3", "--time", "1230", "--message", "x"}, timeError},
        {"seconds", {"set", "3", "--time", "12:30:00", "--message", "x"}, timeError},
        {"a minute ago", {"set", "3", "--time", "17:43", "--message", "x"}, termPassed},
        {"yesterday",
         {"set", "3", "--time", "18:00", "--from", "2026-12-13", "--message", "x"},
         termPassed},
        {"no such day",
         {"set", "3", "--time", "18:00", "--from", "2026-02-30", "--message", "x"},
         badDate},
        {"two-digit year",
         {"set", "3", "--time", "18:00", "--from", "26-12-30", "--message", "x"},
         badDate},
        {"year a date text cannot hold",
         {"set", "3", "--time", "18:00", "--from", "2100-01-01", "--message", "x"},
         badDate},
        {"a second shutdown slot",
         {"set", "3", "--time", "18:00", "--shutdown"},
         "The task of turning off the computer is already enshrined in position No.7.\n"},
        {"a second shutdown slot, Polish",
         {"set", "3", "--time", "18:00", "--shutdown"},
         "Zadanie wyłączenia komputera zapisano już na pozycji nr 7.\n",
         "pl_PL.UTF-8"},
        {"shutdown with a message",
         {"set", "7", "--time", "18:00", "--shutdown", "--message", "x"},
         "This message can not be shown if you want to turn off the computer. Delete the "
         "message.\n"},
        {"program with a message",
         {"set", "3", "--time", "18:00", "--run", program, "--message", "x"},
         "This message can not be shown if you want to run the application. Delete the "
         "message.\n"},
        {"shutdown with a program",
         {"set", "7", "--time", "18:00", "--run", program, "--shutdown"},
         "Run application function is active.\n"},
        {"501 characters",
         {"set", "3", "--time", "18:00", "--message", std::string(500, 'x') + "ż"},
         "The message may have at most 500 characters.\n"},
        {"501 characters, Polish",
         {"set", "3", "--time", "18:00", "--message", std::string(501, 'x')},
         "Wiadomość może mieć najwyżej 500 znaków.\n",
         "pl_PL.UTF-8"},
        {"program without the run bit",
         {"set", "3", "--time", "18:00", "--run", notRunnable.string()},
         notExecutable + notRunnable.string() + "\n"},
        {"program that is a folder",
         {"set", "3", "--time", "18:00", "--run", dir.path().string()},
         notExecutable + dir.path().string() + "\n"},
        {"program that does not exist",
         {"set", "3", "--time", "18:00", "--run", (dir / "none").string()},
         "Unable to run application ... No such file: " + (dir / "none").string() + "\n"},
        {"a bare name found nowhere on PATH",
         {"set", "3", "--time", "18:00", "--run", "no-such-program"},
         "Unable to run application ... No such file: no-such-program\n"},
        {"a minute ago, Polish",
         {"set", "3", "--time", "17:43", "--message", "x"},
         "Podany termin przypomnienia jest nieaktualny.\n"
         "Na jutro: --from jutro; albo podaj dzień: --from RRRR-MM-DD.\n",
         "pl_PL.UTF-8"},
        // A message is UTF-8 text of at most 500 characters, not bytes that
        // would count as one character each run.
        {"130 000 continuation bytes",
         {"set", "3", "--time", "18:00", "--message", "x" + std::string(130'000, '\x80')},
         notUtf8},
        {"a sequence cut short", {"set", "3", "--time", "18:00", "--message", "ab\xC5"}, notUtf8},
        {"an overlong slash", {"set", "3", "--time", "18:00", "--message", "\xC0\xAF"}, notUtf8},
        {"a surrogate", {"set", "3", "--time", "18:00", "--message", "\xED\xA0\x80"}, notUtf8},
        {"past U+10FFFF",
         {"set", "3", "--time", "18:00", "--message", "\xF4\x90\x80\x80"},
         notUtf8},
        {"not UTF-8, Polish",
         {"set", "3", "--time", "18:00", "--message", "\xFF"},
         "Wiadomość nie jest poprawnym tekstem UTF-8.\n",
         "pl_PL.UTF-8"},
        {"a title sequence",
         {"set", "3", "--time", "18:00", "--message", "\x1b]0;owned\x07"},
         control + "\\x1b\n"},
        {"a tab", {"set", "3", "--time", "18:00", "--message", "a\tb"}, control + "\\x09\n"},
        {"DEL", {"set", "3", "--time", "18:00", "--message", "a\x7f"}, control + "\\x7f\n"},
        {"the one-character CSI",
         {"set", "3", "--time", "18:00", "--message",
          "a\xC2\x9B"
          "2J"},
         control + "\\x9b\n"},
        {"a control character, Polish",
         {"set", "3", "--time", "18:00", "--message", "\x1b[2J"},
         "Wiadomość nie może zawierać znaków sterujących poza końcami wierszy: \\x1b\n",
         "pl_PL.UTF-8"},
    };
    // One snapshot serves all cases: a case that wrote anything would fail its own check and every
    // later one.
    const std::string before = settledBytes(hiveFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun result = run(c.arguments, c.lang);
        // Refusals exit 1; wrong usage, in the next test, exits 2.
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(settledBytes(hiveFile()), before);
    }
}

// Each wrong use exits 2 and prints "plumtickctl: ", a one-line reason and the hint to --help in
// the output language; no hive is created.
TEST_F(PlumtickctlTest, WrongUsageNamesTheWrongWordAndTouchesNothing)
{
    // The option list that follows an unknown option for set and for add.
    const std::string setOptions =
        "(--time --in --once --daily --days --from --message --run --shutdown)";
    const std::string english = "Usage: plumtickctl --help\n";
    const std::string polish = "Użycie: plumtickctl --help\n";
    const struct {
        std::vector<std::string> arguments;
        std::string error; // the first line, after "plumtickctl: "
        std::string lang = "C";
    } cases[] = {
        {{"lsit"},
         "unknown command 'lsit' (list show set add clear export import archive status); did you "
         "mean "
         "'list'?"},
        {{"remind"},
         "unknown command 'remind' (list show set add clear export import archive status)"},
        {{"list", "--jsn"}, "unknown option '--jsn' for list (--json); did you mean '--json'?"},
        {{"list", "--xml"}, "unknown option '--xml' for list (--json)"},
        {{"show"}, "show needs a reminder number (1 to 10)"},
        {{"show", "0"}, "no reminder number '0' (1 to 10)"},
        {{"set", "11"}, "no reminder number '11' (1 to 10)"},
        {{"set", "abc"}, "no reminder number 'abc' (1 to 10)"},
        {{"clear", "3", "4"}, "unexpected argument '4' for clear"},
        {{"set", "3"}, "set needs --time HH:MM, or --in with a duration such as 10m or 2h"},
        {{"add"}, "add needs --time HH:MM, or --in with a duration such as 10m or 2h"},
        {{"add", "3", "--time", "18:00"}, "unexpected argument '3' for add"},
        {{"add", "--time", "18:00", "--dayz", "mon"},
         "unknown option '--dayz' for add " + setOptions + "; did you mean '--days'?"},
        {{"set", "3", "--message", "x"},
         "set needs --time HH:MM, or --in with a duration such as 10m or 2h"},
        {{"set", "3", "--time"}, "--time needs a value"},
        {{"set", "3", "--tim", "18:00"},
         "unknown option '--tim' for set " + setOptions + "; did you mean '--time'?"},
        {{"set", "3", "--time", "18:00", "--once", "--daily"},
         "--once and --daily exclude each other"},
        {{"set", "3", "--time", "18:00", "--days", "mon,funday"},
         "unknown weekday 'funday' (mon tue wed thu fri sat sun)"},
        {{"set", "3", "--time", "18:00", "--days", "pn,Śr,niedziela"},
         "nieznany dzień tygodnia 'niedziela' (pn wt śr czw pt sob nd)",
         "pl_PL.UTF-8"},
        {{"set", "3", "--time", "18:00", "--days", ""},
         "unknown weekday '' (mon tue wed thu fri sat sun)"},
        {{"set", "3", "--time", "18:00", "--shutdown=yes"}, "--shutdown takes no value"},
        {{"set", "3", "--in", "10m", "--time", "18:00"}, "--in and --time exclude each other"},
        {{"set", "3", "--daily", "--in", "2h"}, "--daily and --in exclude each other"},
        {{"add", "--in", "1h", "--from", "tomorrow"}, "--in and --from exclude each other"},
        {{"set", "3", "--in", "10"}, "unknown duration '10' (e.g. 10m, 2h, 1h30m)"},
        {{"set", "3", "--in", "0m"}, "unknown duration '0m' (e.g. 10m, 2h, 1h30m)"},
        {{"set", "3", "--in", "30m1h"}, "unknown duration '30m1h' (e.g. 10m, 2h, 1h30m)"},
        {{"add", "--in", "pół godziny"},
         "nieznany czas 'pół godziny' (np. 10m, 2h, 1h30m)",
         "pl_PL.UTF-8"},
        {{"set", "3", "--time", "18:00", "--time", "19:00"}, "--time is given twice"},
        {{"set", "3", "--time", "18:00", "--colour", "red"},
         "unknown option '--colour' for set " + setOptions},
        {{"set", "3", "--time", "18:00", "red"}, "unexpected argument 'red' for set"},
        {{"export"}, "export needs a file, or -"},
        {{"import", "a.ptk", "b.ptk"}, "unexpected argument 'b.ptk' for import"},
        {{"archive", "now"}, "unexpected argument 'now' for archive"},
        {{"status", "--json"}, "unexpected argument '--json' for status"},
        {{"lsit"},
         "nieznane polecenie 'lsit' (list show set add clear export import archive status); czy "
         "chodziło o "
         "'list'?",
         "pl_PL.UTF-8"},
    };
    // A near miss such as 'lsit', '--jsn', '--dayz' or '--tim' gets a suggestion, while a word
    // with no close match, such as 'remind', '--xml' or '--colour', gets only the list. A duration
    // must be above zero and give hours before minutes, so '0m' and '30m1h' are refused.
    for (const auto& c : cases) {
        // Each case is traced by its expected reason.
        SCOPED_TRACE(c.error);
        const ToolRun result = run(c.arguments, c.lang);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "plumtickctl: " + c.error + "\n" + (c.lang == "C" ? english : polish));
        // The test never opens the hive here, so the file's absence shows that the tool made none.
        EXPECT_FALSE(fs::exists(hiveFile())) << "no hive is made for a wrong command";
    }
    // No command at all: the usage.
    ToolRun result = run({});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("Usage:\n  plumtickctl list [--json]\n", 0), 0u) << result.err;
    // The hive's language, when it holds one, wins over the system's.
    key().writeNumber(global::Language, 1);
    EXPECT_EQ(run({}).err.rfind("Użycie:\n", 0), 0u);
    // Even the usage error for a missing slot number comes in the hive's language.
    EXPECT_EQ(run({"set"}).err, "plumtickctl: set wymaga numeru Zadania (1 do 10)\n" + polish);
    // Asking for help is no error.
    EXPECT_EQ(run({"--help"}).status, 0);
}

// "clear" must leave the tool's hive with exactly the values that the core's deleteSlotValues
// leaves in an identical hive.
TEST_F(PlumtickctlTest, ClearIsTheEditorsDelete)
{
    TempDir reference;
    // Both hives get the same slots, and each is closed when its pass of the loop ends.
    for (const fs::path& file : {hiveFile(), reference / "registry.db"}) {
        auto hive = Hive::open(file);
        RegKey store = hive->openKey(std::string(MainKeyPath));
        slotSevenShutsDown(store);
        oldValues(store, 3);
        oldValues(store, 4);
    }
    {
        auto hive = Hive::open(reference / "registry.db");
        RegKey store = hive->openKey(std::string(MainKeyPath));
        // Only the reference is cleared by the core.
        deleteSlotValues(store, 3);
    }
    const ToolRun result = run({"clear", "3"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tableRows(hiveFile()), tableRows(reference / "registry.db"));
    // The cleared slot no longer counts as armed; the table comparison above shows that slot 4,
    // with the same old values, was left alone.
    EXPECT_FALSE(isArmed(key(), 3));
    EXPECT_EQ(run({"clear", "3"}).status, 0) << "clearing an empty slot is no error";
}

// "export" must write the same bytes as TaskFile::exportTo, and "import" must change the hive as
// TaskFile::merge changes a copy of it.
TEST_F(PlumtickctlTest, ExportAndImportAreTheMenusSaveAndOpen)
{
    {
        // Slot 2 holds old values with a two-line Polish message, and slot 7 shuts down; the
        // test's handle stays open while the tool exports.
        RegKey store = key();
        oldValues(store, 2);
        store.writeText(valueName(stem::Message, 2), "Zażółć\r\njaźń");
        slotSevenShutsDown(store);
    }
    const fs::path exported = dir / "Zadania.ptk";
    ToolRun result = run({"export", exported.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    TaskFile image;
    // The reference file is made from the same values, read through the test's own handle.
    ASSERT_TRUE(image.exportTo(dir / "reference.ptk", key()));
    EXPECT_EQ(readBytes(exported), readBytes(dir / "reference.ptk"));

    // A path whose folder does not exist fails with the save message and status 1.
    result = run({"export", (dir / "no-such-folder" / "a.ptk").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Unable to save file ...\n");

    // Importing the file just written adds a second copy of each armed slot
    // but the one that shuts down.
    TempDir reference;
    m_hive.reset();
    // Only the checkpoint matters here: copy_file takes the main file alone, so that file must
    // hold every write first.
    settledBytes(hiveFile());
    fs::copy_file(hiveFile(), reference / "registry.db");
    {
        auto hive = Hive::open(reference / "registry.db");
        RegKey store = hive->openKey(std::string(MainKeyPath));
        RecordingAlerts alerts;
        Catalogue catalogue;
        ASSERT_TRUE(image.read(exported));
        // The core's merge of the file just exported into the copy is what the tool's import must
        // reproduce.
        EXPECT_EQ(image.merge(store, alerts, catalogue).outcome, MergeResult::Outcome::Merged);
    }
    m_hive.reset();
    result = run({"import", exported.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tableRows(hiveFile()), tableRows(reference / "registry.db"));

    const std::string before = settledBytes(hiveFile());
    // A folder is refused by name with status 1.
    result = run({"import", dir.path().string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Unable open file .... " + dir.path().string() + ": it is a folder\n");
    // After the first import, slots 2, 7 and a copy of 2 hold a time; seven more copies fill all
    // ten slots.
    for (int round = 0; round < 7; ++round)
        run({"import", exported.string()});
    EXPECT_NE(settledBytes(hiveFile()), before);
    const std::string full = settledBytes(hiveFile());
    result = run({"import", exported.string()});
    EXPECT_EQ(result.status, 1);
    // The file's count is 1, not 2: its shutdown task is left out while slot 7 shuts down, so one
    // task meets no empty slot and the import changes nothing.
    EXPECT_EQ(result.err, "Lack of space ... Tasks in file / Empty space: 1 / 0.\n");
    EXPECT_EQ(settledBytes(hiveFile()), full);
}

// Each case fails with status 1 and its exact message, and the hive stays byte for byte as it was.
TEST_F(PlumtickctlTest, WhatBringsNothingAboutFailsAndSaysWhy)
{
    {
        RegKey store = key();
        slotSevenShutsDown(store);
        oldValues(store, 2);
    }
    m_hive.reset();
    const fs::path notes = dir / "notes.txt";
    // A text file that is no task file.
    std::ofstream(notes) << "Shopping: bread, milk, eggs, butter\nand more\n";
    const fs::path empty = dir / "empty.ptk";
    // The temporary stream creates a file of zero bytes.
    std::ofstream{empty};
    // A path in the test folder that is never created.
    const std::string none = (dir / "none.ptk").string();
    const std::string nothingToDo =
        "The reminder would do nothing: give --message TEXT, --run PROGRAM or --shutdown.\n";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        // The file fed to standard input; only the "-" cases set it.
        std::optional<fs::path> input;
        std::string error; // standard error, exactly
        std::string lang = "C";
    } cases[] = {
        {"import of no file",
         {"import", none},
         {},
         "Unable open file .... " + none + ": no such file\n"},
        {"import of no file, Polish",
         {"import", none},
         {},
         "Nie mogę otworzyć pliku ... " + none + ": nie ma takiego pliku\n",
         "pl_PL.UTF-8"},
        {"import of a text file",
         {"import", notes.string()},
         {},
         "There is no task to import in: " + notes.string() + "\n"},
        {"import of an empty file",
         {"import", empty.string()},
         {},
         "There is no task to import in: " + empty.string() + "\n"},
        {"import of a text file from standard input",
         {"import", "-"},
         notes,
         "There is no task to import in: standard input\n"},
        {"import of nothing from standard input, Polish",
         {"import", "-"},
         empty,
         "Nie ma tu żadnego Zadania do zaimportowania: standardowe wejście\n",
         "pl_PL.UTF-8"},
        {"set without a task", {"set", "3", "--time", "18:00"}, {}, nothingToDo},
        {"set with an empty message",
         {"set", "3", "--time", "18:00", "--daily", "--message", ""},
         {},
         nothingToDo},
        {"set without a task, Polish",
         {"set", "3", "--time", "18:00"},
         {},
         "Przypomnienie nic by nie robiło: podaj --message TEKST, --run PROGRAM albo "
         "--shutdown.\n",
         "pl_PL.UTF-8"},
    };
    const std::string before = settledBytes(hiveFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture member is set on every pass, so no earlier case's input carries over into a
        // later one.
        input = c.input;
        const ToolRun result = run(c.arguments, c.lang);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(settledBytes(hiveFile()), before);
    }
}

TEST_F(PlumtickctlTest, ADashIsStandardOutputAndInput)
{
    {
        RegKey store = key();
        oldValues(store, 2);
        store.writeText(valueName(stem::Message, 2), "Zażółć\r\njaźń");
        slotSevenShutsDown(store);
    }
    TaskFile image;
    // The reference file is exported through the test's own handle before that handle is closed.
    ASSERT_TRUE(image.exportTo(dir / "reference.ptk", key()));
    m_hive.reset();

    ToolRun result = run({"export", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Every character of these values fits Windows-1250, so export has nothing to warn about.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, readBytes(dir / "reference.ptk"));

    // The same tasks in through standard input as from the file.
    TempDir reference;
    // Checkpoint first, so the copy below holds every write.
    settledBytes(hiveFile());
    fs::copy_file(hiveFile(), reference / "registry.db");
    {
        auto hive = Hive::open(reference / "registry.db");
        RegKey store = hive->openKey(std::string(MainKeyPath));
        RecordingAlerts alerts;
        Catalogue catalogue;
        ASSERT_TRUE(image.read(dir / "reference.ptk"));
        ASSERT_EQ(image.merge(store, alerts, catalogue).outcome, MergeResult::Outcome::Merged);
    }
    // input stays set for the rest of this test.
    input = dir / "reference.ptk";
    result = run({"import", "-"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Record 7, the shutdown, is left out because slot 7 already shuts down; the import still
    // succeeds, since slot 2's copy came in.
    EXPECT_EQ(result.err, "Only one task may turn off the computer. Tasks of turning off the "
                          "computer not imported from the file, No.: 7.\n");
    EXPECT_EQ(tableRows(hiveFile()), tableRows(reference / "registry.db"));
}

// The slots whose shutdown flag is set.
std::vector<int> shutdownSlots(const RegKey& key)
{
    std::vector<int> slots;
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (const auto name = valueName(stem::Shutdown, slot);
            key.exists(name) && key.readFlag(name))
            slots.push_back(slot);
    return slots;
}

// In every case after an import, only one slot shuts down: the hive's own shutdown if it has one,
// otherwise the file's first shutdown record. Every shutdown record left out is named in the
// warning.
TEST_F(PlumtickctlTest, OneReminderShutsDownAlsoAfterAnImport)
{
    // The record numbers left out follow this text, and a period ends it.
    const std::string leftOut = "Only one task may turn off the computer. Tasks of turning off "
                                "the computer not imported from the file, No.: ";
    // A task file with a note in record 1 and shutdowns in the records given.
    const auto taskFile = [&](const std::string& name, std::vector<int> shutdowns) {
        // The task file is built in a temporary hive of its own, which is gone when the lambda
        // returns; only the exported file in dir remains.
        TempDir folder;
        auto hive = Hive::open(folder / "registry.db");
        RegKey source = hive->openKey(std::string(MainKeyPath));
        // Record 1 is always the note, so the numbers passed in name only shutdowns.
        shutdowns.insert(shutdowns.begin(), 1);
        for (const int record : shutdowns) {
            source.writeText(valueName(stem::Time, record), "23:30:00");
            source.writeText(valueName(stem::StartDate, record), Today);
            // Every record is a daily reminder at 23:30 starting today, so each counts as armed.
            source.writeNumber(valueName(stem::Mode, record), 2);
            if (record == 1)
                source.writeText(valueName(stem::Message, record), "note");
            else
                source.writeFlag(valueName(stem::Shutdown, record), true);
        }
        TaskFile image;
        // EXPECT rather than ASSERT, because ASSERT can be used only in a function that returns
        // void.
        EXPECT_TRUE(image.exportTo(dir / name, source));
        return (dir / name).string();
    };
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        bool storeShutsDown; // slot 7 shuts down before the import
        int status;
        std::string error;
        std::vector<int> shutdownsAfter;
        std::string lang = "C";
    } cases[] = {
        {"a note and a shutdown, while one shuts down",
         {"import", taskFile("one.ptk", {4})},
         true,
         0,
         leftOut + "4.\n",
         {7}},
        {"two shutdowns into a hive without one",
         {"import", taskFile("two.ptk", {3, 9})},
         false,
         0,
         leftOut + "9.\n",
         {2}},
        {"the same in Polish",
         {"import", taskFile("two-pl.ptk", {3, 9})},
         false,
         0,
         "Tylko jedno Zadanie może wyłączać komputer. Nie zaimportowano Zadań wyłączenia "
         "komputera z pliku, nr: 9.\n",
         {2},
         "pl_PL.UTF-8"},
    };
    // In the first case slot 7 already shuts down, so record 4 is left out. In the second, the
    // note takes slot 1 and record 3, the file's first shutdown, goes to slot 2, the first free
    // slot; record 9 is then named and left out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_hive.reset();
        fs::remove_all(dir / "config");
        // key() creates the fresh hive whether or not slot 7 is written.
        RegKey store = key();
        if (c.storeShutsDown)
            slotSevenShutsDown(store);
        m_hive.reset();
        const ToolRun result = run(c.arguments, c.lang);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.error);
        // The check reads through a newly opened handle, after the tool has written.
        EXPECT_EQ(shutdownSlots(key()), c.shutdownsAfter);
    }

    // A file with nothing but a shutdown task brings nothing in while a
    // reminder shuts down: it says so, fails, and leaves the hive alone.
    m_hive.reset();
    fs::remove_all(dir / "config");
    {
        RegKey store = key();
        slotSevenShutsDown(store);
    }
    m_hive.reset();
    TempDir folder;
    {
        // A task file whose only record is a shutdown at 23:30 in record 5.
        auto hive = Hive::open(folder / "registry.db");
        RegKey source = hive->openKey(std::string(MainKeyPath));
        source.writeText(valueName(stem::Time, 5), "23:30:00");
        source.writeFlag(valueName(stem::Shutdown, 5), true);
        TaskFile image;
        ASSERT_TRUE(image.exportTo(dir / "shutdown.ptk", source));
    }
    const std::string before = settledBytes(hiveFile());
    const ToolRun result = run({"import", (dir / "shutdown.ptk").string()});
    // Nothing came in, so the import fails with status 1 even though it only left a task out.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, leftOut + "5.\n");
    EXPECT_EQ(settledBytes(hiveFile()), before);

    // The round trip of the README: export, then import, leaves one.
    m_hive.reset();
    fs::remove_all(dir / "config");
    // Slot 10 shuts down daily and slot 3 holds a note, both set through the tool itself.
    ASSERT_EQ(run({"set", "10", "--time", "23:30", "--daily", "--shutdown"}).status, 0);
    ASSERT_EQ(run({"set", "3", "--time", "18:30", "--message", "Dentist"}).status, 0);
    ASSERT_EQ(run({"export", (dir / "tasks.ptk").string()}).status, 0);
    // Importing the export again brings the note into slot 1, the first free slot, and names
    // record 10, the shutdown, as left out.
    const ToolRun again = run({"import", (dir / "tasks.ptk").string()});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, leftOut + "10.\n");
    EXPECT_EQ(shutdownSlots(key()), std::vector<int>{10});
    EXPECT_TRUE(isArmed(key(), 1)) << "the note came in";
}

// A named pipe is refused for both import and export, both runs return, and the pipe is still
// there afterwards.
TEST_F(PlumtickctlTest, ANamedPipeIsRefusedWithoutWaitingAndTheHiveStaysAsItWas)
{
    {
        RegKey store = key();
        oldValues(store, 2);
    }
    m_hive.reset();
    // The pipe lets a reader that waits for a writer go with nothing to read,
    // which would pass for an empty task file.
    const NamedPipe pipe(dir / "Zadania.ptk");
    const std::string before = settledBytes(hiveFile());

    // finish waits with no time limit, so a tool that blocked on the pipe would hang the test
    // instead of failing it.
    ToolRun result = run({"import", pipe.path().string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "Unable open file .... " + pipe.path().string() + ": not a regular file\n");
    EXPECT_EQ(settledBytes(hiveFile()), before);

    result = run({"export", pipe.path().string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Unable to save file ...\n");
    // The failed export neither removed the pipe nor replaced it with a regular file.
    EXPECT_TRUE(pipe.isPipe());
}

// "archive" prints the archive file, which is stored as Windows-1250 text with CR LF line ends, as
// UTF-8 with LF line ends.
TEST_F(PlumtickctlTest, ArchiveIsPrintedAsUtf8)
{
    // With no archive file the command exits 1, and the message comes in each language.
    ToolRun result = run({"archive"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "No archive file.\n");
    EXPECT_EQ(run({"archive"}, "pl_PL.UTF-8").err, "Brak pliku archiwum.\n");

    // The archive's folder under the data folder must exist before the file can be written.
    fs::create_directories(archiveFile().parent_path());
    std::ofstream(archiveFile(), std::ios::binary)
        << utf8ToWindows1250("12/14/26 17:45\r\nZażółć gęślą jaźń\r\nŚroda\r\n---\r\n");
    result = run({"archive"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Each CR LF became LF, and each Polish letter its UTF-8 form.
    EXPECT_EQ(result.out, "12/14/26 17:45\nZażółć gęślą jaźń\nŚroda\n---\n");
}

// A task file from someone else, an older hive and the archive may hold
// anything: what is printed never sends a control character to the terminal,
// and the JSON stays valid UTF-8.
TEST_F(PlumtickctlTest, WhatOthersWroteReachesNoTerminalAsItIs)
{
    // An escape sequence that would change the terminal's title if printed as it is.
    const std::string title = "\x1b]0;owned\x07";
    {
        // The task file's first record: a note whose text sets the
        // terminal's title, with a tab and a second line.
        TempDir folder;
        auto hive = Hive::open(folder / "registry.db");
        RegKey source = hive->openKey(std::string(MainKeyPath));
        // Record 1 is a one-time reminder at 23:30 today whose message starts with that sequence
        // and holds a tab and a CR LF.
        source.writeText(valueName(stem::Time, 1), "23:30:00");
        source.writeText(valueName(stem::StartDate, 1), Today);
        source.writeNumber(valueName(stem::Mode, 1), 1);
        source.writeText(valueName(stem::Message, 1), title + "Standup\tnow\r\nRoom 2");
        TaskFile image;
        ASSERT_TRUE(image.exportTo(dir / "from-someone.ptk", source));
    }
    // Import lets these control characters in, although set refuses them in a message, so they
    // reach the hive by this route.
    ASSERT_EQ(run({"import", (dir / "from-someone.ptk").string()}).status, 0);
    {
        // What an older plumtickctl let into the hive: bytes that are not
        // UTF-8, and the terminal's one-character CSI.
        RegKey store = key();
        // The literal is split so that \x9B is not read together with the hex digit 2 after it.
        store.writeText(valueName(stem::Message, 2), "ab\xFF\xC3(\xC2\x9B"
                                                     "2J");
    }
    m_hive.reset();
    fs::create_directories(archiveFile().parent_path());
    // The archive gets the raw sequence too, with no conversion.
    std::ofstream(archiveFile(), std::ios::binary)
        << "12/14/26 17:45\r\n" + title + "Standup\r\n---\r\n";

    // How the title is printed: each control byte as a backslash, an x and two lowercase hex
    // digits.
    const std::string shownTitle = "\\x1b]0;owned\\x07";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string out; // found in standard output
        std::string err; // standard error, exactly
        // Only the last case exits with a usage error.
        int status = 0;
    } cases[] = {
        {"list", {"list"}, shownTitle + "Standup\\x09now Room 2\n", ""},
        {"list, invalid bytes as U+FFFD", {"list"}, "ab\uFFFD\uFFFD(\\x9b2J\n", ""},
        {"show",
         {"show", "1"},
         "Message:    " + shownTitle + "Standup\\x09now\n            Room 2\n",
         ""},
        {"list --json",
         {"list", "--json"},
         "\"message\": \"\\u001b]0;owned\\u0007Standup\\tnow\\r\\nRoom 2\"",
         ""},
        {"list --json, invalid bytes as U+FFFD",
         {"list", "--json"},
         "\"message\": \"ab\uFFFD\uFFFD(\\u009b2J\"",
         ""},
        {"show --json", {"show", "2", "--json"}, "\"task\": \"ab\uFFFD\uFFFD(\\u009b2J\"", ""},
        {"archive", {"archive"}, "12/14/26 17:45\n" + shownTitle + "Standup\n---\n", ""},
        {"the caller's own word at fault",
         {"remind" + title},
         "",
         "plumtickctl: unknown command 'remind" + shownTitle +
             "' (list show set add clear export import archive status)\nUsage: plumtickctl "
             "--help\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 200 columns keep list from cutting the messages short.
        const ToolRun result = run(c.arguments, "C", {"COLUMNS=200"});
        EXPECT_EQ(result.status, c.status);
        // Standard output only has to contain the expected part.
        EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
        EXPECT_EQ(result.err, c.err);
        EXPECT_TRUE(isValidUtf8(result.out));
        // No byte below 0x20 except the newline, and no DEL, may appear in either stream. A C1
        // character arrives as two bytes of 0x80 or above, so the expected texts check for those.
        for (const std::string* output : {&result.out, &result.err})
            EXPECT_FALSE(std::any_of(output->begin(), output->end(), [](char ch) {
                return ch != '\n' && (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f);
            })) << *output;
    }
}

// The task file is Windows-1250: what it cannot hold becomes "?", and the
// export names each reminder that lost characters so.
TEST_F(PlumtickctlTest, AnExportNamesTheRemindersWhoseCharactersBecameQuestionMarks)
{
    {
        // None of these slots has a time, yet export writes each one. The emoji, the CJK folder in
        // the path and the invalid byte have no Windows-1250 form, while slot 5's letters, its
        // question mark and the euro sign all fit.
        RegKey store = key();
        store.writeText(valueName(stem::Message, 3), "Urodziny 🎂");
        store.writeText(valueName(stem::Message, 5), "Zażółć gęślą jaźń? €");
        store.writeText(valueName(stem::Program, 8), "/home/ana/日本/run.sh");
        store.writeText(valueName(stem::Message, 9), "ab\xFF");
    }
    m_hive.reset();
    // % stands for the slot number.
    const std::string english = "plumtickctl: reminder %: the task file (Windows-1250) cannot "
                                "hold some of its characters; they were written as \"?\".\n";
    const std::string polish = "plumtickctl: Zadanie nr %: niektórych jego znaków nie da się "
                               "zapisać w pliku Zadań (Windows-1250); zapisano je jako \"?\".\n";
    // One line per slot, in the order given, each from a copy of the text with its first %
    // replaced.
    const auto lines = [](const std::string& text, std::vector<int> slots) {
        std::string all;
        for (const int slot : slots)
            all += std::string(text).replace(text.find('%'), 1, std::to_string(slot));
        return all;
    };
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string err;
        std::string lang = "C";
    } cases[] = {
        {"to a file", {"export", (dir / "out.ptk").string()}, lines(english, {3, 8, 9})},
        {"to standard output", {"export", "-"}, lines(english, {3, 8, 9})},
        {"in Polish",
         {"export", (dir / "out.ptk").string()},
         lines(polish, {3, 8, 9}),
         "pl_PL.UTF-8"},
    };
    // The same three slots are named, in slot order, whether the file goes to a path or to
    // standard output, and none of them stops the export.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun result = run(c.arguments, c.lang);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, c.err);
    }
    // The file holds them so.
    TaskFile image;
    // out.ptk holds what the Polish case wrote last; all three cases write the same values.
    ASSERT_TRUE(image.read(dir / "out.ptk"));
    const auto bytes = image.bytes();
    const std::string file(bytes.begin(), bytes.end());
    // The emoji's four bytes became a single question mark.
    EXPECT_NE(file.find("Urodziny ?"), std::string::npos);
    // Slot 5's text came through as its plain conversion, including the question mark it already
    // held.
    EXPECT_NE(file.find(utf8ToWindows1250("Zażółć gęślą jaźń? €")), std::string::npos);
}

// Reminders set through the tool are read back by list and show in their table, JSON and labelled
// forms.
TEST_F(PlumtickctlTest, ListAndShowReadTheStoredSlots)
{
    const std::string program = executable("backup.sh").string();
    // Starting the Tuesday after the Monday run, on Mondays and Fridays: the first firing is that
    // Friday at 09:15.
    ASSERT_EQ(run({"set", "2", "--time", "09:15", "--days", "mon,fri", "--from", "2026-12-15",
                   "--message", "Weekly report for the whole team\nand the board"})
                  .status,
              0);
    // A program run once on a later day; the program is the script made above.
    ASSERT_EQ(run({"set", "4", "--time", "23:00", "--run", program, "--from", "2027-01-01"}).status,
              0);
    // A daily shutdown at 22:00, still to come today.
    ASSERT_EQ(run({"set", "6", "--time", "22:00", "--daily", "--shutdown"}).status, 0);
    // A message with no time, so the slot is under edit.
    key().writeText(valueName(stem::Message, 8), "left from an edit");

    // At 82 columns each row is cut to fit, and a longer task ends in "...". Empty slots show only
    // their number, a program is shown as "Run" with its name without folder or extension, and a
    // shutdown by its own text.
    ToolRun result = run({"list"}, "C", {"COLUMNS=82"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "No.  Time       From        Repeat         Next              Task\n"
              "1\n"
              "2    09:15      2026-12-15  days: Mon,Fri  2026-12-18 09:15  Weekly report for ...\n"
              "3\n"
              "4    23:00      2027-01-01  once           2027-01-01 23:00  Run backup\n"
              "5\n"
              "6    22:00      2026-12-14  every day      2026-12-14 22:00  Shutting off your ...\n"
              "7\n"
              "8    (editing)                                               left from an edit\n"
              "9\n"
              "10\n");
    // 200 columns leave the whole message, with its line break shown as a space.
    result = run({"list"}, "pl_PL.UTF-8", {"COLUMNS=200"});
    EXPECT_NE(result.out.find("Nr  Godzina   Od          Powtarzanie  Następne          Zadanie\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("2   09:15     2026-12-15  dni: Pn,Pt   2026-12-18 09:15  "
                              "Weekly report for the whole team and the board\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Uruchom backup"), std::string::npos);
    EXPECT_NE(result.out.find("Wyłącz komputer."), std::string::npos);

    // The same keys in both, dates in ISO 8601 and times as "HH:MM".
    const std::string noDays = "{\"mon\": false, \"tue\": false, \"wed\": false, \"thu\": "
                               "false, \"fri\": false, \"sat\": false, \"sun\": false}";
    // set stored the message's line break as CR LF; each slot's object in list --json sits on one
    // line.
    result = run({"list", "--json"});
    EXPECT_NE(
        result.out.find(
            "{\"slot\": 2, \"state\": \"armed\", \"time\": \"09:15\", \"repeatTime\": null, "
            "\"start\": \"2026-12-15\", \"startDate\": \"2026-12-15\", \"firedDate\": null, "
            "\"next\": \"2026-12-18T09:15:00+00:00\", \"repeat\": \"days\", \"mode\": 3, "
            "\"days\": [\"mon\", \"fri\"], \"dayFlags\": {\"mon\": true, \"tue\": false, "
            "\"wed\": false, \"thu\": false, \"fri\": true, \"sat\": false, \"sun\": false}, "
            "\"action\": \"message\", \"task\": \"Weekly report for the whole team\\r\\nand "
            "the board\", \"message\": \"Weekly report for the whole team\\r\\nand the board\", "
            "\"program\": null, \"shutdown\": false}"),
        std::string::npos)
        << result.out;
    // An unarmed slot still has every key: absent values and day flags are null, not false.
    EXPECT_NE(result.out.find(
                  "{\"slot\": 8, \"state\": \"disarmed\", \"time\": null, \"repeatTime\": null, "
                  "\"start\": null, \"startDate\": null, \"firedDate\": null, \"next\": null, "
                  "\"repeat\": null, \"mode\": null, \"days\": [], \"dayFlags\": {\"mon\": null, "
                  "\"tue\": null, \"wed\": null, \"thu\": null, \"fri\": null, \"sat\": null, "
                  "\"sun\": null}, \"action\": \"message\", \"task\": \"left from an edit\", "
                  "\"message\": \"left from an edit\", \"program\": null, \"shutdown\": null}"),
              std::string::npos)
        << result.out;

    // show --json gives one slot's object alone on a line; the program slot's message is an empty
    // string, not null.
    result = run({"show", "4", "--json"});
    EXPECT_EQ(result.out,
              "{\"slot\": 4, \"state\": \"armed\", \"time\": \"23:00\", \"repeatTime\": null, "
              "\"start\": \"2027-01-01\", \"startDate\": \"2027-01-01\", \"firedDate\": null, "
              "\"next\": \"2027-01-01T23:00:00+00:00\", \"repeat\": \"once\", \"mode\": 1, "
              "\"days\": [], \"dayFlags\": " +
                  noDays +
                  ", \"action\": \"program\", \"task\": \"Run backup\", \"message\": \"\", "
                  "\"program\": \"" +
                  program + "\", \"shutdown\": false}\n");
    // Labelled in the language in force, the values in one column.
    result = run({"show", "2"});
    // Plain show prints the stored values as they are (time with seconds, the short date, the mode
    // number, flags as 0 or 1). A message's further lines go under the value column, and the next
    // firing is in ISO form.
    EXPECT_EQ(result.out, "Time:       09:15:00\n"
                          "Start date: 12/15/26\n"
                          "Message:    Weekly report for the whole team\n"
                          "            and the board\n"
                          "Mode:       3\n"
                          "Shut down:  0\n"
                          "Mon:        1\nTue:        0\nWed:        0\nThu:        0\n"
                          "Fri:        1\nSat:        0\nSun:        0\n"
                          "Next:       2026-12-18T09:15:00+00:00\n");
    // An empty message is shown as its bare label; the other labels are padded to the width of the
    // longest Polish one.
    result = run({"show", "4"}, "pl_PL.UTF-8");
    EXPECT_EQ(result.out, "Godzina:          23:00:00\n"
                          "Data rozpoczęcia: 01/01/27\n"
                          "Wiadomość:\n"
                          "Program:          " +
                              program +
                              "\n"
                              "Tryb:             1\n"
                              "Wyłącz komputer:  0\n"
                              "Pn:               0\nWt:               0\nŚr:               0\n"
                              "Czw:              0\nPt:               0\nSob:              0\n"
                              "Nd:               0\n"
                              "Następne:         2027-01-01T23:00:00+00:00\n");
    // Into a pipe or a file the rows are whole: a script cuts them itself.
    result = run({"list"});
    // With output going to a file and no COLUMNS, the row keeps the whole message.
    EXPECT_NE(result.out.find("  Weekly report for the whole team and the board\n"),
              std::string::npos)
        << result.out;
    // '{"slot": 9, ' is twelve characters, so the state key comes right after the slot number.
    EXPECT_EQ(run({"show", "9", "--json"}).out.find("\"state\": \"empty\""), 12u);
    // For an empty slot, show prints only the next-firing line, with the Polish word for none.
    EXPECT_EQ(run({"show", "9"}, "pl_PL.UTF-8").out, "Następne: brak\n");
}

// The list's object of one slot, as its line of "list --json" holds it.
std::string listedObject(const std::string& listJson, int slot)
{
    // Skips past slot newlines: list --json puts one line before slot 1 and one slot's object on
    // each line after it, so slot 1 starts after the first newline.
    std::size_t begin = 0;
    for (int line = 0; line < slot; ++line)
        begin = listJson.find('\n', begin) + 1;
    // Takes up to the end of that line, or the rest of the text if it is the last line.
    std::string object = listJson.substr(begin, listJson.find('\n', begin) - begin);
    object.erase(0, object.find('{'));
    // A trailing comma is dropped so the object matches what show prints.
    if (!object.empty() && object.back() == ',')
        object.pop_back();
    return object;
}

// Reminders written straight into the hive, one per slot, must give list and show the same next
// firing, either a JSON time with its offset or null.
TEST_F(PlumtickctlTest, ListAndShowGiveTheNextFiringByTheDueRules)
{
    // With the clock frozen, every run stands at 17:44:50, so the missed reminder's "now" is the
    // same to the second in list and in each show.
    frozenClock = true;
    const struct {
        const char* what;
        std::function<void(RegKey&, int)> values;
        const char* next; // in the JSON, the run standing at 17:44:50 UTC on a Monday
    } cases[] = {
        {"once, later today",
         [](RegKey& k, int n) {
             // Case i is written into slot i + 1 below, so the listed lines follow the table.
             k.writeText(valueName(stem::Time, n), "18:30:00");
             k.writeText(valueName(stem::StartDate, n), Today);
             k.writeNumber(valueName(stem::Mode, n), 1);
         },
         "\"2026-12-14T18:30:00+00:00\""},
        {"once, missed on an earlier day: the next check, now",
         [](RegKey& k, int n) {
             // Started on an earlier day, never fired and past its time: it is due at the next
             // check, which is now.
             k.writeText(valueName(stem::Time, n), "09:00:00");
             k.writeText(valueName(stem::StartDate, n), "12/01/26");
             k.writeNumber(valueName(stem::Mode, n), 1);
         },
         "\"2026-12-14T17:44:50+00:00\""},
        {"daily, fired today",
         [](RegKey& k, int n) {
             k.writeText(valueName(stem::Time, n), "08:00:00");
             k.writeText(valueName(stem::StartDate, n), "12/01/26");
             // Fired today, so the next firing is at 08:00 tomorrow.
             k.writeText(valueName(stem::FiredDate, n), Today);
             k.writeNumber(valueName(stem::Mode, n), 2);
         },
         "\"2026-12-15T08:00:00+00:00\""},
        {"Saturdays",
         [](RegKey& k, int n) {
             k.writeText(valueName(stem::Time, n), "10:00:00");
             k.writeText(valueName(stem::StartDate, n), "12/01/26");
             // Mode 3 with only Saturday ticked: counting from Monday, the next firing is five
             // days on, at 10:00.
             k.writeNumber(valueName(stem::Mode, n), 3);
             k.writeFlag(valueName(stem::Saturday, n), true);
         },
         "\"2026-12-19T10:00:00+00:00\""},
        {"postponed past midnight",
         [](RegKey& k, int n) {
             k.writeText(valueName(stem::Time, n), "17:00:00");
             // Fired today and postponed to 00:15, which has already passed today, so it falls on
             // the next day.
             k.writeText(valueName(stem::RepeatTime, n), "00:15:00");
             k.writeText(valueName(stem::StartDate, n), Today);
             k.writeText(valueName(stem::FiredDate, n), Today);
             k.writeNumber(valueName(stem::Mode, n), 1);
         },
         "\"2026-12-15T00:15:00+00:00\""},
        {"daily from a day to come",
         [](RegKey& k, int n) {
             k.writeText(valueName(stem::Time, n), "07:00:00");
             // A start date still to come: the first firing is on that day.
             k.writeText(valueName(stem::StartDate, n), "12/20/26");
             k.writeNumber(valueName(stem::Mode, n), 2);
         },
         "\"2026-12-20T07:00:00+00:00\""},
        {"weekdays with no day ticked",
         [](RegKey& k, int n) {
             k.writeText(valueName(stem::Time, n), "10:00:00");
             k.writeText(valueName(stem::StartDate, n), "12/01/26");
             // No day is ticked, so it never fires, and list shows "days:" with no next firing.
             k.writeNumber(valueName(stem::Mode, n), 3);
         },
         "null"},
        {"under edit",
         [](RegKey& k, int n) {
             // No time, so the slot is under edit and has no next firing, even though it has a
             // start date and a mode.
             k.writeText(valueName(stem::StartDate, n), Today);
             k.writeText(valueName(stem::Message, n), "x");
             k.writeNumber(valueName(stem::Mode, n), 1);
         },
         "null"},
        {"empty", [](RegKey&, int) {}, "null"},
    };
    {
        RegKey store = key();
        // Slot 9 gets the empty case, and slot 10 is never written.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            cases[i].values(store, int(i) + 1);
    }
    m_hive.reset();

    const ToolRun list = run({"list", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    // The table shows each next firing to the minute, so the missed one prints as 17:44.
    EXPECT_EQ(run({"list"}).out, "No.  Time       From        Repeat     Next              Task\n"
                                 "1    18:30      2026-12-14  once       2026-12-14 18:30\n"
                                 "2    09:00      2026-12-01  once       2026-12-14 17:44\n"
                                 "3    08:00      2026-12-01  every day  2026-12-15 08:00\n"
                                 "4    10:00      2026-12-01  days: Sat  2026-12-19 10:00\n"
                                 "5    17:00      2026-12-14  once       2026-12-15 00:15\n"
                                 "6    07:00      2026-12-20  every day  2026-12-20 07:00\n"
                                 "7    10:00      2026-12-01  days:\n"
                                 "8    (editing)  2026-12-14  once                         x\n"
                                 "9\n"
                                 "10\n");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        const int slot = int(i) + 1;
        const std::string object = listedObject(list.out, slot);
        // Matching the comma on both sides ties the value to the "next" key.
        EXPECT_NE(object.find(", \"next\": " + std::string(c.next) + ", "), std::string::npos)
            << object;
        // "show" gives the same object, key for key.
        const ToolRun show = run({"show", std::to_string(slot), "--json"});
        EXPECT_EQ(show.out, object + "\n");
        const std::string shown = run({"show", std::to_string(slot)}).out;
        // Strips the JSON quotes for show's form; null becomes "none".
        const std::string next = c.next == std::string("null")
                                     ? "none"
                                     : std::string(c.next).substr(1, std::strlen(c.next) - 2);
        EXPECT_TRUE(shown.ends_with(next + "\n")) << shown;
        // rfind from size() - 2 skips the closing newline and finds the one before the last line;
        // for a one-line output it returns npos, and npos + 1 wraps to 0, the start of the text.
        EXPECT_TRUE(shown.substr(shown.rfind('\n', shown.size() - 2) + 1).starts_with("Next: "))
            << shown;
    }
    // The postponed one's stored dates and times in the forms of the JSON.
    EXPECT_NE(listedObject(list.out, 5)
                  .find("\"time\": \"17:00\", \"repeatTime\": \"00:15\", "
                        "\"start\": \"2026-12-14\", \"startDate\": "
                        "\"2026-12-14\", \"firedDate\": \"2026-12-14\""),
              std::string::npos);
    // The time in force where the computer is, with its offset.
    EXPECT_NE(run({"list", "--json"}, "C", {"TZ=Europe/Warsaw"})
                  .out.find("\"next\": \"2026-12-14T18:30:00+01:00\""),
              std::string::npos);
}

// "status" and the word of "set" look for the running program's lock where
// the program takes it: in the session's runtime folder, or beside the hive;
// a program that runs on another hive does not count.
TEST_F(PlumtickctlTest, StatusAndSetSayWhetherPlumtickRunsOnThisHive)
{
    const fs::path runtime = dir / "runtime";
    fs::create_directories(runtime);
    // replace sets exactly owner read, write and execute, whatever the umask gave.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    // Where the test's own lock stands in for a running program; OfAnotherHive is a lock in the
    // runtime folder made for a different hive file.
    enum class Lock { None, BesideTheHive, InTheRuntimeFolder, OfAnotherHive };
    const std::vector<std::string> set = {"set", "3", "--time", "18:00", "--message", "x"};
    const struct {
        const char* what;
        Lock lock;
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
        int status;
        std::string lang = "C";
    } cases[] = {
        {"status, not running", Lock::None, {"status"}, "Plumtick is not running.\n", "", 3},
        {"status, lock beside the hive",
         Lock::BesideTheHive,
         {"status"},
         "Plumtick is running.\n",
         "",
         0},
        {"status, lock in the runtime folder",
         Lock::InTheRuntimeFolder,
         {"status"},
         "Plumtick is running.\n",
         "",
         0},
        {"status, running on another hive",
         Lock::OfAnotherHive,
         {"status"},
         "Plumtick is not running.\n",
         "",
         3},
        {"status, not running, Polish",
         Lock::None,
         {"status"},
         "Plumtick nie działa.\n",
         "",
         3,
         "pl_PL.UTF-8"},
        {"status, running, Polish",
         Lock::InTheRuntimeFolder,
         {"status"},
         "Plumtick działa.\n",
         "",
         0,
         "pl_PL.UTF-8"},
        {"set, not running", Lock::None, set, "", notRunning, 0},
        {"set, running on another hive", Lock::OfAnotherHive, set, "", notRunning, 0},
        {"set, running", Lock::InTheRuntimeFolder, set, "", "", 0},
        {"set, not running, Polish", Lock::None, set, "",
         "plumtickctl: Plumtick nie działa: przypomnienie zadziała, gdy Plumtick zostanie "
         "uruchomiony.\n",
         0, "pl_PL.UTF-8"},
        {"a refused set, not running",
         Lock::None,
         {"set", "3", "--time", "17:00", "--message", "x"},
         "",
         "Given term of reminder is not valid.\n"
         "For tomorrow: --from tomorrow; or give the day: --from YYYY-MM-DD.\n",
         1},
    };
    // Each case starts with no hive, and the lock taken for it is closed at the end of the pass,
    // so it does not carry into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_hive.reset();
        fs::remove_all(dir / "config");
        // A default lock has no descriptor, which the assertion below expects for Lock::None.
        InstanceLock lock;
        // Without a runtime folder the lock file is placed beside the hive; with one, it goes into
        // that folder.
        if (c.lock == Lock::BesideTheHive)
            lock = takeInstanceLock(instanceLockFile(std::nullopt, hiveFile()));
        else if (c.lock == Lock::InTheRuntimeFolder)
            lock = takeInstanceLock(instanceLockFile(runtime.string(), hiveFile()));
        else if (c.lock == Lock::OfAnotherHive)
            lock = takeInstanceLock(instanceLockFile(runtime.string(), dir / "other.db"));
        ASSERT_EQ(lock.fd >= 0, c.lock != Lock::None);
        // The running program's hive is there; "status" needs none.
        const bool status = c.arguments.front() == "status";
        if (!status) {
            key();
            m_hive.reset();
        }

        // Every case is given the runtime folder, including the one whose lock is beside the hive,
        // so the tool looks in both places.
        const ToolRun result = run(c.arguments, c.lang, {"XDG_RUNTIME_DIR=" + runtime.string()});
        // status exits 0 when the program runs and 3 when it does not; a refused set prints its
        // refusal and no notice about the program.
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        if (status) {
            EXPECT_FALSE(fs::exists(hiveFile())) << "status makes no hive";
        }
        // Closing the descriptor releases the lock before the next case.
        if (lock.fd >= 0)
            ::close(lock.fd);
    }
}

// The running program's hive, plumtickctl and the user's own file operations
// on the hive file, in every order: a deleted file is written back from the
// reminders in use, and a file put back with "mv" or copied over the live one
// with "cp" is taken into use whole, with the command line's later change.
TEST_F(PlumtickctlTest, TheProgramTheCommandLineAndTheUsersFileOperationsAgree)
{
    enum class Step { Remove, Rename, Copy };
    const struct {
        const char* name;
        Step step;
        bool setAfter;                  // plumtickctl sets slot 2 before the program looks again
        std::vector<std::string> slots; // the slots' messages after all of it
    } cases[] = {
        {"rm", Step::Remove, false, {"1 program"}},
        {"rm, then set", Step::Remove, true, {"1 program", "2 command line"}},
        {"mv of a backup", Step::Rename, false, {"5 backup"}},
        {"mv of a backup, then set", Step::Rename, true, {"2 command line", "5 backup"}},
        {"cp of a backup", Step::Copy, false, {"5 backup"}},
        {"cp of a backup, then set", Step::Copy, true, {"2 command line", "5 backup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_hive.reset();
        fs::remove_all(dir / "config");
        // The running program: its hive open, its lock held, slot 1 written.
        RegKey program = key();
        // The lock beside the hive makes the tool see the program as running on this hive.
        const InstanceLock running = takeInstanceLock(instanceLockFile(std::nullopt, hiveFile()));
        ASSERT_GE(running.fd, 0);
        program.writeText(valueName(stem::Message, 1), "1 program");
        // A backup made earlier, holding slot 5.
        const fs::path backup = dir / "backup.db";
        // A cp case leaves the backup behind, so it is removed and each case builds a new one.
        fs::remove(backup);
        {
            // The inner scope closes the backup before it is moved or copied.
            auto other = Hive::open(backup);
            other->openKey(std::string(MainKeyPath))
                .writeText(valueName(stem::Message, 5), "5 backup");
        }

        // rm takes the live file away while the program's hive is open; mv puts the backup in its
        // place as a different file; cp writes the backup's bytes over the live file.
        if (c.step == Step::Remove)
            fs::remove(hiveFile());
        else if (c.step == Step::Rename)
            fs::rename(backup, hiveFile());
        else
            fs::copy_file(backup, hiveFile(), fs::copy_options::overwrite_existing);
        pid_t tool = -1;
        // The tool runs in the background so that the program's look below can happen while the
        // tool is still going.
        if (c.setAfter)
            tool = start({"set", "2", "--time", "23:30", "--message", "2 command line"});
        // The program's next look at the hive (its due check), while the
        // command may still be waiting for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        (void)program.exists(valueName(stem::Message, 1));
        if (c.setAfter) {
            // Only now does the test wait for the tool.
            const ToolRun result = finish(tool);
            EXPECT_EQ(result.status, 0) << result.err;
        }

        // What the program reads now, and what another reader of the file
        // finds, are the same reminders.
        std::vector<std::string> seen;
        // Reads the message values through the program's handle, in slot order. After rm only slot
        // 1 is back, written from the reminders in use. After mv or cp the backup replaced
        // everything, so slot 1 is gone and slot 5 is there. set adds slot 2 in either case.
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (const auto name = valueName(stem::Message, slot); program.exists(name))
                seen.push_back(program.readText(name));
        EXPECT_EQ(seen, c.slots);
        // A later write by the program must reach the file that other readers open, not a deleted
        // or replaced one.
        program.writeText(valueName(stem::Message, 9), "9 later");
        const Rows onDisk = tableRows(hiveFile());
        std::vector<std::string> stored;
        // Rows are ordered by value name, so slots 1, 2, 5 and 9 come in that order; the part
        // after the storage class and its colon is the message.
        for (const auto& [name, type, data] : onDisk)
            if (name.find("Wiadomość") != std::string::npos)
                stored.push_back(data.substr(data.find(':') + 1));
        std::vector<std::string> expected = c.slots;
        expected.push_back("9 later");
        EXPECT_EQ(stored, expected);
        ::close(running.fd);
    }
}

} // namespace
} // namespace plumtick::test
