#pragma once

#include <QString>

namespace plumtick {

// True when the system reports a usable way to the internet: the network
// status service where one answers, else a default route in the kernel's
// routing table. False when the program's network module cannot be loaded.
bool systemConnected();

// One plain GET of the address, straight to the server (no cache, no proxy),
// waited for on the spot but never longer than timeoutMs. The answer is
// neither read nor checked. Nothing is sent when the program's network module
// cannot be loaded.
void sendCounterRequest(const QString& address, int timeoutMs);

} // namespace plumtick
