/*
 * Parses a JSON text once, at construction, into a lookup table of strings. The list is first
 * gathered in a local struct and moves on to the table when the whole text has been read, so a bad
 * entry near the end cannot leave half a table.
 */
#include "framework/JsonHelper.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace GameFrameWork {

JsonHelper::JsonHelper(std::string_view text) {
    InitAndAnalysisJson(text);
}

void JsonHelper::InitAndAnalysisJson(std::string_view text) {
    KeyValuesInfo info;
    try {
        const auto root = nlohmann::json::parse(text);
        if (!root.is_object()) throw std::invalid_argument("not an object");
        // A missing list reads as an empty one, as the engine's reader does.
        if (auto list = root.find("ConfigInfo"); list != root.end() && !list->is_null()) {
            for (const auto& node : list->get_ref<const nlohmann::json::array_t&>()) {
                // A missing Key or Value reads as an empty string, while a number or null there
                // throws.
                info.ConfigInfo.push_back(
                    {node.value("Key", std::string()), node.value("Value", std::string())});
            }
        }
    } catch (const std::exception&) {
        engine::Log::Error("GameFrameWork.JsonHelperInitAndAnalysisJson");
        return;
    }
    for (auto& node : info.ConfigInfo) {
        if (!DataStr.emplace(node.Key, node.Value).second) {
            engine::Log::Warning("GameFrameWork.JsonHelper: repeated key " + node.Key);
        }
    }
}

}  // namespace GameFrameWork
