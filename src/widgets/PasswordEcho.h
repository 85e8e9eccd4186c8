#pragma once

class QLineEdit;

namespace plumtick {

// Keeps what is typed into a password box off the accessibility bus. The
// line edit's own text events carry the typed characters, and the bridge
// sends them on as they are; while the box's window is on screen they are
// masked before they reach it.
void guardPasswordBox(QLineEdit* box);

} // namespace plumtick
