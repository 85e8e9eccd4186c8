// plumtickctl: the reminder slots from the command line, on the same hive and
// with the same rules as the program's editor, task file and archive.

#include "CommandLine.h"
#include "PrintedText.h"
#include "SetEntries.h"
#include "SlotListing.h"
#include "editor/SlotEditor.h"
#include "editor/SlotReplace.h"
#include "engine/Archive.h"
#include "engine/Ports.h"
#include "language/Catalogue.h"
#include "language/CommandTexts.h"
#include "language/LanguageChoice.h"
#include "platform/Clock.h"
#include "platform/DisplayPlatform.h"
#include "platform/InstanceKey.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/HivePeek.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"
#include "store/Windows1250.h"
#include "taskfile/TaskFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plumtick::ctl {

namespace {

// The running program looks at its hive at every due check, 20 seconds
// apart, and 80 seconds after it starts for the first time.
constexpr auto WrittenBackWithin = std::chrono::seconds(100);

constexpr int Done = 0;
constexpr int Refused = 1;
constexpr int WrongUsage = 2;
constexpr int NotRunning = 3; // "status": no Plumtick runs on this hive

// Every message of the program goes to standard error, one per line.
class ErrorOutput final : public Alerts {
public:
    void showAlert(const std::string& text) override { say(text); }
    static void say(const std::string& text)
    {
        std::fprintf(stderr, "%s\n", terminalText(text).c_str());
    }
};

// What the commands print from the hive and the archive; the table and the
// values are escaped where they are measured, and escaping again changes
// nothing.
void print(const std::string& text)
{
    const std::string shown = terminalText(text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
}

// The width the table is cut to: COLUMNS when set, else the terminal's;
// none for a pipe or a file, where a script reads the rows whole.
std::optional<int> terminalWidth()
{
    if (const char* columns = std::getenv("COLUMNS"); columns && std::atoi(columns) > 0)
        return std::atoi(columns);
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0)
        return size.ws_col;
    return std::nullopt;
}

// "%1", "%2", "%3" of a text filled in.
std::string filled(std::string text, const std::vector<std::string>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), words[i]);
    }
    return text;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The line that names what is wrong with the command line.
std::string faultText(const UsageError& error, Language language)
{
    using Kind = UsageError::Kind;
    const auto text = [&](CommandText id, const std::vector<std::string>& words) {
        return filled(commandText(id, language), words);
    };
    std::string line;
    switch (error.kind) {
    case Kind::NoCommand:
        return {};
    case Kind::UnknownCommand:
        line = text(CommandText::FaultUnknownCommand, {error.word, joined(commandNames())});
        break;
    case Kind::UnknownOption:
        line = optionsOf(error.command).empty()
                   ? text(CommandText::FaultExtraArgument, {error.word, error.command})
                   : text(CommandText::FaultUnknownOption,
                          {error.word, error.command, joined(optionsOf(error.command))});
        break;
    case Kind::ExtraArgument:
        line = text(CommandText::FaultExtraArgument, {error.word, error.command});
        break;
    case Kind::BadSlot:
        line = text(CommandText::FaultBadSlot, {error.word});
        break;
    case Kind::MissingSlot:
        line = text(CommandText::FaultMissingSlot, {error.command});
        break;
    case Kind::MissingValue:
        line = text(CommandText::FaultMissingValue, {error.word});
        break;
    case Kind::TakesNoValue:
        line = text(CommandText::FaultTakesNoValue, {error.word});
        break;
    case Kind::RepeatedOption:
        line = text(CommandText::FaultRepeatedOption, {error.word});
        break;
    case Kind::Conflicting:
        line = text(CommandText::FaultConflicting, {error.other, error.word});
        break;
    case Kind::BadDuration:
        line = text(CommandText::FaultBadDuration, {error.word});
        break;
    case Kind::UnknownDay:
        line = text(CommandText::FaultUnknownDay, {error.word});
        break;
    case Kind::MissingTime:
        line = text(CommandText::FaultMissingTime, {error.command});
        break;
    case Kind::MissingFile:
        line = text(CommandText::FaultMissingFile, {error.command});
        break;
    }
    if (!error.suggestion.empty())
        line += text(CommandText::FaultDidYouMean, {error.suggestion});
    return "plumtickctl: " + line + "\n" + commandText(CommandText::FaultSeeUsage, language) + "\n";
}

