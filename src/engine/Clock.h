#pragma once
// Where the engine's time comes from. The game runs on SystemClock; tests drive
// a ManualClock by hand and never sleep.

#include <atomic>
#include <cstdint>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary start; drives frame and real time.
    virtual double RealSeconds() const = 0;
    // Wall clock: UTC ticks since 0001-01-01.
    virtual std::int64_t UtcTicks() const = 0;
    // Offset of local time from UTC at the given UTC moment, in ticks.
    virtual std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const = 0;
};

class SystemClock final : public Clock {
  public:
    double RealSeconds() const override;
    std::int64_t UtcTicks() const override;
    std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const override;
};

// Time stands still until Advance is called. The wall clock advances with it.
// Safe to read from other threads.
class ManualClock final : public Clock {
  public:
    // Starts on 2026-03-02 10:00:00 UTC with a local offset of +1 hour unless told otherwise.
    ManualClock();

    void Advance(double seconds);
    void SetUtcTicks(std::int64_t ticks) { utcTicks_ = ticks; }
    void SetLocalOffsetHours(double hours);

    double RealSeconds() const override { return real_.load(); }
    std::int64_t UtcTicks() const override { return utcTicks_.load(); }
    std::int64_t LocalOffsetTicks(std::int64_t) const override { return offsetTicks_.load(); }

  private:
    std::atomic<double> real_{0.0};
    std::atomic<std::int64_t> utcTicks_;
    std::atomic<std::int64_t> offsetTicks_;
};

// The clock of the running engine, or the system clock when no runtime is up.
const Clock& ActiveClock();

}  // namespace engine
