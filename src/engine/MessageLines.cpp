/*
 * Splits a message into lines at CR LF, LF or a lone CR, and joins lines back together with a
 * chosen separator.
 */
#include "engine/MessageLines.h"

namespace plumtick {

std::vector<std::string> splitMessageLines(std::string_view message)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // A CR followed by LF counts as one break, so "a\r\nb" gives "a" and "b" with no empty
        // line between them.
        if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += separator;
        text += lines[i];
    }
    return text;
}

} // namespace plumtick
