// The arena is off: its questions keep their fixed answers for every caller.
// Its server records read back what they write and refuse malformed text.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "arena/ArenaForntEndManager.h"
#include "arena/ArenaManager.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

// Drives the arena manager singleton, the static clock formatter and the JSON records the arena
// trades with its server. The manager tests build a test runtime before touching the singleton,
// while the clock and record tests need none, since they only compare text. Records are checked by
// passing text through Read and ToJson, and refusals by counting captured log lines as well as by
// the empty result. A capture has to exist before the call whose lines it counts.
TEST(ArenaManagerTest, EveryQuestionHasItsFixedAnswer) {
    testsupport::TestRuntime rt;
    ArenaManager* arena = ArenaManager::Instance();
    // Raised by hand first, so the false read two lines below shows that the condition check
    // itself clears the flag.
    arena->CanShowLBEntrance = true;
    EXPECT_FALSE(arena->CheckArenaCondition());
    EXPECT_FALSE(arena->CanShowLBEntrance);
    for (int serial : {-1, 0, 1, 20, 100000}) EXPECT_TRUE(arena->CanEnterNormalLevel(serial));
    for (const char* word : {"", "Guest 1", "name"}) {
        EXPECT_FALSE(arena->WordCanBeUsed(word));
        EXPECT_FALSE(arena->ModifyNameOrHead(word, "head1", true));
    }
    EXPECT_TRUE(arena->GetPlayerLevels().empty());
    arena->ClearPlayerRankData();  // no record: nothing to clear, nothing made
    EXPECT_EQ(arena->Player, nullptr);
    EXPECT_EQ(arena->CurLeaderboard, nullptr);
    EXPECT_EQ(arena->UseLeaderboard, nullptr);
    EXPECT_FALSE(arena->IsOpenArenaLevel);
}

// From 86400 seconds on, the text switches to whole days and hours and drops the rest: 90061 is
// one day and 3661 seconds, which reads "1D1H". 1000000 is 11 days with 49600 seconds over, and
// 49600 / 3600 gives 13 whole hours. A negative time gives dashes, not a clock.
TEST(ArenaForntEndManagerTest, TimeLeftReadsAsAClockUnderADayAndDaysAndHoursFromOne) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{-1, "--:--:--"},   {0, "00:00:00"},     {9, "00:00:09"},    {10, "00:00:10"},
                 {59, "00:00:59"},   {60, "00:01:00"},    {3599, "00:59:59"}, {3600, "01:00:00"},
                 {3661, "01:01:01"}, {86399, "23:59:59"}, {86400, "1D0H"},    {90061, "1D1H"},
                 {1000000, "11D13H"}};
    for (const auto& c : cases)
        EXPECT_EQ(ArenaForntEndManager::GetLeftTime(c.seconds), c.text) << c.seconds;
}

TEST(ArenaRecordsTest, ATimeAndRankRecordReadsBackWhatItWrote) {
    JsonTimeAndRank record;
    record.gametype = "arena1";
    record.start = "2026-12-01 00:00:00";
    record.end = "2026-12-08 00:00:00";
    // The quotes in the first name must be escaped on writing and restored on reading, and the
    // empty text in the second row must survive as well.
    record.rank = {{120, "2026-12-02 10:00:00", "u-1", "Ann \"A\"", "3"},
                   {90, "", "u-2", "Bo", "fb-9"}};
    RewardItem first;
    first.reward.Add = 1;
    first.reward.Tube_Skin = 2;
    first.reward.ShopCoin = 300;
    first.min = 1;
    first.max = 3;
    // The second item is all defaults, so an entry that sets nothing still has to come back as an
    // entry.
    record.reward = {first, RewardItem{}};
    const auto back = JsonTimeAndRank::Read(record.ToJson());
    ASSERT_TRUE(back) << record.ToJson();
    EXPECT_EQ(back->gametype, "arena1");
    EXPECT_EQ(back->start, record.start);
    EXPECT_EQ(back->end, record.end);
    ASSERT_EQ(back->rank.size(), 2u);
    EXPECT_EQ(back->rank[0].AR_SC, 120);
    EXPECT_EQ(back->rank[0].AR_NM, "Ann \"A\"");
    EXPECT_EQ(back->rank[1].AR_HD, "fb-9");
    ASSERT_EQ(back->reward.size(), 2u);
    EXPECT_EQ(back->reward[0].reward.ToJson(), first.reward.ToJson());
    EXPECT_EQ(back->reward[0].max, 3);
    // Comparing the whole text also covers what is not checked singly above, such as the rank
    // times and the default reward.
    EXPECT_EQ(back->ToJson(), record.ToJson());
}

