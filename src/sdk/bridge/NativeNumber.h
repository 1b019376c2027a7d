#pragma once
// Numbers in texts that come from the native SDK (version parts, callback
// payloads): a decimal 32-bit integer, ASCII digits with one optional leading
// sign and blanks around it. Nothing when the text does not read or is out of range.

#include <optional>
#include <string_view>

namespace VELUNOR::Tools::Wrapper {

std::optional<int> ParseNativeInt32(std::string_view text);

}  // namespace VELUNOR::Tools::Wrapper
