/*
 * Turns the event's CSV table into one key-to-text map per language and answers lookups from the
 * map of the current language. Init fills the shared static maps and SetLanguageType picks which
 * of them GetText reads, so the two may be called in either order. Until Init has run, a lookup
 * gives an empty text.
 */
#include "arena/leaderboard/LanguageControl.h"

#include "engine/Log.h"
#include "framework/CSVTable.h"

namespace MyLeaderboard {

namespace {
struct Column {
    LanguageType type;
    const char* name;
};
constexpr Column kColumns[] = {{LanguageType::EN, "EN"}, {LanguageType::CN, "CN"},
                               {LanguageType::JP, "JP"}, {LanguageType::KO, "KO"},
                               {LanguageType::DE, "DE"}, {LanguageType::FR, "FR"},
                               {LanguageType::ES, "ES"}, {LanguageType::PO, "PO"}};
}  // namespace

void LanguageControl::Init(std::string_view table) {
    _languageDatas.clear();
    // Indexing alone creates an empty map for the language, so after a blank or unreadable table a
    // lookup misses on the key, not on the language.
    for (const Column& c : kColumns) _languageDatas[c.type];
    const auto first = table.find_first_not_of("\n\r ");
    if (first == std::string_view::npos) return;
    // For "\n NAME,EN\r\n" first is 2 and the last kept index is 8, so 7 characters remain.
    table = table.substr(first, table.find_last_not_of("\n\r ") - first + 1);
    auto csv = GameFrameWork::CSVTable::CreateTable("ChallengeLanguage", table);
    if (!csv) {
        engine::Log::Error("ActivityLanguageControl Init Error: the table does not read");
        return;
    }
    // A repeated NAME keeps its first row (the table keeps the first of a major key).
    for (const auto& [key, row] : *csv)
        for (const Column& c : kColumns) _languageDatas[c.type][key] = row->GetValue(c.name);
}

void LanguageControl::SetLanguageType(int gameLanguage) {
    // This order is not the enum's: index 1 gives DE, whose enum value is 5, so a cast could not
    // replace the table.
    static constexpr LanguageType kByIndex[] = {
        LanguageType::EN, LanguageType::DE, LanguageType::ES, LanguageType::FR,
        LanguageType::JP, LanguageType::KO, LanguageType::PO, LanguageType::CN};
    if (gameLanguage < 0 || gameLanguage >= static_cast<int>(std::size(kByIndex))) return;
    _curLanguageType = kByIndex[gameLanguage];
}

std::string LanguageControl::GetText(std::string_view key) {
    auto language = _languageDatas.find(_curLanguageType);
    if (language == _languageDatas.end()) return {};
    auto text = language->second.find(key);
    return text == language->second.end() ? std::string() : text->second;
}

}  // namespace MyLeaderboard
