/*
 * Turns keys and values into the text of one JSON object. The overloads build a JsonObject and
 * pass its text through Signed, which keeps the outer braces or strips them so that a caller can
 * join several pieces inside braces of its own. Arrays are first wrapped into a single list value
 * by ArrayOf.
 */
#include "sdk/session/SessionStringToJson.h"

namespace {

std::string Signed(std::string text, bool isContaionSign) {
    if (isContaionSign) return text;
    const size_t first = text.find_first_not_of('{');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of('}');
    // For "{}" first is 1 and last is 0, so the length is 0 and the result is empty.
    return text.substr(first, last - first + 1);
}

Json::JsonValue ArrayOf(const std::vector<Json::JsonValue>& values) {
    Json::JsonValue::List list;
    list.reserve(values.size());
    for (const auto& v : values) list.push_back(std::make_shared<Json::JsonProperty>(v));
    return Json::JsonValue(std::move(list));
}

}  // namespace

std::string SessionStringToJson::ToJson(const std::string& key, const Json::JsonValue& value,
                                        bool isContaionSign) {
    Json::JsonObject object;
    object.Set(key, value);
    return Signed(object.ToString(), isContaionSign);
}

std::string SessionStringToJson::ToJson(const std::vector<std::string>& key,
                                        const std::vector<Json::JsonValue>& value,
                                        bool isContaionSign) {
    Json::JsonObject object;
    // Pairs by position and stops at the shorter list.
    for (size_t i = 0; i < key.size() && i < value.size(); ++i) object.Set(key[i], value[i]);
    return Signed(object.ToString(), isContaionSign);
}

std::string SessionStringToJson::ToJson(const std::string& key,
                                        const std::vector<Json::JsonValue>& valueArray,
                                        bool isContaionSign) {
    return ToJson(key, ArrayOf(valueArray), isContaionSign);
}

std::string SessionStringToJson::ToJsonValueArray(
    const std::string& key, const std::vector<std::pair<int, int>>& valueArray) {
    std::vector<Json::JsonValue> items;
    items.reserve(valueArray.size());
    for (const auto& [id, num] : valueArray) {
        // Each pair needs its own object, because the pointer is moved into the list; the pair 3,
        // 2 becomes an entry with id 3 and num 2.
        auto item = std::make_shared<Json::JsonObject>();
        item->Set("id", id);
        item->Set("num", num);
        items.emplace_back(std::move(item));
    }
    return ToJson(key, items, true);
}
