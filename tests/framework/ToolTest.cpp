/*
 * Pins down the Tool helpers for time conversion, duration texts, combinations, shuffles, list
 * handling and enum lookup. The time tests run on a hand-driven clock with a local offset, while
 * most of the others call pure functions directly. Random results are checked by properties, such
 * as keeping the same elements after sorting, instead of by a fixed order. Much of the weight lies
 * on edge input: negative values, zero sizes, empty lists and unknown names.
 */
#include "framework/Tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "support/TestRuntime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using GameFrameWork::Tool;

namespace {

// A running engine whose local clock is 5.5 hours ahead of UTC, so any mix-up
// between UTC and local time shows.
class ToolTimeTest : public testing::Test {
  protected:
    void SetUp() override { rt.Clock().SetLocalOffsetHours(5.5); }
    // The time source set by a test is held statically by Tool, so it would carry over into later
    // tests if it were not reset.
    void TearDown() override { Tool::SetNetUtcTimeSource(nullptr); }

    testsupport::TestRuntime rt;
};

TEST_F(ToolTimeTest, LocalEpochIsUnixEpochOnTheLocalWallClock) {
    DateTime epoch = Tool::LocalEpoch();
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Local);
    // Midnight UTC on the epoch day reads 05:30 on a clock that is 5.5 hours ahead.
    EXPECT_EQ(epoch, DateTime(1970, 1, 1, 5, 30, 0));
}

TEST_F(ToolTimeTest, DateTimeToNumbers) {
    DateTime epoch = Tool::LocalEpoch();
    EXPECT_EQ(Tool::ConvertDateTimeToLong(epoch), 0);
    // One tick short of a full millisecond still counts as 0.
    EXPECT_EQ(Tool::ConvertDateTimeToLong(epoch + TimeSpan{TimeSpan::TicksPerMillisecond - 1}), 0);
    EXPECT_EQ(Tool::ConvertDateTimeToLong(epoch - TimeSpan{TimeSpan::TicksPerMillisecond}), -1);
    // Truncation is toward zero on both sides.
    EXPECT_EQ(Tool::ConvertDateTimeToLong(epoch - TimeSpan{TimeSpan::TicksPerMillisecond - 1}), 0);
    EXPECT_EQ(Tool::ConvertDateTimeToSeconds(epoch + TimeSpan::FromSeconds(90.9)), 90);
    // Seconds truncate toward zero as well: -1.5 becomes -1, not -2.
    EXPECT_EQ(Tool::ConvertDateTimeToSeconds(epoch - TimeSpan::FromSeconds(1.5)), -1);
    // A UTC value is read as if it were local wall-clock time.
    DateTime wall(2026, 3, 2, 12, 0, 0);
    EXPECT_EQ(Tool::ConvertDateTimeToLong(DateTime(wall.Ticks(), DateTimeKind::Utc)),
              Tool::ConvertDateTimeToLong(DateTime(wall.Ticks(), DateTimeKind::Local)));
}

TEST_F(ToolTimeTest, NumbersToDateTimeAreExactInverses) {
    EXPECT_EQ(Tool::ConvertLongToDateTime(0), Tool::LocalEpoch());
    EXPECT_EQ(Tool::ConvertLongToDateTime(0).Kind(), DateTimeKind::Local);
    EXPECT_EQ(Tool::ConvertSecondsToDateTime(86400), Tool::LocalEpoch().AddDays(1));
    EXPECT_EQ(Tool::ConverLongToLocalDateTime(1234), Tool::ConvertLongToDateTime(1234));
    // The negative values lie before the epoch, so the round trip must hold on both sides of it.
    for (std::int64_t x : {0LL, 1LL, -1LL, 1772445600123LL, -5000000000LL}) {
        EXPECT_EQ(Tool::ConvertDateTimeToLong(Tool::ConvertLongToDateTime(x)), x) << x;
    }
    for (std::int64_t x : {0LL, 1LL, -1LL, 1772445600LL, -5000000000LL}) {
        EXPECT_EQ(Tool::ConvertDateTimeToSeconds(Tool::ConvertSecondsToDateTime(x)), x) << x;
    }
    // Now, stored and read back.
    DateTime now = DateTime::Now();
    std::int64_t stored = Tool::ConvertDateTimeToLong(now);
    // Only the part below a millisecond is lost. Taking the remainder of the raw ticks works
    // because the local epoch itself falls on a whole millisecond.
    EXPECT_EQ(Tool::ConvertLongToDateTime(stored).Ticks(),
              now.Ticks() - now.Ticks() % TimeSpan::TicksPerMillisecond);
}

