#pragma once

#include <memory>

namespace plumtick {

class Hive;
class RegKey;

// Reads made while the scope lives share one read transaction instead of
// taking the file's locks once each. A write in the scope ends that
// transaction first (so it never has to upgrade a stale snapshot) and a new
// one begins after it, so every write is still committed when it returns.
class ReadScope {
public:
    explicit ReadScope(const RegKey& key);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    // Lets go of the read transaction for a while (a note sliding in, an
    // alert waiting for the user), so that nothing old is held meanwhile.
    class Pause {
    public:
        explicit Pause(ReadScope& scope);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        ReadScope& m_scope;
    };

private:
    std::shared_ptr<Hive> m_hive;
    bool m_active = true;
};

} // namespace plumtick
