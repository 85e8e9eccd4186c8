/*
 * Reads and writes one key's values through the hive's prepared statements, binding the key path
 * as parameter 1 and the value name as parameter 2. Each read steps the select once: a row means
 * the value exists, done means it is missing, and any other code goes to the hive's fail with kind
 * HiveUnusable. Each write, delete or claim first opens a Transaction on the hive and checks that
 * it is writable, so a lone call commits by itself while a call inside an outer change joins it.
 * The Statement::Use handles reset their statement when they leave scope.
 */
#include "store/RegKey.h"

#include "store/Hive.h"
#include "store/RegistryError.h"
#include "store/Transaction.h"

#include <sqlite3.h>

namespace plumtick {

namespace {

using Kind = RegistryError::Kind;

std::string describe(const std::string& key, std::string_view name)
{
    // Joins key path and value name for error messages, e.g. "Software\Plumtick" and "Godzina 3"
    // give "Software\Plumtick\Godzina 3".
    return key + "\\" + std::string(name);
}

} // namespace

RegKey::RegKey(std::shared_ptr<Hive> hive, std::string path)
    : m_hive(std::move(hive)), m_path(std::move(path))
{
}

bool RegKey::exists(std::string_view name) const
{
    m_hive->beforeSingleRead();
    auto use = m_hive->m_selectValue->use();
    use.bind(1, m_path);
    use.bind(2, name);
    const int rc = use.step();
    // Only whether a row came back matters here; its columns are not read.
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_hive->fail(int(Kind::HiveUnusable), "cannot read " + describe(m_path, name));
}

std::string RegKey::readText(std::string_view name) const
{
    m_hive->beforeSingleRead();
    auto use = m_hive->m_selectValue->use();
    use.bind(1, m_path);
    use.bind(2, name);
    const int rc = use.step();
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW)
        m_hive->fail(int(Kind::HiveUnusable), "cannot read " + describe(m_path, name));
    // Column 0 holds the stored type and column 1 the data; an ExpandString reads as text just
    // like a String.
    const int type = sqlite3_column_int(use.get(), 0);
    if (type != int(RegType::String) && type != int(RegType::ExpandString))
        throw RegistryError(Kind::WrongType, describe(m_path, name) + " is not a text");
    const auto* data = sqlite3_column_text(use.get(), 1);
    // The length comes from sqlite3_column_bytes, not a terminator, so zero bytes inside the text
    // are kept; a NULL column gives the empty text.
    return data ? std::string(reinterpret_cast<const char*>(data),
                              sqlite3_column_bytes(use.get(), 1))
                : std::string();
}

int RegKey::readNumber(std::string_view name) const
{
    m_hive->beforeSingleRead();
    auto use = m_hive->m_selectValue->use();
    use.bind(1, m_path);
    use.bind(2, name);
    const int rc = use.step();
    if (rc == SQLITE_DONE)
        throw RegistryError(Kind::Missing, describe(m_path, name) + " does not exist");
    if (rc != SQLITE_ROW)
        m_hive->fail(int(Kind::HiveUnusable), "cannot read " + describe(m_path, name));
    // Both the stored type and SQLite's storage class must be integer, so a Dword row whose data
    // was kept as text still fails with WrongType. Only the low 32 bits survive: a stored
    // 4294967295 comes back as -1.
    if (sqlite3_column_int(use.get(), 0) != int(RegType::Dword) ||
        sqlite3_column_type(use.get(), 1) != SQLITE_INTEGER)
        throw RegistryError(Kind::WrongType, describe(m_path, name) + " is not a number");
    // A DWORD is kept as a signed 32-bit integer.
    return static_cast<int>(static_cast<std::uint32_t>(sqlite3_column_int64(use.get(), 1)));
}

bool RegKey::readFlag(std::string_view name) const
{
    // Any nonzero number, such as 2, reads as true; a missing flag throws Missing, as a number
    // does.
    return readNumber(name) != 0;
}

void RegKey::write(std::string_view name, RegType type, std::string_view text, int number)
{
    // On its own a write is its own transaction; inside a change it joins it.
    Transaction change(*m_hive);
    m_hive->checkWritable();
    auto use = m_hive->m_upsertValue->use();
    use.bind(1, m_path);
    use.bind(2, name);
    use.bind(3, int(type));
    // A Dword binds the number as data; the other types bind the text, and the unused argument is
    // ignored.
    if (type == RegType::Dword)
        use.bind(4, number);
    else
        use.bind(4, text);
    if (use.step() != SQLITE_DONE)
        m_hive->fail(int(Kind::WriteFailed), "cannot write " + describe(m_path, name));
}

void RegKey::writeText(std::string_view name, std::string_view text)
{
    write(name, RegType::String, text, 0);
}

void RegKey::writeExpandText(std::string_view name, std::string_view text)
{
    write(name, RegType::ExpandString, text, 0);
}

void RegKey::writeNumber(std::string_view name, int value)
{
    write(name, RegType::Dword, {}, value);
}

void RegKey::writeFlag(std::string_view name, bool value)
{
    // Stored as the Dword 1 or 0.
    writeNumber(name, value ? 1 : 0);
}

bool RegKey::deleteValue(std::string_view name)
{
    Transaction change(*m_hive);
    m_hive->checkWritable();
    auto use = m_hive->m_deleteValue->use();
    use.bind(1, m_path);
    use.bind(2, name);
    if (use.step() != SQLITE_DONE)
        m_hive->fail(int(Kind::WriteFailed), "cannot delete " + describe(m_path, name));
    // sqlite3_changes counts the rows the delete removed, so deleting a name that is not there
    // returns false without an error.
    return sqlite3_changes(m_hive->m_db) > 0;
}

bool RegKey::claimText(std::string_view name, std::string_view text)
{
    Transaction change(*m_hive);
    m_hive->checkWritable();
    auto use = m_hive->m_claimText->use();
    use.bind(1, m_path);
    use.bind(2, name);
    use.bind(3, text);
    if (use.step() != SQLITE_DONE)
        m_hive->fail(int(Kind::WriteFailed), "cannot write " + describe(m_path, name));
    // Zero changed rows is reported as false: this call wrote nothing.
    return sqlite3_changes(m_hive->m_db) > 0;
}

} // namespace plumtick
