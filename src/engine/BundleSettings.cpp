#include "engine/BundleSettings.h"

#include <map>
#include <mutex>

#include "engine/Application.h"
#include "engine/BundleScramble.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

bool ValidKey(std::string_view key) {
    if (key.size() != BundleScramble::kKeyLength) return false;
    for (char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

}  // namespace

std::optional<BundleSettings::Values> BundleSettings::Parse(std::string_view text,
                                                            std::string& error) {
    Values values;
    bool haveKey = false;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            error = "bundle settings: a line without '='";
            return std::nullopt;
        }
        if (Trim(line.substr(0, eq)) == "xorKey") {
            std::string_view key = Trim(line.substr(eq + 1));
            if (!ValidKey(key)) {
                error = "bundle settings: xorKey must be 10 printable ASCII characters";
                return std::nullopt;
            }
            values.xorKey = std::string(key);
            haveKey = true;
        }
    }
    if (!haveKey) {
        error = "bundle settings: no xorKey";
        return std::nullopt;
    }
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
    keys.emplace(bundleFolder, key);
    return key;
}

}  // namespace engine
