/*
 * Collects static helpers for time conversion and display, random orders, text splitting, number
 * animations and the loading screen. Most are independent of each other. The time helpers share
 * one local epoch and one replaceable UTC clock, and the slider roll is built on ToValue. The
 * loading calls share the loading_ flag and a delayed call with the id "Loading", which together
 * decide when the screen closes.
 */
#include "framework/Tool.h"

#include <cxxabi.h>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/Extensions.h"
#include "framework/Mydebug.h"
#include "framework/assets/AssetManager.h"

namespace GameFrameWork {

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// A function-local static is built on first use, so a source can be set at any point of start-up.
// While it is empty, GetNetUtcNow falls back to the system clock.
Tool::UtcTimeSource& NetUtcSource() {
    static Tool::UtcTimeSource source;
    return source;
}

// The local epoch plus `units` of `ticksPerUnit`, clamped to the calendar.
DateTime EpochPlus(std::int64_t units, std::int64_t ticksPerUnit, const char* what) {
    // The limits are worked out by division before anything is multiplied, so an extreme input
    // cannot overflow the tick count. Division truncates towards zero, which keeps both limits
    // inside the calendar. Input beyond them is logged and becomes the last tick or tick 0.
    const std::int64_t epoch = Tool::LocalEpoch().Ticks();
    const std::int64_t maxUnits = (DateTime::MaxTicks - epoch) / ticksPerUnit;
    const std::int64_t minUnits = -epoch / ticksPerUnit;
    if (units > maxUnits || units < minUnits) {
        engine::Log::Error(std::string("Tool.") + what + ": " + std::to_string(units) +
                           " is outside the calendar, clamped");
        return DateTime(units > 0 ? DateTime::MaxTicks : 0, DateTimeKind::Local);
    }
    return DateTime(epoch + units * ticksPerUnit, DateTimeKind::Local);
}

// One UTF-8 character's length from its lead byte (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
    // Lead byte 0xE5 gives 3. Continuation bytes (0x80 to 0xBF) and values from 0xF8 up count as
    // 1, so a scan over malformed text still moves forward.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- time

DateTime Tool::LocalEpoch() {
    // Both directions of conversion use this same base, one subtracting it and the other adding
    // it, so whole units survive a round trip.
    return DateTime::ToLocal(DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc));
}

std::int64_t Tool::ConvertDateTimeToLong(DateTime dt) {
    // The ticks are used as they stand, whatever the kind of dt, so a local time is expected.
    // Parts of a millisecond are cut towards zero.
    return (dt.Ticks() - LocalEpoch().Ticks()) / TimeSpan::TicksPerMillisecond;
}

std::int64_t Tool::ConvertDateTimeToSeconds(DateTime dt) {
    return (dt.Ticks() - LocalEpoch().Ticks()) / TimeSpan::TicksPerSecond;
}

DateTime Tool::ConvertLongToDateTime(std::int64_t d) {
    return EpochPlus(d, TimeSpan::TicksPerMillisecond, "ConvertLongToDateTime");
}

DateTime Tool::ConvertSecondsToDateTime(std::int64_t d) {
    return EpochPlus(d, TimeSpan::TicksPerSecond, "ConvertSecondsToDateTime");
}

void Tool::SetNetUtcTimeSource(UtcTimeSource source) {
    NetUtcSource() = std::move(source);
}

DateTime Tool::GetNetUtcNow() {
    const auto& source = NetUtcSource();
    return source ? source() : DateTime::UtcNow();
}

std::string Tool::GetRemainingTime(DateTime endTime) {
    // Kinds are not converted: the caller passes a UTC end time.
    std::int64_t ticks = (GetNetUtcNow() - endTime).ticks;
    // The magnitude as unsigned, so even the most extreme difference is safe.
    std::uint64_t span = ticks < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(ticks)
                                   : static_cast<std::uint64_t>(ticks);
    // Only the two largest parts are shown: a gap of 93,784 seconds (1 day, 2 hours, 3 minutes, 4
    // seconds) gives "1D2H", 3,725 seconds give "1H2M" and 59 seconds give "0M59S". The sign was
    // dropped above, so a time past the end reads like one before it.
    const auto days = span / TimeSpan::TicksPerDay;
    const auto hours = (span / TimeSpan::TicksPerHour) % 24;
    const auto minutes = (span / TimeSpan::TicksPerMinute) % 60;
    const auto seconds = (span / TimeSpan::TicksPerSecond) % 60;
    if (days != 0) return std::to_string(days) + "D" + std::to_string(hours) + "H";
    if (hours != 0) return std::to_string(hours) + "H" + std::to_string(minutes) + "M";
    return std::to_string(minutes) + "M" + std::to_string(seconds) + "S";
}

