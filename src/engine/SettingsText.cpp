/*
 * Parses settings text in one pass, cutting a line at a time off the front of a view and copying
 * names and values into the map.
 */
#include "engine/SettingsText.h"

namespace engine {

// The result points into the caller's text, so it is valid no longer than that text.
std::string_view SettingsText::Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

std::optional<std::map<std::string, std::string, std::less<>>> SettingsText::Parse(
    std::string_view text, std::string& error) {
    std::map<std::string, std::string, std::less<>> settings;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, so "a=b=c" sets a to "b=c".
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            // One bad line rejects the whole text, including settings already read.
            error = "a line without '='";
            return std::nullopt;
        }
        settings[std::string(Trim(line.substr(0, eq)))] = std::string(Trim(line.substr(eq + 1)));
    }
    return settings;
}

}  // namespace engine
