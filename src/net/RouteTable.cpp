/*
 * Scans a /proc/net/route style table for an IPv4 default route that is up and not a reject route;
 * lines that cannot be split or parsed are skipped instead of ending the scan.
 */
#include "net/RouteTable.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace plumtick {

namespace {

constexpr unsigned long RouteUp = 0x0001;
constexpr unsigned long RouteReject = 0x0200;

bool hexField(const std::string& text, unsigned long& value)
{
    // At most eight hex digits, the width of the table's 32-bit fields, and from_chars must
    // consume the whole text, so "0001x" is refused.
    if (text.empty() || text.size() > 8)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

bool hasDefaultRoute(std::istream& table)
{
    std::string line;
    std::getline(table, line); // the header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >>
              mask))
            continue;
        unsigned long dest = 0, bits = 0, netmask = 0;
        if (!hexField(destination, dest) || !hexField(flags, bits) || !hexField(mask, netmask))
            continue;
        // Destination 00000000 with mask 00000000 is the default route; flags 0003 pass, while
        // 0201 fail as rejected and 0000 as down.
        if (dest == 0 && netmask == 0 && (bits & RouteUp) && !(bits & RouteReject))
            return true;
    }
    return false;
}

bool hasDefaultRoute(const std::filesystem::path& file)
{
    std::ifstream table(file);
    return table && hasDefaultRoute(table);
}

} // namespace plumtick