std::string Tool::ConvertMillisecondsToDHMS(std::int64_t milliseconds) {
    // Worked on milliseconds directly: the same parts as the tick span, without
    // the overflow of multiplying up to ticks.
    const std::int64_t days = milliseconds / 86'400'000;
    // 93,784,000 ms split into 1, 2, 3 and 4. For negative input division and remainder both keep
    // the sign, so each nonzero part is negative.
    const std::int64_t hours = (milliseconds / 3'600'000) % 24;
    const std::int64_t minutes = (milliseconds / 60'000) % 60;
    const std::int64_t seconds = (milliseconds / 1000) % 60;
    return std::to_string(days) + "天 " + std::to_string(hours) + "时 " + std::to_string(minutes) +
           "分 " + std::to_string(seconds) + "秒";
}

std::string Tool::S2M(double second) {
    // 125 gives m = 2 and r = 5, so "2m5s"; 120 gives "2m". A remainder below one second is
    // dropped once there are minutes, but under a minute the value is printed with its fraction.
    const double m = std::trunc(second / 60);
    if (m == 0) return Extensions::FormatNumber(second) + "s";
    const double r = std::fmod(second, 60);
    if (std::trunc(r) == 0) return Extensions::FormatNumber(m) + "m";
    return Extensions::FormatNumber(m) + "m" + Extensions::FormatNumber(r) + "s";
}

// ---------------------------------------------------------------- random orders and collections

std::vector<std::vector<int>> Tool::BallInBox(int ballCount, int boxCount) {
    // Lists every way to put ballCount balls into boxCount boxes with at most one in each, as rows
    // of 0 and 1. More balls than boxes gives no rows; zero balls gives one row of zeros.
    std::vector<std::vector<int>> result;
    if (boxCount < ballCount || boxCount < 0) return result;
    result.emplace_back(static_cast<std::size_t>(boxCount), 0);
    for (int r = 0; r < ballCount; ++r) {
        const int remaining = ballCount - r;
        std::vector<std::vector<int>> next;
        for (const auto& list : result) {
            int last = -1;
            for (int p = boxCount - 1; p >= 0; --p) {
                if (list[static_cast<std::size_t>(p)] == 1) {
                    last = p;
                    break;
                }
            }
            // Each ball goes to the right of the last one, so no arrangement appears twice.
            // Positions that leave too few boxes for the remaining balls are skipped. Two balls in
            // three boxes grow from 100 and 010 to 110, 101 and 011.
            for (int p = last + 1; p < boxCount; ++p) {
                if (boxCount - p >= remaining) {
                    next.push_back(list);
                    next.back()[static_cast<std::size_t>(p)] = 1;
                }
            }
        }
        result = std::move(next);
    }
    return result;
}

std::vector<int> Tool::ShuffleAndEnsureNoThreeConsecutive(const std::vector<int>& list,
                                                          engine::Random& rng) {
    // Each attempt sorts the elements by fresh random keys. The attempts are bounded because some
    // lists, such as 5,5,5, have no valid order; the last order is then returned even though it
    // holds a run of three.
    constexpr int kAttempts = 100;
    std::vector<int> order;
    std::vector<std::pair<int, int>> keyed;  // key, element
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        keyed.clear();
        for (int v : list) keyed.emplace_back(rng.Next(), v);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        order.clear();
        for (const auto& kv : keyed) order.push_back(kv.second);
        if (!HasThreeConsecutive(order)) break;
    }
    return order;
}

bool Tool::HasThreeConsecutive(const std::vector<int>& list) {
    for (std::size_t i = 2; i < list.size(); ++i) {
        if (list[i - 2] == list[i - 1] && list[i - 1] == list[i]) return true;
    }
    return false;
}

engine::Random Tool::MakeTimeSeededRandom() {
    static std::atomic<std::uint64_t> made{0};
    // The counter separates generators made within the same clock tick, which would otherwise
    // share a seed. Unsigned arithmetic wraps, so overflow here is well defined.
    std::uint64_t z = static_cast<std::uint64_t>(DateTime::UtcNow().Ticks()) +
                      (made.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
    // splitmix64 finaliser: nearby inputs give unrelated seeds.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return engine::Random(static_cast<std::uint32_t>(z ^ (z >> 32)));
}

std::vector<int> Tool::GetRepeatList(int start, int count, int repeatCount) {
    std::vector<int> list;
    // Start 3, count 2 and repeatCount 2 give 3,3,4,4.
    if (count <= 0 || repeatCount <= 0) return list;
    list.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(repeatCount));
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < repeatCount; ++k) list.push_back(start + i);
    }
    return list;
}

std::vector<std::string> Tool::SplitStringIntoChunks(std::string_view str, int chunkSize) {
    std::vector<std::string> chunks;
    if (str.empty() || chunkSize < 1) return chunks;
    std::size_t i = 0;
    while (i < str.size()) {
        std::size_t begin = i;
        // chunkSize counts UTF-8 characters, not bytes, so none is split: "a天b" in chunks of 2
        // gives "a天" and "b". The min keeps a character cut off at the end of the text from
        // running past it.
        for (int c = 0; c < chunkSize && i < str.size(); ++c) {
            i = std::min(str.size(), i + Utf8Length(static_cast<unsigned char>(str[i])));
        }
        chunks.emplace_back(str.substr(begin, i - begin));
    }
    return chunks;
}

