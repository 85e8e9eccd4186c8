#pragma once

#include <QString>

namespace plumtick {

// A start-up problem that ends the program: its text is shown in a plain
// message box, with the cause (the file and what is wrong with it), when
// known, as the box's detail.
struct FatalStartup {
    QString text;
    QString detail = {};
};

} // namespace plumtick
