/*
 * Records named start-up steps, stamped with seconds since the process started, in one
 * process-wide list behind a mutex. Enable has to come before the first Mark, as marks made while
 * the trace is off are dropped. The origin is read once from Linux's /proc and subtracted from the
 * boot clock on later calls.
 */
#include "engine/StartTrace.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

struct State {
    std::mutex lock;
    bool enabled = false;
    std::vector<StartTrace::Step> steps;
};
// Built on first use, so it is ready even for calls made during static initialisation.
State& Trace() {
    static State state;
    return state;
}

// The process start time is on this clock too, which keeps running during suspend; another clock
// would make the difference meaningless.
double BootSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The process's start on the boot clock: field 22 of /proc/self/stat, in clock
// ticks. The command name (field 2) may hold blanks, so fields count after ')'.
double ProcessStartOnBootClock() {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last ')' is wanted because the command name may contain one itself.
    const size_t close = stat.rfind(')');
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (close == std::string::npos || ticks <= 0) return BootSeconds();
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The text after ')' begins with field 3. For example, 12345 ticks at 100 a second give 123.45
    // seconds.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return static_cast<double>(std::stoull(field)) / static_cast<double>(ticks);
    return BootSeconds();
}

}  // namespace

void StartTrace::Enable() {
    SinceProcessStart();  // fixes the origin before the first step
    std::lock_guard guard(Trace().lock);
    Trace().enabled = true;
}

bool StartTrace::Enabled() {
    std::lock_guard guard(Trace().lock);
    return Trace().enabled;
}

void StartTrace::Mark(std::string_view step) {
    State& t = Trace();
    std::lock_guard guard(t.lock);
    if (!t.enabled) return;
    // Stamped under the lock, so steps from several threads are stored in time order.
    // SinceProcessStart takes no lock of its own, which avoids a deadlock here.
    t.steps.push_back({std::string(step), SinceProcessStart()});
}

std::vector<StartTrace::Step> StartTrace::Steps() {
    std::lock_guard guard(Trace().lock);
    return Trace().steps;
}

std::string StartTrace::Table() {
    std::string out;
    char seconds[32];
    // Steps returns a copy, so formatting runs without holding the lock.
    for (const Step& s : Steps()) {
        std::snprintf(seconds, sizeof seconds, "%.3f", s.seconds);
        out += s.name + "\t" + seconds + "\n";
    }
    return out;
}

double StartTrace::SinceProcessStart() {
    static const double origin = ProcessStartOnBootClock();
    return BootSeconds() - origin;
}

}  // namespace engine
