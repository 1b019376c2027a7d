#pragma once
// The player's texts by key, in the language the game shows: the narrow way for
// code beneath the game (the desktop stand-ins' own pages and panels) to speak
// the player's language without knowing the game. The game installs the source.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class PlayerTexts {
  public:
    // The key's text with {0}, {1} ... filled from `args`; empty when it has none.
    using TextSource =
        std::function<std::string(const std::string& key, const std::vector<std::string>& args)>;
    // The player's language now, as a code that lives for the run ("EN", "DE" ...);
    // "" while the texts are not there yet.
    using LanguageSource = std::function<const char*()>;
    // Any thread; nulls remove them.
    static void SetSource(TextSource texts, LanguageSource language);
    // The key's text in the player's language. The key itself stands in while
    // there are no texts yet (no source, or its table has not arrived), and, with
    // an error in the log, for a key the texts lack. Any thread.
    static std::string Get(const std::string& key, const std::vector<std::string>& args = {});
    // The player's language now, "" while there are no texts: a label that stays
    // on screen reads its text again when this changes. Allocates nothing.
    static const char* Language();
};

}  // namespace engine
