#pragma once

namespace plumtick {

// Hands the memory the program has freed back to the system. The program
// spends its life idle in the tray, so what start-up and a closed window
// leave free in the heap would otherwise stay with it for good.
void returnFreeMemory();

// The same once windows are gone, after what was kept for painting them
// again: the pictures the style and the icons drew, and the faces loaded for
// their texts with their shaped and drawn glyphs.
void returnWindowMemory();

} // namespace plumtick
