/*
 * Holds a read transaction on the key's hive for the scope's whole life; a Pause ends it while the
 * Pause lives and begins a fresh one when it ends.
 */
#include "store/ReadScope.h"

#include "store/Hive.h"
#include "store/RegKey.h"

namespace plumtick {

ReadScope::ReadScope(const RegKey& key) : m_hive(key.hive())
{
    m_hive->beginRead();
}

ReadScope::~ReadScope()
{
    if (m_active)
        m_hive->endRead();
}

ReadScope::Pause::Pause(ReadScope& scope) : m_scope(scope)
{
    if (m_scope.m_active)
        m_scope.m_hive->endRead();
}

ReadScope::Pause::~Pause()
{
    if (m_scope.m_active)
        m_scope.m_hive->beginRead();
}

} // namespace plumtick
