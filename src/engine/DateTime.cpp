/*
 * Converts between tick counts and calendar dates, and between dates and text. Only ticks and a
 * kind are stored, so each calendar field is worked out on request: ticks are divided into whole
 * days, rebased to 1970 and split into year, month and day by CivilFromDays. The constructor goes
 * the other way through DaysFromCivil. Current time and local offsets come from ActiveClock, so
 * these calls follow whichever clock the engine runs on.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "engine/Clock.h"

namespace engine {
namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;  // 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years, keeping yoe within
    // 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: (153 * mp + 2) / 5 gives the days before month mp, with March
    // as 0. For 1 January mp is 10, giving 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, undoing its steps in reverse order. Day 0 gives era 4, doe 135080,
// yoe 369, doy 306 and mp 10, which is 1 January 1970.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe before dividing by 365; without this the last days of long
    // runs of years would land in the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February move back to the following calendar year.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

void AppendNumber(std::string& out, long long value, int minDigits) {
    // minDigits pads with zeros but does not cut: 5 with 2 digits gives "05", 2026 with 3 gives
    // "2026".
    char buf[24];
    int n = std::snprintf(buf, sizeof buf, "%0*lld", minDigits, value);
    out.append(buf, static_cast<size_t>(n));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Moves the day count from 1970 to the 0001 origin of the ticks; 1970-01-01 gives 719162 days,
    // which is exactly UnixEpochTicks. Nothing is range-checked here, so TryParse and AddMonths
    // check or clamp their parts beforehand.
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(ActiveClock().UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return ToLocal(UtcNow());
}

DateTime DateTime::ToLocal(DateTime utc) {
    return DateTime(utc.ticks_ + ActiveClock().LocalOffsetTicks(utc.ticks_), DateTimeKind::Local);
}

DateTime DateTime::ToUniversal(DateTime local) {
    // The offset is looked up at the local value read as UTC; close enough
    // everywhere except inside a daylight-saving switch hour.
    std::int64_t offset = ActiveClock().LocalOffsetTicks(local.ticks_);
    return DateTime(local.ticks_ - offset, DateTimeKind::Utc);
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int DateTime::DayOfYear() const {
    Civil c = CivilOf(ticks_);
    // Both day numbers share an origin, so their difference counts from 0 and needs the 1: 1 March
    // 2024 gives 60 + 1 = 61.
    return static_cast<int>(
               DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) -
               DaysFromCivil(c.year, 1, 1)) +
           1;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also keeps the table index below within 0..11.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilOf(ticks_);
    // Counts months from zero so that division and remainder split them cleanly. 31 January 2024
    // plus 1 gives 24289, so year 2024 and month 2.
    int total = c.year * 12 + (c.month - 1) + months;
    int year = total / 12;
    int month = total % 12 + 1;
    // A day the target month lacks falls back to its last day, here 31 to 29. Going back a month
    // afterwards therefore need not restore the original date.
    int day = std::min(c.day, DaysInMonth(year, month));
    std::int64_t timeOfDay = ticks_ % TimeSpan::TicksPerDay;
    return DateTime(DateTime(year, month, day, 0, 0, 0, 0, kind_).ticks_ + timeOfDay, kind_);
}

std::string DateTime::ToString(std::string_view format) const {
    Civil c = CivilOf(ticks_);
    std::string out;
    out.reserve(format.size() + 8);
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        // The length of a run of equal letters picks the form: "M" gives 3, "MM" gives 03.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        switch (ch) {
            case 'y':
                if (run <= 2)
                    AppendNumber(out, c.year % 100, static_cast<int>(run));
                else
                    AppendNumber(out, c.year, static_cast<int>(run));
                break;
            case 'M':
                AppendNumber(out, c.month, run >= 2 ? 2 : 1);
                break;
            case 'd':
                AppendNumber(out, c.day, run >= 2 ? 2 : 1);
                break;
            case 'H':
                AppendNumber(out, Hour(), run >= 2 ? 2 : 1);
                break;
            case 'h': {
                int h = Hour() % 12;
                // The 12-hour clock shows 12 for both midnight and noon.
                AppendNumber(out, h == 0 ? 12 : h, run >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                AppendNumber(out, Minute(), run >= 2 ? 2 : 1);
                break;
            case 's':
                AppendNumber(out, Second(), run >= 2 ? 2 : 1);
                break;
            case 'f': {
                long long frac = ticks_ % TimeSpan::TicksPerSecond;  // 7 digits
                size_t digits = std::min<size_t>(run, 7);
                // Drops trailing digits without rounding: for "fff", 1234567 becomes 123. The
                // padding below keeps leading zeros, so 0.05 s prints as 050.
                for (size_t k = digits; k < 7; ++k) frac /= 10;
                AppendNumber(out, frac, static_cast<int>(digits));
                break;
            }
            case 't':
                out += Hour() < 12 ? (run >= 2 ? "AM" : "A") : (run >= 2 ? "PM" : "P");
                break;
            case '\'':
            case '"': {
                // A quoted literal is copied without its quotes and its letters are not read as
                // format codes. With no closing quote it runs to the end of the format. The
                // position is set here, so the loop's usual step over the run is skipped.
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                // Emits the next character as it is; a backslash at the very end adds nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                // Separators and unknown letters are copied as often as they occur.
                out.append(run, ch);
                break;
        }
        i += run;
    }
    return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    // Trim blanks.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Parts not in the text stay 0, so a date alone means midnight.
    std::array<int, 7> parts{};  // first, second, third number of the date; h m s ms
    size_t pos = 0;
    // Reads up to maxDigits digits and leaves pos on the first character not taken; no digit at
    // all is a failure. The small limits keep the value within an int.
    auto readInt = [&](int& out, size_t maxDigits) {
        size_t start = pos;
        while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        if (pos == start) return false;
        std::from_chars(text.data() + start, text.data() + pos, out);
        return true;
    };
    size_t firstStart = pos;
    if (!readInt(parts[0], 4)) return std::nullopt;
    // Exactly four leading digits mean year, month, day; fewer mean month, day, year. So
    // "2026-03-02" and "03/02/2026" are the same date.
    bool yearFirst = pos - firstStart == 4;
    if (pos >= text.size()) return std::nullopt;
    char sep = text[pos];
    if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
    ++pos;
    if (!readInt(parts[1], 2)) return std::nullopt;
    // Both separators must match, so "2026-03/02" is refused.
    if (pos >= text.size() || text[pos] != sep) return std::nullopt;
    ++pos;
    if (!readInt(parts[2], 4)) return std::nullopt;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) ++pos;
        if (!readInt(parts[3], 2)) return std::nullopt;
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!readInt(parts[4], 2)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!readInt(parts[5], 2)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                size_t start = pos;
                if (!readInt(parts[6], 3)) return std::nullopt;
                // Scales a short fraction to milliseconds: ".5" reads 5 and becomes 500. Digits
                // after the third are skipped.
                for (size_t k = pos - start; k < 3; ++k) parts[6] *= 10;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
            }
        }
        if (pos < text.size() && text[pos] == 'Z') ++pos;
        // Leftover characters refuse the whole text instead of being ignored.
        if (pos != text.size()) return std::nullopt;
    }
    int year = yearFirst ? parts[0] : parts[2];
    int month = yearFirst ? parts[1] : parts[0];
    int day = yearFirst ? parts[2] : parts[1];
    // Must come before the constructor, which would turn 29 February 2023 into 1 March.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (parts[3] > 23 || parts[4] > 59 || parts[5] > 59) return std::nullopt;
    return DateTime(year, month, day, parts[3], parts[4], parts[5], parts[6]);
}

}  // namespace engine
