/*
 * Creates a uniquely named folder under the system temporary folder with mkdtemp. On destruction
 * it gives the owner full rights throughout the tree, then removes it, reporting errors through
 * error codes rather than exceptions.
 */
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace plumtick::test {

TempDir::TempDir()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "plumtick-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX inside the buffer, so the string must be writable; that
    // rewritten text becomes the folder's path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have made parts read-only to provoke failures.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

} // namespace plumtick::test
