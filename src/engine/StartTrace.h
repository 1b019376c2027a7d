#pragma once
// The steps of a start-up with the time each came, counted from the moment the
// process started (as the system knows it), not from the engine's first frame:
// where a start's time goes. Off unless switched on; then every step is kept.
//
//   engine::StartTrace::Enable();
//   engine::StartTrace::Mark("window open");
//   std::fputs(engine::StartTrace::Table().c_str(), stdout);

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StartTrace {
  public:
    struct Step {
        std::string name;
        double seconds = 0;  // since the process started
    };
    static void Enable();
    static bool Enabled();
    // Keeps the step with the time now; nothing while the trace is off.
    static void Mark(std::string_view step);
    static std::vector<Step> Steps();
    // One line a step: its name, a tab and its seconds ("%.3f").
    static std::string Table();
    // Seconds since the process started: from the process's start time on the
    // boot clock; where the system tells none, since the first call.
    static double SinceProcessStart();
};

}  // namespace engine
