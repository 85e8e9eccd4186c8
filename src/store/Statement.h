#pragma once

#include <sqlite3.h>
#include <string_view>

namespace plumtick {

// A prepared statement kept for the life of the hive; use() hands it out reset
// and with its bindings cleared, so each call starts clean even after an error.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    class Use {
    public:
        explicit Use(sqlite3_stmt* stmt) : m_stmt(stmt) {}
        ~Use()
        {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        void bind(int index, std::string_view text);
        void bind(int index, int number);
        void bindNull(int index);
        // SQLITE_ROW, SQLITE_DONE or an error code.
        int step() { return sqlite3_step(m_stmt); }
        sqlite3_stmt* get() const { return m_stmt; }

    private:
        sqlite3_stmt* m_stmt;
    };

    Use use() { return Use(m_stmt); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace plumtick
