#pragma once
// The session events' JSON texts, printed by the shared JSON model:
// {"a": 1,"b": "x"}. Without the sign, the braces are trimmed so that a bare
// member ("\"a\": 1") can be embedded in a larger object.

#include <string>
#include <utility>
#include <vector>

#include "framework/JsonModel.h"

class SessionStringToJson {
  public:
    // One member.
    static std::string ToJson(const std::string& key, const Json::JsonValue& value,
                              bool isContaionSign);
    // One member per index that both lists have, in index order.
    static std::string ToJson(const std::vector<std::string>& key,
                              const std::vector<Json::JsonValue>& value, bool isContaionSign);
    // One member holding the values as an array.
    static std::string ToJson(const std::string& key,
                              const std::vector<Json::JsonValue>& valueArray, bool isContaionSign);
    // One member holding [{"id": k,"num": v}, ...] in the given order; always with braces.
    static std::string ToJsonValueArray(const std::string& key,
                                        const std::vector<std::pair<int, int>>& valueArray);
};
