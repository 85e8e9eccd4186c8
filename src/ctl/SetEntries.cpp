#include "SetEntries.h"

#include "platform/Clock.h"
#include "store/DateRules.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace plumtick::ctl {

namespace {

std::optional<std::string> dateText(const std::string& iso, const DateRules& dates)
{
    using namespace std::chrono;
    // The words of the editor's calendar, in both languages.
    const sys_days today{dates.todayDate()};
    if (iso == "today" || iso == "dziś" || iso == "dzisiaj")
        return formatDateText(year_month_day{today});
    if (iso == "tomorrow" || iso == "jutro")
        return formatDateText(year_month_day{today + days{1}});
    const bool shaped = iso.size() == 10 && iso[4] == '-' && iso[7] == '-' &&
                        std::all_of(iso.begin(), iso.end(),
                                    [](unsigned char c) { return std::isdigit(c) || c == '-'; });
    if (!shaped)
        return std::nullopt;
    const year_month_day day{year{std::stoi(iso.substr(0, 4))},
                             month{unsigned(std::stoi(iso.substr(5, 2)))},
                             std::chrono::day{unsigned(std::stoi(iso.substr(8, 2)))}};
    if (!day.ok() || day.year() < year{2000} || day.year() > year{2099})
        return std::nullopt;
    return formatDateText(day);
}

// The memo keeps "\n" between lines; a CR LF typed into the argument is one
// line break, as in the memo.
std::string memoText(const std::string& message)
{
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i)
        if (!(message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n'))
            text += message[i];
    return text;
}

// A bare name is looked up on PATH, as a shell would; one found nowhere
// there, in the current folder as before; one found in neither stays as
// given, and the save names it as missing.
std::string programPath(const std::string& given)
{
    namespace fs = std::filesystem;
    if (given.find('/') == std::string::npos) {
        const char* path = std::getenv("PATH");
        std::string_view folders = path ? path : "";
        while (!folders.empty()) {
            const auto colon = folders.find(':');
            const std::string folder(folders.substr(0, colon));
            folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
            const fs::path candidate = fs::path(folder.empty() ? "." : folder) / given;
            if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate))
                return fs::absolute(candidate).lexically_normal().string();
        }
        std::error_code ec;
        if (!fs::exists(given, ec))
            return given;
    }
    return fs::absolute(given).lexically_normal().string();
}

} // namespace

std::optional<SlotFields> setEntries(const SetOptions& options, const DateRules& dates)
{
    SlotFields fields;
    const auto colon = options.time.find(':');
    fields.hour = options.time.substr(0, colon);
    fields.minute = colon == std::string::npos ? std::string() : options.time.substr(colon + 1);

    if (options.inMinutes) {
        // From the minute the clock shows now, as the time boxes count.
        LocalDateTime now = dates.clock().now();
        now.second = 0;
        const LocalDateTime at = wallClockAfter(now, *options.inMinutes * 60LL);
        char hour[4], minute[4];
        std::snprintf(hour, sizeof hour, "%02d", at.hour);
        std::snprintf(minute, sizeof minute, "%02d", at.minute);
        fields.hour = hour;
        fields.minute = minute;
        using namespace std::chrono;
        const year_month_day day{year{at.year}, month{unsigned(at.month)},
                                 std::chrono::day{unsigned(at.day)}};
        if (day.year() > year{2099})
            return std::nullopt;
        fields.startDate = formatDateText(day);
        fields.mode = Mode::Once;
    } else if (options.from) {
        const auto date = dateText(*options.from, dates);
        if (!date)
            return std::nullopt;
        fields.startDate = *date;
    } else {
        fields.startDate = dates.today();
    }

    switch (options.inMinutes ? SetOptions::Repeat::Once : options.repeat) {
    case SetOptions::Repeat::Once:
        fields.mode = Mode::Once;
        break;
    case SetOptions::Repeat::Daily:
        fields.mode = Mode::EveryDay;
        break;
    case SetOptions::Repeat::Days:
        fields.mode = Mode::Weekdays;
        fields.days = options.days;
        break;
    }
    fields.message = memoText(options.message);
    fields.shutdown = options.shutdown;
    // The running program starts the file by its full path, whatever folder
    // this command was run from.
    if (!options.program.empty())
        fields.program = programPath(options.program);
    return fields;
}

} // namespace plumtick::ctl
