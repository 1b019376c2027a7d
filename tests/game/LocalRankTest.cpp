// The local-rank event: its rows and their saved text, the ranking, the
// simulated opponents on the hand-driven clock, the manager's states and
// checks, its screens and the name and head screen, on the packed layouts.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "ScreenPicture.h"
#include "arena/LocalRankManager.h"
#include "arena/localrank/GameChangeNameLayer.h"
#include "arena/localrank/LocalRankAI.h"
#include "arena/localrank/LocalRankData.h"
#include "arena/localrank/LocalRankScreens.h"
#include "economy/CoinManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeNeighbours.h"
#include "levels/LevelManager.h"
#include "play/PlayNeighbours.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "settlement/SettlementNeighbours.h"
#include "shell/GameUserDataNeighbours.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"

using engine::DateTime;
using engine::TimeSpan;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace gametest {
namespace {

// Base for the event's tests: a level-30 player, registered screens, loaded texts and a fixed
// random seed. Row 0 is the player and rows 1 to 4 are the simulated opponents. The two counters
// record the messages that tell home to go on and that open the play screen, which is how the
// tests see where the event leads.
class LocalRankTest : public GameStoreTest {
  protected:
    LocalRankTest() { Begin(); }
    // The callbacks capture this fixture, so they are taken off before it dies. The group goes
    // back to 0 because several tests change it.
    ~LocalRankTest() override {
        Messenger::RemoveListener(GameDef::MSG_SHORT_RANK, shortRank);
        Messenger::RemoveListener(GameDef::MSG_OPEN_GAME_LAYER_BY_RANK, openGame);
        OpenViewManager::Reset();
        MySdkTool::GetInstance()->DaliyChallengesFirebaseGroup = 0;
    }
    // Shared by the constructor and Reload, so a restarted game gets the same starting point as a
    // new test.
    void Begin() {
        ScreenRegistry::RegisterBuiltScreens();
        OpenViewManager::Reset();
        auto* texts = LocalizationManager::GetInstance();
        // The language table arrives over some frames; ten is the limit, so a table that never
        // comes cannot hang the set-up.
        for (int i = 0; i < 10 && !texts->LanguageConfig; ++i) rt->Step();
        LevelManager::GetInstance()->MaxLevelSerial = 30;
        Messenger::AddListener(GameDef::MSG_SHORT_RANK, shortRank);
        Messenger::AddListener(GameDef::MSG_OPEN_GAME_LAYER_BY_RANK, openGame);
        // A fixed seed makes the drawn names, intensities and rewards repeat from run to run.
        engine::Random::Shared().InitState(7);
    }
    // Plays a game restart over the same store. The listeners come off before it and Begin adds
    // them again, so a message is not counted twice afterwards.
    void Reload() {
        Messenger::RemoveListener(GameDef::MSG_SHORT_RANK, shortRank);
        Messenger::RemoveListener(GameDef::MSG_OPEN_GAME_LAYER_BY_RANK, openGame);
        Restart();
        Begin();
    }

    static LocalRankDataManager* Data() { return LocalRankDataManager::Instance(); }
    static LocalRankManager* M() { return LocalRankManager::Instance(); }
    static std::vector<LocalRankItem>& Rows() { return Data()->LocalRankItems; }
    static eEventState State() { return Data()->CurEventState(); }
    // Reads the event's own clock, so expected times can be compared exactly with the stamps on
    // the rows.
    static DateTime Now() { return LocalRankDataManager::CurTime(); }
    // Moves the clock without stepping a frame; whatever runs per frame notices the jump only at
    // the next step.
    void Advance(double seconds) { rt->Clock().Advance(seconds); }

    // A running event started now with fresh rows.
    void StartEvent() {
        // The one-day window is set before the state turns to RUNING, so the running event already
        // has an end ahead of it.
        M()->Reset();
        Data()->SetCurIssueBeginTime(Now());
        Data()->SetCurIssueEndTime(Now() + TimeSpan::FromDays(1));
        M()->ChangeState(eEventState::RUNING);
    }
    // The index is the row's id and the value its rank: {3, 2, 1, 4, 5} means that row 2 leads.
    static std::vector<int> RanksById() {
        std::vector<int> ranks;
        for (const auto& r : Rows()) ranks.push_back(r.mCurRankNum);
        return ranks;
    }
    // The pointer is borrowed from the UI manager and must not be used after the view closes; null
    // means the view is not open.
    template <class T>
    T* View() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<T>().get();
    }
    // A null object fails the test, but the assertion returns only from this helper, so the
    // calling test carries on.
    static void Click(engine::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        o->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }

    // Checks before each step and once more at the end, so a condition met by the last frame still
    // counts.
    template <class F>
    bool RunUntil(F condition, int frames) {
        for (int i = 0; i < frames && !condition(); ++i) rt->Step();
        return condition();
    }

    int shorts = 0, opens = 0;
    // Members, not temporaries, because removal passes the same objects that were added.
    MsgCallback<> shortRank{[this] { ++shorts; }};
    MsgCallback<> openGame{[this] { ++opens; }};
};

// ---------------------------------------------------------------- rows

TEST_F(LocalRankTest, RowTextLoadsByPositionAndKeepsWhatIsMissingOrUnreadable) {
    // The fields are, in order: rank, last rank, last score, score, head, name, intensity, finish
    // time, last gain time. "2#0#0#5" ends early and leaves the rest at their defaults; in the
    // third case "x" is no number, so the rank stays 0 while the later fields still load, and a
    // tenth field is ignored.
    struct Case {
        const char* text;
        int rank, lastRank, lastScore, score;
        const char* head;
        const char* name;
        float intensity;
    } cases[] = {
        {"2#0#0#5", 2, 0, 0, 5, "", "", 0},
        {"3#0#0#0#head4#Guest 512#7#0#99", 3, 0, 0, 0, "head4", "Guest 512", 7},
        {"x#1#2#3#head1#Ann#2.5#0#0#extra", 0, 1, 2, 3, "head1", "Ann", 2.5f},
        {"", 0, 0, 0, 0, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The key ends with the row's id, so row 2 reads just this text.
        Store()->SetStringForKey("LOCAL_RANK_ARCHIVE2", c.text);
        LocalRankItem row(2);
        row.LoadData();
        EXPECT_EQ(row.mCurRankNum, c.rank);
        EXPECT_EQ(row.mLastRankNum, c.lastRank);
        EXPECT_EQ(row.mLastScore, c.lastScore);
        EXPECT_EQ(row.mCurScore, c.score);
        EXPECT_EQ(row.Head, c.head);
        EXPECT_EQ(row.Name, c.name);
        EXPECT_FLOAT_EQ(row.mAiIntensity, c.intensity);
        // A finish time of 0 or none at all both mean a row that has not finished.
        EXPECT_FALSE(row.IsFinished());
    }
}

TEST_F(LocalRankTest, ARowSavesNineFieldsAndANameWithAHashCannotShiftThem) {
    LocalRankItem row(2);
    row.mCurRankNum = 3;
    row.Head = "head4";
    // The hash is the separator. Saved as it is, it would split the name and push the intensity
    // and both times one place on; saving drops it, so "Gu#est 512" becomes "Guest 512".
    row.Name = "Gu#est 512";
    row.mAiIntensity = 7;
    // Written as whole ticks, so the time comes back exactly and not rounded.
    row.mLastGetScoreTime = DateTime(638000000000000000);
    row.SaveData();
    EXPECT_EQ(Store()->GetStringForKey("LOCAL_RANK_ARCHIVE2"),
              "3#0#0#0#head4#Guest 512#7#0#638000000000000000");
    LocalRankItem back(2);
    back.LoadData();
    EXPECT_EQ(back.Name, "Guest 512");
    EXPECT_FLOAT_EQ(back.mAiIntensity, 7);
    EXPECT_EQ(back.mLastGetScoreTime.Ticks(), 638000000000000000);
}

TEST_F(LocalRankTest, RankingOrdersByScoreWithItsTieOrderThenFinishedRowsByFinishTime) {
    M();
    // In "ties", row 2 leads with 2 points, rows 0 and 1 share 1 point and the higher id goes
    // first, while the two zeros keep id order. In "earlier finish first", row 3 finished at 20 s
    // and row 0 at 50 s, so they take ranks 1 and 3, and the unfinished row 1 stays at rank 2
    // between them.
    struct Case {
        const char* what;
        std::vector<int> scores;
        std::vector<long long> finishSeconds;  // 0: not finished
        std::vector<int> ranksById;
    } cases[] = {
        {"ties", {1, 1, 2, 0, 0}, {0, 0, 0, 0, 0}, {3, 2, 1, 4, 5}},
        {"all equal", {4, 4, 4, 4, 4}, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}},
        // An unfinished row keeps its place between finished ones.
        {"earlier finish first", {10, 10, 3, 10, 0}, {50, 0, 0, 20, 0}, {3, 2, 4, 1, 5}},
        {"finish beats id", {10, 10, 10, 10, 10}, {5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rows().clear();
        for (int id = 0; id < 5; ++id) {
            Rows().emplace_back(id);
            Rows().back().mCurScore = c.scores[static_cast<size_t>(id)];
            // Zero leaves the row's default finish time, which counts as not finished.
            if (long long s = c.finishSeconds[static_cast<size_t>(id)])
                Rows().back().mFinlshTime = DateTime(s * TimeSpan::TicksPerSecond);
        }
        Data()->UserRankNumUpdate();
        EXPECT_EQ(RanksById(), c.ranksById);
        // With five rows a rank is one digit, so two characters hold the rank and its separator.
        EXPECT_EQ(Store()->GetStringForKey("LOCAL_RANK_ARCHIVE0").substr(0, 2),
                  std::to_string(c.ranksById[0]) + "#")
            << "every row is saved after ranking";
    }
}

TEST_F(LocalRankTest, AScoreIsCappedAtTheTargetAndReachingItStampsTheFinish) {
    StartEvent();
    const int target = M()->TargetScore();
    EXPECT_EQ(target, 10);
    // One point short of the target: adding 3 would give 12, and the cap brings it to 10.
    Rows()[3].mCurScore = target - 1;
    // Moves time away from the start of the event, so the finish stamp cannot match by accident.
    Advance(30);
    Rows()[3].AddScoreData(3);
    EXPECT_EQ(Rows()[3].mCurScore, target);
    EXPECT_EQ(Rows()[3].mFinlshTime, Now());
    // The test does no ranking of its own here; adding the score brings the row to the top.
    EXPECT_EQ(Rows()[3].mCurRankNum, 1);
    // Any finished row finishes the event, but winning depends on the player's row, and here row 3
    // finished.
    EXPECT_TRUE(M()->IsFinish());
    EXPECT_FALSE(M()->IsWin());
}

TEST_F(LocalRankTest, TheFirstRankBundleIsKeptOrDrawnWithCoinsAndOneProp) {
    M();
    Product stored;
    stored.Set(eItemType::ShopCoin, 170);
    stored.Set(eItemType::Undo, 4);
    // A stored bundle must survive RewardInit unchanged; otherwise the prize would differ between
    // two showings of the same event.
    Data()->SetRank1Pack(stored);
    Data()->RewardInit();
    ASSERT_EQ(Data()->RankPacks.size(), 1u);
    EXPECT_EQ(Data()->RankPacks[0].ToString(), stored.ToString());
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Shared().InitState(seed);
        // An empty stored bundle is what makes RewardInit draw a new one, so it is emptied before
        // each seed.
        Data()->SetRank1Pack(Product());
        Data()->RewardInit();
        const Product& p = Data()->RankPacks.at(0);
        EXPECT_TRUE(p.ShopCoin() >= 160 && p.ShopCoin() <= 190 && p.ShopCoin() % 10 == 0)
            << p.ShopCoin();
        // Comparing the two conditions for inequality is an exclusive or: it fails when both props
        // are there and when neither is.
        EXPECT_NE(p.Undo() > 0, p.Faucet() > 0) << "exactly one of undo or faucet";
        EXPECT_TRUE(p.Undo() == 0 || (p.Undo() >= 3 && p.Undo() <= 5));
        EXPECT_TRUE(p.Faucet() == 0 || (p.Faucet() >= 1 && p.Faucet() <= 3));
    }
}

// ---------------------------------------------------------------- opponents

TEST_F(LocalRankTest, OpponentsDrawTheirIntensityFromTheirClassAndZeroNeverGains) {
    StartEvent();
    // Starts at 1, because row 0 is the player and gains only from won levels.
    for (int id = 1; id <= 4; ++id) {
        const int max = LocalRankAI::Instance()->IntensityInfoList.at(static_cast<size_t>(id)).Max;
        for (int k = 0; k < 50; ++k) {
            const int v = LocalRankAI::Instance()->GetIntensity(id);
            // The upper limit is exclusive: a class with Max 12 would draw 0 to 11.
            EXPECT_TRUE(v >= 0 && v < max) << id << ": " << v;
        }
    }
    LocalRankItem& idle = Rows()[4];
    idle.mAiIntensity = 0;
    const DateTime made = idle.mLastGetScoreTime;
    // Ten hours would be plenty for a row with any real intensity, so a gain of 0 can come only
    // from the zero.
    Advance(10 * 3600);
    EXPECT_EQ(LocalRankAI::Instance()->AIGetScore(idle), 0);
    EXPECT_EQ(idle.mLastGetScoreTime, made) << "no gain keeps the gain time";
}

TEST_F(LocalRankTest, FiveHoursAtIntensityTwelveGiveThirtyToNinetyAndTheClockSetBackCounts) {
    // Intensity counts points per hour: 12 over five hours gives 60, and the accepted range of 30
    // to 90 runs from half of that to one and a half times.
    StartEvent();
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Shared().InitState(seed);
        // A loose row outside the event's list, so the gain is measured without the cap or the
        // ranking.
        LocalRankItem row(1);
        row.mAiIntensity = 12;
        row.mLastGetScoreTime = Now() - TimeSpan::FromSeconds(5 * 3600);
        const int gain = LocalRankAI::Instance()->AIGetScore(row);
        EXPECT_TRUE(gain >= 30 && gain <= 90) << "seed " << seed << ": " << gain;
        EXPECT_EQ(row.mLastGetScoreTime, Now());
        // Five hours ahead instead of behind. The distance in time counts without its sign, so a
        // clock set back neither stops the gains nor takes points away.
        row.mLastGetScoreTime = Now() + TimeSpan::FromSeconds(5 * 3600);
        const int back = LocalRankAI::Instance()->AIGetScore(row);
        EXPECT_TRUE(back >= 30 && back <= 90) << "a gain time in the future counts the same";
    }
    engine::Random::Shared().InitState(3);
    LocalRankItem a(1);
    a.mAiIntensity = 12;
    a.mLastGetScoreTime = Now() - TimeSpan::FromSeconds(3600);
    engine::Random::Shared().InitState(3);
    // Copied before the first gain, since AIGetScore moves a row's gain time to now and a later
    // copy would have no hours left to gain from.
    LocalRankItem b = a;
    const int first = LocalRankAI::Instance()->AIGetScore(a);
    // The first call used up random numbers, so the seed is set again for the second to draw the
    // same ones.
    engine::Random::Shared().InitState(3);
    EXPECT_EQ(LocalRankAI::Instance()->AIGetScore(b), first) << "a seed repeats the gain";
}

TEST_F(LocalRankTest, WhileRunningOpponentsGainEveryTwoSecondsUntilTheyFinish) {
    StartEvent();
    // Silences all opponents first, so that only the one row set below can score and its result
    // can be read alone.
    for (int id = 1; id <= 4; ++id) Rows()[static_cast<size_t>(id)].mAiIntensity = 0;
    LocalRankItem& fast = Rows()[1];
    fast.mAiIntensity = 12;  // 0.2 points a minute
    // A low target is reached well inside the 40 minutes: 0.2 points a minute gives about 8, far
    // over 3 even with an unlucky draw.
    M()->SetTargetScore(3);
    // 40 minutes of play: about 8 points due, capped at 3.
    for (int minute = 0; minute < 40; ++minute) rt->RunFor(60, 0.5);
    EXPECT_EQ(fast.mCurScore, 3);
    ASSERT_TRUE(fast.IsFinished());
    // Kept to show that ten more minutes do not stamp the finish again, which would change the
    // order among finished rows.
    const DateTime finished = fast.mFinlshTime;
    rt->RunFor(600, 0.5);
    EXPECT_EQ(fast.mFinlshTime, finished) << "a finished row gains nothing more";
    EXPECT_EQ(fast.mCurRankNum, 1);
    for (int id = 2; id <= 4; ++id) EXPECT_EQ(Rows()[static_cast<size_t>(id)].mCurScore, 0);
}

TEST_F(LocalRankTest, NamesAreGuestsBeforeThePoolLoadsAndTheTablesSecondFieldAfter) {
    // An empty optional means that the name table has not been loaded; names are then made up on
    // the spot.
    LocalRankTool::mNames.reset();
    for (int k = 0; k < 20; ++k)
        EXPECT_TRUE(std::regex_match(LocalRankTool::GetAIName(), std::regex("Guest [0-9]{3,4}")));
    LocalRankTool::InitName();
    // Loading takes frames, so the test steps until the table is there, at most 600 of them.
    ASSERT_TRUE(RunUntil([] { return LocalRankTool::mNames.has_value(); }, 600));
    ASSERT_GT(LocalRankTool::mNames->size(), 10u);
    EXPECT_EQ(LocalRankTool::mNames->front(), "id,name");
    int fromTable = 0;
    for (int k = 0; k < 200; ++k) {
        const std::string name = LocalRankTool::GetAIName();
        EXPECT_NE(name, "name") << "the header is never a name";
        // A hash in a name would clash with the separator of the saved rows.
        EXPECT_EQ(name.find('#'), std::string::npos);
        if (name.rfind("Guest ", 0) != 0) ++fromTable;
    }
    // Guest names are still allowed after loading, so the test asks for a fair share from the
    // table and not for all 200.
    EXPECT_GT(fromTable, 50);
    for (int k = 0; k < 30; ++k)
        EXPECT_TRUE(std::regex_match(LocalRankTool::GetAIHand(), std::regex("head[0-9]")));
}

// ---------------------------------------------------------------- the store across runs

TEST_F(LocalRankTest, ARunningEventComesBackAfterARestartWithTheOpponentsCaughtUp) {
    // Two won levels, one fast opponent and a changed name give the restart something of each kind
    // to bring back.
    StartEvent();
    M()->OnLevelWon(true, false, false);
    M()->OnLevelWon(true, false, false);
    EXPECT_EQ(Rows()[0].mCurScore, 2);
    Rows()[1].mAiIntensity = 12;
    // Setting the field changes memory only; without this save the restarted game would read the
    // old intensity.
    Rows()[1].SaveData();
    // The hash is dropped from the name here too, so the row and the stored user name both read
    // "Anne" after the restart.
    M()->ChangeUserName("head3", "Ann#e");
    Rows()[0].SaveData();
    const std::vector<std::string> names = {Rows()[2].Name, Rows()[3].Name};
    const auto end = Data()->CurIssueEndTime();
    // Taken before the restart, so the four hours are counted from the moment of closing.
    const std::int64_t closedAt = rt->Clock().UtcTicks();
    Reload();
    // The game stayed closed for four hours.
    rt->Clock().SetUtcTicks(closedAt + 4 * TimeSpan::TicksPerHour);
    // Creating the manager after the clock was moved makes it load the rows and credit the
    // opponents with the time away.
    M();
    EXPECT_EQ(State(), eEventState::RUNING);
    ASSERT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Rows()[0].mCurScore, 2);
    EXPECT_EQ(Rows()[0].Name, "Anne");
    EXPECT_EQ(Rows()[0].Head, "head3");
    EXPECT_EQ(Data()->UserName(), "Anne");
    EXPECT_EQ(Rows()[2].Name, names[0]);
    EXPECT_EQ(Rows()[3].Name, names[1]);
    EXPECT_EQ(Data()->CurIssueEndTime(), end);
    EXPECT_GE(Rows()[1].mCurScore, 10) << "four hours at 12 a hour reach the target of 10";
    // Four hours at 12 an hour are 48 points; even half of that passes the target, so the row must
    // have finished whatever the draw.
    EXPECT_TRUE(Rows()[1].IsFinished());
    EXPECT_EQ(Rows()[1].mCurRankNum, 1);
}

