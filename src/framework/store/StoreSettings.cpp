/*
 * Turns the text of the settings file into a checked pair of values and hands them out one at a
 * time. Both getters go through Current, which asks one shared cache; the cache is given Read as
 * its loader, and Read leaves the checking to Parse. Failure leaves Parse as nullopt but reaches
 * the getters' callers as empty strings, so they must test for an empty word.
 */
#include "framework/store/StoreSettings.h"

#include "engine/BundleSettingsCache.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"

namespace GameFrameWork {

namespace {

bool ValidWord(std::string_view word) {
    // Length is counted in bytes: "abcdefg" passes, "abcdef" and "abcdefG" fail.
    if (word.size() != 7) return false;
    for (char c : word)
        if (c < 'a' || c > 'z') return false;
    return true;
}

engine::BundleSettingsCache<StoreSettings::Values>& TheCache() {
    // Built on first use; Override and both getters share this one instance.
    static engine::BundleSettingsCache<StoreSettings::Values> cache;
    return cache;
}

StoreSettings::Values Read(const std::string& folder) {
    std::string path = engine::Files::Combine(folder, StoreSettings::kFileName);
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Error("store settings: cannot read " + path +
                           "; the player store stays closed");
        return {};
    }
    std::string error;
    auto parsed = StoreSettings::Parse(*text, error);
    if (!parsed) engine::Log::Error(error + " (" + path + "); the player store stays closed");
    return parsed.value_or(StoreSettings::Values{});
}

StoreSettings::Values Current() {
    return TheCache().Get(Read);
}
}  // namespace

std::optional<StoreSettings::Values> StoreSettings::Parse(std::string_view text,
                                                          std::string& error) {
    auto settings = engine::SettingsText::Parse(text, error);
    if (!settings) {
        error = "store settings: " + error;
        return std::nullopt;
    }
    Values values;
    if (auto it = settings->find("cryptWord"); it != settings->end()) {
        if (!ValidWord(it->second)) {
            error = "store settings: cryptWord must be seven lower-case letters";
            return std::nullopt;
        }
        values.cryptWord = it->second;
    }
    if (auto it = settings->find("archivePassword"); it != settings->end()) {
        if (it->second.empty()) {
            error = "store settings: archivePassword is empty";
            return std::nullopt;
        }
        values.archivePassword = it->second;
    }
    // Empty here means the name was absent, since a present but empty word already failed
    // ValidWord.
    if (values.cryptWord.empty()) {
        error = "store settings: no cryptWord";
        return std::nullopt;
    }
    // Must follow the check above, so the fallback is never empty: with only cryptWord=abcdefg,
    // both values become abcdefg.
    if (values.archivePassword.empty()) values.archivePassword = values.cryptWord;
    return values;
}

std::string StoreSettings::CryptWord() {
    return Current().cryptWord;
}

std::string StoreSettings::ArchivePassword() {
    return Current().archivePassword;
}

void StoreSettings::Override(std::optional<Values> values) {
    TheCache().Override(std::move(values));
}

}  // namespace GameFrameWork
