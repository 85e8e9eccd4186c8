/*
 * Sends everything written to the process's standard error into an anonymous temporary file from
 * construction until text() or destruction, then points the descriptor back at the original.
 * text() ends the capture first, so anything written after it goes to the real stderr.
 */
#pragma once

#include <QString>
#include <cstdio>
#include <unistd.h>

namespace plumtick::test {

// What the code under test writes to standard error while this lives (or
// until text() is read).
class StderrCapture {
public:
    StderrCapture()
    {
        // Text that is still buffered goes to the real stderr before the descriptor is swapped,
        // not into the capture.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        m_file = std::tmpfile();
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture()
    {
        restore();
        std::fclose(m_file);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QString text()
    {
        // Restoring flushes stderr into the file before it is read; restore() sets m_saved to -1,
        // so the destructor's second call does nothing.
        restore();
        std::rewind(m_file);
        QByteArray bytes;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, m_file))
            bytes.append(buffer, static_cast<qsizetype>(n));
        return QString::fromUtf8(bytes);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

} // namespace plumtick::test
