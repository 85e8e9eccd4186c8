#include "SetEntries.h"

#include "store/DateRules.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace plumtick::ctl {

namespace {

std::optional<std::string> dateText(const std::string& iso)
{
    const bool shaped = iso.size() == 10 && iso[4] == '-' && iso[7] == '-' &&
                        std::all_of(iso.begin(), iso.end(),
                                    [](unsigned char c) { return std::isdigit(c) || c == '-'; });
    if (!shaped)
        return std::nullopt;
    using namespace std::chrono;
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

} // namespace

std::optional<SlotFields> setEntries(const SetOptions& options, const DateRules& dates)
{
    SlotFields fields;
    const auto colon = options.time.find(':');
    fields.hour = options.time.substr(0, colon);
    fields.minute = colon == std::string::npos ? std::string() : options.time.substr(colon + 1);

    if (options.from) {
        const auto date = dateText(*options.from);
        if (!date)
            return std::nullopt;
        fields.startDate = *date;
    } else {
        fields.startDate = dates.today();
    }

    switch (options.repeat) {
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
        fields.program = std::filesystem::absolute(options.program).lexically_normal().string();
    return fields;
}

} // namespace plumtick::ctl