TEST_F(LocalRankTest, ACloudRestoreReadsTheRowsAgainSoTheNextSaveKeepsTheRestoredScores) {
    StartEvent();
    M()->OnLevelWon(true, false, false);
    // The restored save holds a score of 5 for the player; memory still has 1.
    Rows()[0].mCurScore = 5;
    Rows()[0].SaveData();
    // Memory now disagrees with the store, as it does after a restore that replaced the saved text
    // underneath a running game.
    Rows()[0].mCurScore = 1;
    GameUserDataNeighbours().ReloadAfterRestore();
    EXPECT_EQ(Rows()[0].mCurScore, 5);
    M()->OnLevelWon(true, false, false);
    // Without the reload, the win would count from the old 1 and save 2 over the restored 5.
    EXPECT_EQ(Rows()[0].mCurScore, 6) << "a level won after the restore adds to the restored score";
}

TEST_F(LocalRankTest, ARestoreOnADeviceThatNeverRanTheEventStoresNoRowsForIt) {
    // Counts the rows that have any text in the store, apart from the five that are always held in
    // memory.
    auto stored = [this] {
        int rows = 0;
        for (int id = 0; id < 5; ++id)
            rows +=
                Store()->GetStringForKey(GameDef::LocalRankArchive + std::to_string(id), "").empty()
                    ? 0
                    : 1;
        return rows;
    };
    M();  // the manager exists, as after any won level, but no event ever started
    ASSERT_EQ(State(), eEventState::OVER);
    EXPECT_EQ(stored(), 0) << "nothing stored at start-up";
    GameUserDataNeighbours().ReloadAfterRestore();
    EXPECT_EQ(stored(), 0) << "the restore stores no empty rows";
    EXPECT_EQ(Rows().size(), 5u) << "the rows are there in memory";
    StartEvent();
    M()->OnLevelWon(true, false, false);
    EXPECT_EQ(stored(), 5) << "a started event stores its rows";
}

