/*
 * Supplies monotonic seconds, UTC ticks and the local offset, from the operating system in
 * SystemClock and from stored values in ManualClock.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/DateTime.h"

namespace engine {

double SystemClock::RealSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UtcTicks() const {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + ns / 100;
}

std::int64_t SystemClock::LocalOffsetTicks(std::int64_t utcTicks) const {
    // Ticks become whole seconds since 1970, the unit localtime_r takes.
    std::time_t t =
        static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // tm_gmtoff is seconds east of UTC with daylight saving included: 3600 becomes one hour of
    // ticks.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

ManualClock::ManualClock()
    : utcTicks_(DateTime(2026, 3, 2, 10, 0, 0).Ticks()), offsetTicks_(TimeSpan::TicksPerHour) {}

void ManualClock::Advance(double seconds) {
    // Advance(1.5) adds 1.5 here and 15,000,000 ticks to the wall clock.
    real_.store(real_.load() + seconds);
    utcTicks_.fetch_add(static_cast<std::int64_t>(seconds * TimeSpan::TicksPerSecond));
}

void ManualClock::SetLocalOffsetHours(double hours) {
    offsetTicks_.store(static_cast<std::int64_t>(hours * TimeSpan::TicksPerHour));
}

}  // namespace engine
