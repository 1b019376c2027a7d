#pragma once
// Static helpers without state: conversions between date-time values and the
// stored timestamps, duration texts, random orders, combinations and chunking.
//
// Stored moments are signed 64-bit milliseconds (…Long) or seconds (…Seconds)
// after the local epoch: 1970-01-01 00:00 UTC on the local wall clock, with the
// local offset in force at that instant. Stored data relies on this; daylight
// saving changes since 1970 are deliberately not applied, so the pairs of
// conversions are exact inverses.
//
// Sections: time, random orders and collections, number rolls and the asset
// shortcut, enumeration descriptions.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace engine {
class Sprite;
}
namespace engine::tween {
class Tween;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace GameFrameWork {

// An argument error that names the argument it is about.
class ArgumentException : public std::invalid_argument {
  public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

// One member of an enumeration for GetDescription / GetValueFromDescription /
// ToEnum. An enumeration takes part by declaring, next to itself (found by
// argument-dependent lookup), a function
//   std::span<const GameFrameWork::EnumMember<E>> EnumMembers(E);
// that lists its members in declaration order. An empty description means none.
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
    std::string_view description = {};
};

class Tool {
  public:
    // ---------------------------------------------------------------- time

    // 1970-01-01 00:00 UTC on the local wall clock (kind Local).
    static engine::DateTime LocalEpoch();
    // Milliseconds / seconds after the local epoch, truncated toward zero. The
    // kind of `dt` is ignored: a UTC value reads as local wall-clock time.
    static std::int64_t ConvertDateTimeToLong(engine::DateTime dt);
    static std::int64_t ConvertDateTimeToSeconds(engine::DateTime dt);
    // The local date-time `d` milliseconds / seconds after the local epoch; a
    // value beyond the calendar's range is logged and clamped to it.
    static engine::DateTime ConvertLongToDateTime(std::int64_t d);
    static engine::DateTime ConvertSecondsToDateTime(std::int64_t d);
    static engine::DateTime ConverLongToLocalDateTime(std::int64_t d) {
        return ConvertLongToDateTime(d);
    }

    // Current UTC time of the network clock. Start-up points this at the SDK
    // facade's network time; until then (or after Set(nullptr)) it is the
    // engine's UTC clock.
    using UtcTimeSource = std::function<engine::DateTime()>;
    static void SetNetUtcTimeSource(UtcTimeSource source);
    static engine::DateTime GetNetUtcNow();

    // Countdown to (or time since) `endTime`, a UTC moment: "1D3H", "2H0M", "0M45S".
    static std::string GetRemainingTime(engine::DateTime endTime);
    // "{d}天 {h}时 {m}分 {s}秒"; a negative span gives negative parts.
    static std::string ConvertMillisecondsToDHMS(std::int64_t milliseconds);
    // Compact minutes and seconds: "45s", "12.5s", "2m", "1m30s", "2m30.5s".
    static std::string S2M(double second);

    // ---------------------------------------------------------------- random orders and
    // collections

    // Every way to mark `ballCount` of `boxCount` boxes (1 marked, 0 not), in
    // ascending lexicographic order of the marked positions.
    static std::vector<std::vector<int>> BallInBox(int ballCount, int boxCount);
    // A shuffled copy without three equal neighbours, trying up to 100 orders
    // (the last one is returned as it is when all fail).
    static std::vector<int> ShuffleAndEnsureNoThreeConsecutive(const std::vector<int>& list,
                                                               engine::Random& rng);
    static bool HasThreeConsecutive(const std::vector<int>& list);

    // A fresh generator seeded from the clock (and a running count, so two
    // generators made in the same instant still differ).
    static engine::Random MakeTimeSeededRandom();

    // Fisher-Yates in place with the given generator; draws nothing for fewer than two.
    template <class T>
    static void ShuffleWith(std::span<T> items, engine::Random& rng) {
        for (std::size_t n = items.size(); n > 1;) {
            auto k = static_cast<std::size_t>(rng.Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(items[k], items[n]);
        }
    }
    // In place with a fresh time-seeded generator; answers the same collection.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        auto rng = MakeTimeSeededRandom();
        ShuffleWith(std::span<T>(list), rng);
        return list;
    }
    template <class T>
    static std::span<T> Shuffle(std::span<T> items) {
        auto rng = MakeTimeSeededRandom();
        ShuffleWith(items, rng);
        return items;
    }
    // The toolkit's older shuffle: each position swaps with one drawn from all
    // but the last index.
    template <class T>
    static void ListRandom(std::vector<T>& list) {
        auto rng = MakeTimeSeededRandom();
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            int j = rng.Range(0, count - 1);
            if (j != i) {
                using std::swap;
                swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
            }
        }
    }

