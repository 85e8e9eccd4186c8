// Runs a command as the parent of everything it leaves behind, and ends and
// waits for all of it before returning the command's exit status.
//
//   plumtick_reaper COMMAND [ARGS...]
//
// The program starts slot programs detached and its session bus runner does
// not wait for its daemon; on machines whose first process does not reap
// orphans those would stay behind as zombies. As a child subreaper this
// process inherits them instead. TERM, INT and HUP are passed on to the
// command.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

volatile sig_atomic_t g_signal = 0;

void remember(int signal)
{
    g_signal = signal;
}

std::vector<pid_t> children()
{
    std::vector<pid_t> pids;
    std::ifstream in("/proc/self/task/" + std::to_string(getpid()) + "/children");
    pid_t pid = 0;
    while (in >> pid)
        pids.push_back(pid);
    return pids;
}

void pause100ms()
{
    timespec step{0, 100'000'000};
    nanosleep(&step, nullptr);
}

// Reaps whatever has ended; true when no child is left.
bool reapEnded()
{
    for (;;) {
        const pid_t pid = waitpid(-1, nullptr, WNOHANG);
        if (pid > 0)
            continue;
        return pid < 0 && errno == ECHILD;
    }
}

// Asks what is left to end, insists after five seconds, and waits for all.
void endTheRest()
{
    for (int round = 0; !reapEnded(); ++round) {
        const int signal = round < 50 ? SIGTERM : SIGKILL;
        if (round == 0 || round == 50) {
            for (pid_t pid : children())
                kill(pid, signal);
        }
        pause100ms();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: plumtick_reaper COMMAND [ARGS...]\n", stderr);
        return 2;
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("plumtick_reaper: PR_SET_CHILD_SUBREAPER");
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = remember;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);

    const pid_t command = fork();
    if (command < 0) {
        std::perror("plumtick_reaper: fork");
        return 2;
    }
    if (command == 0) {
        action.sa_handler = SIG_DFL;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaction(signal, &action, nullptr);
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }

    int status = 0;
    for (;;) {
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid == command)
            break;
        if (pid < 0 && errno == EINTR && g_signal != 0) {
            kill(command, g_signal);
            g_signal = 0;
        } else if (pid < 0 && errno != EINTR) {
            std::perror("plumtick_reaper: waitpid");
            return 2;
        }
    }
    endTheRest();
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}
