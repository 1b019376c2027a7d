/*
 * Keeps the current language as an index and turns text keys into strings from a CSV table loaded
 * out of an asset bundle. Init fills the code and index maps and starts the load; until
 * OnTableLoaded has run, table lookups miss and callers get an empty string or their fallback.
 * Found texts are formatted when there are arguments, then have their line breaks shaped. A
 * language change sets the index, saves it and broadcasts a message on which the bound labels and
 * images look themselves up again.
 */
#include "settings/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/PlayerTexts.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/TextFormat.h"
#include "framework/assets/AssetManager.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::Messenger;
using GameFrameWork::Mydebug;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

// Position of English in LanguageContent, used as the fallback for missing translations and
// unknown device languages.
constexpr int kEnglish = 0;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // bytes above 127 give where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first variable that is set and not empty decides, even if its locale is not recognised. With
// LC_ALL=C and LANG=de_DE the result is Unknown, not German.
LocalizationManager::SystemLanguage FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LocalizationManager::LanguageOfLocale(value);
    }
    return LocalizationManager::SystemLanguage::Unknown;
}

}  // namespace

// ---------------------------------------------------------------- languages

LocalizationManager::SystemLanguage LocalizationManager::LanguageOfLocale(std::string_view locale) {
    const std::string l = Lower(locale);
    auto starts = [&](std::string_view prefix) { return l.rfind(prefix, 0) == 0; };
    // Script and region are searched anywhere in the lowered string, traditional first, so
    // "zh_TW.UTF-8" and "zh-Hant-CN" both give ChineseTraditional. A bare "zh" gives Chinese.
    if (starts("zh")) {
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (l.find("cn") != std::string::npos || l.find("hans") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    if (starts("de")) return SystemLanguage::German;
    if (starts("es")) return SystemLanguage::Spanish;
    if (starts("fr")) return SystemLanguage::French;
    if (starts("ja")) return SystemLanguage::Japanese;
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("pt")) return SystemLanguage::Portuguese;
    // Italian and Russian are recognised here, but DeviceLanguageIndex has no case for them and
    // settles on "EN".
    if (starts("it")) return SystemLanguage::Italian;
    if (starts("ru")) return SystemLanguage::Russian;
    if (starts("en")) return SystemLanguage::English;
    return SystemLanguage::Unknown;
}

void LocalizationManager::Init() {
    for (size_t i = 0; i < LanguageContent.size(); ++i) {
        // The last entry of LanguageContent gets index -1, the mark for no language; the others
        // get their position. Four entries would give 0, 1, 2 and -1, so a new language must go
        // before the last one.
        const int index = i + 1 == LanguageContent.size() ? -1 : static_cast<int>(i);
        LanguageDic[LanguageContent[i]] = index;
        LanguageIDDic[index] = LanguageContent[i];
    }
    // The desktop stand-ins' own pages and panels speak the player's language too.
    engine::PlayerTexts::SetSource(
        [](const std::string& key, const std::vector<std::string>& args) {
            // These callbacks hold no pointer to the manager and check for an instance at each
            // call, because the source can outlive it.
            return HasInstance() ? Instance()->GetText(key, args) : std::string();
        },
        []() -> const char* {
            // An empty code tells that no table is loaded; "NULL" tells that the table is there
            // but the language index is not a known one.
            if (!HasInstance() || !Instance()->LanguageConfig) return "";
            const int index = Instance()->CurLanguage;
            return IsKnownLanguageIndex(index) ? NowExistLanguage[static_cast<size_t>(index)]
                                               : "NULL";
        });
    // The load can finish after this object is gone, so the callback goes through a handle and
    // also checks that the finished bundle is the table's.
    engine::Handle<LocalizationManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(TableBundleGroup, TableBundle,
                                                 [self](const std::string& key) {
                                                     auto* live = self.Get();
                                                     if (live && key == TableKey())
                                                         live->OnTableLoaded();
                                                 });
}

std::string LocalizationManager::TableKey() {
    return AssetManager::BundleKey(TableBundleGroup, TableBundle);
}

void LocalizationManager::OnTableLoaded() {
    LanguageConfig = GameFrameWork::CSVDataHelper::GetInstance()->LoadFromAssetBundle(
        TableBundleGroup, TableBundle, TableAsset, false);
    // The index holds row positions of one particular table, so it is emptied even when the new
    // load failed; old positions must not be used on another table.
    rowIndex_.clear();
    if (!LanguageConfig) {
        engine::Log::Error("LocalizationManager: no language table");
    } else {
        const auto& rows = LanguageConfig->DataObjDic();
        // emplace ignores a key it already has, so the first of several rows with the same key
        // wins.
        for (size_t i = 0; i < rows.size(); ++i) rowIndex_.emplace(rows[i].first, i);
    }
    // The bundle is released whether or not the table could be read; lookups work on
    // LanguageConfig from here on.
    AssetManager::GetInstance()->DisposeAssetBundle(TableBundleGroup, TableBundle, true);
}

bool LocalizationManager::IsKnownLanguageIndex(int index) {
    return index >= 0 && index < static_cast<int>(NowExistLanguage.size());
}

int LocalizationManager::DeviceLanguageIndex() const {
    // An installed DeviceLanguageSource replaces the environment variables entirely.
    const SystemLanguage device = DeviceLanguageSource ? DeviceLanguageSource() : FromEnvironment();
    const char* code = "EN";
    switch (device) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            code = "ZH";
            break;
        case SystemLanguage::German:
            code = "DE";
            break;
        case SystemLanguage::Spanish:
            code = "ES";
            break;
        case SystemLanguage::French:
            code = "FR";
            break;
        case SystemLanguage::Japanese:
            code = "JP";
            break;
        case SystemLanguage::Korean:
            code = "KR";
            break;
        case SystemLanguage::Portuguese:
            code = "PT";
            break;
        default:
            break;
    }
    // All Chinese variants share "ZH". A code that the map lacks, as before Init has filled it,
    // falls back to index 0.
    auto it = LanguageDic.find(std::string_view(code));
    return it == LanguageDic.end() ? kEnglish : it->second;
}