// The language the hive holds, else the system's, read without creating a
// hive for a command that is refused before it is opened.
Language commandLanguage(const std::filesystem::path& hiveFile)
{
    return startupLanguage(peekNumber(hiveFile, MainKeyPath, global::Language),
                           systemLocaleIsPolish(processEnvironment));
}

// A system error in the command's words where it has them.
std::string reason(int error, Language language)
{
    switch (error) {
    case ENOENT:
        return commandText(CommandText::NoSuchFile, language);
    case EISDIR:
        return commandText(CommandText::IsFolder, language);
    case EACCES:
        return commandText(CommandText::NoPermission, language);
    default:
        return std::strerror(error);
    }
}

// Why a task file cannot be read; nothing when it may be.
std::optional<std::string> unreadable(const std::filesystem::path& file, Language language)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return reason(errno, language);
    if (S_ISDIR(status.st_mode))
        return reason(EISDIR, language);
    // A named pipe or a device would keep the command waiting for a writer.
    if (!S_ISREG(status.st_mode))
        return commandText(CommandText::NotRegularFile, language);
    if (::access(file.c_str(), R_OK) != 0)
        return reason(errno, language);
    return std::nullopt;
}

// "-" is standard input or output.
bool isStandardStream(const std::string& file)
{
    return file == "-";
}

// The slots with a text that the task file, in Windows-1250, cannot hold as
// it is: a character the code page lacks (an emoji), or bytes that are not
// UTF-8, which the file holds as "?".
std::vector<int> slotsWithReplacedCharacters(const RegKey& key)
{
    std::vector<int> slots;
    for (int slot = 1; slot <= SlotCount; ++slot)
        for (const TaskFileBlock& block : TaskFile::Blocks) {
            const auto name = valueName(block.stem, slot);
            if ((block.kind != CellKind::Text && block.kind != CellKind::DateTime) ||
                !key.exists(name))
                continue;
            if (const std::string text = key.readText(name);
                windows1250ToUtf8(utf8ToWindows1250(text)) != text) {
                slots.push_back(slot);
                break;
            }
        }
    return slots;
}

int exportTasks(const Command& command, const RegKey& key, const Catalogue& catalogue)
{
    TaskFile image;
    bool written = false;
    if (!isStandardStream(command.file)) {
        written = image.exportTo(command.file, key);
    } else if (image.fillFrom(key)) {
        const auto bytes = image.bytes();
        written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                  std::fflush(stdout) == 0;
    }
    if (!written) {
        ErrorOutput::say(catalogue(Message::CannotSaveFile));
        return Refused;
    }
    for (const int slot : slotsWithReplacedCharacters(key))
        ErrorOutput::say("plumtickctl: " + filled(commandText(CommandText::ExportReplacedCharacters,
                                                              catalogue.language()),
                                                  {std::to_string(slot)}));
    return Done;
}

// A file that cannot be read or holds no task is an error here, where the
// program's menu passes it over quietly: a script must see that nothing came
// in.
int importTasks(const Command& command, RegKey& key, const Catalogue& catalogue)
{
    const Language language = catalogue.language();
    const bool input = isStandardStream(command.file);
    const std::string name =
        input ? commandText(CommandText::StandardInput, language) : command.file;
    const auto failed = [&](const std::string& why) {
        ErrorOutput::say(catalogue(Message::CannotOpenTaskFile) + " " + name + ": " + why);
        return Refused;
    };
    if (!input)
        if (const auto why = unreadable(command.file, language))
            return failed(*why);
    TaskFile image;
    if (!(input ? image.read(stdin) : image.read(command.file)))
        return failed(reason(errno, language));
    if (image.importableTaskCount() == 0) {
        ErrorOutput::say(commandText(CommandText::NoTaskInFile, language) + name);
        return Refused;
    }
    ErrorOutput errors;
    // The merge has said what it left out; an import that brought nothing
    // in has failed.
    const MergeResult result = image.merge(key, errors, catalogue);
    return result.outcome == MergeResult::Outcome::Merged && !result.filledSlots.empty() ? Done
                                                                                         : Refused;
}

