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
        id_ = engine::Log::Subscribe([this](std::string_view m, std::string_view, engine::LogType) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(m);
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
            if (l.find(fragment) != std::string::npos) out.push_back(l);
        return out;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_ = 0;
};

}  // namespace testsupport
