#pragma once
// Desktop form of the SDK's analytics services: every event the game sends is
// appended as one JSON line to "analytics.jsonl" in the data folder:
//
//   {"time":1772445600000,"services":["tga","kds"],"event":"gga_daygame_time",
//    "properties":{"time":"start"}}
//
// The properties keep the order in which the game wrote them. A properties
// text that is not JSON is kept as text under "raw". Thread-safe; each line is
// flushed before the call returns.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"

namespace native {

class DesktopAnalytics : public engine::NativeClass {
  public:
    static constexpr const char* ClassName = "com.pwzt.sdk.base.VNAnalytics";
    static constexpr const char* FileName = "analytics.jsonl";

    // `folder` answers the folder of the file; by default the data folder.
    explicit DesktopAnalytics(std::function<std::string()> folder = {});

    // "track"(event name, services joined by ",", properties as JSON text).
    engine::NativeValue Call(std::string_view method, const engine::NativeArgs& args) override;

    // The file's path for the folder in use.
    std::string FilePath() const;

  private:
    void Track(const std::string& event, const std::string& services,
               const std::string& properties);

    std::function<std::string()> folder_;
    std::mutex lock_;  // one writer at a time, so lines never interleave
};

void RegisterDesktopAnalytics(std::function<std::string()> folder = {});

// The lines of the analytics file of `folder` (the data folder when empty), in order.
std::vector<std::string> ReadAnalyticsLines(const std::string& folder = {});

}  // namespace native