// Whether a copy of the program runs on this hive: it holds its lock in the
// runtime folder of the session, or beside the hive. A command run outside
// the session (cron, ssh) may lack XDG_RUNTIME_DIR; the session's folder is
// then the usual one of this user.
bool programRuns(const std::filesystem::path& hiveFile)
{
    const std::optional<std::string> runtime = processEnvironment("XDG_RUNTIME_DIR");
    const std::string usual = "/run/user/" + std::to_string(::getuid());
    for (const auto& folder :
         {runtime, std::optional<std::string>(usual), std::optional<std::string>()})
        if (isInstanceLockHeld(instanceLockFile(folder, hiveFile)))
            return true;
    return false;
}

// "set N", or "add" into the first free slot, whose number it prints; what
// the slot held before is said on standard error.
int set(RegKey& key, const Command& command, const Catalogue& catalogue,
        const std::filesystem::path& hiveFile)
{
    // A reminder that does nothing would fire an empty note.
    if (command.set.message.empty() && command.set.program.empty() && !command.set.shutdown) {
        ErrorOutput::say(commandText(CommandText::NothingToDo, catalogue.language()));
        return Refused;
    }
    const SystemClock clock;
    const DateRules dates(clock);
    const auto fields = setEntries(command.set, dates);
    if (!fields) {
        ErrorOutput::say(commandText(CommandText::BadDate, catalogue.language()));
        return Refused;
    }
    std::optional<int> slot = command.slot;
    std::optional<std::string> replaced;
    SaveOutcome outcome;
    try {
        // One change from the look at the slots to the save: two commands
        // run at once never take the same free slot, nor replace unseen.
        Transaction change(key);
        // The program's "Nowe Zadanie": the first slot without a time.
        if (command.verb == Verb::Add)
            slot = newTaskSlot(key);
        if (slot) {
            replaced = slotSummary(key, *slot, catalogue, dates);
            outcome = replaceSlot(key, *slot, *fields, dates, catalogue);
        }
    } catch (const RegistryError& error) {
        // A change that cannot begin or be committed, as the save says it.
        if (error.kind() != RegistryError::Kind::WriteFailed)
            throw;
        ErrorOutput::say(catalogue(Message::CannotWriteData));
        return Refused;
    }
    if (!slot) {
        ErrorOutput::say(catalogue(Message::AllTasksTaken));
        return Refused;
    }
    if (!outcome.saved) {
        ErrorOutput::say(outcome.alert);
        // The editor's words, and then how to say it here.
        if (outcome.alert == catalogue(Message::TermPassed))
            ErrorOutput::say(commandText(CommandText::StartPassedHint, catalogue.language()));
        return Refused;
    }
    if (command.verb == Verb::Add)
        print(std::to_string(*slot) + "\n");
    if (replaced)
        ErrorOutput::say("plumtickctl: " +
                         filled(commandText(CommandText::Replaced, catalogue.language()),
                                {std::to_string(*slot), *replaced}));
    // Set, but nothing fires it until the program is started.
    if (!programRuns(hiveFile))
        ErrorOutput::say("plumtickctl: " +
                         commandText(CommandText::NotRunningWarning, catalogue.language()));
    return Done;
}