TEST_F(ToolTimeTest, OutOfCalendarNumbersAreClamped) {
    // The extreme inputs stop at the last and first tick of the calendar instead of overflowing.
    EXPECT_EQ(Tool::ConvertLongToDateTime(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(Tool::ConvertSecondsToDateTime(INT64_MIN).Ticks(), 0);
}

TEST_F(ToolTimeTest, RemainingTimeCountsFromTheNetworkClock) {
    // The clock moves only when the test advances it, so this value still equals the current time
    // inside the loop.
    DateTime now = DateTime::UtcNow();
    struct Case {
        TimeSpan offset;
        const char* text;
    };
    const TimeSpan day{TimeSpan::TicksPerDay}, hour{TimeSpan::TicksPerHour},
        minute{TimeSpan::TicksPerMinute}, second{TimeSpan::TicksPerSecond};
    // The text shows two neighbouring units, starting with days if there are any, then hours, then
    // minutes. One day, 3 hours and 5 minutes gives "1D3H", with the minutes dropped. The sign is
    // ignored, so 45 seconds ago reads like 45 seconds ahead, and the 999 extra ticks are cut off,
    // not rounded up.
    for (const Case& c :
         {Case{TimeSpan{day.ticks + 3 * hour.ticks + 5 * minute.ticks}, "1D3H"},
          Case{TimeSpan{2 * hour.ticks}, "2H0M"}, Case{TimeSpan{45 * second.ticks}, "0M45S"},
          Case{-TimeSpan{45 * second.ticks}, "0M45S"},
          Case{TimeSpan{59 * minute.ticks + 59 * second.ticks + 999}, "59M59S"},
          Case{TimeSpan{0}, "0M0S"}}) {
        EXPECT_EQ(Tool::GetRemainingTime(now + c.offset), c.text) << c.text;
    }
    // The hook decides what "now" is.
    DateTime net(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    Tool::SetNetUtcTimeSource([net] { return net; });
    EXPECT_EQ(Tool::GetNetUtcNow(), net);
    EXPECT_EQ(Tool::GetRemainingTime(net.AddDays(2)), "2D0H");
    // Passing null returns to the engine clock. After the advance, now lies 30 seconds in the past
    // and still reads "0M30S".
    Tool::SetNetUtcTimeSource(nullptr);
    rt.Clock().Advance(30);
    EXPECT_EQ(Tool::GetRemainingTime(now), "0M30S");
}

TEST(ToolDurations, MillisecondsToDHMS) {
    EXPECT_EQ(Tool::ConvertMillisecondsToDHMS(86'400'000 + 3'600'000 + 60'000 + 1000),
              "1天 1时 1分 1秒");
    EXPECT_EQ(Tool::ConvertMillisecondsToDHMS(0), "0天 0时 0分 0秒");
    // Each unit is truncated toward zero and keeps its own sign: -3601 seconds splits into 0 days,
    // -1 hour, 0 minutes and -1 second.
    EXPECT_EQ(Tool::ConvertMillisecondsToDHMS(-(3'600'000 + 1000)), "0天 -1时 0分 -1秒");
}

TEST(ToolDurations, S2M) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Minutes are the largest unit, so 3600 gives "60m". A remainder of 0.4 seconds is left out,
    // while 30.5 is written in full. Negative input puts a sign on both parts, as in "-1m-30s".
    for (const Case& c : {Case{45, "45s"}, Case{12.5, "12.5s"}, Case{120, "2m"}, Case{90, "1m30s"},
                          Case{120.4, "2m"}, Case{150.5, "2m30.5s"}, Case{-1, "-1s"}, Case{0, "0s"},
                          Case{3600, "60m"}, Case{-90, "-1m-30s"}}) {
        EXPECT_EQ(Tool::S2M(c.seconds), c.text) << c.seconds;
    }
}

TEST(ToolCombinations, BallInBox) {
    using L = std::vector<std::vector<int>>;
    // The first argument is the number of ones to place, the second the row length. A box holds at
    // most one ball.
    EXPECT_EQ(Tool::BallInBox(2, 3), (L{{1, 1, 0}, {1, 0, 1}, {0, 1, 1}}));
    // Placing nothing is possible in exactly one way, so the result has one row, even when that
    // row is empty as for (0, 0). More balls than boxes, or negative counts, give no rows at all.
    EXPECT_EQ(Tool::BallInBox(0, 3), (L{{0, 0, 0}}));
    EXPECT_EQ(Tool::BallInBox(3, 2), L{});
    EXPECT_EQ(Tool::BallInBox(0, 0), (L{{}}));
    EXPECT_EQ(Tool::BallInBox(3, 3), (L{{1, 1, 1}}));
    EXPECT_EQ(Tool::BallInBox(1, 3), (L{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    EXPECT_EQ(Tool::BallInBox(-2, -1), L{});
    // C(8,3) ways, each with three marks, strictly ascending.
    L all = Tool::BallInBox(3, 8);
    ASSERT_EQ(all.size(), 56u);
    for (const auto& l : all) EXPECT_EQ(std::accumulate(l.begin(), l.end(), 0), 3);
    // Each row compares greater than the one after it, since rows with ones further left come
    // first. The strict comparison also rules out duplicate rows.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GT(all[i - 1], all[i]);
}

TEST(ToolShuffles, HasThreeConsecutive) {
    // Equal neighbours are allowed in pairs; only a run of three counts.
    EXPECT_FALSE(Tool::HasThreeConsecutive({1, 1, 2, 2}));
    EXPECT_TRUE(Tool::HasThreeConsecutive({2, 1, 1, 1}));
    EXPECT_FALSE(Tool::HasThreeConsecutive({}));
    EXPECT_FALSE(Tool::HasThreeConsecutive({3, 3}));
}

TEST(ToolShuffles, NoThreeConsecutiveKeepsTheElementsAndTheInput) {
    // A fixed seed makes the twenty rounds repeatable.
    engine::Random rng(7);
    const std::vector<int> input{1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (int i = 0; i < 20; ++i) {
        std::vector<int> out = Tool::ShuffleAndEnsureNoThreeConsecutive(input, rng);
        EXPECT_FALSE(Tool::HasThreeConsecutive(out));
        std::vector<int> sorted = out;
        std::sort(sorted.begin(), sorted.end());
        // The input is already in ascending order, so the sorted output can be compared with it
        // directly.
        EXPECT_EQ(sorted, input);
    }
    EXPECT_EQ(input, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    // Impossible: after 100 attempts the last order is returned anyway.
    EXPECT_EQ(Tool::ShuffleAndEnsureNoThreeConsecutive({5, 5, 5}, rng),
              (std::vector<int>{5, 5, 5}));
    EXPECT_TRUE(Tool::ShuffleAndEnsureNoThreeConsecutive({}, rng).empty());
}

TEST(ToolShuffles, ShuffleIsAPermutationAndDrawsNothingForTinyLists) {
    // Both generators share a seed, so they give the same next number only if the shuffles of one
    // and zero elements drew nothing from rng.
    engine::Random rng(11), untouched(11);
    std::vector<int> one{4};
    Tool::ShuffleWith(std::span<int>(one), rng);
    std::vector<int> none;
    Tool::ShuffleWith(std::span<int>(none), rng);
    EXPECT_EQ(one, std::vector<int>{4});
    EXPECT_EQ(rng.NextUInt(), untouched.NextUInt());

    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int>& same = Tool::Shuffle(list);
    // The list is shuffled in place, and the returned reference is the caller's own list, which
    // allows chaining.
    EXPECT_EQ(&same, &list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted[0], 0);
    EXPECT_EQ(sorted[49], 49);
    // Fifty values from 0 to 49 without equal neighbours after sorting mean that each number
    // occurs exactly once.
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());

    std::array<std::string, 3> words{"a", "b", "c"};
    // The span overload works on storage that is not a vector and can hold elements other than
    // numbers.
    Tool::Shuffle(std::span<std::string>(words));
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::array<std::string, 3>{"a", "b", "c"}));
}

TEST(ToolShuffles, FreshGeneratorsDifferEvenInTheSameInstant) {
    // The clock does not move between the two calls.
    testsupport::TestRuntime rt;
    engine::Random a = Tool::MakeTimeSeededRandom();
    engine::Random b = Tool::MakeTimeSeededRandom();
    EXPECT_NE(a.NextUInt(), b.NextUInt());
}

TEST(ToolShuffles, ListRandomKeepsElements) {
    std::vector<int> one{9};
    // A single element, like the empty list further down, must pass through unchanged.
    Tool::ListRandom(one);
    EXPECT_EQ(one, std::vector<int>{9});
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    Tool::ListRandom(list);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::vector<int> empty;
    Tool::ListRandom(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ToolCollections, RepeatListChunksAndTexts) {
    // Copies of a number stand side by side before the next number begins.
    EXPECT_EQ(Tool::GetRepeatList(1, 3, 2), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(Tool::GetRepeatList(5, 0, 2), std::vector<int>{});
    EXPECT_EQ(Tool::GetRepeatList(5, -1, 2), std::vector<int>{});

    using C = std::vector<std::vector<int>>;
    // A chunk size above the length gives one chunk with everything. Otherwise the last chunk
    // holds what is left over, here the single 5.
    EXPECT_EQ(Tool::SplitListIntoChunks(std::vector<int>{1, 2, 3}, 5), (C{{1, 2, 3}}));
    EXPECT_EQ(Tool::SplitListIntoChunks(std::vector<int>{1, 2, 3, 4, 5}, 2),
              (C{{1, 2}, {3, 4}, {5}}));
    // A size of 0 yields no chunks instead of looping forever, and an empty list yields none
    // rather than one empty chunk.
    EXPECT_EQ(Tool::SplitListIntoChunks(std::vector<int>{1, 2}, 0), C{});
    EXPECT_EQ(Tool::SplitListIntoChunks(std::vector<int>{}, 3), C{});

    using S = std::vector<std::string>;
    EXPECT_EQ(Tool::SplitStringIntoChunks("abcde", 2), (S{"ab", "cd", "e"}));
    EXPECT_EQ(Tool::SplitStringIntoChunks("", 2), S{});
    EXPECT_EQ(Tool::SplitStringIntoChunks("abc", 0), S{});
    // Length is counted in UTF-8 characters, not bytes: with size 1 each three-byte sequence stays
    // whole.
    EXPECT_EQ(Tool::SplitStringIntoChunks("\xE4\xBD\xA0\xE5\xA5\xBDx", 1),
              (S{"\xE4\xBD\xA0", "\xE5\xA5\xBD", "x"}));

    EXPECT_EQ(Tool::IntListToArrayString({1, 2, 3}), "[1,2,3]");
    EXPECT_EQ(Tool::IntListToArrayString({-4}), "[-4]");
    EXPECT_EQ(Tool::IntListToArrayString({}), "[]");
}

TEST(ToolCollections, RandomColorIsOpaqueAndInRange) {
    // The colour is random, so the range check is repeated over many draws.
    for (int i = 0; i < 50; ++i) {
        engine::Color c = Tool::GetRandomColor();
        EXPECT_EQ(c.a, 1.0f);
        for (float v : {c.r, c.g, c.b}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
}

TEST(ToolCollections, CloneIsADeepCopy) {
    std::vector<std::vector<int>> original{{1, 2}, {3}};
    auto copy = Tool::Clone(original);
    // The write goes to an inner list; the original would change too if the copy shared its inner
    // lists.
    copy[0][0] = 99;
    EXPECT_EQ(original[0][0], 1);
    EXPECT_EQ(copy[1], std::vector<int>{3});
}

enum class Fruit { Apple = 1, Pear = 2, Plum = 5 };

// Apple and Plum share a description on purpose, to test which one a reverse lookup finds. Pear
// has none, so its name stands in for it in both directions. The array must have static storage,
// because EnumMembers returns a view of it.
constexpr GameFrameWork::EnumMember<Fruit> kFruits[] = {
    {Fruit::Apple, "Apple", "red fruit"},
    {Fruit::Pear, "Pear"},
    {Fruit::Plum, "Plum", "red fruit"},
};
// The Tool templates find this function through the namespace of its argument type, so it must
// stay in the same namespace as Fruit. The parameter's value is unused; only its type selects the
// table.
std::span<const GameFrameWork::EnumMember<Fruit>> EnumMembers(Fruit) {
    return kFruits;
}

TEST(ToolEnums, DescriptionsAndNames) {
    EXPECT_EQ(Tool::GetDescription(Fruit::Apple), "red fruit");
    EXPECT_EQ(Tool::GetDescription(Fruit::Pear), "Pear");
    // A value that is not in the table is described by its number.
    EXPECT_EQ(Tool::GetDescription(static_cast<Fruit>(9)), "9");
    // The first member in declaration order wins.
    EXPECT_EQ(Tool::GetValueFromDescription<Fruit>("red fruit"), Fruit::Apple);
    EXPECT_EQ(Tool::GetValueFromDescription<Fruit>("Pear"), Fruit::Pear);
    // The exception is caught by hand because the test also checks its message and parameter name,
    // which EXPECT_THROW cannot do.
    try {
        Tool::GetValueFromDescription<Fruit>("green");
        FAIL() << "no exception";
    } catch (const GameFrameWork::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "No enum with description green found.");
        EXPECT_EQ(e.ParamName(), "description");
    }
    // Only the name counts for a member with a description.
    EXPECT_THROW(Tool::GetValueFromDescription<Fruit>("Apple"), GameFrameWork::ArgumentException);

    // Text is accepted as an exact member name or as a whole integer. A number needs no matching
    // member, so "7" converts, whereas wrong case, empty text and trailing characters throw.
    EXPECT_EQ(Tool::ToEnum<Fruit>("Plum"), Fruit::Plum);
    EXPECT_EQ(Tool::ToEnum<Fruit>("2"), Fruit::Pear);
    EXPECT_EQ(Tool::ToEnum<Fruit>("7"), static_cast<Fruit>(7));
    EXPECT_THROW(Tool::ToEnum<Fruit>("plum"), std::invalid_argument);
    EXPECT_THROW(Tool::ToEnum<Fruit>(""), std::invalid_argument);
    EXPECT_THROW(Tool::ToEnum<Fruit>("2x"), std::invalid_argument);
}

}  // namespace
