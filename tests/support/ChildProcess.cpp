/*
 * Starts a child with posix_spawn and joins its standard output and input to two pipes, of which
 * the object keeps the reading end of one and the writing end of the other. readLine gathers the
 * output in a buffer and hands it back one line at a time, and writeLine sends one line. kill only
 * sends SIGKILL, while wait reaps the child and sets the pid to -1. After that the destructor
 * neither kills nor waits again and only closes both pipe ends.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace plumtick::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv)
{
    int out[2];
    int in[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("cannot make a pipe");
    }
    // The pipes close on exec, so that a second child holds no end of the
    // first one's; dup2 gives the child its own copies without that mark.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn does not search PATH, so the first element of argv must be the program's path,
    // not a bare name.
    const int rc = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends so that read returns end of file once the child has
    // exited, instead of waiting on a write end the parent still holds.
    close(out[1]);
    close(in[0]);
    m_out = out[0];
    m_in = in[1];
    // Both remaining ends are closed before throwing, because no destructor runs for a constructor
    // that throws.
    if (rc != 0) {
        close(m_out);
        close(m_in);
        throw std::runtime_error("cannot start " + argv.front());
    }
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
    close(m_out);
    close(m_in);
}

std::string ChildProcess::readLine()
{
    for (;;) {
        if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        char chunk[256];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        // At end of file or on error, whatever is left is returned and the buffer is emptied. For
        // output "a\nb", the calls give "a", then "b", then "".
        if (n <= 0)
            return std::exchange(m_buffer, {});
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

void ChildProcess::writeLine(const std::string& line)
{
    const std::string bytes = line + '\n';
    if (write(m_in, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write to the child");
}

void ChildProcess::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

int ChildProcess::wait()
{
    int status = 0;
    if (m_pid > 0) {
        // The wait is retried only when a signal interrupted it.
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        // With the pid at -1, a second wait returns 0, and kill and the destructor leave the
        // process alone.
        m_pid = -1;
    }
    return status;
}

} // namespace plumtick::test
