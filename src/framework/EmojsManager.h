#pragma once
// Emoji code words ("0x1F44D") in a text turned into their characters (UTF-8).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameFrameWork {

class EmojsManager {
  public:
    // Made on first use, kept for the run.
    static EmojsManager* GetInstance();
    // Every code word the text holds (exact, case-sensitive) replaced by its
    // character, code words in table order.
    std::string CoverToEmojoStr(std::string_view str) const;
    const std::vector<std::pair<std::string, std::string>>& emojoStrDic() const { return table_; }

  private:
    EmojsManager();
    std::vector<std::pair<std::string, std::string>> table_;
};

}  // namespace GameFrameWork