// ---------------------------------------------------------------- manager

TEST_F(LocalRankTest, AFreshInstallIsOverAndOnlyTellsHomeToGoOn) {
    EXPECT_EQ(State(), eEventState::OVER);
    EXPECT_EQ(Data()->UserName(), "New Player");
    EXPECT_EQ(Data()->UserHead(), "head0");
    // True here means that no outcome is owed, so a new install is not offered a reward.
    EXPECT_TRUE(Data()->IsGetReward());
    M()->OverCheck(true);
    M()->OverCheck(false);
    // One message for each call, whichever flag it was given; home waits for it before going on.
    EXPECT_EQ(shorts, 2);
    EXPECT_EQ(M()->CurLastTimeText(), "待开始");
}

TEST_F(LocalRankTest, OverCheckLeadsEachStateOnOrTellsHomeToGoOn) {
    // Level 21 is the first at which a finish or a waiting event opens a screen; below it, or
    // after a skipped level, home is simply told to go on. An opponent's finish leads to WAITING,
    // since the lost event still has to be acknowledged, and the player's finish leads straight to
    // OVER. Each case either opens one screen or sends one message, never both.
    struct Case {
        const char* what;
        int maxLevel;
        eEventState state;
        bool opponentFinished, playerFinished, skipped;
        eEventState after;
        const char* opens;  // "" : none
        int shorts;
    } cases[] = {
        {"level 20 running", 20, eEventState::RUNING, true, false, false, eEventState::RUNING, "",
         1},
        {"level 20 waiting", 20, eEventState::WAITING, false, false, false, eEventState::WAITING,
         "", 1},
        {"nobody finished", 21, eEventState::RUNING, false, false, false, eEventState::RUNING, "",
         1},
        {"opponent finished", 21, eEventState::RUNING, true, false, false, eEventState::WAITING,
         "LocalRankLayer", 0},
        {"player finished", 21, eEventState::RUNING, false, true, false, eEventState::OVER,
         "LocalRankLayer", 0},
        {"after a skipped level", 21, eEventState::RUNING, true, false, true, eEventState::RUNING,
         "", 1},
        {"waiting", 21, eEventState::WAITING, false, false, false, eEventState::WAITING,
         "LocalRankOverLayer", 0},
        {"over", 21, eEventState::OVER, false, false, false, eEventState::OVER, "", 1},
        {"never started", 21, eEventState::NULL_, false, false, false, eEventState::NULL_, "", 1},
        {"standing by", 21, eEventState::STANDBY, false, false, false, eEventState::STANDBY, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartEvent();
        LevelManager::GetInstance()->MaxLevelSerial = c.maxLevel;
        // Written directly, not through ChangeState, so the case starts in that state without the
        // effects of a transition.
        Data()->SetCurEventState(c.state);
        if (c.opponentFinished) Rows()[2].mFinlshTime = Now();
        if (c.playerFinished) Rows()[0].mFinlshTime = Now();
        M()->IsSkipLevel = c.skipped;
        // Cleared only now, so that messages from the set-up or an earlier case are not counted.
        shorts = 0;
        M()->OverCheck(false);
        rt->RunFor(0.5);
        EXPECT_EQ(State(), c.after);
        EXPECT_EQ(shorts, c.shorts);
        for (const char* view : {"LocalRankLayer", "LocalRankOverLayer"})
            EXPECT_EQ(OpenViewManager::IsExist(view), std::string(c.opens) == view) << view;
        // The views outlive a case, so they are closed here; a leftover board would make the next
        // case's existence check pass or fail wrongly.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt->Step();
        M()->IsSkipLevel = false;
    }
}

TEST_F(LocalRankTest, TheLevelEndHomeAndThePlayScreenReachTheEvent) {
    // The play screen, the level end and home each reach the event through their own neighbour
    // object. The test calls all three and looks for the manager's effect: a point, the over
    // screen and the message.
    StartEvent();
    play::PlayNeighbours::Get().LocalRankOnLevel(true, false, false);
    EXPECT_EQ(Rows()[0].mCurScore, 1);
    Data()->SetCurEventState(eEventState::WAITING);
    settlement::SettlementNeighbours::Get().LocalRankCheck();
    rt->RunFor(0.5);
    EXPECT_TRUE(OpenViewManager::IsExist("LocalRankOverLayer"));
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
    Data()->SetCurEventState(eEventState::OVER);
    home::HomeNeighbours::Get().LocalRankOverCheck(true);
    EXPECT_EQ(shorts, 1);
    EXPECT_TRUE(home::HomeNeighbours::Get().LocalRankOpenCheck());
}

TEST_F(LocalRankTest, PastTheEndTimeTheClockTurnsTheEventToWaitingWithinASecond) {
    auto* icon = engine::CreateObject("Entrance");
    // The text child is in place before the entrance component is added, which shows its time
    // through it.
    auto* timeText = engine::CreateObject("Text_Time", icon)->AddComponent<engine::ui::Text>();
    icon->AddComponent<LocalRankEntrance>();
    StartEvent();
    Data()->SetIsGetReward(true);
    rt->Step();
    EXPECT_EQ(M()->mLocalRankEntrance.Get(), icon->GetComponent<LocalRankEntrance>());
    // 65 minutes less the 1.1 s that pass before the check leave 1 h 4 min and some seconds, and
    // the seconds are cut off.
    Data()->SetCurIssueEndTime(Now() + TimeSpan::FromSeconds(65 * 60));
    rt->RunFor(1.1);
    EXPECT_EQ(timeText->text, "1H4M");
    // The jump alone changes nothing; the frames after it let the once-a-second check notice that
    // the end has passed.
    Advance(65 * 60);
    rt->RunFor(1.1);
    EXPECT_EQ(State(), eEventState::WAITING);
    // Running out of time leaves an outcome to be shown, so the flag that was set to true above is
    // cleared.
    EXPECT_FALSE(Data()->IsGetReward());
    EXPECT_EQ(timeText->text, LocalizationManager::GetInstance()->GetText("b35"));
    M()->ChangeState(eEventState::OVER);
    EXPECT_FALSE(icon->ActiveSelf()) << "an ended event hides its entrance";
}

TEST_F(LocalRankTest, TheTimeTextShowsHoursAndMinutesOrMinutesAndSeconds) {
    StartEvent();
    // 3900 s is 1 h 5 min and 249 s is 4 min 9 s. Exactly one day shows "0M0S", because whole days
    // are not carried into the hours, and a time 120 s past the end shows without its sign.
    struct Case {
        double left;
        const char* shown;
    } cases[] = {{3900, "1H5M"}, {249, "4M9S"}, {86400, "0M0S"}, {-120, "2M0S"}};
    for (const auto& c : cases) {
        Data()->SetCurIssueEndTime(Now() + TimeSpan::FromSeconds(c.left));
        EXPECT_EQ(M()->CurLastTimeText(), c.shown) << c.left;
    }
    // Once any row has finished, a fixed text replaces the remaining time.
    Rows()[1].mFinlshTime = Now();
    EXPECT_EQ(M()->CurLastTimeText(), LocalizationManager::GetInstance()->GetText("b141"));
}

TEST_F(LocalRankTest, TheTargetIsTenUntilTheFirstEventThenTenToThirteenForTheRandomGroups) {
    M();
    MySdkTool::GetInstance()->DaliyChallengesFirebaseGroup = 65;
    // Zero stands for "no target drawn yet"; any other value is kept as it is.
    Data()->SetCurLocalRankTargetScore(0);
    EXPECT_EQ(M()->TargetScore(), 10) << "first event";
    Data()->SetIsFirstShowRank(false);
    // Fourteen places, so that the largest target, 13, is a valid index.
    std::vector<int> seen(14, 0);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Shared().InitState(seed);
        Data()->SetCurLocalRankTargetScore(0);
        const int t = M()->TargetScore();
        ASSERT_TRUE(t >= 10 && t <= 13) << t;
        ++seen[static_cast<size_t>(t)];
        // The second call finds the stored value and does not draw, so a running event cannot
        // change its goal.
        EXPECT_EQ(M()->TargetScore(), t) << "a drawn target stays";
    }
    // Shows that the upper end of the range is included; 40 seeds make it all but certain to
    // appear.
    EXPECT_GT(seen[13], 0);
    MySdkTool::GetInstance()->DaliyChallengesFirebaseGroup = 1;
    Data()->SetCurLocalRankTargetScore(0);
    EXPECT_EQ(M()->TargetScore(), 10);
}

