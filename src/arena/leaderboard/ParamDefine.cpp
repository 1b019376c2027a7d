/*
 * Reads and checks the event's cipher key, applies the cipher to byte buffers, and works out the
 * scale that fits the screens to tall displays.
 */
#include "arena/leaderboard/ParamDefine.h"

#include "engine/BundleSettingsCache.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"

namespace MyLeaderboard {

namespace {

engine::BundleSettingsCache<std::string>& Cache() {
    static engine::BundleSettingsCache<std::string> cache;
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
    return Cache().Get([](const std::string& folder) {
        const std::string path = engine::Files::Combine(folder, kSettingsFile);
        std::string error;
        auto text = engine::Files::ReadText(path);
        auto settings = text ? engine::SettingsText::Parse(*text, error) : std::nullopt;
        // A missing file and a parse error end alike: an error is logged and the key is empty.
        if (!settings) {
            engine::Log::Error("leaderboard settings: cannot read " + path);
            return std::string();
        }
        auto it = settings->find("encryptKey");
        if (it == settings->end() || !ValidKey(it->second)) {
            engine::Log::Error("leaderboard settings: encryptKey must be seven lower-case letters");
            return std::string();
        }
        return it->second;
    });
}

void ParamDefine::OverrideKey(std::optional<std::string> key) {
    Cache().Override(std::move(key));
}

void ParamDefine::Encrypt(std::span<std::uint8_t> bytes) {
    const std::string key = ENCRYPTKEY();
    // Without a key the bytes stay unchanged; the return also keeps the modulo below from dividing
    // by zero.
    if (key.empty()) return;
    // Key byte mixed with the position, so runs of equal bytes do not show the key.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto k = static_cast<std::uint8_t>(key[i % key.size()]);
        // Position 0 gives 7, position 1 gives 138, position 2 gives 269 & 255 = 13. The position
        // counts from the start of the span, so a buffer has to be processed in the same pieces
        // both ways.
        const auto p = static_cast<std::uint8_t>((i * 131u + 7u) & 0xFFu);
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ k ^ p);
    }
}

bool ParamDefine::IsFullScreen() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // 1080 x 2400 gives 2.22 and counts as tall; 1080 x 1920 gives 1.78 and does not. The width
    // test prevents a division by zero.
    return w > 0 && h / w >= 1.9f;
}

float ParamDefine::ScreenScale() {
    if (!IsFullScreen()) return 1;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // For 1080 x 2400: 2400 / 1920 = 1.25, 1080 / 1.25 = 864, 864 / 1080 = 0.8.
    return w / (h / ResolutionSize.y) / ResolutionSize.x;
}

}  // namespace MyLeaderboard
