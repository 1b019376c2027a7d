#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/Application.h"

namespace engine {

// Values read from one settings file of the running engine's bundle folder:
// read once per folder, or forced for the rest of the run (tools and tests).
// Any thread.
template <class Values>
class BundleSettingsCache {
  public:
    // The values; `read` (folder → Values) runs under the lock when the bundle
    // folder is new or the cache was reset.
    template <class Read>
    Values Get(Read&& read) {
        std::lock_guard lock(lock_);
        if (forced_) return *forced_;
        std::string folder = Application::BundlePath();
        if (!loaded_ || folder != folder_) {
            values_ = read(folder);
            folder_ = std::move(folder);
            loaded_ = true;
        }
        return values_;
    }
    // Uses `values` from now on; nullopt reads the file again.
    void Override(std::optional<Values> values) {
        std::lock_guard lock(lock_);
        forced_ = std::move(values);
        loaded_ = false;
    }

  private:
    std::mutex lock_;  // guards everything below
    std::string folder_;
    bool loaded_ = false;
    Values values_{};
    std::optional<Values> forced_;
};

}  // namespace engine
