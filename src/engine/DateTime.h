#pragma once
// Calendar values as the game stores and compares them: 100-nanosecond ticks
// since 0001-01-01 00:00 with a kind (local, UTC or unspecified). Arithmetic is
// on the ticks only; the kind is carried along, never applied.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(double s) {
        return {static_cast<std::int64_t>(s * TicksPerSecond)};
    }
    static constexpr TimeSpan FromMilliseconds(double ms) {
        return {static_cast<std::int64_t>(ms * TicksPerMillisecond)};
    }
    static constexpr TimeSpan FromDays(double d) {
        return {static_cast<std::int64_t>(d * TicksPerDay)};
    }
    // Components truncate toward zero, so a negative span gives negative parts.
    constexpr std::int64_t Days() const { return ticks / TicksPerDay; }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(ticks) / TicksPerMillisecond;
    }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr TimeSpan Duration() const { return {ticks < 0 ? -ticks : ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return {-ticks}; }
};

class DateTime {
  public:
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    // Month 1..12, day 1..31; out-of-range parts are the caller's error.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // The wall clock of the running engine (the hand-driven one in tests).
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }
    // Local time at the given UTC moment, by the engine clock's time zone.
    static DateTime ToLocal(DateTime utc);
    static DateTime ToUniversal(DateTime local);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const {
        return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
    }
    int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    DateTime Add(TimeSpan s) const { return DateTime(ticks_ + s.ticks, kind_); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks_ - b.ticks_}; }
    friend DateTime operator+(DateTime a, TimeSpan s) { return a.Add(s); }
    friend DateTime operator-(DateTime a, TimeSpan s) { return a.Add(-s); }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

    // Custom formats with the invariant culture: yyyy yy MM M dd d HH H hh h mm m
    // ss s fff ff f tt, quoted literals and backslash escapes.
    std::string ToString(std::string_view format) const;
    // The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

    // Reads the invariant culture's usual forms: "yyyy-MM-dd[ HH:mm[:ss[.fff]]]",
    // "yyyy/MM/dd ...", "MM/dd/yyyy ...", with 'T' or a blank before the time.
    static std::optional<DateTime> TryParse(std::string_view text);

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
