#pragma once
// A fixed key-value list read through the engine's JSON reader:
//   {"ConfigInfo":[{"Key":"k1","Value":"v1"}, ...]}
// A text the reader rejects is logged and leaves the table empty.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrameWork {

struct KeyValuesNode {
    std::string Key;
    std::string Value;
};

struct KeyValuesInfo {
    std::vector<KeyValuesNode> ConfigInfo;
};

class JsonHelper {
  public:
    explicit JsonHelper(std::string_view text);

    int GetDataCount() const { return static_cast<int>(DataStr.size()); }

    // Key to value; keys are unique (a repeated key keeps its first value).
    std::map<std::string, std::string> DataStr;

  private:
    void InitAndAnalysisJson(std::string_view text);
};

}  // namespace GameFrameWork
