#include "Network.h"

#include "ModuleEntries.h"
#include "OnDemandModule.h"
#include "net/RouteTable.h"

namespace plumtick {

namespace {

OnDemandModule& networkModule()
{
    static OnDemandModule module(NetworkModuleName);
    return module;
}

} // namespace

bool systemConnected()
{
    // Without its network module the program cannot reach the network
    // anyway: it is not connected.
    auto* reachability = networkModule().entry<NetworkReachabilityEntry>(NetworkReachabilitySymbol);
    if (!reachability)
        return false;
    switch (reachability()) {
    case 1:
        return true;
    case 0:
        return false;
    default:
        return hasDefaultRoute(KernelRouteTable);
    }
}

void sendCounterRequest(const QString& address, int timeoutMs)
{
    if (auto* request = networkModule().entry<CounterRequestEntry>(CounterRequestSymbol))
        request(address.toUtf8().constData(), timeoutMs);
}

} // namespace plumtick
