#include "framework/store/StoreSettings.h"

#include <mutex>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"

namespace GameFrameWork {

namespace {

bool ValidWord(std::string_view word) {
    if (word.size() != 7) return false;
    for (char c : word)
        if (c < 'a' || c > 'z') return false;
    return true;
}

struct Cache {
    std::mutex lock;  // guards everything below
    std::string folder;
    bool loaded = false;
    StoreSettings::Values values;
    std::optional<StoreSettings::Values> forced;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

StoreSettings::Values Current() {
    Cache& c = TheCache();
    std::lock_guard lock(c.lock);
    if (c.forced) return *c.forced;
    std::string folder = engine::Application::BundlePath();
    if (c.loaded && c.folder == folder) return c.values;
    c.loaded = true;
    c.folder = folder;
    c.values = {};
    std::string path = engine::Files::Combine(folder, StoreSettings::kFileName);
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Error("store settings: cannot read " + path +
                           "; the player store stays closed");
        return c.values;
    }
    std::string error;
    if (auto parsed = StoreSettings::Parse(*text, error)) {
        c.values = *parsed;
    } else {
        engine::Log::Error(error + " (" + path + "); the player store stays closed");
    }
    return c.values;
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
    if (values.cryptWord.empty()) {
        error = "store settings: no cryptWord";
        return std::nullopt;
    }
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
    Cache& c = TheCache();
    std::lock_guard lock(c.lock);
    c.forced = std::move(values);
    c.loaded = false;
}

}  // namespace GameFrameWork
