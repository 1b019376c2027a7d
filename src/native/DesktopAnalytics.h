#pragma once
// Desktop form of the SDK's analytics services: every analytics call the game
// makes is appended as one JSON line to "analytics.jsonl" in the data folder:
//
//   {"time":1772445600000,"method":"TGE","service":"tga","name":"gga_daygame_time",
//    "properties":"{\"time\": \"start\"}"}
//
// "properties" is the text the game passed, kept as a string whatever it holds;
// calls that carry a number add "value". Thread-safe; each line is flushed
// before the call returns.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace native {

class DesktopAnalytics {
  public:
    static constexpr const char* FileName = "analytics.jsonl";

    // `folder` answers the folder of the file; by default the data folder.
    explicit DesktopAnalytics(std::function<std::string()> folder = {});

    // One line: the SDK method called, the service it feeds, the event or
    // property name ("" when the call has none) and the property text.
    void Write(const std::string& method, const std::string& service, const std::string& name,
               const std::string& properties, std::optional<double> value = std::nullopt);

    // Removes the file: what it recorded of the player goes with the player's data.
    void Clear();

    // The file's path for the folder in use.
    std::string FilePath() const;

  private:
    std::function<std::string()> folder_;
    std::mutex lock_;  // one writer at a time, so lines never interleave
};

// The lines of the analytics file of `folder` (the data folder when empty), in order.
std::vector<std::string> ReadAnalyticsLines(const std::string& folder = {});

}  // namespace native
