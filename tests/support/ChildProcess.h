#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace plumtick::test {

// A real child process with its standard input and output on pipes, for tests that
// race two processes on one hive or kill one in the middle of a change.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess(); // kills and reaps a child that is still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of the child's output without its newline; empty at the end.
    std::string readLine();
    void writeLine(const std::string& line);
    void kill();
    // The exit status as waitpid gives it.
    int wait();

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};

} // namespace plumtick::test
