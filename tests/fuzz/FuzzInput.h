#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plumtick::fuzz {

// Reads a fuzzer's input front to back. Past the end every byte is 0 and
// every run of bytes is short, so any input, however cut, is a valid one.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }

    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }

    // Little-endian, of `count` bytes (at most 8).
    std::uint64_t number(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint64_t{byte()} << (8 * i);
        return value;
    }

    std::string_view bytes(std::size_t count)
    {
        const std::size_t left = atEnd() ? 0 : m_size - m_pos;
        const std::size_t taken = count < left ? count : left;
        const std::string_view result(reinterpret_cast<const char*>(m_data + m_pos), taken);
        m_pos += taken;
        return result;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace plumtick::fuzz
