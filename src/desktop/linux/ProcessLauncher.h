#pragma once

#include "engine/Ports.h"

namespace plumtick {

// Starts a program as a detached process: no shell, no arguments, the
// program's environment and working folder. A missing file, one without the
// run bit or one the system cannot execute is not started.
class ProcessLauncher final : public Launcher {
public:
    bool start(const std::string& path) override;
};

} // namespace plumtick
