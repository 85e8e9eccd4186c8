#pragma once

#include <filesystem>
#include <iosfwd>

namespace plumtick {

// The kernel's IPv4 routing table as /proc/net/route shows it: a header line,
// then one route a line with hexadecimal fields. Where the system offers no
// network status, a default route that is up means the machine is connected.
bool hasDefaultRoute(std::istream& table);
// A table that cannot be read has no default route.
bool hasDefaultRoute(const std::filesystem::path& file);

inline const std::filesystem::path KernelRouteTable = "/proc/net/route";

} // namespace plumtick
