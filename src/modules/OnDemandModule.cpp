#include "OnDemandModule.h"

#include "ModuleEntries.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

// Why the modules are found through the executable's RUNPATH: the build gives
// the executables of the build tree (the program and the tests) the build's
// module folder there, and installing rewrites it to $ORIGIN/../<libdir>/plumtick,
// so that the installed program names no build folder and finds its modules
// under any prefix or staging folder. The program reads that RUNPATH itself and
// opens each module by its full path, because a bare name given to dlopen()
// would be looked for in LD_LIBRARY_PATH first, which anyone who starts the
// program can point elsewhere.

namespace {

struct DynamicPaths {
    const char* runpath = nullptr;
    const char* rpath = nullptr;
};

// The main program is the first object dl_iterate_phdr() reports.
int readMainProgram(dl_phdr_info* info, size_t, void* data)
{
    auto* paths = static_cast<DynamicPaths*>(data);
    const ElfW(Dyn)* dynamic = nullptr;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic =
                reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    }
    if (!dynamic)
        return 1;
    ElfW(Addr) strings = 0;
    ElfW(Xword) runpath = 0, rpath = 0;
    bool hasRunpath = false, hasRpath = false;
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_STRTAB:
            strings = entry->d_un.d_ptr;
            break;
        case DT_RUNPATH:
            runpath = entry->d_un.d_val;
            hasRunpath = true;
            break;
        case DT_RPATH:
            rpath = entry->d_un.d_val;
            hasRpath = true;
            break;
        default:
            break;
        }
    }
    if (!strings)
        return 1;
    // The dynamic loader rewrites the string table's address to where it is
    // mapped on most systems, not on all: an address below the load address
    // is still the file's own.
    if (strings < info->dlpi_addr)
        strings += info->dlpi_addr;
    const char* table = reinterpret_cast<const char*>(strings);
    if (hasRunpath)
        paths->runpath = table + runpath;
    if (hasRpath)
        paths->rpath = table + rpath;
    return 1;
}

std::string executableFolder()
{
    char target[4096];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target)
        return {};
    // A replaced executable reads as "path (deleted)": its folder is the same.
    const std::string path(target, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool isFile(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

std::vector<std::string> ownLibraryFolders()
{
    DynamicPaths paths;
    dl_iterate_phdr(readMainProgram, &paths);
    // A RUNPATH makes the loader ignore the RPATH; so does the program.
    const char* list = paths.runpath ? paths.runpath : paths.rpath;
    std::vector<std::string> folders;
    if (!list)
        return folders;
    const std::string origin = executableFolder();
    const std::string all(list);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        std::string folder = all.substr(start, end - start);
        start = end + 1;
        if (!origin.empty()) {
            replaceAll(folder, "${ORIGIN}", origin);
            replaceAll(folder, "$ORIGIN", origin);
        }
        // Relative folders depend on the working folder, other $ names on
        // the loader: neither is the program's own.
        if (folder.empty() || folder.front() != '/' || folder.find('$') != std::string::npos)
            continue;
        folders.push_back(std::move(folder));
    }
    return folders;
}

OnDemandModule::OnDemandModule(std::string name, std::vector<std::string> folders)
    : m_name(std::move(name)), m_folders(std::move(folders))
{
}

void* OnDemandModule::entry(const char* symbol)
{
    if (!m_handle && !load())
        return nullptr;
    dlerror();
    void* address = dlsym(m_handle, symbol);
    if (!address) {
        const char* cause = dlerror();
        report(cause ? cause : std::string(symbol) + " is null");
    }
    return address;
}

bool OnDemandModule::load()
{
    const std::string file = "lib" + m_name + ".so";
    if (m_folders.empty()) {
        report("the program names no folder for its modules");
        return false;
    }
    std::string path = m_folders.front() + '/' + file;
    for (const std::string& folder : m_folders) {
        if (isFile(folder + '/' + file)) {
            path = folder + '/' + file;
            break;
        }
    }
    // Local, so that the module's Qt modules bind to nothing else of the
    // program by accident; now, so that a missing symbol fails here and not
    // in the middle of a print.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* cause = dlerror();
        report(cause ? cause : path);
        return false;
    }
    // A module of another version (the package upgraded while the program
    // runs) may expect other entries: it is left unused. It is not closed:
    // unloading Qt modules that have just started is not safe.
    dlerror();
    auto* version = reinterpret_cast<ModuleVersionEntry*>(dlsym(handle, ModuleVersionSymbol));
    if (!version) {
        const char* cause = dlerror();
        report(cause ? cause : path + ": no version");
        return false;
    }
    if (std::strcmp(version(), PLUMTICK_VERSION) != 0) {
        report(path + " is of version " + version() + ", the program of " + PLUMTICK_VERSION);
        return false;
    }
    m_handle = handle;
    return true;
}

void OnDemandModule::report(const std::string& cause) const
{
    std::fprintf(stderr, "plumtick: cannot load the module %s: %s\n", m_name.c_str(),
                 cause.c_str());
}

} // namespace plumtick
