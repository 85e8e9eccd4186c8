#pragma once

#include "engine/Ports.h"

namespace plumtick {

class RegKey;

// The settings the engine and the note read while the program runs. The
// options window shows and changes them; until it has loaded them they hold
// the stored values or their defaults.
class ProgramSettings final : public EngineSettings {
public:
    static constexpr int DefaultSmoothness = 5;

    bool isArchivingOn() const override { return m_archiving; }
    void setArchiving(bool on) { m_archiving = on; }

    int smoothness() const { return m_smoothness; }
    void setSmoothness(int ms) { m_smoothness = ms; }

    // Reads what is stored; a missing or unreadable value keeps its default.
    void load(const RegKey& key);

private:
    bool m_archiving = true;
    int m_smoothness = DefaultSmoothness;
};

} // namespace plumtick
