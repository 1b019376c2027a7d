#pragma once
// The leaderboard event's class-wide parameters: the key of the cipher over
// its stored bundle and version record (a setting, "encryptKey" in the file
// "leaderboard.settings" of the bundle folder), and the screen scale of its
// screens.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/Math.h"

namespace MyLeaderboard {

class ParamDefine {
  public:
    static constexpr const char* kSettingsFile = "leaderboard.settings";
    // Seven lower-case letters; empty (logged) when the setting is missing or malformed.
    static std::string ENCRYPTKEY();
    // Tests: use this key for the rest of the run (nullopt: read the file again).
    static void OverrideKey(std::optional<std::string> key);

    // The event's cipher, its own inverse, applied in place.
    static void Encrypt(std::span<std::uint8_t> bytes);
    static void Decrypt(std::span<std::uint8_t> bytes) { Encrypt(bytes); }

    static constexpr int OnePageLevelCount = 12;
    static constexpr engine::Vector2 ResolutionSize{1080, 1920};
    // Taller than 1.9 : 1 the screens scale to the width.
    static bool IsFullScreen();
    static float ScreenScale();
};

}  // namespace MyLeaderboard