std::string LocalizationManager::CurLanguageCode() const {
    auto it = LanguageIDDic.find(CurLanguage);
    return it == LanguageIDDic.end() ? "NULL" : it->second;
}

// ---------------------------------------------------------------- lookups

bool LocalizationManager::RawValue(const std::string& key, std::string_view code,
                                   std::string& value) const {
    // No table, an unknown key, a missing column and an empty cell are all reported as the same
    // miss. On false, the content of value must not be relied on, since an empty cell has already
    // overwritten it.
    if (!LanguageConfig) return false;
    auto row = rowIndex_.find(key);
    if (row == rowIndex_.end()) return false;
    const auto& columns = LanguageConfig->AtrributeKeys();
    if (std::find(columns.begin(), columns.end(), code) == columns.end()) return false;
    value = LanguageConfig->DataObjDic()[row->second].second->GetValue(code);
    return !value.empty();
}

bool LocalizationManager::CurrentValue(const std::string& key, std::string& value) const {
    const std::string code = CurLanguageCode();
    if (RawValue(key, code, value)) return true;
    // Untranslated texts show in English rather than as nothing.
    return code != LanguageContent[kEnglish] && RawValue(key, LanguageContent[kEnglish], value);
}

std::string LocalizationManager::GetText(const std::string& key) const {
    std::string value;
    // There is no check for a negative CurLanguage here, unlike in the overload with arguments, so
    // an English text can still be returned when no language is set.
    if (!CurrentValue(key, value)) {
        Mydebug::LogError("get text error " + key);
        return {};
    }
    return ShapeLineBreaks(std::move(value));
}

std::string LocalizationManager::GetText(const std::string& key,
                                         const std::vector<std::string>& args) const {
    if (CurLanguage < 0) {
        Mydebug::LogError("language key null");
        return {};
    }
    std::string value;
    if (!CurrentValue(key, value)) {
        Mydebug::LogError("SetText null " + key);
        return {};
    }
    // Without arguments the text is not passed through the formatter, so its placeholders stay
    // visible.
    if (!args.empty()) value = FormatText(value, args);
    return ShapeLineBreaks(std::move(value));
}

std::string LocalizationManager::GetText(const std::string& key,
                                         std::string_view languageCode) const {
    auto it = LanguageDic.find(languageCode);
    // Codes mapped to -1 are refused along with unknown ones.
    if (it == LanguageDic.end() || it->second < 0) {
        Mydebug::LogError("CountryCode key null");
        return {};
    }
    std::string value;
    // Uses RawValue directly: whoever names a language gets that language or nothing, never the
    // English fallback.
    if (!RawValue(key, languageCode, value)) {
        Mydebug::LogError("SetText null " + key);
        return {};
    }
    return ShapeLineBreaks(std::move(value));
}

