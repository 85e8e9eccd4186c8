#pragma once

#include <string>
#include <vector>

namespace plumtick {

// The folders the running executable's own RUNPATH (or RPATH) names, in its
// order, with $ORIGIN resolved to the executable's folder. The environment
// has no say in them.
std::vector<std::string> ownLibraryFolders();

// A part of the program that stays out of its start-up (networking,
// printing): a shared object of the program's own, opened the first time one
// of its entries is asked for and kept for the rest of the program's life, as
// what it leaves behind (Qt plugins, cached objects) may still run its code.
class OnDemandModule {
public:
    // name as the build calls it (plumtick_print); the file lib<name>.so is
    // taken from the first of folders that holds it, by its full path.
    explicit OnDemandModule(std::string name,
                            std::vector<std::string> folders = ownLibraryFolders());

    // The entry's address, or null when the module cannot be loaded, is of
    // another version of the program, or lacks the entry; then one line on
    // standard error names the module and the cause. A failed load is tried
    // again at the next call.
    void* entry(const char* symbol);

    template <typename Function> Function* entry(const char* symbol)
    {
        return reinterpret_cast<Function*>(entry(symbol));
    }

    const std::string& name() const { return m_name; }

private:
    bool load();
    void report(const std::string& cause) const;

    std::string m_name;
    std::vector<std::string> m_folders;
    void* m_handle = nullptr;
};

} // namespace plumtick
