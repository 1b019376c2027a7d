#pragma once
// The small "name=value" settings files the game reads from its bundle folder:
// one setting a line, blanks around names and values ignored, empty lines and
// lines starting with '#' skipped.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SettingsText {
  public:
    // The settings by name (a later line wins); none, with the reason in
    // `error`, when a line has no '='.
    static std::optional<std::map<std::string, std::string, std::less<>>> Parse(
        std::string_view text, std::string& error);
    // `s` without the blanks, tabs and line ends around it.
    static std::string_view Trim(std::string_view s);
};

}  // namespace engine
