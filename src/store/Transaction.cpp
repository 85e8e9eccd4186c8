/*
 * Begins a write on the hive when built and ends it when destroyed, committing only when no new
 * exception is unwinding through the scope.
 */
#include "store/Transaction.h"

#include "store/Hive.h"
#include "store/RegKey.h"

#include <exception>

namespace plumtick {

Transaction::Transaction(const RegKey& key) : Transaction(*key.hive()) {}

Transaction::Transaction(Hive& hive)
    : m_hive(hive.shared_from_this()), m_exceptions(std::uncaught_exceptions())
{
    m_hive->beginWrite();
}

Transaction::~Transaction() noexcept(false)
{
    m_hive->endWrite(std::uncaught_exceptions() <= m_exceptions);
}

} // namespace plumtick
