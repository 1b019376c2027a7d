#pragma once
// The bytes of a downloadable pack as the content host serves it: a bundle,
// scrambled as bundle files are on disk.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BundleFile.h"
#include "framework/assets/PathTools.h"

namespace gametest {

inline std::string Scrambled(const std::vector<engine::BundleEntry>& entries) {
    std::string error;
    auto bytes = engine::BundleFile::Encode(entries, error).value();
    GameFrameWork::AssetHelper::PathTools::DecryptAB(bytes);  // its own inverse
    return std::string(bytes.begin(), bytes.end());
}

inline std::string PackBytes(std::string_view text) {
    return Scrambled({{engine::AssetKind::Text,
                       "Config",
                       "txt",
                       std::vector<std::uint8_t>(text.begin(), text.end()),
                       {}}});
}

// Another edition of a served pack: the same bundle with its entry `name`
// holding `text`.
inline std::string EditedPack(const std::string& pack, const std::string& name,
                              std::string_view text) {
    std::vector<std::uint8_t> bytes(pack.begin(), pack.end());
    GameFrameWork::AssetHelper::PathTools::DecryptAB(bytes);
    std::string error;
    auto entries = engine::BundleFile::Decode(bytes, error).value();
    for (auto& entry : entries)
        if (entry.name == name) entry.data.assign(text.begin(), text.end());
    return Scrambled(entries);
}

}  // namespace gametest
