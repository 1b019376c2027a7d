#pragma once
// The engine log: every line goes to the console sink and to every subscriber,
// on the thread that wrote it. Subscribers must be thread-safe themselves.

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

class Log {
  public:
    using Listener =
        std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Exception(std::string_view message, std::string_view stackTrace = {}) {
        Write(LogType::Exception, message, stackTrace);
    }

    // Returns an id for Unsubscribe. Listeners are called outside the log's lock.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Lowest type that reaches the console (stderr): Log prints everything,
    // Warning prints warnings, errors and exceptions. From FLASKWISE_LOG
    // ("all", "warn", "error", "none") at first use; default "warn".
    static void SetConsoleLevel(LogType lowest);
    // True when a line of this type would reach the console or a subscriber:
    // hot paths build their diagnostic texts only then.
    static bool WouldWrite(LogType type);
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace engine
