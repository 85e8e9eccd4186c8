#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plumtick::test {

// A named pipe handed to the program in place of a file. While it lives, a
// thread opens the pipe's writing end whenever a reader has it open and
// closes it again at once: a program that waits in open() for a writer is let
// go, reading an empty file, so that a test of it fails instead of hanging.
// A program that opens the pipe without waiting is not affected.
class NamedPipe {
public:
    explicit NamedPipe(std::filesystem::path path) : m_path(std::move(path))
    {
        if (::mkfifo(m_path.c_str(), 0600) != 0)
            throw std::runtime_error("cannot make the named pipe " + m_path.string());
        m_writer = std::thread([this] { letReadersGo(); });
    }
    ~NamedPipe()
    {
        m_stop = true;
        m_writer.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Still a named pipe, as it was made.
    bool isPipe() const
    {
        struct stat st {};
        return ::lstat(m_path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    void letReadersGo()
    {
        while (!m_stop) {
            // Without a reader this fails at once (ENXIO).
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::filesystem::path m_path;
    std::atomic<bool> m_stop = false;
    std::thread m_writer;
};

} // namespace plumtick::test
