#pragma once
// The events the desktop SDK stand-in recorded for the main analytics service,
// read back from the data folder: each line's name under "event" and its
// property text parsed under "properties".

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "native/DesktopAnalytics.h"

namespace gametest {

inline std::vector<nlohmann::ordered_json> TgaEvents(const std::string& dataPath,
                                                     const std::string& name = {}) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& line : native::ReadAnalyticsLines(dataPath)) {
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (j.is_discarded() || j["method"] != "TGE" || (!name.empty() && j["name"] != name))
            continue;
        j["event"] = j["name"];
        j["properties"] =
            nlohmann::ordered_json::parse(j["properties"].get<std::string>(), nullptr, false);
        out.push_back(j);
    }
    return out;
}

}  // namespace gametest
