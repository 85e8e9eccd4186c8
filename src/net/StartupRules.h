#pragma once

#include <string>

namespace plumtick {

class DateRules;
class RegKey;

// What the start-up rules need from the network and the desktop.
class StartupNet {
public:
    virtual ~StartupNet() = default;
    // Whether the program may reach the maker's site unasked at all: the
    // build leaves it off unless it was given the site's real addresses.
    virtual bool startupContact() = 0;
    // True when the machine is online.
    virtual bool connected() = 0;
    // Web action 2, whatever becomes of it.
    virtual void openDonationPage() = 0;
    // One GET of the counter page; returns when it is answered, fails or
    // times out. The answer is not read.
    virtual void requestCounter(const std::string& address) = 0;
};

// The donation page opens once, at the first online start a week or more
// after the first start. Errors are swallowed: nothing is written and the
// rule runs again at the next start. Without start-up contact only the date
// of the first start is kept.
void runDonationRule(RegKey& key, const DateRules& dates, StartupNet& net);

// The install counter is sent once, at the first online start. Errors are
// swallowed and leave it pending. Without start-up contact it stays pending.
void runInstallCounter(RegKey& key, StartupNet& net);

// Both, in the order the main window runs them while it is built.
void runStartupRules(RegKey& key, const DateRules& dates, StartupNet& net);

} // namespace plumtick
