/*
 * Runs the two once-only start-up steps, donation page and install counter, each keeping its
 * progress as registry values so that a finished step is skipped at later starts. Each step
 * swallows its own exceptions, so a failing first step never stops the second.
 */
#include "net/StartupRules.h"

#include "net/WebAddresses.h"
#include "store/DateRules.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <chrono>
#include <exception>

namespace plumtick {

namespace {

constexpr std::chrono::days DonationDelay{7};

// Only its existence marks a start-up step as done.
constexpr int Done = 1;

} // namespace

void runDonationRule(RegKey& key, const DateRules& dates, StartupNet& net)
{
    try {
        if (key.exists(global::DonationShown))
            return;
        const std::string today = dates.today();
        // The first start only records its date; the week is counted from it.
        if (!key.exists(global::FirstStartDate)) {
            key.writeText(global::FirstStartDate, today);
            return;
        }
        const auto first = parseDateText(key.readText(global::FirstStartDate));
        const auto now = parseDateText(today);
        if (!first || !now)
            return;
        // Counted in whole days, so dates six days apart still wait and seven apart go on; an
        // unparsable date above leaves the rule pending.
        const auto waited = std::chrono::sys_days(*now) - std::chrono::sys_days(*first);
        if (waited < DonationDelay || !net.startupContact() || !net.connected())
            return;
        // Done even when the browser did not take the page: it is offered once.
        net.openDonationPage();
        key.writeNumber(global::DonationShown, Done);
    } catch (const std::exception&) {
    }
}

void runInstallCounter(RegKey& key, StartupNet& net)
{
    try {
        if (!net.startupContact() || key.exists(global::InstallCounted) || !net.connected())
            return;
        net.requestCounter(web::counterPage());
        // Marked only after the request returns, so an exception from it leaves the counter
        // pending.
        key.writeNumber(global::InstallCounted, Done);
    } catch (const std::exception&) {
    }
}

void runStartupRules(RegKey& key, const DateRules& dates, StartupNet& net)
{
    runDonationRule(key, dates, net);
    runInstallCounter(key, net);
}

} // namespace plumtick
