#include "framework/store/StoreSettings.h"

#include <mutex>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace GameFrameWork {

namespace {

std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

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
    Values values;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            error = "store settings: a line without '='";
            return std::nullopt;
        }
        std::string_view name = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        if (name == "cryptWord") {
            if (!ValidWord(value)) {
                error = "store settings: cryptWord must be seven lower-case letters";
                return std::nullopt;
            }
            values.cryptWord = value;
        } else if (name == "archivePassword") {
            if (value.empty()) {
                error = "store settings: archivePassword is empty";
                return std::nullopt;
            }
            values.archivePassword = value;
        }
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
