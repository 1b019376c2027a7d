/*
 * Builds a JsonObject holding the requested properties and prints it to text. The ToJson overloads
 * differ in how they fill the object, then share one last step that keeps or strips the outer
 * braces. The ToJsonValueArray pair skips that step and returns the printed object whole.
 */
#include "framework/StringToJson.h"

#include <memory>

namespace Main {

namespace {

// Stripping works on characters, not on structure: {"a":{"b":1}} becomes "a":{"b":1, losing the
// inner closing brace too, while an array value is shielded by its ']'. For the text {} begin is 1
// and end is 0, so the length comes to 0 and the result is empty.
std::string Finish(const Json::JsonObject& object, bool isContaionSign) {
    std::string text = object.ToString();
    if (isContaionSign) return text;
    std::size_t begin = text.find_first_not_of('{');
    if (begin == std::string::npos) return {};
    std::size_t end = text.find_last_not_of('}');
    return text.substr(begin, end - begin + 1);
}

}  // namespace

std::string StringToJson::ToJson(std::string_view key, const Json::JsonValue& value,
                                 bool isContaionSign) {
    Json::JsonObject object;
    object.Set(key, std::make_shared<Json::JsonProperty>(value));
    return Finish(object, isContaionSign);
}

std::string StringToJson::ToJson(std::span<const std::string> keys,
                                 std::span<const Json::JsonValue> values, bool isContaionSign) {
    Json::JsonObject object;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        object.Set(keys[i], std::make_shared<Json::JsonProperty>(values[i]));
    }
    return Finish(object, isContaionSign);
}

std::string StringToJson::ToJson(std::string_view key, std::span<const Element> values,
                                 bool isContaionSign) {
    auto property = std::make_shared<Json::JsonProperty>();
    for (const Element& element : values) {
        if (const auto* entries = std::get_if<Entries>(&element)) {
            auto object = std::make_shared<Json::JsonObject>();
            for (const auto& [name, value] : *entries) object->Set(name, value);
            property->Add(Json::JsonValue(object));
        } else {
            property->Add(std::get<Json::JsonValue>(element));
        }
    }
    Json::JsonObject object;
    object.Set(key, property);
    return Finish(object, isContaionSign);
}

std::string StringToJson::ToJsonValueArray(std::string_view key,
                                           std::span<const std::pair<int, int>> values) {
    auto property = std::make_shared<Json::JsonProperty>();
    for (const auto& [id, num] : values) {
        auto entry = std::make_shared<Json::JsonObject>();
        entry->Set("id", Json::JsonValue(id));
        entry->Set("num", Json::JsonValue(num));
        property->Add(Json::JsonValue(entry));
    }
    Json::JsonObject object;
    object.Set(key, property);
    return object.ToString();
}

std::string StringToJson::ToJsonValueArray(std::string_view key, const std::map<int, int>& values) {
    // A span needs contiguous storage, which a map lacks, so the pairs are copied first, in
    // ascending key order.
    std::vector<std::pair<int, int>> ordered(values.begin(), values.end());
    return ToJsonValueArray(key, std::span<const std::pair<int, int>>(ordered));
}

}  // namespace Main
