#include "engine/Archive.h"

#include "EngineRig.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plumtick::test {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ArchiveTest, EntryIsThreeOrMoreWindows1250LinesEndingInCrLf)
{
    const struct {
        const char* name;
        SlotSetup slot;
        std::string bytes;
    } cases[] = {
        {"plain message",
         {.message = "Dentist at 18:30"},
         "12/14/26 17:45\r\nDentist at 18:30\r\n---\r\n"},
        {"Polish letters",
         {.message = "Zażółć gęślą jaźń"},
         "12/14/26 17:45\r\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n---\r\n"},
        {"two lines broken by CR LF",
         {.message = "Pierwsza\r\nDruga"},
         "12/14/26 17:45\r\nPierwsza\r\nDruga\r\n---\r\n"},
        {"two lines broken by LF",
         {.message = "Pierwsza\nDruga"},
         "12/14/26 17:45\r\nPierwsza\r\nDruga\r\n---\r\n"},
        // Caught up hours later, it is still logged under its own time.
        {"missed one-time slot",
         {.time = "09:05:00", .start = EarlierDay, .message = "Leki"},
         "12/14/26 09:05\r\nLeki\r\n---\r\n"},
    };
    const fs::path workingDirectory = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        ASSERT_FALSE(fs::exists(rig.dataFolder));
        rig.writeSlot(1, c.slot);
        rig.engine.dueCheckTick();
        EXPECT_EQ(readBytes(rig.dataFolder / "Log.txt"), c.bytes);
        EXPECT_TRUE(rig.alerts.shown.empty());
        EXPECT_EQ(fs::current_path(), workingDirectory);
    }
}

TEST(ArchiveTest, EntriesAreAppendedToWhatTheFileHolds)
{
    const std::string entry = "12/14/26 17:45\r\nDentysta o 18:30\r\n---\r\n";
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"earlier entries", "03/07/11 17:45\r\nStare\r\n---\r\n",
         "03/07/11 17:45\r\nStare\r\n---\r\n" + entry},
        {"last line left open by the user", "notatka", "notatka\r\n" + entry},
        {"empty file", "", entry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        writeBytes(rig.dataFolder / "Log.txt", c.before);
        rig.writeSlot(1, {});
        rig.engine.dueCheckTick();
        EXPECT_EQ(readBytes(rig.dataFolder / "Log.txt"), c.after);
    }
}

TEST(ArchiveTest, EveryFiringAddsItsOwnEntry)
{
    EngineRig rig;
    rig.writeSlot(1, {.mode = 2, .message = "Leki"});
    rig.engine.dueCheckTick();
    (void)rig.engine.closeNote(CloseCode::Close);
    rig.clock.set({2026, 12, 15, 17, 45, 10});
    rig.engine.dueCheckTick();
    EXPECT_EQ(readBytes(rig.dataFolder / "Log.txt"),
              "12/14/26 17:45\r\nLeki\r\n---\r\n12/15/26 17:45\r\nLeki\r\n---\r\n");
}

