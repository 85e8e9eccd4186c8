#pragma once

#include <stdexcept>
#include <string>

namespace plumtick {

// The registry layer's error. The kind lets a caller tell a missing value from
// a value of another type from a hive that cannot be used at all.
class RegistryError : public std::runtime_error {
public:
    enum class Kind {
        Missing,      // a number or flag was read that does not exist
        WrongType,    // the value exists with another type
        WriteFailed,  // the hive refused a write or a delete
        HiveUnusable, // the file is no database, is damaged, or is of a newer version
    };

    RegistryError(Kind kind, const std::string& what) : std::runtime_error(what), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace plumtick
