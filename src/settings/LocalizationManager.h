#pragma once
// Localised texts and images by key in the player's language. The language
// table is the CSV asset "LauguageConfig" of the bundle "csvconfig"/"lauguage":
// a key column, then one column per language code ("EN" ... "ZH"). Texts may
// hold composite-format placeholders ({0}, {1} ...) and write a line break as a
// backslash followed by n. A text missing in the current language falls back
// to English; a key missing from the table shows the element's own text.
//
// Sections: languages, lookups, switching, formatting.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {
class CSVTable;
}
namespace engine {
class Sprite;
}

class LocalizationManager : public GameFrameWork::MonoSingleton<LocalizationManager> {
  public:
    // ---------------------------------------------------------------- languages

    // The device's system language, as far as the game tells them apart.
    enum class SystemLanguage {
        Unknown,
        English,
        Chinese,
        ChineseSimplified,
        ChineseTraditional,
        German,
        Spanish,
        French,
        Japanese,
        Korean,
        Portuguese,
        Italian,
        Russian,
    };
    // Where the device language comes from; by default the process locale
    // (LC_ALL, LC_MESSAGES, LANG). Tests replace it.
    static inline std::function<SystemLanguage()> DeviceLanguageSource;
    // The language of a locale name such as "de_DE.UTF-8" or "zh_TW".
    static SystemLanguage LanguageOfLocale(std::string_view locale);

    // Codes by index; the last, "NULL", is no language (lookups in it fail).
    static constexpr std::array<const char*, 9> LanguageContent = {"EN", "DE", "ES", "FR",  "JP",
                                                                   "KR", "PT", "ZH", "NULL"};
    static constexpr std::array<const char*, 8> NowExistLanguage = {"EN", "DE", "ES", "FR",
                                                                    "JP", "KR", "PT", "ZH"};
    static constexpr const char* TableBundleGroup = "csvconfig";
    static constexpr const char* TableBundle = "lauguage";
    static constexpr const char* TableAsset = "LauguageConfig";

    // Code to index ("NULL" to -1) and back.
    std::map<std::string, int, std::less<>> LanguageDic;
    std::map<int, std::string> LanguageIDDic;
    // Index of the current language; -1 while it is "NULL".
    int CurLanguage = 0;
    // The language table; null until its bundle has loaded.
    std::shared_ptr<GameFrameWork::CSVTable> LanguageConfig;

    // Asks for the language table's bundle.
    void Init() override;

    // True for the indices of NowExistLanguage.
    static bool IsKnownLanguageIndex(int index);
    // The index the device language maps to (Chinese variants ZH, German DE, ...,
    // anything else EN).
    int DeviceLanguageIndex() const;
    // The code of the current language ("NULL" for none).
    std::string CurLanguageCode() const;

    // ---------------------------------------------------------------- lookups

    // The key's text in the current language; empty when the key or text is missing.
    std::string GetText(const std::string& key) const;
    // As above, formatted with the arguments when there are any; empty in "NULL".
    std::string GetText(const std::string& key, const std::vector<std::string>& args) const;
    // The key's text in the language of the code; empty for "NULL" or an unknown code.
    std::string GetText(const std::string& key, std::string_view languageCode) const;
    // The text to show for a key: the fallback for key "-1", in "NULL" and for a
    // key the table does not hold.
    std::string SetText(const std::string& fallback, const std::string& key,
                        const std::vector<std::string>& args) const;
    // The language's variant of an image (sprite key + "_" + code in the atlas
    // `assetPath` of the bundle `assetPath`), or the fallback.
    std::shared_ptr<engine::Sprite> SetImage(std::shared_ptr<engine::Sprite> fallback,
                                             const std::string& key,
                                             const std::string& assetPath) const;
    // A text of the focused festival's own lists; empty when there is none.
    std::string SetText_FestivalGen2(int textIndex, const std::vector<std::string>& args) const;
    int GetCurLanguageIndex() const { return CurLanguage; }

    // ---------------------------------------------------------------- switching

    // Makes the code current, stores it and broadcasts "MSG_SWITCH_LANGUAGE";
    // an unknown code changes nothing.
    void SwitchLanguage(std::string_view code);
    // First start: the language of the device, stored and broadcast.
    void CheckLanguage();

    // ---------------------------------------------------------------- formatting

    // Composite formatting: "{n}" (with an optional ",width" and ":format") is
    // replaced by argument n, "{{" and "}}" by single braces. A placeholder that
    // names no argument or does not parse is left as it stands.
    static std::string FormatText(std::string_view format, const std::vector<std::string>& args);
    // Backslash + n becomes a line break.
    static std::string ShapeLineBreaks(std::string text);

  private:
    // The raw value of the key in the column; false when the row or value is missing.
    bool RawValue(const std::string& key, std::string_view code, std::string& value) const;
    // Value in the current language, English when that one is empty.
    bool CurrentValue(const std::string& key, std::string& value) const;
    void OnTableLoaded();
    static std::string TableKey();

    std::map<std::string, size_t, std::less<>> rowIndex_;  // key -> row of LanguageConfig
};
