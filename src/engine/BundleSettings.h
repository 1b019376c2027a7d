#pragma once
// Settings shared by the bundle packer and the loader, kept in the text file
// "bundle.settings": lines of name=value, '#' starting a comment line.
//   xorKey   the 10-character scramble key (printable ASCII, no blanks)
// The packer reads the build's settings file and writes a copy into the bundle
// folder it fills; the game reads that copy. The key is never logged: errors
// name the problem, not the value.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BundleSettings {
  public:
    static constexpr std::string_view kFileName = "bundle.settings";

    struct Values {
        std::string xorKey;
    };

    // nullopt (reason in `error`) when the key is missing or malformed.
    static std::optional<Values> Parse(std::string_view text, std::string& error);
    // The text that Parse reads back.
    static std::string Format(const Values& values);

    // The scramble key of the running engine's bundle folder. Read once per
    // folder; empty, with one error logged, when the settings are missing or bad.
    static std::string XorKey();
    static std::string XorKeyOf(const std::string& bundleFolder);
};

}  // namespace engine
