#pragma once
// Composite formatting that never throws: "{n}" (with an optional ",width" and
// ":format") is replaced by argument n, "{{" and "}}" by single braces. A
// placeholder that names no argument or does not parse is left as it stands.

#include <string>
#include <string_view>
#include <vector>

namespace GameFrameWork {

class TextFormat {
  public:
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace GameFrameWork
