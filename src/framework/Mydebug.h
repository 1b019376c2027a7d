#pragma once
// The game's own log, silent unless EnableLog is set (start-up turns it off).
// Framework code that must always report writes to engine::Log directly.

#include <string_view>

namespace GameFrameWork {

class Mydebug {
  public:
    static inline bool EnableLog = false;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace GameFrameWork
