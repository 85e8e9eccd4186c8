/*
 * Maps the web action numbers to the address captions or to opening a page in the catalogue's
 * current language. A failure to open is reported through the alert callback the main window
 * attached. As a StartupNet, it also supplies the hooks that runStartupRules calls back on this
 * object: contact allowed, online test, donation page and counter request.
 */
#include "WebLinks.h"

#include "AboutDialog.h"
#include "Desktop.h"
#include "Network.h"
#include "language/Catalogue.h"
#include "net/WebAddresses.h"

#include <QUrl>
#include <QWidget>

namespace plumtick {

namespace {

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// Defaults are the system's online test and the build's start-up contact setting; tests replace
// both through the setters.
WebLinks::WebLinks(Catalogue& catalogue, Desktop& desktop)
    : m_catalogue(catalogue), m_desktop(desktop), m_connected(systemConnected),
      m_startupContact(web::startupContactBuilt())
{
}

void WebLinks::attachMainWindow(QWidget* window,
                                std::function<void(const QString&)> showHomeAddress,
                                std::function<void(const QString&)> alertText)
{
    m_mainWindow = window;
    m_showHomeAddress = std::move(showHomeAddress);
    m_alertText = std::move(alertText);
}

void WebLinks::webAction(int action)
{
    // Every other number goes to openPage, which also handles numbers with no address.
    if (action == web::AddressCaptions)
        addressCaptions();
    else
        openPage(action);
}

void WebLinks::addressCaptions()
{
    const QString home = qText(web::homeAddress(m_catalogue.language()));
    if (m_mainWindow) {
        m_mainWindow->setWindowTitle(qText(web::productTitle()));
        if (m_showHomeAddress)
            m_showHomeAddress(home);
    }
    if (m_about)
        m_about->setHomeAddress(home);
}

bool WebLinks::openPage(int action)
{
    const Language language = m_catalogue.language();
    const std::string address = web::pageAddress(action, language);
    // An empty address returns false with no alert.
    if (address.empty())
        return false;
    // A donation page a distributor gave may be a bare host, as a user would
    // type it.
    if (m_desktop.openUrl(QUrl::fromUserInput(qText(address))))
        return true;
    if (m_alertText)
        m_alertText(qText(web::openFailedText(language)));
    return false;
}

void WebLinks::startupRules(RegKey& key, const DateRules& dates)
{
    // Passes itself, so the rules reach the four private overrides below.
    runStartupRules(key, dates, *this);
}

bool WebLinks::startupContact()
{
    return m_startupContact;
}

bool WebLinks::connected()
{
    // An empty function counts as offline instead of throwing std::bad_function_call.
    return m_connected && m_connected();
}

void WebLinks::openDonationPage()
{
    openPage(web::DonationPage);
}

void WebLinks::requestCounter(const std::string& address)
{
    // The timeout is 5000 ms unless setCounterTimeout changed it.
    sendCounterRequest(qText(address), m_counterTimeoutMs);
}

} // namespace plumtick
