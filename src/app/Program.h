#pragma once

namespace plumtick {

// The program from its command line to its end: refuses arguments, creates
// the windows in their order and runs the event loop. A start while a copy
// runs on the same hive hands over to it and ends. clearPlatform: the
// program set QT_QPA_PLATFORM for Qt alone, and takes it back once Qt has
// started.
int runPlumtick(int argc, char** argv, bool clearPlatform = false);

struct FatalStartup;
// Shows the problem that ends start-up in a plain box, its cause as the box's
// detail, and writes the same to standard error.
void reportStartupProblem(const FatalStartup& problem);

} // namespace plumtick