    // `count` consecutive numbers from `start`, each `repeatCount` times in a
    // row: (1, 3, 2) is [1,1,2,2,3,3]. Negative counts give nothing.
    static std::vector<int> GetRepeatList(int start, int count, int repeatCount);
    template <class T>
    static std::vector<std::vector<T>> SplitListIntoChunks(const std::vector<T>& list,
                                                           int chunkSize) {
        std::vector<std::vector<T>> chunks;
        if (chunkSize <= 0) return chunks;
        const auto size = static_cast<std::size_t>(chunkSize);
        for (std::size_t i = 0; i < list.size(); i += size) {
            auto end = list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), i + size));
            chunks.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(i), end);
        }
        return chunks;
    }
    // Pieces of `chunkSize` characters (whole UTF-8 characters, never split),
    // the last one shorter; nothing for an empty text or a size below 1.
    static std::vector<std::string> SplitStringIntoChunks(std::string_view str, int chunkSize);
    // "[1,2,3]"; "[]" for an empty list.
    static std::string IntListToArrayString(const std::vector<int>& list);
    // Red, green and blue from the engine's shared generator, alpha 1.
    static engine::Color GetRandomColor();

    // A deep copy. C++ values copy deeply through their copy constructors, so
    // this is a copy plus the toolkit's log line about the type and the time taken.
    template <class T>
    static T Clone(const T& obj) {
        auto start = std::chrono::steady_clock::now();
        T copy(obj);
        auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        LogClone(typeid(T), ms);
        return copy;
    }

    // ---------------------------------------------------------------- number rolls and the
    // asset shortcut

    // Counts the text from `startNumber` to `endNumber` over `needScend` seconds
    // with the tween engine's default ease: every step shows `prefix` and the
    // value taken down to a whole number. `func` runs at the end. The roll is
    // kept after its end and dies with the text.
    static void TextNumberRoll(engine::ui::Text* targetText, float startNumber, float endNumber,
                               float needScend, std::function<void()> func = {},
                               std::string prefix = "");
    // Moves the slider from `startNumber` to `endNumber` (in-out sine); each step
    // first shows "value / maximum" on `targetText` when given, then calls `act`,
    // then sets the slider. Ends exactly at `endNumber`.
    static void SliderTextNumberRoll(engine::ui::Slider* targetSlider, int startNumber,
                                     int endNumber, float needScend,
                                     std::function<void(double)> act = {},
                                     engine::ui::Text* targetText = nullptr);
    // A value from `satrtNum` to `endNum` over `needScend` seconds, handed to
    // `act` after every step; the running tween, so that the caller can ease it.
    static engine::tween::Tween ToValue(float satrtNum, float endNum,
                                        std::function<void(double)> act, float needScend);
    // The sprite of that name in the atlas "general" of the bundle "general" (cached).
    static std::shared_ptr<engine::Sprite> GetGeneralImage(std::string_view spriteName);

    // ---------------------------------------------------------------- the waiting screen

    // How the waiting screen opens and closes: the shell's screen opener installs
    // them (the framework cannot reach screens); without them nothing shows.
    static inline std::function<void()> OpenLoadingScreen, CloseLoadingScreen;
    // Marks the game as waiting and opens the waiting screen; after `waitSeconds`,
    // if still waiting, it closes (a later StartLoading replaces the timer).
    static void StartLoading(float waitSeconds);
    // Closes the waiting screen now when the game is waiting.
    static void CloseLoading();
    // Closes it after `waitSeconds`.
    static void DelayCloseLoading(float waitSeconds);
    static bool IsLoading() { return loading_; }

    // ---------------------------------------------------------------- enumeration descriptions

    // The member's description, else its name; a value that is no member gives its number.
    template <class E>
    static std::string GetDescription(E value) {
        for (const auto& m : EnumMembers(E{})) {
            if (m.value == value) {
                return std::string(m.description.empty() ? m.name : m.description);
            }
        }
        return std::to_string(static_cast<long long>(value));
    }
    // The first member (in declaration order) whose description, or lacking
    // one its name, equals `description`; else ArgumentException
    // "No enum with description … found." for the argument "description".
    template <class E>
    static E GetValueFromDescription(std::string_view description) {
        for (const auto& m : EnumMembers(E{})) {
            if ((m.description.empty() ? m.name : m.description) == description) return m.value;
        }
        throw ArgumentException("No enum with description " + std::string(description) + " found.",
                                "description");
    }
    // The member named exactly `str`, or for a decimal number text the value of
    // that number; anything else throws std::invalid_argument.
    template <class E>
    static E ToEnum(std::string_view str) {
        for (const auto& m : EnumMembers(E{})) {
            if (m.name == str) return m.value;
        }
        long long number = 0;
        if (ParseEnumNumber(str, number)) return static_cast<E>(number);
        throw std::invalid_argument("Requested value '" + std::string(str) + "' was not found.");
    }

  private:
    static void LogClone(const std::type_info& type, double milliseconds);
    static bool ParseEnumNumber(std::string_view text, long long& number);

  private:
    static inline bool loading_ = false;
};

}  // namespace GameFrameWork
