#pragma once
// Run settings of the player data store, kept in the text file "store.settings"
// of the bundle folder: lines of name=value, '#' starting a comment line.
//   cryptWord        the store's crypt word, seven lower-case letters
//   archivePassword  the cloud-save archive's password (default: the crypt word)
// The values are never logged: errors name the problem, not the value.

#include <optional>
#include <string>
#include <string_view>

namespace GameFrameWork {

class StoreSettings {
  public:
    static constexpr std::string_view kFileName = "store.settings";

    struct Values {
        std::string cryptWord;
        std::string archivePassword;
    };

    // nullopt (reason in `error`) when the crypt word is missing or malformed.
    static std::optional<Values> Parse(std::string_view text, std::string& error);

    // The values of the running engine's bundle folder, read once per folder;
    // empty, with one error logged, when the file is missing or bad.
    static std::string CryptWord();
    static std::string ArchivePassword();

    // Tools and tests: use these values for the rest of the run (nullopt: read the file again).
    static void Override(std::optional<Values> values);
};

}  // namespace GameFrameWork
