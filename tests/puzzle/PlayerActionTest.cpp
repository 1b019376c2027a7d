/*
 * Exercises the action log and the replay records on their own. The log tests drive one object by
 * hand: OnInit starts a level, Tick moves the clock, and Record stores an action with a number and
 * a time. The parsing tests are stateless calls in which bad input gives an empty result or a
 * default value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "puzzle/PlayerAction.h"

using puzzle::Act_Kind;
using puzzle::PlayerAction;
using puzzle::PlayerActionLog;

TEST(PlayerActionLog, RecordsNumberAndTimeEachActionFromThePreviousOne) {
    PlayerActionLog log;
    log.OnInit(true);
    log.Tick(1.5f);
    log.Record(Act_Kind::Bottle_Select, "b0");
    log.Tick(0.25f);
    log.Record(Act_Kind::Bottle_Pour, "b0#b2");
    ASSERT_EQ(log.Acts.size(), 2u);
    EXPECT_EQ(log.Acts[0].Key, 1);
    // The first action carries the full 1.5 from OnInit on, and the second below only 0.25 rather
    // than 1.75, so the clock starts again at each Record.
    EXPECT_FLOAT_EQ(log.Acts[0].Time, 1.5f);
    EXPECT_EQ(log.Acts[1].Act_Kind, "Bottle_Pour");
    EXPECT_FLOAT_EQ(log.Acts[1].Time, 0.25f);

    log.OnInit(false);  // a level that is not recorded: the clock stands
    log.Tick(3.0f);
    // The two records of the level before are gone as well, so keys and times of one level do not
    // run into the next.
    EXPECT_TRUE(log.Acts.empty());
    EXPECT_FLOAT_EQ(log.ActTime, 0.0f);
}

TEST(PlayerActionLog, SendsAtMostTheFirstFiveHundredRecords) {
    PlayerActionLog log;
    log.OnInit(true);
    for (int i = 0; i < 600; ++i) log.Record(Act_Kind::Undo, "Use");
    auto sent = log.RecordsToSend();
    ASSERT_EQ(sent.size(), 500u);
    // Keys start at 1, so a last key of 500 shows that the oldest records are kept; keeping the
    // newest would end in 600.
    EXPECT_EQ(sent.back().Key, 500);
}

TEST(PlayerAction, KindNamesAreTheStoredNames) {
    EXPECT_EQ(puzzle::Act_KindName(Act_Kind::Add), "Add");
    EXPECT_EQ(puzzle::Act_KindName(Act_Kind::Faucet_Pour), "Faucet_Pour");
    EXPECT_EQ(puzzle::Act_KindName(Act_Kind::Video_False), "Video_False");
}

TEST(PlayerAction, ReplayListsReadFromJsonAndBadTextGivesNone) {
    auto list = PlayerAction::ListFromJson(
        R"([{"Key":1,"Act_Kind":"Bottle_Select","Time":0.5,"Act_Data":"b1"},)"
        R"({"Key":"2","Act_Kind":"Undo","Time":2,"Act_Data":"Use"}, 7])");
    // The bare 7 is not an object and is skipped, which leaves two records out of three array
    // elements.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Key, 1);
    EXPECT_DOUBLE_EQ(list[0].Time, 0.5);
    EXPECT_EQ(list[0].Act_Data, "b1");
    EXPECT_EQ(list[1].Key, 0);  // a member of the wrong type keeps its default
    EXPECT_DOUBLE_EQ(list[1].Time, 2.0);
    EXPECT_TRUE(PlayerAction::ListFromJson("[{").empty());
    EXPECT_TRUE(PlayerAction::ListFromJson(R"({"Key":1})").empty());
}

TEST(PlayerAction, KindsReadByNameOrNumber) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"Bottle_Pour", 9},
        {"Add", 0},
        {"Video_False", 12},
        {"11", 11},
        {"42", 42},
        {"", std::nullopt},
        {"bottle_pour", std::nullopt},
        {"Pour9", std::nullopt},
    };
    // A name must match whole and in case, while plain digits pass as a number without a range
    // check, so "42" gives 42.
    for (const auto& [text, kind] : cases) EXPECT_EQ(puzzle::Act_KindParse(text), kind) << text;
}
