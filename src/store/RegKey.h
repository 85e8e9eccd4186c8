#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plumtick {

class Hive;

// Registry value types as the hive stores them.
enum class RegType { String = 1, ExpandString = 2, Dword = 4 };

// One open key of the hive. Reads and writes go to the file at once: nothing
// is cached, so a change made by another process is seen at the next read.
// Texts are UTF-8.
class RegKey {
public:
    RegKey(std::shared_ptr<Hive> hive, std::string path);

    const std::string& path() const { return m_path; }
    const std::shared_ptr<Hive>& hive() const { return m_hive; }

    bool exists(std::string_view name) const;
    // Missing gives the empty text; a number under the name is an error.
    std::string readText(std::string_view name) const;
    // Missing is an error, like another type.
    int readNumber(std::string_view name) const;
    bool readFlag(std::string_view name) const;

    void writeText(std::string_view name, std::string_view text);
    void writeExpandText(std::string_view name, std::string_view text);
    void writeNumber(std::string_view name, int value);
    void writeFlag(std::string_view name, bool value);
    // True when a value was removed.
    bool deleteValue(std::string_view name);
    // Writes the text unless the value already holds it, in one step that
    // no other process can come between: true when this call made the change.
    bool claimText(std::string_view name, std::string_view text);

private:
    void write(std::string_view name, RegType type, std::string_view text, int number);

    std::shared_ptr<Hive> m_hive;
    std::string m_path;
};

} // namespace plumtick