TEST_F(LocalRankTest, TheEventIsOfferedFromLevelTwentyOneOutsideTwoGroupsAndTheLastLevels) {
    auto* levels = LevelManager::GetInstance();
    levels->LevelConfigDic.clear();
    // Only the number of levels matters here, so their contents stay empty.
    for (int i = 1; i <= 100; ++i) levels->LevelConfigDic[i] = "";
    struct Case {
        int maxLevel, group;
        bool unlocked;
    } cases[] = {{21, 1, true},  {20, 1, false}, {21, 63, false},
                 {21, 0, false}, {84, 1, true},  {85, 1, false}};
    for (const auto& c : cases) {
        levels->MaxLevelSerial = c.maxLevel;
        MySdkTool::GetInstance()->DaliyChallengesFirebaseGroup = c.group;
        EXPECT_EQ(M()->IsUnLock(), c.unlocked) << c.maxLevel << " in group " << c.group;
    }
    // Emptied again, so the made-up levels do not stay in the shared manager.
    levels->LevelConfigDic.clear();
}

TEST_F(LocalRankTest, WonLevelsScoreOnlyWhenNewNotSkippedNotDailyAndRunning) {
    StartEvent();
    // The cases share one event, so the scores add up: the first win gives 1, the old, skipped and
    // daily ones leave it there, and the last new one makes it 2.
    struct Case {
        bool isNew, skip, daily;
        int score;
    } cases[] = {{true, false, false, 1},
                 {false, false, false, 1},
                 {true, true, false, 1},
                 {true, false, true, 1},
                 {true, false, false, 2}};
    for (const auto& c : cases) {
        M()->OnLevelWon(c.isNew, c.skip, c.daily);
        EXPECT_EQ(Rows()[0].mCurScore, c.score);
        // This flag follows the first argument alone, even when the win earns no point.
        EXPECT_EQ(M()->IsClearNewLevel, c.isNew);
    }
    EXPECT_FALSE(M()->IsSkipLevel);
    Data()->SetCurEventState(eEventState::OVER);
    M()->OnLevelWon(true, false, false);
    EXPECT_EQ(Rows()[0].mCurScore, 2) << "no score outside a running event";
    Data()->SetCurEventState(eEventState::RUNING);
    Data()->SetIsGetReward(true);
    // One below the target, so the next win finishes the event for the player: 9 + 1 = 10.
    Rows()[0].mCurScore = 9;
    M()->OnLevelWon(true, false, false);
    EXPECT_TRUE(M()->IsWin());
    EXPECT_FALSE(Data()->IsGetReward()) << "a finish owes its outcome";
}

