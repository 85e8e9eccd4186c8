#pragma once

#include "engine/Ports.h"

#include <optional>
#include <string>

namespace plumtick {

class RegKey;

// The settings the engine and the note read while the program runs. The
// options window shows and changes them, and stores each change at once.
class ProgramSettings final : public EngineSettings {
public:
    static constexpr int DefaultSmoothness = 5;
    static constexpr int MaxSmoothness = 10;

    bool isArchivingOn() const override { return m_archiving; }
    void setArchiving(bool on) { m_archiving = on; }

    // Milliseconds of pause per pixel of the note's slide-in.
    int smoothness() const { return m_smoothness; }
    void setSmoothness(int ms) { m_smoothness = ms; }

    // Reads what is stored; a missing value keeps its default. A stored
    // smoothness outside 0 to 10 is brought into range and written back, so
    // the stored value always matches what the program uses. A value stored
    // with the wrong type takes its default and is written back as a number,
    // so the program starts and the user can change it again. The clock
    // choice is repaired here as well. Other store errors propagate.
    void load(RegKey& key);

    // The archive and smoothness settings as the options window stores them.
    void storeArchiving(RegKey& key, bool on);
    void storeSmoothness(RegKey& key, int ms);

private:
    bool m_archiving = true;
    int m_smoothness = DefaultSmoothness;
};

// The user's own power-off command as stored now; nothing when none is set,
// when it is empty, or when it is stored with another type than text. Errors
// of the hive as a whole propagate.
std::optional<std::string> storedPowerOffCommand(const RegKey& key);

// The clock choice as stored: "12 h" true means the 12-hour clock; "24 h" is
// only ever tested for existence.
bool twelveHourClockStored(const RegKey& key);
void storeClockChoice(RegKey& key, bool twelveHour);

} // namespace plumtick
