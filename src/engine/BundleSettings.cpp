/*
 * Turns settings text into a checked scramble key and back, and keeps one key per bundle folder
 * for the life of the process. XorKey asks for the running engine's folder, XorKeyOf reads that
 * folder's settings file on first use, and Parse accepts the key only if ValidKey does.
 */
#include "engine/BundleSettings.h"

#include <map>
#include <mutex>

#include "engine/Application.h"
#include "engine/BundleScramble.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"

namespace engine {
namespace {

bool ValidKey(std::string_view key) {
    // The range 0x21 to 0x7e leaves out the blank (0x20), control characters and DEL; bytes above
    // ASCII fail whether char is signed or not.
    if (key.size() != BundleScramble::kKeyLength) return false;
    for (char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

}  // namespace

std::optional<BundleSettings::Values> BundleSettings::Parse(std::string_view text,
                                                            std::string& error) {
    auto settings = SettingsText::Parse(text, error);
    if (!settings) {
        error = "bundle settings: " + error;
        return std::nullopt;
    }
    auto it = settings->find("xorKey");
    if (it == settings->end()) {
        error = "bundle settings: no xorKey";
        return std::nullopt;
    }
    if (!ValidKey(it->second)) {
        error = "bundle settings: xorKey must be 10 printable ASCII characters";
        return std::nullopt;
    }
    Values values;
    values.xorKey = it->second;
    return values;
}

std::string BundleSettings::Format(const Values& values) {
    return "# Written by the bundle packer; read by the game's bundle loader.\nxorKey=" +
           values.xorKey + "\n";
}

std::string BundleSettings::XorKey() {
    return XorKeyOf(Application::BundlePath());
}

std::string BundleSettings::XorKeyOf(const std::string& bundleFolder) {
    static std::mutex mutex;
    static std::map<std::string, std::string> keys;  // folder -> key ("" when unusable)
    // Held across the file read too, so threads asking for the same new folder read it once.
    std::lock_guard lock(mutex);
    if (auto it = keys.find(bundleFolder); it != keys.end()) return it->second;
    const std::string path = Files::Combine(bundleFolder, kFileName);
    std::string key;
    if (auto text = Files::ReadText(path)) {
        std::string error;
        if (auto values = Parse(*text, error))
            key = values->xorKey;
        else
            Log::Error(error + " (" + path + ")");
    } else {
        Log::Error("bundle settings: cannot read " + path + "; bundles cannot be unscrambled");
    }
    // A failure is stored as an empty key, so later calls return at the lookup without reading or
    // logging again.
    keys.emplace(bundleFolder, key);
    return key;
}

}  // namespace engine