TEST_F(LocalRankTest, ChangeUserNameStoresNothingWithoutRows) {
    M();
    // The player's row takes the name together with the stored fields; with no row there, the
    // whole change is dropped and nothing is half stored.
    Rows().clear();
    M()->ChangeUserName("head5", "Bob");
    EXPECT_EQ(Data()->UserName(), "New Player");
    EXPECT_EQ(Data()->UserHead(), "head0");
}

TEST_F(LocalRankTest, TheRankRewardIsGrantedOnceThenMarkedAndTheEventEnds) {
    StartEvent();
    Product pack;
    pack.Set(eItemType::ShopCoin, 170);
    Data()->SetRank1Pack(pack);
    Data()->RewardInit();
    Rows()[0].mCurScore = 10;
    Rows()[0].mFinlshTime = Now();
    // The bundle is chosen by rank, so the rows must be ranked before the reward is taken.
    Data()->UserRankNumUpdate();
    // False means that the outcome is still owed; GetReward pays only then and sets it to true,
    // which is what blocks the second payment below.
    Data()->SetIsGetReward(false);
    const int coins = CoinManager::GetInstance()->CoinCount();
    M()->GetReward();
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 170);
    EXPECT_TRUE(Data()->IsGetReward());
    EXPECT_EQ(State(), eEventState::OVER);
    EXPECT_EQ(Data()->CurLocalRankTargetScore(), 0) << "the next event draws a new target";
    EXPECT_EQ(shorts, 1);
    M()->GetReward();
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 170) << "not twice";
    // Rank 0 is a row that was never ranked, and it must not reach into the list of bundles.
    Rows()[0].mCurRankNum = 0;
    EXPECT_TRUE(M()->CurrentPack().IsEmpty()) << "no bundle below rank 1";
}

// ---------------------------------------------------------------- screens

