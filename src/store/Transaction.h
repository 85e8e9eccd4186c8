#pragma once

#include <memory>

namespace plumtick {

class Hive;
class RegKey;

// One change of several values, all or nothing: the writes made while the
// scope lives go into one SQLite transaction, committed when the scope ends
// normally and rolled back when an exception leaves it, or when any write
// inside failed (even one whose error was caught). A scope opened inside
// another joins it. The writes keep their order; only the commit moves to
// the end. The file's write lock is held for the whole scope, so no alert or
// other wait belongs inside one.
class Transaction {
public:
    explicit Transaction(const RegKey& key);
    explicit Transaction(Hive& hive);
    // Commits; a commit that fails throws RegistryError(WriteFailed) (when no
    // other exception is on its way).
    ~Transaction() noexcept(false);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    std::shared_ptr<Hive> m_hive;
    int m_exceptions;
};

} // namespace plumtick
