#pragma once
// The leaderboard event's own texts in eight languages, read from the table
// "ActivityLanguage" of the event's bundle, looked up in the event language,
// which follows the game's language setting.

#include <map>
#include <string>
#include <string_view>

namespace MyLeaderboard {

enum class LanguageType {
    NONE = 0,
    EN = 1,
    CN = 2,
    JP = 3,
    KO = 4,
    DE = 5,
    FR = 6,
    ES = 7,
    PO = 8
};

class LanguageControl {
  public:
    // Reads the table (columns NAME, EN, CN, JP, KO, DE, FR, ES, PO); a table that
    // does not read is logged and leaves every text empty.
    static void Init(std::string_view table);
    // Maps the game's language index (0 EN, 1 DE, 2 ES, 3 FR, 4 JP, 5 KO, 6 PO,
    // 7 CN); any other index leaves the language unchanged.
    static void SetLanguageType(int gameLanguage);
    static void SetLanguageType(LanguageType type) { _curLanguageType = type; }
    static LanguageType GetLanguageType() { return _curLanguageType; }
    // The key's text in the current language; empty when missing.
    static std::string GetText(std::string_view key);

  private:
    static inline LanguageType _curLanguageType = LanguageType::EN;
    static inline std::map<LanguageType, std::map<std::string, std::string, std::less<>>>
        _languageDatas;
};

}  // namespace MyLeaderboard
