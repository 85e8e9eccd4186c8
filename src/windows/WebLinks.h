#pragma once

#include "net/StartupRules.h"

#include <QString>
#include <functional>

class QWidget;

namespace plumtick {

class Catalogue;
class DateRules;
class Desktop;
class RegKey;
class AboutDialog;

// Everything that points at the maker's web site: the address captions, the
// home and donation pages, and the two start-up rules (the donation page a
// week after the first start, the one-time install counter).
class WebLinks final : private StartupNet {
public:
    static constexpr int CounterTimeoutMs = 5000;

    WebLinks(Catalogue& catalogue, Desktop& desktop);

    // The main window the web actions reach: its title, the home address
    // its Help menu shows, and how it tells the user of a page that cannot
    // be opened. Until it is attached, such a page is reported to no one.
    void attachMainWindow(QWidget* window, std::function<void(const QString&)> showHomeAddress,
                          std::function<void(const QString&)> alertText);
    // The About window whose home link follows the address captions; null
    // while there is none.
    void attachAbout(AboutDialog* about) { m_about = about; }

    // Tests decide whether the machine is online and how long the counter
    // may take.
    void setConnectedTest(std::function<bool()> connected) { m_connected = std::move(connected); }
    void setCounterTimeout(int ms) { m_counterTimeoutMs = ms; }
    // Tests turn the start-up contact on whatever the build says.
    void setStartupContact(bool on) { m_startupContact = on; }

    // 0 sets the address captions, 1 opens the home page, 2 the donation
    // page, each in the language in force.
    void webAction(int action);
    // Action 0: the main window's title, its web-address menu item and the
    // About window's home link.
    void addressCaptions();
    // Actions 1 and 2; false when the desktop could not open the page, after
    // the fallback text was shown.
    bool openPage(int action);

    // The donation rule, then the install counter. Runs while the main
    // window is built and waits for both.
    void startupRules(RegKey& key, const DateRules& dates);

private:
    bool startupContact() override;
    bool connected() override;
    void openDonationPage() override;
    void requestCounter(const std::string& address) override;

    Catalogue& m_catalogue;
    Desktop& m_desktop;
    QWidget* m_mainWindow = nullptr;
    std::function<void(const QString&)> m_showHomeAddress;
    std::function<void(const QString&)> m_alertText;
    AboutDialog* m_about = nullptr;
    std::function<bool()> m_connected;
    int m_counterTimeoutMs = CounterTimeoutMs;
    bool m_startupContact;
};

} // namespace plumtick
