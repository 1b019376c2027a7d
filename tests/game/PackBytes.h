#pragma once
// The bytes of a downloadable pack as the content host serves it: a one-text
// bundle, scrambled as bundle files are on disk.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BundleFile.h"
#include "framework/assets/PathTools.h"

namespace gametest {

inline std::string PackBytes(std::string_view text) {
    std::string error;
    engine::BundleEntry entry{engine::AssetKind::Text, "Config", "txt",
                              std::vector<std::uint8_t>(text.begin(), text.end()), {}};
    auto bytes = engine::BundleFile::Encode({entry}, error).value();
    GameFrameWork::AssetHelper::PathTools::DecryptAB(bytes);  // its own inverse
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace gametest
