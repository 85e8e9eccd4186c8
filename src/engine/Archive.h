#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plumtick {

class Alerts;
class Catalogue;
class DateRules;
class SlotSnapshot;

// The message archive Log.txt in the data folder: three lines per fired
// message, Windows-1250, CR LF. Each entry is appended whole or not at all:
// it goes out in one write, and a write that falls short is taken back.
class Archive {
public:
    Archive(const DateRules& dates, Alerts& alerts, const Catalogue& messages,
            std::filesystem::path dataFolder);

    // Empty when there is no data folder.
    std::filesystem::path file() const;

    // Appends the entry for the slot: today's date and the slot's own time,
    // the message, "---". A file that cannot be written is reported to the
    // user; the caller goes on either way.
    void writeEntry(const SlotSnapshot& fired);

private:
    bool append(const std::string& bytes) const;

    const DateRules& m_dates;
    Alerts& m_alerts;
    const Catalogue& m_messages;
    std::filesystem::path m_dataFolder;
};

// The archive as a person reads it on this system: UTF-8 text with LF line
// ends (a lone CR stays); the file itself stays as it is. Missing when there
// is no file; Unreadable when it cannot be read, or is a link or anything but
// a regular file, which the writer refuses as well.
struct ArchiveText {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;
};
ArchiveText readArchiveText(const std::filesystem::path& file);

// The archive's readable copy: where it was put, or why there is none.
struct ReadableArchive {
    enum class Outcome { Made, NoArchive, CannotWrite };
    Outcome outcome;
    std::filesystem::path copy;
};
// Puts the archive's readable copy into the folder (made private), replacing
// the one made before.
ReadableArchive makeReadableArchive(const std::filesystem::path& file,
                                    const std::filesystem::path& folder);

} // namespace plumtick