TEST_F(LocalRankTest, TheStartScreenShowsFreshEntrantsAndStartsTheEvent) {
    // A chosen name keeps the name pop-up from opening over the start screen.
    Data()->SetUserName("Ann");
    LevelManager::GetInstance()->MaxLevelSerial = 25;
    M()->RankStart();
    rt->RunFor(1);
    auto* start = View<LocalRankStartLayer>();
    ASSERT_TRUE(start && start->_Ctrl);
    EXPECT_FALSE(OpenViewManager::IsExist("GameChangeNameLayer")) << "the name is set";
    // The player comes first and the opponents follow in id order, so the child index is also the
    // row index.
    engine::SceneObject* users = start->_Ctrl->Users.Get();
    ASSERT_EQ(users->ChildCount(), 5u);
    EXPECT_EQ(users->Child(0)->Child(0)->GetComponent<engine::ui::Text>()->text, "Ann");
    for (size_t i = 1; i < 5; ++i) {
        // The head's name is used directly as the sprite's name.
        EXPECT_EQ(users->Child(i)->GetComponent<engine::ui::Image>()->sprite, Rows()[i].Head);
        EXPECT_FALSE(Rows()[i].Name.empty());
    }
    EXPECT_EQ(start->_Ctrl->TextInfoLevel2->GetComponent<engine::ui::Text>()->text, "34")
        << "level 25 + target 10, shown minus 1";
    EXPECT_NE(start->_Ctrl->Text_Info->GetComponent<engine::ui::Text>()->text.find(
                  "<color=#0d7a07> 34 </color>"),
              std::string::npos);
    // The default is still stored: looking at the screen commits nothing, and 25 + 10 = 35 is
    // written only after the button is clicked.
    EXPECT_EQ(Data()->TargetLevel(), 21) << "stored only on start";
    Click(start->_Ctrl->Button_Start.Get());
    // Starting closes this screen and sends the message that opens the play screen, so a few
    // frames are run before both are checked.
    rt->Run(3);
    EXPECT_EQ(State(), eEventState::RUNING);
    EXPECT_EQ(Data()->CurIssueEndTime() - Data()->CurIssueBeginTime(), TimeSpan::FromDays(1));
    EXPECT_EQ(Data()->TargetLevel(), 35);
    EXPECT_FALSE(Data()->IsFirstShowRank());
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(OpenViewManager::IsExist("LocalRankStartLayer"));
}

TEST_F(LocalRankTest, TheStartScreenAsksForANameWhileItIsStillNewPlayer) {
    // No name was set in this test, so the default one is what triggers the second pop-up.
    M()->RankStart();
    rt->RunFor(1);
    EXPECT_TRUE(OpenViewManager::IsExist("LocalRankStartLayer"));
    EXPECT_TRUE(OpenViewManager::IsExist("GameChangeNameLayer"));
}

// The name a player has before choosing one is stored as "New Player" in every
// language, and shows in the player's; a chosen name shows as it is.
TEST_F(LocalRankTest, TheNameNotYetChosenShowsInThePlayersLanguage) {
    auto* texts = LocalizationManager::GetInstance();
    const struct {
        const char* language;
        const char* stored;
        const char* shown;
    } cases[] = {{"DE", LocalRankDataManager::kNewPlayer, "Neuer Spieler"},
                 {"ZH", LocalRankDataManager::kNewPlayer, "新玩家"},
                 {"EN", LocalRankDataManager::kNewPlayer, "New Player"},
                 {"DE", "Ann", "Ann"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.stored);
        texts->SwitchLanguage(c.language);
        // Set before the event starts, because the player's fresh row takes its name from here.
        Data()->SetUserName(c.stored);
        StartEvent();
        OpenViewManager::OpenLayer(std::string_view("LocalRankLayer"), "localranklayer");
        rt->RunFor(1);
        ASSERT_TRUE(Rows()[0].Text_UserName);
        EXPECT_EQ(Rows()[0].Text_UserName->text, c.shown);
        // Only the label is translated. Were the translation stored, it would look like a chosen
        // name and stay in that language after a switch.
        EXPECT_EQ(Rows()[0].Name, c.stored) << "the row keeps the stored name";
        // Closed so that the next case builds its board anew, in its own language.
        View<LocalRankLayer>()->Close();
        rt->Run(3);
    }

    texts->SwitchLanguage("DE");
    Data()->SetUserName(LocalRankDataManager::kNewPlayer);
    M()->RankStart();
    rt->RunFor(1);
    auto* start = View<LocalRankStartLayer>();
    ASSERT_TRUE(start && start->_Ctrl);
    EXPECT_EQ(start->_Ctrl->Users->Child(0)->Child(0)->GetComponent<engine::ui::Text>()->text,
              "Neuer Spieler");
}

TEST_F(LocalRankTest, TheBoardKeepsRowsByIdMarksFirstPlaceAndClosesWithTheMessage) {
    StartEvent();
    Rows()[3].mCurScore = 4;
    Rows()[0].mCurScore = 2;
    // Opening the board reads the ranks from the rows, so they have to be up to date first.
    Data()->UserRankNumUpdate();
    OpenViewManager::OpenLayer(std::string_view("LocalRankLayer"), "localranklayer");
    rt->RunFor(1.5);
    auto* board = View<LocalRankLayer>();
    ASSERT_TRUE(board && board->_Ctrl);
    EXPECT_FALSE(board->_Ctrl->Image_Lock->ActiveSelf());
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const LocalRankItem& row = Rows()[i];
        EXPECT_EQ(row.obj->Name(), std::to_string(i)) << "rows stay in id order";
        // Row 3 has the most points, so it alone carries the rank and gift icons, without moving
        // from its place in the list.
        EXPECT_EQ(row.Image_RankIcon->Owner()->ActiveSelf(), i == 3);
        EXPECT_EQ(row.Image_GiftIcon->Owner()->ActiveSelf(), i == 3);
        EXPECT_EQ(row.Text_LevelCount->text, std::to_string(row.mCurScore));
        EXPECT_FLOAT_EQ(row.mSlider->Value(), static_cast<float>(row.mCurScore));
        // Showing the board copies the current score and rank into the last ones, which makes the
        // next showing start from what was seen here.
        EXPECT_EQ(row.mLastScore, row.mCurScore);
        EXPECT_EQ(row.mLastRankNum, row.mCurRankNum);
    }
    EXPECT_EQ(Rows()[3].Image_RankIcon->sprite, "LocalRank1");
    Click(board->_Ctrl->Button_Close.Get());
    rt->Run(3);
    // Closing by the button sends the message to home once, as nothing else opens after it.
    EXPECT_EQ(shorts, 1);
    EXPECT_FALSE(OpenViewManager::IsExist("LocalRankLayer"));
}

