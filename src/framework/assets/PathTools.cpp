/*
 * Takes the bundle folder and the key from the engine's settings at each call, keeps no state of
 * its own, and unscrambles a file's bytes in the caller's vector.
 */
#include "framework/assets/PathTools.h"

#include "engine/Application.h"
#include "engine/BundleScramble.h"
#include "engine/BundleSettings.h"

namespace GameFrameWork::AssetHelper {

std::string PathTools::ENCRYPTKEY() {
    return engine::BundleSettings::XorKey();
}

std::string PathTools::GetBundleFolderPath() {
    return engine::Application::BundlePath();
}

std::vector<std::uint8_t>& PathTools::DecryptAB(std::vector<std::uint8_t>& bytes) {
    engine::BundleScramble::Apply(bytes, ENCRYPTKEY());
    return bytes;
}

}  // namespace GameFrameWork::AssetHelper