std::string Tool::IntListToArrayString(const std::vector<int>& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(list[i]);
    }
    return text + "]";
}

engine::Color Tool::GetRandomColor() {
    auto& rng = engine::Random::Shared();
    engine::Color c;
    c.r = rng.Range(0.0f, 1.0f);
    c.g = rng.Range(0.0f, 1.0f);
    c.b = rng.Range(0.0f, 1.0f);
    c.a = 1.0f;
    return c;
}

void Tool::LogClone(const std::type_info& type, double milliseconds) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is logged instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    Mydebug::Log("Clone: type => " + name + ", time => " + Extensions::FormatNumber(milliseconds));
}

bool Tool::ParseEnumNumber(std::string_view text, long long& number) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars rejects a leading '+', so it is removed here. The second test stops "+-5" from
    // then being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed and the value must fit. number is meaningful only on true:
    // "12a" returns false but has already stored 12.
    return ec == std::errc() && ptr == text.data() + text.size();
}

// ---------------------------------------------------------------- number rolls and the asset
// shortcut

void Tool::TextNumberRoll(engine::ui::Text* targetText, float startNumber, float endNumber,
                          float needScend, std::function<void()> func, std::string prefix) {
    if (!targetText) return;
    namespace tw = engine::tween;
    // The roll outlives this call, so it holds a handle and checks it at each step in case the
    // label is destroyed meanwhile. Values are floored, so -0.5 shows as -1.
    engine::Handle<engine::ui::Text> text(targetText);
    tw::Tween roll =
        tw::Virtual(startNumber, endNumber, needScend, [text, prefix = std::move(prefix)](float v) {
            if (engine::ui::Text* t = text.Get())
                t->text = prefix + std::to_string(static_cast<long long>(std::floor(v)));
        });
    tw::Sequence()
        .Append(roll)
        .SetAutoKill(false)
        .SetTarget(targetText)
        .OnComplete([func = std::move(func)] {
            if (func) func();
        });
}

void Tool::StartLoading(float waitSeconds) {
    loading_ = true;
    if (OpenLoadingScreen) OpenLoadingScreen();
    // Cancels the timeout of an earlier call, so starting again restarts the full wait instead of
    // closing at the old time.
    engine::tween::Kill("Loading");
    engine::tween::DelayedCall(waitSeconds, [] {
        if (loading_) CloseLoading();
    }).SetId("Loading");
}

void Tool::CloseLoading() {
    // The guard makes repeated closes harmless: the close hook runs only if loading was on. The
    // flag is cleared before the hook, so a nested call from it returns here.
    if (!loading_) return;
    loading_ = false;
    engine::tween::Kill("Loading");
    if (CloseLoadingScreen) CloseLoadingScreen();
}

void Tool::DelayCloseLoading(float waitSeconds) {
    // This call has no "Loading" id, so killing that id leaves it pending. If nothing is loading
    // when it fires, CloseLoading simply returns.
    engine::tween::DelayedCall(waitSeconds, [] { CloseLoading(); });
}

engine::tween::Tween Tool::ToValue(float satrtNum, float endNum, std::function<void(double)> act,
                                   float needScend) {
    // The tween is returned so that the caller can chain easing or a target, as
    // SliderTextNumberRoll does.
    return engine::tween::Virtual(satrtNum, endNum, needScend, [act = std::move(act)](float v) {
        if (act) act(static_cast<double>(v));
    });
}

void Tool::SliderTextNumberRoll(engine::ui::Slider* targetSlider, int startNumber, int endNumber,
                                float needScend, std::function<void(double)> act,
                                engine::ui::Text* targetText) {
    if (!targetSlider) return;
    engine::Handle<engine::ui::Slider> slider(targetSlider);
    engine::Handle<engine::ui::Text> text(targetText);
    const bool withText = targetText != nullptr;
    ToValue(
        static_cast<float>(startNumber), static_cast<float>(endNumber),
        [slider, text, withText, act = std::move(act)](double v) {
            engine::ui::Slider* s = slider.Get();
            // Once the slider is gone the label and act stop updating as well, whereas a lost
            // label only skips its own text.
            if (!s) return;
            if (withText)
                if (engine::ui::Text* t = text.Get())
                    t->text =
                        Extensions::FormatNumber(v) + " / " + Extensions::FormatNumber(s->maxValue);
            if (act) act(v);
            s->SetValue(static_cast<float>(v));
        },
        needScend)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetTarget(targetSlider);
}

std::shared_ptr<engine::Sprite> Tool::GetGeneralImage(std::string_view spriteName) {
    return AssetHelper::AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
        "general", "general", "general", spriteName, true);
}

}  // namespace GameFrameWork