TEST(ArchiveTest, NothingIsArchivedWithoutAMessageOrWithArchivingOff)
{
    const struct {
        const char* name;
        SlotSetup slot;
        bool archiving;
    } cases[] = {
        {"archiving off", {}, false},
        {"empty message", {.message = ""}, true},
        // An every-day one: a one-time slot is gone once its program started.
        {"program slot", {.mode = 2, .message = "", .program = "/opt/backup.sh"}, true},
        {"shutdown slot", {.message = "", .shutdown = true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.settings.archiving = c.archiving;
        rig.writeSlot(1, c.slot);
        rig.engine.dueCheckTick();
        ASSERT_TRUE(rig.firedToday(1));
        EXPECT_FALSE(fs::exists(rig.dataFolder / "Log.txt"));
    }
}

TEST(ArchiveTest, FailureToWriteIsReportedAndTheNoteStillOpens)
{
    const struct {
        const char* name;
        std::optional<fs::path> dataFolder; // the rig's own when not given
        // False when this machine cannot provide the fault.
        bool (*prepare)(const fs::path& dataFolder);
    } cases[] = {
        {"Log.txt is a folder", std::nullopt,
         [](const fs::path& d) { return fs::create_directories(d / "Log.txt"); }},
        {"data folder is a file", std::nullopt,
         [](const fs::path& d) {
             writeBytes(d, "not a folder");
             return true;
         }},
        {"Log.txt a link to a full device", std::nullopt,
         [](const fs::path& d) {
             if (!fs::exists("/dev/full"))
                 return false;
             fs::create_directories(d);
             fs::create_symlink("/dev/full", d / "Log.txt");
             return true;
         }},
        {"no data folder", fs::path(), [](const fs::path&) { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(c.dataFolder);
        if (!c.prepare(rig.dataFolder))
            continue;
        rig.writeSlot(1, {.message = "Dentysta"});
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.alerts.shown, std::vector<std::string>{rig.messages(Message::CannotArchive)});
        EXPECT_TRUE(rig.firedToday(1));
        EXPECT_TRUE(rig.note.visible);
        EXPECT_EQ(rig.note.text, "Dentysta");
        EXPECT_EQ(rig.engine.shownSlot(), 1);
    }
}

// Bounds a test whose fault would block it for good on a pipe: when the test
// has not said it is done within a generous time, the pipe is read empty, so
// that a writer stuck on it goes on and the test ends and fails instead of
// hanging. The time only bounds how long a failure takes.
class PipeWatchdog {
public:
    explicit PipeWatchdog(fs::path pipe) : m_pipe(std::move(pipe)), m_thread([this] { watch(); }) {}
    ~PipeWatchdog() { done(); }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    void done()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_doneChanged.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        if (m_doneChanged.wait_for(lock, std::chrono::seconds(60), [this] { return m_done; }))
            return;
        m_fired = true;
        lock.unlock();
        const int fd = ::open(m_pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        // Until the last writer has closed the pipe.
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n == 0)
                break;
            if (n < 0 && errno == EAGAIN) {
                pollfd wait{fd, POLLIN, 0};
                ::poll(&wait, 1, 100);
            } else if (n < 0 && errno != EINTR) {
                break;
            }
        }
        ::close(fd);
    }

    fs::path m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    bool m_done = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

TEST(ArchiveTest, OnlyARegularFileTakesEntries)
{
    // A pipe's buffer takes 64 KiB: a longer entry would wait for a reader.
    const std::string longMessage(70'000, 'x');
    const struct {
        const char* name;
        std::string message;
        bool link; // Log.txt is a link to what lies elsewhere
        bool pipe; // that is a pipe rather than a regular file
    } cases[] = {
        {"a pipe, short entry", "Dentysta", false, true},
        {"a pipe, entry longer than its buffer", longMessage, false, true},
        {"a link to a pipe", longMessage, true, true},
        {"a link to a regular file", "Dentysta", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        fs::create_directories(rig.dataFolder);
        const fs::path archive = rig.dataFolder / "Log.txt";
        const fs::path elsewhere = rig.dir / "elsewhere";
        const fs::path& pipe = c.link ? elsewhere : archive;
        if (c.pipe)
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        else
            writeBytes(elsewhere, "earlier\r\n");
        if (c.link)
            fs::create_symlink(elsewhere, archive);
        rig.writeSlot(1, {.message = c.message});
        {
            PipeWatchdog watchdog(pipe);
            rig.engine.dueCheckTick();
            watchdog.done();
            EXPECT_FALSE(watchdog.fired()) << "firing waited on the pipe";
        }
        EXPECT_EQ(rig.alerts.shown, std::vector<std::string>{rig.messages(Message::CannotArchive)});
        EXPECT_TRUE(rig.firedToday(1));
        EXPECT_TRUE(rig.note.visible);
        EXPECT_EQ(fs::symlink_status(archive).type(),
                  c.link ? fs::file_type::symlink : fs::file_type::fifo);
        if (!c.pipe) {
            EXPECT_EQ(readBytes(elsewhere), "earlier\r\n");
        }
    }
}

// What an append left behind the text the file held before: empty when the
// file is unchanged. Kept short, since the files here are large.
std::string addedTo(const std::string& before, const std::string& after)
{
    if (after.compare(0, before.size(), before) != 0)
        return "<the earlier text changed>";
    return after.substr(before.size());
}

// A file system that really runs out of room in the middle of an entry. The
// mount lives in a mount namespace of this test process alone, so it goes
// away with the process whatever happens; it needs the right to mount, and
// the case is passed over where the machine does not give it.
class FullFileSystem {
public:
    FullFileSystem(const fs::path& folder, std::size_t roomLeft) : m_folder(folder)
    {
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        fs::create_directories(folder);
        if (!ownNamespace ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,nr_inodes=16") != 0)
            return;
        m_mounted = true;
        // The archive ends roomLeft bytes short of a page; a filler takes
        // every other page.
        const std::string line = "12/01/26 09:00\r\nStare\r\n---\r\n";
        std::string before;
        while (before.size() + line.size() <= 2 * 4096 - roomLeft)
            before += line;
        before.append(2 * 4096 - roomLeft - before.size(), '-');
        before.replace(before.size() - 2, 2, "\r\n");
        writeBytes(folder / "Log.txt", before);
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string page(4096, 'x');
        while (filler.write(page.data(), std::streamsize(page.size())).flush())
            ;
    }
    ~FullFileSystem()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return m_mounted; }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

// A file size limit on this process: a write that crosses it is cut short,
// as on a full disk. The signal the limit raises is ignored, as the write's
// short count is what the program sees.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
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

TEST(ArchiveTest, EntryThatDoesNotFitWholeLeavesTheArchiveAsItWas)
{
    // The entry is far longer than the room left, so a part of it fits.
    const SlotSetup slot = {.message = "Dentysta o 18:30, potem apteka i poczta"};

    {
        SCOPED_TRACE("file system out of room");
        EngineRig rig;
        FullFileSystem full(rig.dataFolder, 7);
        if (full.mounted()) {
            const std::string before = readBytes(rig.dataFolder / "Log.txt");
            rig.writeSlot(1, slot);
            rig.engine.dueCheckTick();
            EXPECT_EQ(rig.alerts.shown,
                      std::vector<std::string>{rig.messages(Message::CannotArchive)});
            EXPECT_EQ(addedTo(before, readBytes(rig.dataFolder / "Log.txt")), "");
            EXPECT_TRUE(rig.note.visible);
        } else {
            std::cerr << "[ note ] no tmpfs could be mounted here; the full file system case "
                         "was passed over\n";
        }
    }

    {
        SCOPED_TRACE("file size limit");
        EngineRig rig;
        // Large enough that the hive's own files stay under the limit.
        const std::string before(std::size_t(1) << 20, '\n');
        writeBytes(rig.dataFolder / "Log.txt", before);
        rig.writeSlot(1, slot);
        {
            FileSizeLimit limit(before.size() + 7);
            ASSERT_TRUE(limit.set());
            rig.engine.dueCheckTick();
        }
        EXPECT_EQ(rig.alerts.shown, std::vector<std::string>{rig.messages(Message::CannotArchive)});
        EXPECT_EQ(addedTo(before, readBytes(rig.dataFolder / "Log.txt")), "");
        EXPECT_TRUE(rig.firedToday(1));

        // With room again, the next entry is whole and directly after the old text.
        (void)rig.engine.closeNote(CloseCode::Close);
        rig.writeSlot(1, {.mode = 2, .message = "Leki"});
        rig.clock.set({2026, 12, 15, 17, 45, 10});
        rig.engine.dueCheckTick();
        EXPECT_EQ(addedTo(before, readBytes(rig.dataFolder / "Log.txt")),
                  "12/15/26 17:45\r\nLeki\r\n---\r\n");
    }
}

TEST(ArchiveTest, ReadForShowingAsUtf8LinesEndingInLf)
{
    const TempDir dir;
    const fs::path file = dir / "Log.txt";
    writeBytes(file, "12/14/26 17:45\r\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n---\r\n"
                     "notatka\rbez LF");
    const ArchiveText read = readArchiveText(file);
    EXPECT_EQ(read.status, ArchiveText::Status::Read);
    EXPECT_EQ(read.text, "12/14/26 17:45\nZażółć gęślą jaźń\n---\nnotatka\rbez LF");

    EXPECT_EQ(readArchiveText(dir / "none.txt").status, ArchiveText::Status::Missing);
    fs::create_directories(dir / "folder.txt");
    EXPECT_EQ(readArchiveText(dir / "folder.txt").status, ArchiveText::Status::Unreadable);
    if (::geteuid() != 0) {
        fs::permissions(file, fs::perms::none);
        EXPECT_EQ(readArchiveText(file).status, ArchiveText::Status::Unreadable);
    }
}

// What the reader gets: UTF-8 with LF line ends, a CR of the user's own kept;
// nothing for what the writer would not take either, a pipe not waited on.
TEST(ArchiveTest, ReadableCopyIsUtf8WithLinuxLineEnds)
{
    EngineRig rig;
    fs::create_directories(rig.dataFolder);
    const fs::path archive = rig.dataFolder / "Log.txt";
    writeBytes(archive, "12/14/26 17:45\r\n\x8cwit\rnad \xa3\xf3"
                        "d\xb9\r\n---\r\n");
    EXPECT_EQ(readArchiveText(archive).text, "12/14/26 17:45\nŚwit\rnad Łódą\n---\n");

    const ReadableArchive made = makeReadableArchive(archive, rig.dir / "cache");
    ASSERT_EQ(made.outcome, ReadableArchive::Outcome::Made);
    EXPECT_EQ(readBytes(made.copy), "12/14/26 17:45\nŚwit\rnad Łódą\n---\n");
    EXPECT_EQ(readBytes(archive), "12/14/26 17:45\r\n\x8cwit\rnad \xa3\xf3"
                                  "d\xb9\r\n---\r\n");

    const fs::path fifo = rig.dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = rig.dir / "link";
    fs::create_symlink(archive, link);
    for (const fs::path& refused : {fifo, link, rig.dir / "missing", rig.dataFolder}) {
        SCOPED_TRACE(refused.string());
        EXPECT_NE(readArchiveText(refused).status, ArchiveText::Status::Read);
        EXPECT_EQ(makeReadableArchive(refused, rig.dir / "cache").outcome,
                  ReadableArchive::Outcome::NoArchive);
    }
}

} // namespace
} // namespace plumtick::test