TEST_F(LocalRankTest, TheBoardAfterAWinShowsTheTargetThatWasPlayed) {
    StartEvent();
    M()->SetTargetScore(12);  // a drawn target; a fresh draw here would be 10
    Rows()[0].mCurScore = 12;
    Rows()[0].mFinlshTime = Now();
    Rows()[2].mCurScore = 7;
    Data()->UserRankNumUpdate();
    // Moves the event to OVER, which also clears the stored target. The board must therefore take
    // its bar length from the target that was played, not from the cleared one.
    M()->OverCheck(false);
    rt->RunFor(0.5);
    auto* board = View<LocalRankLayer>();
    ASSERT_TRUE(board && board->_Ctrl);
    EXPECT_EQ(State(), eEventState::OVER);
    EXPECT_EQ(Rows()[0].Text_LevelCount->text, "12");
    EXPECT_FLOAT_EQ(Rows()[0].mSlider->maxValue, 12.f) << "the player's bar is full";
    EXPECT_FLOAT_EQ(Rows()[2].mSlider->maxValue, 12.f);
    EXPECT_EQ(Data()->CurLocalRankTargetScore(), 0) << "the next event draws its own";

    // A restart while the event is over shows the same board.
    Reload();
    // The manager is made again after the restart and reads its state from the store.
    M();
    ASSERT_EQ(State(), eEventState::OVER);
    EXPECT_EQ(M()->BoardTargetScore(), 12) << "the played target is kept across runs";
    OpenViewManager::OpenLayer(std::string_view("LocalRankLayer"), "localranklayer");
    rt->RunFor(0.5);
    // The earlier pointer belonged to the view of the previous run, so the board is looked up
    // again.
    board = View<LocalRankLayer>();
    ASSERT_TRUE(board && board->_Ctrl);
    EXPECT_FLOAT_EQ(Rows()[0].mSlider->maxValue, 12.f) << "the player's bar is still full";
    EXPECT_EQ(Data()->CurLocalRankTargetScore(), 0) << "showing the board draws nothing";

    StartEvent();
    // Starting again replaces the kept target of 12; the first-event rule gives 10.
    EXPECT_EQ(M()->BoardTargetScore(), 10) << "a new event plays a new target";
}

TEST_F(LocalRankTest, TheRewardPopUpSizesItselfToTheBundle) {
    StartEvent();
    Product pack;
    pack.Set(eItemType::ShopCoin, 170);
    pack.Set(eItemType::Undo, 4);
    Data()->SetRank1Pack(pack);
    Data()->RewardInit();
    // Puts row 1 in first place, since the gift icon clicked below is shown only there.
    Rows()[1].mCurScore = 3;
    Data()->UserRankNumUpdate();
    OpenViewManager::OpenLayer(std::string_view("LocalRankLayer"), "localranklayer");
    rt->RunFor(1);
    auto* board = View<LocalRankLayer>();
    ASSERT_TRUE(board && board->_Ctrl);
    RewardPop* pop = board->_Ctrl->rewardPop.Get();
    // The pop-up is part of the board and stays switched off until a gift icon asks for it.
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->Owner()->ActiveSelf());
    Click(Rows()[1].Button_GiftIcon.Get());
    rt->RunFor(0.5);
    EXPECT_TRUE(pop->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(pop->Owner()->Transform().sizeDelta.x, 274);
    EXPECT_FLOAT_EQ(pop->Owner()->Transform().sizeDelta.y, 182);
    // Slots fill from the left with what the bundle holds, coins and then the undo prop, and those
    // left over are hidden.
    EXPECT_EQ(pop->RewardSlots[0].Text_Count->text, "170");
    EXPECT_EQ(pop->RewardSlots[1].Image_Slot->sprite, "undo_big");
    EXPECT_FALSE(pop->RewardSlots[2].Obj->ActiveSelf());
    Click(pop->Button_CloseMask.Get());
    // Checked without running a frame: closing takes effect within the click.
    EXPECT_FALSE(pop->Owner()->ActiveSelf());
    pop->Show(Product());
    EXPECT_FALSE(pop->Owner()->ActiveSelf()) << "an empty bundle shows nothing";
}

