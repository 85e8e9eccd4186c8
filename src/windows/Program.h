#pragma once

namespace plumtick {

// The program from its command line to its end: refuses arguments, creates
// the windows in their order and runs the event loop.
int runPlumtick(int argc, char** argv);

} // namespace plumtick
