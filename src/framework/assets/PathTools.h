#pragma once
// Where the bundle folder is, and the unscrambling of bundle files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrameWork::AssetHelper {

class PathTools {
  public:
    // Name of the bundle folder and of its manifest bundle.
    static constexpr std::string_view BUILD_AB_ROOT = "ab_local";
    // Name of the authoring folder of bundle sources.
    static constexpr std::string_view AB_RESOURCES = "GameRes";
    static constexpr int ENCRYPTKEY_DATA_LENGTH = 50;

    // The scramble key: the bundle folder's setting (engine::BundleSettings).
    // Never log it.
    static std::string ENCRYPTKEY();
    // The bundle folder "ab_local" of the running engine (engine::Application::BundlePath).
    static std::string GetBundleFolderPath();
    static std::string GetBuildABName() { return std::string(BUILD_AB_ROOT); }
    // Unscrambles the first min(size, 50) bytes in place and answers the same bytes.
    static std::vector<std::uint8_t>& DecryptAB(std::vector<std::uint8_t>& bytes);
};

}  // namespace GameFrameWork::AssetHelper
