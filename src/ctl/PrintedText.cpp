/*
 * Makes stored bytes fit for printing by walking the text one UTF-8 character at a time in
 * forEachCharacter, so terminalText and jsonString share one decoding rule and differ only in how
 * they write control characters. Invalid bytes reach both printers as U+FFFD with the
 * replacement's own bytes, so neither ever copies a broken sequence.
 */
#include "PrintedText.h"

#include "store/Utf8Text.h"

#include <cstdio>

namespace plumtick::ctl {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// Calls each(code, bytes) for every character of the text, with the
// replacement character for each run of invalid bytes.
template <typename Each> void forEachCharacter(std::string_view text, Each each)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = utf8CharacterAt(text, at);
        if (c.code)
            each(*c.code, text.substr(at, c.length));
        else
            each(U'\uFFFD', Replacement);
        at += c.length;
    }
}

// A control character as a JSON escape: "\u001b".
std::string jsonEscaped(char32_t code)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(code));
    return text;
}

} // namespace

std::string terminalText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    forEachCharacter(text, [&](char32_t code, std::string_view bytes) {
        // LF is kept raw so a memo's lines still break on the terminal.
        if (code != U'\n' && isControlCharacter(code))
            shown += escapedControlCharacter(code);
        else
            shown += bytes;
    });
    return shown;
}

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    json.reserve(text.size() + 2);
    forEachCharacter(text, [&](char32_t code, std::string_view bytes) {
        switch (code) {
        case U'"':
            json += "\\\"";
            break;
        case U'\\':
            json += "\\\\";
            break;
        case U'\n':
            json += "\\n";
            break;
        case U'\r':
            json += "\\r";
            break;
        case U'\t':
            json += "\\t";
            break;
        default:
            json += isControlCharacter(code) ? jsonEscaped(code) : std::string(bytes);
        }
    });
    return json + "\"";
}

} // namespace plumtick::ctl
