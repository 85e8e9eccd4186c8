// One sample of a running process for the footprint benchmark, printed as
// "name=value" pairs on one line:
//   cpu_us      CPU time since exec, every thread's (ended ones too), in µs
//   rss_kb pss_kb private_kb   from smaps_rollup (private = clean + dirty)
//   written_kb  private pages the process wrote (Private_Dirty): its heap,
//               stacks and changed data, which only it can give back; the
//               clean ones are files' pages no other process maps now
//   heap_kb     resident anonymous memory: the brk heap, malloc's mmaps and
//               arenas (and the few pages of thread stacks)
//   threads     threads now
//   switches    voluntary context switches of all live threads (a thread
//               that sleeps and is woken counts one)
//   objects     shared objects mapped
//
//   plumtick_rest_probe PID

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <sys/types.h>

namespace {

// The "Name:   value kB" fields of a /proc file, summed over the lines whose
// name matches.
long sumField(const std::filesystem::path& file, const std::string& name)
{
    std::ifstream in(file);
    std::string line;
    long total = 0;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            total += std::stol(line.substr(name.size() + 1));
    }
    return total;
}

// Resident anonymous memory: [heap] and mappings with no name, which is
// where malloc puts large blocks and the arenas of other threads.
long heapKb(const std::filesystem::path& smaps)
{
    std::ifstream in(smaps);
    std::string line;
    bool counting = false;
    long total = 0;
    while (std::getline(in, line)) {
        // A mapping's header starts with its address range, "start-end".
        const std::string first = line.substr(0, line.find(' '));
        if (!first.empty() && first.find_first_not_of("0123456789abcdef-") == std::string::npos) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, name;
            fields >> range >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, name);
            counting = name == "[heap]" || (name.empty() && inode == "0");
            continue;
        }
        if (counting && line.compare(0, 4, "Rss:") == 0)
            total += std::stol(line.substr(4));
    }
    return total;
}

long sharedObjects(const std::filesystem::path& maps)
{
    std::ifstream in(maps);
    std::string line;
    std::set<std::string> objects;
    while (std::getline(in, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos)
            objects.insert(path);
    }
    return static_cast<long>(objects.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: plumtick_rest_probe PID\n";
        return 2;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(argv[1]));
    const std::filesystem::path proc = std::filesystem::path("/proc") / argv[1];

    // The process's CPU clock counts the time of threads that have ended as
    // well, to the nanosecond (clock ticks in /proc/PID/stat are 10 ms).
    clockid_t clock = 0;
    timespec cpu{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &cpu) != 0) {
        std::cerr << "plumtick_rest_probe: no process " << pid << '\n';
        return 1;
    }

    long switches = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", error))
        switches += sumField(task.path() / "status", "voluntary_ctxt_switches");

    const auto rollup = proc / "smaps_rollup";
    std::cout << "cpu_us=" << cpu.tv_sec * 1000000L + cpu.tv_nsec / 1000
              << " rss_kb=" << sumField(rollup, "Rss") << " pss_kb=" << sumField(rollup, "Pss")
              << " private_kb="
              << sumField(rollup, "Private_Clean") + sumField(rollup, "Private_Dirty")
              << " written_kb=" << sumField(rollup, "Private_Dirty")
              << " heap_kb=" << heapKb(proc / "smaps")
              << " threads=" << sumField(proc / "status", "Threads") << " switches=" << switches
              << " objects=" << sharedObjects(proc / "maps") << '\n';
    return 0;
}
