#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace plumtick {

// Reads one DWORD value from a hive file without opening it for writing:
// nothing is created, migrated or changed. Nothing when the file, the key or
// the value is missing, the value is not a number, or the file cannot be read.
std::optional<std::int32_t> peekNumber(const std::filesystem::path& hiveFile,
                                       std::string_view keyPath, std::string_view name);

} // namespace plumtick
