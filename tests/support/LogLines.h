#pragma once
// Collects the engine log's lines while it lives, from any thread.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogLines {
  public:
    LogLines() {
        id_ =
            engine::Log::Subscribe([this](std::string_view m, std::string_view, engine::LogType t) {
                std::lock_guard lock(mutex_);
                lines_.push_back({std::string(m), t});
            });
    }
    ~LogLines() { engine::Log::Unsubscribe(id_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // The lines holding `fragment`, in order.
    std::vector<std::string> Containing(std::string_view fragment) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.text.find(fragment) != std::string::npos) out.push_back(l.text);
        return out;
    }
    // The lines of that type, in order.
    std::vector<std::string> Of(engine::LogType type) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.type == type) out.push_back(l.text);
        return out;
    }
    // The types of the lines holding `fragment`, in order.
    std::vector<engine::LogType> TypesOf(std::string_view fragment) const {
        std::lock_guard lock(mutex_);
        std::vector<engine::LogType> out;
        for (const auto& l : lines_)
            if (l.text.find(fragment) != std::string::npos) out.push_back(l.type);
        return out;
    }

  private:
    struct Line {
        std::string text;
        engine::LogType type;
    };
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace testsupport
