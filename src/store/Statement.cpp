/*
 * Wraps one SQLite prepared statement: it is prepared in the constructor, finalized in the
 * destructor, and Use binds its parameters by 1-based index.
 */
#include "store/Statement.h"

#include "store/RegistryError.h"

#include <string>

namespace plumtick {

Statement::Statement(sqlite3* db, std::string_view sql)
{
    // A statement that fails to prepare makes the hive unusable, with SQLite's message attached.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_stmt, nullptr) != SQLITE_OK)
        throw RegistryError(RegistryError::Kind::HiveUnusable,
                            std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::Use::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string_view's buffer need not outlive
    // the bind.
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::Use::bind(int index, int number)
{
    sqlite3_bind_int(m_stmt, index, number);
}

void Statement::Use::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

} // namespace plumtick
