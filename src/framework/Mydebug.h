#pragma once
// The game's own log, silent unless EnableLog is set (start-up turns it off).
// Framework code that must always report writes to engine::Log directly.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {
class SceneObject;
}

namespace GameFrameWork {

class Mydebug {
  public:
    static inline bool EnableLog = false;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // With the scene object the message concerns (its name leads the line).
    static void Log(std::string_view message, const engine::SceneObject* context);
    static void LogWarning(std::string_view message, const engine::SceneObject* context);
    static void LogError(std::string_view message, const engine::SceneObject* context);

    // Any value in its text form: numbers, booleans, or anything with ToString().
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(
        const T& message, const engine::SceneObject* context = nullptr) {
        if (EnableLog) Log(Text(message), context);
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void LogWarning(
        const T& message, const engine::SceneObject* context = nullptr) {
        if (EnableLog) LogWarning(Text(message), context);
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void LogError(
        const T& message, const engine::SceneObject* context = nullptr) {
        if (EnableLog) LogError(Text(message), context);
    }

  private:
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<T>)
            return std::to_string(value);
        else
            return value.ToString();
    }
};

}  // namespace GameFrameWork
