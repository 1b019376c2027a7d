#pragma once
// Helpers of the table and bundle tests: a capture of the engine log, and
// packing the fixture bundle sources into a temporary bundle folder.

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BundlePacker.h"
#include "engine/Log.h"
#include "support/TestRuntime.h"

namespace assettest {

// Errors (and exceptions) written to the engine log while it lives.
class LogCapture {
  public:
    LogCapture() {
        id_ = engine::Log::Subscribe(
            [this](std::string_view message, std::string_view, engine::LogType type) {
                std::lock_guard lock(mutex_);
                if (type == engine::LogType::Error || type == engine::LogType::Exception)
                    errors_.emplace_back(message);
                else if (type == engine::LogType::Warning)
                    warnings_.emplace_back(message);
                else
                    infos_.emplace_back(message);
            });
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    std::vector<std::string> Warnings() const {
        std::lock_guard lock(mutex_);
        return warnings_;
    }
    // Errors that contain the fragment.
    int CountErrors(std::string_view fragment) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(errors_.begin(), errors_.end(), [&](const auto& e) {
            return e.find(fragment) != std::string::npos;
        }));
    }
    bool HasError(std::string_view fragment) const { return CountErrors(fragment) > 0; }
    bool AnyLineContains(std::string_view fragment) const {
        std::lock_guard lock(mutex_);
        for (const auto* list : {&errors_, &warnings_, &infos_})
            for (const auto& line : *list)
                if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        errors_.clear();
        warnings_.clear();
        infos_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_, warnings_, infos_;
    int id_ = 0;
};

// A key for test bundles; the game's own key is a setting of the build.
inline constexpr const char* kTestKey = "t3st#Key!9";

// Packs tests/fixtures/bundles into `folder`; fails the test on an error.
inline void PackFixtures(const std::string& folder) {
    std::string error;
    bool ok =
        engine::BundlePacker::Pack({testsupport::Fixture("bundles"), folder, kTestKey}, error);
    if (!ok) throw std::runtime_error("packing the fixture bundles failed: " + error);
}

}  // namespace assettest
