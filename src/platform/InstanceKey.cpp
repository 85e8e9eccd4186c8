/*
 * Derives the identity of a running copy per hive: a bus name and a lock-file path named after a
 * stable hash of the hive's normalised path. It also parses the X server time out of a
 * startup-notification id and builds the two messages a second start can show. Because the hash is
 * taken after normalisation, starts naming one hive through different relative paths or links get
 * the same bus name and runtime-folder lock.
 */
#include "platform/InstanceKey.h"

#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace plumtick {

namespace {

// The path as the program would open it: absolute, without "." and "..",
// and with symbolic links resolved as far as they exist.
std::string normalised(const std::filesystem::path& file)
{
    std::error_code ec;
    // Both calls report through ec; if either fails, the purely lexical form is hashed instead, so
    // a hash is always produced.
    auto path = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    if (ec)
        path = file.lexically_normal();
    return path.string();
}

std::string hiveHash(const std::filesystem::path& hiveFile)
{
    // FNV-1a: stable across builds and machines, which std::hash is not.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : normalised(hiveFile)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    // Sixteen hex digits plus the terminator fill the 17-byte buffer exactly.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

std::string instanceBusName(const std::filesystem::path& hiveFile)
{
    return std::string(ApplicationId) + ".Hive_" + hiveHash(hiveFile);
}

std::filesystem::path instanceLockFile(const std::optional<std::string>& runtimeDir,
                                       const std::filesystem::path& hiveFile)
{
    // The XDG rules ignore a relative base folder, and one that is not the
    // user's alone.
    if (runtimeDir && !runtimeDir->empty() && runtimeDir->front() == '/' &&
        isPrivateRuntimeFolder(*runtimeDir))
        return std::filesystem::path(*runtimeDir) / ("plumtick-" + hiveHash(hiveFile) + ".lock");
    // This fallback lock sits beside the hive path as given, not the normalised one.
    return hiveFile.parent_path() / "plumtick.lock";
}

std::optional<std::uint32_t> startupIdTime(std::string_view startupId)
{
    const auto at = startupId.rfind("_TIME");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = startupId.substr(at + 5);
    // More than ten digits cannot fit 32 bits; ten are still checked against UINT32_MAX below, so
    // "_TIME4294967296" is refused.
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t time = 0;
    for (const char c : digits) {
        // Any non-digit, a sign or trailing text included, makes the whole id yield nothing.
        if (c < '0' || c > '9')
            return std::nullopt;
        time = time * 10 + std::uint64_t(c - '0');
    }
    if (time > UINT32_MAX)
        return std::nullopt;
    return std::uint32_t(time);
}

const char* alreadyRunningText(bool english)
{
    return english ? "Plumtick is already running." : "Plumtick jest już uruchomiony.";
}

std::string lockUnusableText(bool english, const std::filesystem::path& lockFile, int error)
{
    std::string cause;
    // ELOOP gets its own wording; any other errno uses the C library's text.
    if (error == ELOOP)
        cause = english ? "it is a symbolic link" : "jest dowiązaniem symbolicznym";
    else
        cause = std::strerror(error);
    if (english)
        return "Plumtick cannot tell whether it is already running: its lock file " +
               lockFile.string() + " cannot be used (" + cause +
               "). Remove that file, or make it yours, and start Plumtick again.";
    return "Plumtick nie może sprawdzić, czy już działa: nie można użyć jego pliku blokady " +
           lockFile.string() + " (" + cause +
           "). Usuń ten plik albo zmień jego właściciela na siebie i uruchom Plumtick ponownie.";
}

} // namespace plumtick