TEST_F(LocalRankTest, AFinishedEventLeadsToTheOverScreenOrTheRewardOnce) {
    // Follows one timeline for both outcomes. The board opens locked, the next screen appears on
    // top after 1 s and the board closes 1 s after that; the checks fall at 0.5, 1.2 and 2.2 s.
    struct Case {
        const char* what;
        bool playerWins;
        const char* next;
        eEventState after;
    } cases[] = {
        {"opponent first", false, "LocalRankOverLayer", eEventState::OVER},
        {"player first", true, "GeneralRewardBoxLayer", eEventState::OVER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartEvent();
        // An owed outcome is what locks the board and starts the timed steps.
        Data()->SetIsGetReward(false);
        // Either the player's row or an opponent's; the rest of the set-up is the same, so only
        // the winner decides the next screen.
        LocalRankItem& winner = Rows()[c.playerWins ? 0 : 2];
        winner.mCurScore = M()->TargetScore();
        winner.mFinlshTime = Now();
        Data()->UserRankNumUpdate();
        shorts = 0;
        M()->OverCheck(true);
        rt->RunFor(0.5);
        auto* board = View<LocalRankLayer>();
        ASSERT_TRUE(board && board->_Ctrl);
        EXPECT_TRUE(board->_Ctrl->Image_Lock->ActiveSelf());
        EXPECT_FALSE(OpenViewManager::IsExist(c.next));
        rt->RunFor(0.7);
        EXPECT_TRUE(OpenViewManager::IsExist(c.next)) << "after 1 s";
        EXPECT_TRUE(OpenViewManager::IsExist("LocalRankLayer"));
        rt->RunFor(1.0);
        EXPECT_FALSE(OpenViewManager::IsExist("LocalRankLayer")) << "closed 1 s later";
        // Closing by itself, the board must stay silent; otherwise home would go on while the next
        // screen is still open.
        EXPECT_EQ(shorts, 0) << "the next screen tells home";
        if (!c.playerWins) {
            auto* over = View<LocalRankOverLayer>();
            ASSERT_TRUE(over && over->_Ctrl);
            Click(over->_Ctrl->Button_OK.Get());
            rt->Run(3);
            EXPECT_FALSE(OpenViewManager::IsExist("LocalRankOverLayer"));
        } else {
            M()->GetReward();  // what the reward box does once collected
        }
        EXPECT_EQ(State(), c.after);
        EXPECT_TRUE(Data()->IsGetReward());
        // One message in total for the whole chain, sent by the last screen.
        EXPECT_EQ(shorts, 1);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt->Step();
    }
    // Reopening the board after the reward was taken grants nothing again.
    OpenViewManager::OpenLayer(std::string_view("LocalRankLayer"), "localranklayer");
    // Longer than both one-second delays together, so a second grant would have shown up by now.
    rt->RunFor(2.5);
    auto* board = View<LocalRankLayer>();
    ASSERT_TRUE(board && board->_Ctrl);
    EXPECT_FALSE(board->_Ctrl->Image_Lock->ActiveSelf());
    EXPECT_FALSE(OpenViewManager::IsExist("GeneralRewardBoxLayer"));
}

// ---------------------------------------------------------------- name screen

class GameChangeNameLayerTest : public LocalRankTest {
  protected:
    // One second covers the half-second pause for a new player and the opening animation, so the
    // pop-up is ready for input on return.
    GameChangeNameLayer* Open() {
        OpenViewManager::OpenGameChangeNameLayer();
        rt->RunFor(1);
        return View<GameChangeNameLayer>();
    }
    // The input field sits on the parent of the text it shows, so the helper climbs one level to
    // type through it and not into the label.
    void Type(GameChangeNameLayer* pop, const std::string& name) {
        pop->_Ctrl->NameText->Owner()->Parent()->GetComponent<engine::ui::InputField>()->SetText(
            name);
    }
    // Runs half a second before answering, so it also moves time on in the calling test.
    bool Closed() {
        rt->RunFor(0.5);
        return !OpenViewManager::IsExist("GameChangeNameLayer");
    }
};

TEST_F(GameChangeNameLayerTest, TheFirstOpeningStoresAGuestNameAndHeadOneAfterAPause) {
    M();
    OpenViewManager::OpenGameChangeNameLayer();
    // Still inside the half-second pause: the name, head and counter are already stored while
    // nothing can be seen yet.
    rt->RunFor(0.3);
    auto* pop = View<GameChangeNameLayer>();
    ASSERT_TRUE(pop && pop->_Ctrl);
    // No space before the digits and exactly four of them, unlike the made-up opponents' "Guest
    // 512".
    EXPECT_TRUE(std::regex_match(Data()->UserName(), std::regex("Guest[0-9]{4}")));
    EXPECT_EQ(Data()->UserHead(), "head1");
    // Giving the guest name counts as the first change, so the counter starts at 1 and not at 0.
    EXPECT_EQ(Data()->CurChangeNameTime(), 1);
    EXPECT_FLOAT_EQ(pop->_Ctrl->PopMask->alpha, 0) << "a new player's pop-up waits 0.5 s";
    rt->RunFor(1);
    EXPECT_FLOAT_EQ(pop->_Ctrl->PopMask->alpha, 1);
    // Compared with the pop-up's own full scale, as that need not be 1.
    EXPECT_FLOAT_EQ(pop->_Ctrl->ChangeNameBG->Transform().localScale.x, pop->fullScale.x);
}

TEST_F(GameChangeNameLayerTest, ChangeRefusesNamesTheBoardCannotShowWithAClearMessage) {
    M();
    const std::string message = LocalizationManager::GetInstance()->GetText("rankname_invalid");
    // Getting the key back would mean that the text is not in the table, and the comparison below
    // would then prove little.
    ASSERT_NE(message, "rankname_invalid");
    ASSERT_FALSE(message.empty());
    // A hash is the separator of the saved rows, and a line break does not fit on the board's
    // single line.
    for (const char* bad : {"Ann#1", "Line\nbreak"}) {
        SCOPED_TRACE(bad);
        auto* pop = Open();
        ASSERT_TRUE(pop && pop->_Ctrl);
        // The first opening may store a guest name itself, so the name to compare with is read
        // after it.
        const std::string before = Data()->UserName();
        Type(pop, bad);
        Click(pop->_Ctrl->ChangeButton.Get());
        EXPECT_EQ(pop->_Ctrl->WarnInfo->text, message);
        EXPECT_EQ(Data()->UserName(), before);
        EXPECT_FALSE(Closed()) << "the pop-up stays for another try";
        // The warning follows a language switch, as the pop-up's other words.
        auto* texts = LocalizationManager::GetInstance();
        texts->SwitchLanguage("DE");
        EXPECT_EQ(pop->_Ctrl->WarnInfo->text, texts->GetText("rankname_invalid"));
        // Back to English before the next name, since the expected message was read in that
        // language.
        texts->SwitchLanguage("EN");
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt->Step();
    }
    // Cleaning trims the ends and drops the hash. "ThirteenChars" is one character over the limit
    // of 12, so checking refuses it, while cleaning cuts it to "ThirteenChar". Accents and outer
    // spaces are no problem.
    EXPECT_EQ(GameChangeNameLayer::CleanName("  Ann#1\t "), "Ann1");
    EXPECT_EQ(GameChangeNameLayer::NameProblem(" Émilie Zoë "), "");
    EXPECT_EQ(GameChangeNameLayer::NameProblem("ThirteenChars"), "rankname_invalid");
    EXPECT_EQ(GameChangeNameLayer::CleanName("ThirteenChars"), "ThirteenChar");
}

TEST_F(GameChangeNameLayerTest, BothButtonsStoreTheNameAndHeadAndOnlyChangeCountsAfterTheRank) {
    M();
    // A change is counted only with the change button and only once the rank has been shown.
    // Cancel stores the same name and head but leaves the counter alone, and an empty name is
    // replaced by a new guest name.
    struct Case {
        const char* button;
        const char* typed;
        bool rankShown;
        int changesAdded;
    } cases[] = {
        {"ChangeButton", "Bea", false, 0},
        {"CancelButton", "Cy", true, 0},
        {"ChangeButton", "Dee", true, 1},
        {"ChangeButton", "", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + c.typed);
        // The stored flag says "first showing still to come", the opposite of the case's field.
        Data()->SetIsFirstShowRank(!c.rankShown);
        auto* pop = Open();
        ASSERT_TRUE(pop && pop->_Ctrl);
        // Read after opening, because the very first opening raises the counter itself.
        const int changes = Data()->CurChangeNameTime();
        // Icons count from 0, so the child at index 2 stands for "head2".
        Click(GameFrameWork::SceneObjectHelper::FindTheChildNode(pop->_Ctrl->HeadArea->Child(2),
                                                                 "HeadIcon"));
        Type(pop, c.typed);
        Click(std::string(c.button) == "ChangeButton" ? pop->_Ctrl->ChangeButton.Get()
                                                      : pop->_Ctrl->CancelButton.Get());
        EXPECT_TRUE(Closed());
        if (*c.typed)
            EXPECT_EQ(Data()->UserName(), c.typed);
        else
            EXPECT_TRUE(std::regex_match(Data()->UserName(), std::regex("Guest[0-9]{4}")));
        EXPECT_EQ(Data()->UserHead(), "head2") << "the third icon";
        // The event's row must follow the new name at once, or the board would still show the old
        // one.
        EXPECT_EQ(Rows()[0].Name, Data()->UserName());
        EXPECT_EQ(Data()->CurChangeNameTime(), changes + c.changesAdded);
    }
}

// ---------------------------------------------------------------- drawn

// Each local-rank screen drawn offscreen, to be looked at (FLASKWISE_KEEP_SHOT=DIR keeps them).
TEST_F(LocalRankTest, EachScreenDrawsOffscreen) {
    Data()->SetUserName("Ann");
    StartEvent();
    // Different scores give bars of different lengths, so the drawn board shows more than equal
    // rows would.
    Rows()[1].mCurScore = 6;
    Rows()[0].mCurScore = 4;
    Rows()[3].mCurScore = 2;
    Data()->UserRankNumUpdate();
    const struct {
        const char* view;
        const char* bundle;
    } screens[] = {{"LocalRankLayer", "localranklayer"},
                   {"LocalRankOverLayer", "localrankoverlayer"},
                   {"LocalRankStartLayer", "localrankstartlayer"},
                   {"GameChangeNameLayer", "gamechangenamelayer"}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.view);
        OpenViewManager::OpenLayer(std::string_view(s.view), s.bundle);
        // Two seconds let the pauses and opening animations end, so the picture shows a finished
        // screen.
        rt->RunFor(2);
        ASSERT_TRUE(OpenViewManager::IsExist(s.view));
        EXPECT_TRUE(gametest::DrawScreen(rt->Rt(), data.Path(), std::string(s.view) + ".png"));
        // Each screen is drawn alone; one left open would appear in the next picture.
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        OpenViewManager::Reset();
        rt->Run(3);
    }
}

}  // namespace
}  // namespace gametest
