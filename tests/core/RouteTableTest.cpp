/*
 * Checks hasDefaultRoute on route tables given as text. The first test joins a fixed column header
 * to each case's rows in a string stream; the second reads the same layout from a path. Each case
 * pairs rows with whether a usable default route must be found. Only a row with a zero destination
 * and a zero mask, whose flags show it up and not unreachable, makes the answer true. A damaged or
 * short row must count for nothing, yet must not stop the rows after it from being read.
 */
#include "net/RouteTable.h"

#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace plumtick;

namespace {

// Every stream starts with this header row, so the "no routes" case is the header line alone and
// must still read as not connected.
const char* const Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU"
                           "\tWindow\tIRTT\n";

struct TableCase {
    const char* name;
    const char* routes;
    bool connected;
};

const TableCase Tables[] = {
    {"no routes", "", false},
    {"default route through a gateway",
     "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
     "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
     true},
    {"point-to-point default route without a gateway",
     "wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", true},
    {"only the local network", "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
     false},
    {"default route that is down", "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
     false},
    {"unreachable default route", "lo\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n",
     false},
    {"zero destination with a mask is no default route",
     "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t000000FF\t0\t0\t0\n", false},
    {"damaged lines do not count",
     "eth0\tzz000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
     "eth0\t-0\t0100A8C0\t0003\t0\t0\t100\t-0\t0\t0\t0\n",
     false},
    {"a short line does not hide the next",
     "eth0\t00000000\n"
     "eth1\t00000000\t0101A8C0\t0003\t0\t0\t200\t00000000\t0\t0\t0\n",
     true},
};

} // namespace

TEST(RouteTable, DefaultRouteThatIsUp)
{
    // All cases share one expectation, so SCOPED_TRACE tags a failure with the case name.
    for (const TableCase& c : Tables) {
        SCOPED_TRACE(c.name);
        std::istringstream table(std::string(Header) + c.routes);
        EXPECT_EQ(hasDefaultRoute(table), c.connected);
    }
}

TEST(RouteTable, FromAFile)
{
    test::TempDir dir;
    // A path that does not exist must give false rather than throw. The temporary ofstream on the
    // next line is flushed and closed at the end of its statement, before the file is read.
    EXPECT_FALSE(hasDefaultRoute(dir / "missing"));
    std::ofstream(dir / "route")
        << Header << "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    EXPECT_TRUE(hasDefaultRoute(dir / "route"));
}
