#pragma once
// One-property JSON fragments for the SDK facade's payloads, built with the
// Json variant of the model. With `isContaionSign` false the printed object
// loses every leading '{' and every trailing '}', so fragments can be joined
// into a bigger object by the caller.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "framework/JsonModel.h"

namespace Main {

class StringToJson {
  public:
    // An array element: a plain value, or a map (in its order) that becomes an object.
    using Entries = std::vector<std::pair<std::string, Json::JsonValue>>;
    using Element = std::variant<Json::JsonValue, Entries>;

    static std::string ToJson(std::string_view key, const Json::JsonValue& value,
                              bool isContaionSign);
    // One property per key that has a value at its position; extra keys are skipped.
    static std::string ToJson(std::span<const std::string> keys,
                              std::span<const Json::JsonValue> values, bool isContaionSign);
    // An array property; with no elements the property stays null.
    static std::string ToJson(std::string_view key, std::span<const Element> values,
                              bool isContaionSign);
    // {"key": [{"id": k,"num": v}, ...]} in map order, braces included; null when empty.
    static std::string ToJsonValueArray(std::string_view key,
                                        std::span<const std::pair<int, int>> values);
    static std::string ToJsonValueArray(std::string_view key, const std::map<int, int>& values);
};

}  // namespace Main