int run(const Command& command, RegKey& key, const Catalogue& catalogue,
        const std::filesystem::path& hiveFile)
{
    ErrorOutput errors;
    const SystemClock clock;
    const DateRules dates(clock);
    switch (command.verb) {
    case Verb::List:
        print(command.json ? slotListJson(key, catalogue, dates)
                           : slotTable(key, catalogue, dates, terminalWidth()));
        return Done;
    case Verb::Show:
        print(command.json ? slotJson(key, command.slot, catalogue, dates) + "\n"
                           : slotValues(key, command.slot, catalogue, dates));
        return Done;
    case Verb::Set:
    case Verb::Add:
        return set(key, command, catalogue, hiveFile);
    case Verb::Clear:
        // The editor's delete; the running program sees an empty slot at its
        // next check.
        try {
            Transaction change(key);
            clearSlotValues(key, command.slot);
        } catch (const RegistryError&) {
            errors.showAlert(catalogue(Message::CannotWriteData));
            return Refused;
        }
        return Done;
    case Verb::Export:
        return exportTasks(command, key, catalogue);
    case Verb::Import:
        return importTasks(command, key, catalogue);
    case Verb::Status:
        break; // answered without the hive, in main
    case Verb::Archive: {
        const auto folder = dataFolder();
        const ArchiveText archive =
            folder ? readArchiveText(*folder / ArchiveFileName) : ArchiveText{};
        if (archive.status == ArchiveText::Status::Read) {
            print(archive.text);
            return Done;
        }
        errors.showAlert(catalogue(archive.status == ArchiveText::Status::Missing
                                       ? Message::NoArchiveFile
                                       : Message::CannotOpenFile));
        return Refused;
    }
    }
    return Refused;
}

// A hive file deleted while the program runs is written back by the program,
// from the reminders it has open, at its next due check. Made here instead,
// it would be an empty file that the program then took for the user's: every
// reminder gone. So the command waits for the program's copy.
bool awaitWrittenBack(const std::filesystem::path& hiveFile, const Catalogue& catalogue)
{
    std::error_code ec;
    if (std::filesystem::exists(hiveFile, ec) || ec || !programRuns(hiveFile))
        return true;
    ErrorOutput::say("plumtickctl: " + commandText(CommandText::HiveAwaited, catalogue.language()) +
                     hiveFile.string());
    const auto deadline = std::chrono::steady_clock::now() + WrittenBackWithin;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (std::filesystem::exists(hiveFile, ec))
            return true;
    }
    ErrorOutput::say(
        "plumtickctl: " + commandText(CommandText::HiveNotWrittenBack, catalogue.language()) +
        hiveFile.string());
    return false;
}

} // namespace

} // namespace plumtick::ctl

int main(int argc, char** argv)
{
    using namespace plumtick;
    using namespace plumtick::ctl;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto hiveFile = defaultHiveFile();
    Catalogue catalogue;
    catalogue.setLanguage(commandLanguage(hiveFile));

    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        print(commandText(CommandText::Usage, catalogue.language()));
        return Done;
    }
    const auto parsed = parseCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // Without any argument, the usage; otherwise what is wrong.
        const std::string fault = faultText(*error, catalogue.language());
        // The words at fault are the caller's, and shown as safely as the rest.
        std::fputs(terminalText(fault.empty()
                                    ? commandText(CommandText::Usage, catalogue.language())
                                    : fault)
                       .c_str(),
                   stderr);
        return WrongUsage;
    }
    const auto command = std::get_if<Command>(&parsed);
    // Whether the program runs needs no hive, and makes none.
    if (command->verb == Verb::Status) {
        const bool runs = programRuns(hiveFile);
        print(commandText(runs ? CommandText::StatusRunning : CommandText::StatusNotRunning,
                          catalogue.language()) +
              "\n");
        std::fflush(stdout);
        return std::ferror(stdout) ? Refused : runs ? Done : NotRunning;
    }
    if (!awaitWrittenBack(hiveFile, catalogue))
        return Refused;
    try {
        const auto hive = Hive::open(hiveFile);
        RegKey key = hive->openKey(std::string(MainKeyPath));
        // An unreadable choice keeps Polish, as at the program's start.
        catalogue.setLanguage(startupLanguage(key, systemLocaleIsPolish(processEnvironment)));
        const int status = run(*command, key, catalogue, hiveFile);
        std::fflush(stdout);
        return std::ferror(stdout) ? Refused : status;
    } catch (const RegistryError& error) {
        ErrorOutput::say(std::string("plumtickctl: ") + error.what());
        return Refused;
    }
}