TEST(ArenaRecordsTest, ARewardCountPrintsItsNineKindsInOrder) {
    // The match is exact to the character: a space after each colon, none after a comma, and zero
    // counts printed.
    EXPECT_EQ(RewardTypeCount{}.ToJson(),
              R"({"Add": 0,"Undo": 0,"Hint": 0,"Shuffle": 0,"Ticket": 0,"Spin": 0,"Faucet": 0,)"
              R"("ShopCoin": 0,"Tube_Skin": 0})")
        << "the framework's printer";
    RewardTypeCount c;
    c.Hint = 2;
    c.Faucet = 5;
    EXPECT_NE(c.ToJson().find(R"("Hint": 2)"), std::string::npos);
    EXPECT_NE(c.ToJson().find(R"("Faucet": 5)"), std::string::npos);
}

// A sparse record and a malformed one part ways here: an absent key leaves its default and the
// unknown "x" is passed over, but a key of the wrong type refuses the whole record.
TEST(ArenaRecordsTest, MissingKeysKeepDefaultsAndAMalformedRecordIsRefused) {
    const auto sparse =
        JsonTimeAndRank::Read(R"({"gametype":"a","rank":[{"AR_UID":12345,"AR_SC":7}],"x":[1]})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->start, "");
    EXPECT_TRUE(sparse->reward.empty());
    ASSERT_EQ(sparse->rank.size(), 1u);
    EXPECT_EQ(sparse->rank[0].AR_UID, "12345") << "an all-digit id sent as a number";
    EXPECT_EQ(sparse->rank[0].AR_NM, "");

    testsupport::LogLines log;
    // The wrong types sit at different depths, from the top level down to one count inside one
    // reward. A number is accepted for a text id above, yet the word "ten" is refused for a score.
    for (const char* text :
         {"", "not json", "[1,2]", R"({"rank":{"AR_SC":1}})", R"({"rank":[{"AR_SC":"ten"}]})",
          R"({"rank":[3]})", R"({"reward":[{"reward":[1],"min":1}]})",
          R"({"reward":[{"reward":{"Add":"one"}}]})", R"({"gametype":{}})"})
        EXPECT_FALSE(JsonTimeAndRank::Read(text)) << text;
    // Nine texts, one logged line for each refusal.
    EXPECT_EQ(log.Containing("time and rank record not read").size(), 9u);
}

TEST(ArenaRecordsTest, ThePlayerRecordLogsItselfAsIndentedJsonInFieldOrder) {
    testsupport::LogLines log;
    PlayerInfo player;
    player.UID = "u-1";
    player.Name = "Ann";
    player.Levels = {3, 5};
    player.Rules = {"r1"};
    player.Show();
    const auto lines = log.Containing("ArenaManager ArenaPlayer:");
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    // An ordered object keeps the keys as written, where the plain json type would sort them and
    // hide a wrong order. With exceptions turned off, bad text gives a discarded value, which the
    // next line checks.
    const auto json =
        nlohmann::ordered_json::parse(line.substr(line.find(':') + 1), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << line;
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(
        keys,
        (std::vector<std::string>{
            "UID",         "Name",         "Head",          "FormerName",     "Version",
            "StageLevel",  "IsUpperLimit", "UpperLimit",    "LevelRangeLeft", "LevelRangeRight",
            "LevelSerial", "InArenaLayer", "Score",         "Rank",           "LevelInitTime",
            "Levels",      "RuleVersion",  "LastRuleIndex", "Rules",          "EntranceShowed"}));
    EXPECT_EQ(json["Levels"], nlohmann::json({3, 5}));
    EXPECT_EQ(json["LastRuleIndex"], -1);
    // Parsing ignores white space, so the two-space indent is looked for in the raw line.
    EXPECT_NE(line.find("\n  \"Name\": \"Ann\""), std::string::npos) << "indented";
}

TEST(ArenaManagerTest, SensitiveWordsLoadLowerCaseWithoutSpacesAndTheBundlePathIsTheUseFolders) {
    testsupport::TestRuntime rt;
    ArenaManager* arena = ArenaManager::Instance();
    EXPECT_TRUE(arena->SensitiveWords().empty()) << "nothing loads them on its own";
    arena->LoadSensitiveWords();
    // The words may arrive some frames after the request, so the loop steps until they do, ten
    // frames at most.
    for (int frame = 0; frame < 10 && arena->SensitiveWords().empty(); ++frame) rt.Step();
    EXPECT_EQ(arena->SensitiveWords(), (std::vector<std::string>{"cheat", "badword", "scam"}));
    EXPECT_FALSE(arena->WordCanBeUsed("fine")) << "the answer stays fixed while the arena is off";

    const std::string path = arena->LoadResInUseDir();
    EXPECT_NE(path.find("Use_ArenaDownload"), std::string::npos) << path;
    // Only the folder name and the tail of the path are pinned; what comes before them is left
    // open.
    EXPECT_EQ(path.substr(path.size() - std::string("/arenares.ab").size()), "/arenares.ab");
    EXPECT_EQ(arena->GetRankItemInRewardLeaderboard(), nullptr);
}