std::string LocalizationManager::SetText(const std::string& fallback, const std::string& key,
                                         const std::vector<std::string>& args) const {
    // Key "-1" returns the text untouched, with no log entry and no line break shaping.
    if (key == "-1") return fallback;
    if (CurLanguage < 0) {
        Mydebug::LogError("language key null");
        return fallback;
    }
    std::string value;
    if (!CurrentValue(key, value)) {
        Mydebug::LogError("SetText null " + key);
        // The layout's own text beats an empty element (the table may not have arrived yet).
        return args.empty() ? fallback : ShapeLineBreaks(FormatText(fallback, args));
    }
    if (!args.empty()) value = FormatText(value, args);
    // Shaping comes after formatting, so a written-out line break inside an argument is converted
    // as well.
    return ShapeLineBreaks(std::move(value));
}

std::shared_ptr<engine::Sprite> LocalizationManager::SetImage(
    std::shared_ptr<engine::Sprite> fallback, const std::string& key,
    const std::string& assetPath) const {
    // Key "logo" under the code "DE" asks for the sprite "logo_DE". There is no second try in
    // English as there is for texts.
    auto sprite = AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
        assetPath, assetPath, assetPath, key + "_" + CurLanguageCode(), true);
    if (!sprite) {
        engine::Log::Error("LocalizationManager: no image " + key + " for " + CurLanguageCode());
        return fallback;
    }
    return sprite;
}

std::string LocalizationManager::SetText_FestivalGen2(int textIndex,
                                                      const std::vector<std::string>& args) const {
    // -1 means no text and is answered quietly; other indexes out of range are logged.
    if (textIndex == -1) return {};
    auto* festivals = GameFestivalManager::GetInstance();
    GameFestivalUnit* unit = festivals->GameFestivalList.Get(festivals->FocusFestivalID());
    if (!unit) {
        Mydebug::LogError("language index error fesntival gen2");
        return {};
    }
    const auto& lists = unit->FestivaLanguageList();
    // The text index is tested before it is used as a subscript, and the language is checked
    // against that text's own list, as lists may differ in length. Text 2 in language 1 reads
    // lists[2][1].
    if (textIndex < 0 || textIndex >= static_cast<int>(lists.size()) || CurLanguage < 0 ||
        CurLanguage >= static_cast<int>(lists[static_cast<size_t>(textIndex)].size())) {
        Mydebug::LogError("language index error fesntival gen2");
        return {};
    }
    std::string value = lists[static_cast<size_t>(textIndex)][static_cast<size_t>(CurLanguage)];
    Mydebug::Log(value);
    if (!args.empty()) value = FormatText(value, args);
    return ShapeLineBreaks(std::move(value));
}

// ---------------------------------------------------------------- switching

void LocalizationManager::SwitchLanguage(std::string_view code) {
    auto it = LanguageDic.find(code);
    if (it == LanguageDic.end()) {
        engine::Log::Error("LocalizationManager: unknown language " + std::string(code));
        return;
    }
    CurLanguage = it->second;
    MyLog("LocalizationManager", "language " + std::string(code));
    // A code mapped to -1 changes CurLanguage but is neither saved nor announced, so labels keep
    // their present text until something else refreshes them.
    if (CurLanguage < 0) return;
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::LanguageState,
                                         std::to_string(CurLanguage));
    // Comes last because listeners fetch their texts through CurLanguage, which must hold the new
    // index by then.
    Messenger::Broadcast(GameFrameWork::GameDef::MSG_SWITCH_LANGUAGE);
}

void LocalizationManager::CheckLanguage() {
    MyLog("LocalizationManager", "CheckLanguage");
    // Replaces the current language and the saved one with the device's, and broadcasts even if
    // the index did not change.
    CurLanguage = DeviceLanguageIndex();
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::LanguageState,
                                         std::to_string(CurLanguage));
    Messenger::Broadcast(GameFrameWork::GameDef::MSG_SWITCH_LANGUAGE);
}

// ---------------------------------------------------------------- formatting

std::string LocalizationManager::FormatText(std::string_view format,
                                            const std::vector<std::string>& args) {
    return GameFrameWork::TextFormat::Format(format, args);
}

std::string LocalizationManager::ShapeLineBreaks(std::string text) {
    size_t at = 0;
    // Looks for the two characters backslash and n as they stand in the table and puts one line
    // feed in their place. With a match at position 1 the search goes on at 2, just past the
    // inserted character.
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        ++at;
    }
    return text;
}
