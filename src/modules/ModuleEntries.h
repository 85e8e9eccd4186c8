#pragma once

// The entries of the program's on-demand modules, as the program and the
// modules both see them: plain C names, looked up by the names below.

class QTextDocument;

namespace plumtick {

// Every module: the program version it was built for (PLUMTICK_VERSION).
using ModuleVersionEntry = const char*();
inline constexpr const char* ModuleVersionSymbol = "plumtick_module_version";

// plumtick_network
inline constexpr const char* NetworkModuleName = "plumtick_network";
// What the system's network status service says: 1 online, 0 not online,
// -1 unknown or no service.
using NetworkReachabilityEntry = int();
inline constexpr const char* NetworkReachabilitySymbol = "plumtick_network_reachability";
// One plain GET of the address (UTF-8), as sendCounterRequest() describes.
using CounterRequestEntry = void(const char* address, int timeoutMs);
inline constexpr const char* CounterRequestSymbol = "plumtick_network_counter_request";

// plumtick_print
inline constexpr const char* PrintModuleName = "plumtick_print";
// The report on the default printer, as printOnDefaultPrinter() describes.
using PrintReportEntry = bool(const QTextDocument& document, int indentPoints);
inline constexpr const char* PrintReportSymbol = "plumtick_print_report";

} // namespace plumtick

// What a module's entries are marked with: the only names it exports.
#define PLUMTICK_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
