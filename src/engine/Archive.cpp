#include "engine/Archive.h"

#include "engine/MessageLines.h"
#include "engine/Ports.h"
#include "language/Catalogue.h"
#include "platform/Paths.h"
#include "store/DateRules.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"
#include "store/Windows1250.h"

#include <fstream>
#include <optional>

namespace plumtick {

namespace {

constexpr int MsgCannotArchive = 29;
constexpr std::string_view LineEnd = "\r\n";

// The user may have edited the file and left its last line open; the entry
// must still start on a line of its own. Nothing when it cannot be read.
std::optional<bool> endsOpenLine(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return ec ? std::nullopt : std::optional<bool>(false);
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        return std::nullopt;
    if (size == 0)
        return false;
    std::ifstream in(file, std::ios::binary);
    char last = 0;
    if (!in.seekg(-1, std::ios::end) || !in.get(last))
        return std::nullopt;
    return last != '\n';
}

} // namespace

Archive::Archive(const RegKey& key, const DateRules& dates, Alerts& alerts,
                 const Catalogue& messages, std::filesystem::path dataFolder)
    : m_key(key), m_dates(dates), m_alerts(alerts), m_messages(messages),
      m_dataFolder(std::move(dataFolder))
{
}

std::filesystem::path Archive::file() const
{
    return m_dataFolder.empty() ? std::filesystem::path() : m_dataFolder / ArchiveFileName;
}

void Archive::writeEntry(int slot)
{
    // The slot's own time, not the moment of firing: a postponed note is
    // logged under the time the user set.
    const std::string time = utf8ToWindows1250(m_key.readText(valueName(stem::Godzina, slot)));
    std::string entry = utf8ToWindows1250(m_dates.today()) + " " + time.substr(0, 5);
    entry += LineEnd;
    const auto lines = splitMessageLines(m_key.readText(valueName(stem::Wiadomosc, slot)));
    entry += utf8ToWindows1250(joinLines(lines, LineEnd));
    entry += LineEnd;
    entry += "---";
    entry += LineEnd;
    if (!append(entry))
        m_alerts.showAlert(m_messages(MsgCannotArchive));
}

bool Archive::append(const std::string& bytes) const
{
    // Never relative to whatever the working directory happens to be.
    if (m_dataFolder.empty() || m_dataFolder.is_relative())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(m_dataFolder, ec);
    if (ec)
        return false;
    const auto path = file();
    const auto openLine = endsOpenLine(path);
    if (!openLine)
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    if (*openLine)
        out << LineEnd;
    out << bytes;
    out.flush();
    if (!out)
        return false;
    out.close();
    return !out.fail();
}

} // namespace plumtick
