#pragma once
// The engine's small stored preferences: typed values by key in one file
// ("prefs.json") of the persistent data folder. Every change is written
// through at once (atomically), so nothing set is lost on a crash.

#include <string>
#include <string_view>

namespace engine {

class Preferences {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Forgets what is loaded, so the next access reads the file of the current
    // data folder again (a new runtime, another folder).
    static void Reload();
};

}  // namespace engine
