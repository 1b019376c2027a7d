#include "arena/leaderboard/ParamDefine.h"

#include <mutex>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"

namespace MyLeaderboard {

namespace {

struct KeyCache {
    std::mutex lock;
    std::string folder;
    bool loaded = false;
    std::string key;
    std::optional<std::string> forced;
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

bool ValidKey(const std::string& key) {
    if (key.size() != 7) return false;
    for (char c : key)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace

std::string ParamDefine::ENCRYPTKEY() {
    KeyCache& c = Cache();
    std::lock_guard lock(c.lock);
    if (c.forced) return *c.forced;
    const std::string folder = engine::Application::BundlePath();
    if (c.loaded && c.folder == folder) return c.key;
    c.loaded = true;
    c.folder = folder;
    c.key.clear();
    const std::string path = engine::Files::Combine(folder, kSettingsFile);
    std::string error;
    auto text = engine::Files::ReadText(path);
    auto settings = text ? engine::SettingsText::Parse(*text, error) : std::nullopt;
    if (!settings) {
        engine::Log::Error("leaderboard settings: cannot read " + path);
        return c.key;
    }
    auto it = settings->find("encryptKey");
    if (it == settings->end() || !ValidKey(it->second)) {
        engine::Log::Error("leaderboard settings: encryptKey must be seven lower-case letters");
        return c.key;
    }
    c.key = it->second;
    return c.key;
}

void ParamDefine::OverrideKey(std::optional<std::string> key) {
    KeyCache& c = Cache();
    std::lock_guard lock(c.lock);
    c.forced = std::move(key);
    c.loaded = false;
}

void ParamDefine::Encrypt(std::span<std::uint8_t> bytes) {
    const std::string key = ENCRYPTKEY();
    if (key.empty()) return;
    // Key byte mixed with the position, so runs of equal bytes do not show the key.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto k = static_cast<std::uint8_t>(key[i % key.size()]);
        const auto p = static_cast<std::uint8_t>((i * 131u + 7u) & 0xFFu);
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ k ^ p);
    }
}

bool ParamDefine::IsFullScreen() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return w > 0 && h / w >= 1.9f;
}

float ParamDefine::ScreenScale() {
    if (!IsFullScreen()) return 1;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return w / (h / ResolutionSize.y) / ResolutionSize.x;
}

}  // namespace MyLeaderboard
