// The date-window festival: stored formats, configuration, the one clock,
// states, points, stages, claims and the button's ring.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameStoreFixture.h"
#include "economy/Product.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycleList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "events/FestivalConfig.h"
#include "events/FestivalEntrance.h"
#include "events/FestivalTestToolLayer.h"
#include "events/GameFestivalDataManager.h"
#include "events/GameFestivalLayer.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "events/festival2/FestivalGen2Path.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "play/PlayDeveloperSetting.h"
#include "puzzle/Level.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "settings/LocalizationManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"
#include "support/LogLines.h"

using engine::DateTime;
using GameFrameWork::GameDef;
using Time = GameFestivalUnit::TimeKind;

namespace {

// Reads the level through a pointer, so a test changes the player's level by writing to its own
// variable without installing a new object. The pointed-to variable has to live as long as the
// store may ask for it.
struct FestivalNeighbours : GameFrameWork::UserDataNeighbours {
    int* level;
    explicit FestivalNeighbours(int* l) : level(l) {}
    int MaxLevelSerial() override { return *level; }
};

// A record in the configuration's own form; `extra` replaces keys.
std::string Record(const std::string& id,
                   const std::string& rewards = R"(["0^1","0^0^0^0^0^0^0^50","0^0^0^0^0^0^0^0^7"])",
                   const std::string& version = "1") {
    // One version number fills both ends of the window, so the default record fits version 1 and
    // nothing else. The targets 10, 30 and 60 pair up with three reward rows: the second holds 50
    // at index 7, the third 7 at index 8. The times run standby 1 March, start 2 March, end 9
    // March, close 10 March, abandon 12 March; the tests place the clock relative to these.
    return R"({"ID":")" + id + R"(","MaxVersion":)" + version + R"(,"MinVersion":)" + version +
           R"(,"MaxVersion_IOS":0,"MinVersion_IOS":0,"StandbyTime":"2026-03-01 00:00:00",)"
           R"("StartTime":"2026-03-02 00:00:00","EndTime":"2026-03-09 00:00:00",)"
           R"("CloseTime":"2026-03-10 00:00:00","AbandonRewardTime":"2026-03-12 00:00:00",)"
           R"("ScoreMultiplier":[30,1],"Targets":[10,30,60],"BackUpRewards":["0^0^2"],"Rewards":)" +
           rewards + R"(,"LanguageTexts":["Spring^Printemps","Go^Allez"]})";
}
// Puts the comma before each record but the first, because JSON allows no trailing comma. An empty
// list gives a valid empty array.
std::string Config(std::initializer_list<std::string> records) {
    std::string text = R"({"FestivalJsonUnitList":[)";
    bool first = true;
    for (const auto& r : records) {
        if (!first) text += ',';
        text += r;
        first = false;
    }
    return text + "]}";
}

// Starts each test with a player at level 21 and the clock at noon on 3 March 2026, inside the
// running window of the default record. Nothing is configured yet: a test either calls Running()
// or goes through Init and ApplyConfig itself.
class FestivalTest : public gametest::GameStoreTest {
  protected:
    FestivalTest() {
        GameFrameWork::UserFileData::SetNeighbours(std::make_unique<FestivalNeighbours>(&level));
        // These are static members, so a value left by an earlier test would carry over; they are
        // set here and the network flag is cleared again in the destructor.
        GameDef::FestivalNetworkFlag = false;
        GameDef::MyError = ErrorCode::NoError;
        At(DateTime(2026, 3, 3, 12, 0, 0));
    }
    ~FestivalTest() override {
        GameDef::FestivalNetworkFlag = false;
        GameFrameWork::Messenger::Cleanup();  // the tests listen with lambdas on their stack
    }
    void At(DateTime utc) { rt->Clock().SetUtcTicks(utc.Ticks()); }
    GameFestivalManager* Manager() { return GameFestivalManager::GetInstance(); }
    // Gives null when the id is not in the manager's list, which the tests use to see whether a
    // festival is configured. The pointer is asked for again on each call, so it follows a
    // configuration that replaced the list.
    GameFestivalUnit* Unit(const std::string& id = "spring") {
        return Manager()->GameFestivalList.Get(id);
    }
    // Configured, running and joined.
    GameFestivalUnit* Running() {
        // The state check comes after the configuration because it works out each unit's state
        // from the record's times and the clock. Without it the unit would not yet be in the
        // running state the tests build on.
        Manager()->Init();
        Manager()->ApplyConfig(Config({Record("spring")}));
        Manager()->StateChangeCheck();
        Unit()->SetIsShowFestival(true);
        return Unit();
    }
    int level = 21;
};

TEST(FestivalFormat, ListsAndRowsRoundTrip) {
    using namespace FestivalFormat;
    // The two separators nest: "^" parts the values within a row and "|" parts the rows. The
    // lenient readers turn a part that is no number into 0, so "x^3" gives {0, 3}, while the
    // strict reader rejects the whole text "1^x". An empty text reads as an empty list, not as a
    // list with one 0.
    EXPECT_EQ(JoinInts({7}), "7");
    EXPECT_EQ(JoinInts({}), "");
    EXPECT_TRUE(SplitInts("").empty());
    EXPECT_EQ(JoinRows({{0, 1}, {5}}), "0^1|5");
    EXPECT_EQ(SplitRows("0^1|5"), (std::vector<std::vector<int>>{{0, 1}, {5}}));
    EXPECT_EQ(SplitRows("x^3"), (std::vector<std::vector<int>>{{0, 3}}));
    EXPECT_FALSE(SplitIntsStrict("1^x"));
    EXPECT_EQ(SplitTexts("A^B"), (std::vector<std::string>{"A", "B"}));
}

TEST_F(FestivalTest, StoredValuesReadBackAfterARestart) {
    Running();
    // Both writes store a value that looks like "nothing there": a time of 0 ticks and an absent
    // temporary list. They have to read back as stored after the restart and not be taken for a
    // missing value.
    Unit()->SetTime(Time::LastNetworkTimeStamp, DateTime());
    Unit()->SetTempFestivalGetRewardList(std::nullopt);
    Restart();
    // The restart renews the store, so the source of the player's level is installed again before
    // the festival code asks for it.
    GameFrameWork::UserFileData::SetNeighbours(std::make_unique<FestivalNeighbours>(&level));
    // A unit built directly from its id reads the store without the manager, which has not been
    // initialised yet at this point.
    EXPECT_EQ(GameFestivalUnit("spring").LastNetworkTimeStamp().Ticks(), 0)
        << "ticks 0 read the store again";
    Manager()->Init();
    GameFestivalUnit* unit = Unit();
    ASSERT_NE(unit, nullptr) << "the stored id list makes the unit again";
    EXPECT_EQ(unit->FestivalRewardList().size(), 3u);
    EXPECT_EQ(unit->FestivalTargetList(), (std::vector<int>{10, 30, 60}));
    EXPECT_EQ(unit->BackUpRewards(), (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(unit->BeginTime(), DateTime(2026, 3, 2));
    EXPECT_FALSE(unit->TempFestivalGetRewardList()) << "an empty temporary list reads as none";
    std::vector<std::string> errors;
    // Collects error lines alone, so that the read without texts can be shown to report exactly
    // one error. The subscription ends before the later steps, as the list it fills is a local.
    const int sub = engine::Log::Subscribe(
        [&errors](std::string_view message, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error) errors.emplace_back(message);
        });
    EXPECT_TRUE(unit->FestivaLanguageList().empty()) << "texts come only with the configuration";
    engine::Log::Unsubscribe(sub);
    EXPECT_EQ(errors, std::vector<std::string>{"FestivaLanguageListData null "});
    Manager()->ApplyConfig(Config({Record("spring")}));
    // Each text is one "^"-separated entry per language, so the second configured text,
    // "Go^Allez", comes back as two values. The unit pointer taken before ApplyConfig is still the
    // live one: a known id is updated in place.
    EXPECT_EQ(unit->FestivaLanguageList()[1], (std::vector<std::string>{"Go", "Allez"}));
}

TEST_F(FestivalTest, ABadRecordIsSkippedWholeAndAnUpdateDropsAnIdButKeepsItsProgress) {
    Running();
    // Progress to look for after the festival has been dropped from the configuration.
    Unit()->SetCurFestivalScore(12);
    // A known id with a bad reward part: nothing of it is taken in.
    Manager()->ApplyConfig(Config({Record("spring", R"(["0^1","zz"])", "9")}));
    // The bad record also carries version 9 and two reward parts. Three rows and version 1 show
    // that its valid fields were left out along with the bad one, so a unit cannot end up half old
    // and half new.
    EXPECT_EQ(Unit()->FestivalRewardList().size(), 3u);
    EXPECT_EQ(Unit()->CurFestivalMaxVersion(), 1);

    Manager()->Reset();
    Manager()->ApplyConfig(Config({Record("summer")}));
    EXPECT_EQ(Manager()->FestivalIDList(), std::vector<std::string>{"summer"});
    EXPECT_EQ(Unit(), nullptr);
    // The manager no longer lists the id, so the score can only come from the store. If the
    // festival is configured again, the player goes on from 12.
    GameFestivalUnit again("spring");
    EXPECT_EQ(again.CurFestivalScore(), 12) << "dropped festivals keep their stored progress";
}

TEST_F(FestivalTest, OneClockChecksEveryRealSecondAndStampsOnTheFirstAndEverySixtieth) {
    Manager()->ApplyConfig(Config({Record("spring")}));
    Manager()->Init();       // the first check stamps
    Manager()->Init_Sync();  // a restore does not start a second clock
    // With the time scale at 0 a clock running on game time would stand still, and the count below
    // would be 0.
    rt->Rt().SetTimeScale(0);
    // Works with a difference because the initialisation has already made checks of its own.
    const int before = Manager()->StateChecks();
    // The run goes 0.05 seconds past the tenth second, so the last check does not hang on rounding
    // in the 0.1 second steps. A second clock started by Init_Sync would show as 20 checks.
    rt->RunFor(10.05, 0.1);
    EXPECT_EQ(Manager()->StateChecks() - before, 10) << "real seconds, also at time scale 0";
    rt->Rt().SetTimeScale(1);

    GameFestivalUnit* unit = Unit();
    const DateTime first = unit->LastNetworkTimeStamp();
    EXPECT_NE(first.Ticks(), 0);
    // Moves the wall clock a day on, so that a new stamp can be told from the first one. The loop
    // below then brings the count to 60 by calling the check directly, without waiting for real
    // seconds.
    At(DateTime(2026, 3, 4));
    while (Manager()->StateChecks() < 60) Manager()->StateChangeCheck();
    // Check 1 stamped and checks 2 to 60 leave the stamp alone. The next is the 61st, 60 after the
    // first, and takes the new time.
    EXPECT_EQ(unit->LastNetworkTimeStamp(), first);
    Manager()->StateChangeCheck();
    EXPECT_EQ(unit->LastNetworkTimeStamp(), DateTime(2026, 3, 4)) << "the 61st check stamps";
}

TEST_F(FestivalTest, StatesByTimeWithNullAtEachBoundary) {
    Manager()->Init();
    Manager()->ApplyConfig(Config({Record("spring")}));
    struct Case {
        DateTime now;
        eEventState state;
    };
    // Both sides of each comparison are strict, so the exact instant of a boundary belongs to
    // neither neighbour and gives NULL_. One second later the next state holds: 2 March 00:00:00
    // is NULL_, 00:00:01 is RUNING. Code that reads the state has to cope with that one-instant
    // gap.
    const Case cases[] = {
        {DateTime(2026, 3, 1), eEventState::STANDBY},
        {DateTime(2026, 3, 2), eEventState::NULL_},
        {DateTime(2026, 3, 2, 0, 0, 1), eEventState::RUNING},
        {DateTime(2026, 3, 9), eEventState::NULL_},
        {DateTime(2026, 3, 9, 0, 0, 1), eEventState::WAITING},
        {DateTime(2026, 3, 10), eEventState::NULL_},
        {DateTime(2026, 3, 10, 0, 0, 1), eEventState::OVER},
    };
    // The same unit goes through the times in order, so each state is also reached from the one
    // before it, as it would be in play.
    for (const auto& c : cases) {
        At(c.now);
        Manager()->StateChangeCheck();
        EXPECT_EQ(Unit()->CurFestivalState, c.state) << c.now.ToString();
    }
}

TEST_F(FestivalTest, UnlockNeedsLevel21TheVersionWindowAndAClockNotSetBack) {
    Manager()->Init();
    Manager()->ApplyConfig(Config({Record("spring")}));
    GameFestivalUnit* unit = Unit();
    // Writes the fixture's field, which the store reads through the neighbour's pointer; 20 is the
    // last locked level and 21 the first open one.
    level = 20;
    EXPECT_FALSE(Manager()->isReady());
    level = 21;
    EXPECT_TRUE(Manager()->isReady());

    // The clock stands at 12:00:00. A stamp of 12:10:01 lies 601 seconds ahead and locks the
    // festival; 12:09:59 further down lies 599 seconds ahead and is still accepted, so small
    // corrections of the device clock do no harm.
    unit->SetTime(Time::LastNetworkTimeStamp, DateTime(2026, 3, 3, 12, 10, 1));
    EXPECT_FALSE(unit->IsUnLockFestival()) << "clock more than 10 minutes behind the stamp";
    // The flag lifts the comparison with the stamp, so the same stamp that locked the festival no
    // longer does.
    GameDef::FestivalNetworkFlag = true;
    EXPECT_TRUE(unit->IsUnLockFestival());
    GameDef::FestivalNetworkFlag = false;
    unit->SetTime(Time::LastNetworkTimeStamp, DateTime(2026, 3, 3, 12, 9, 59));
    EXPECT_TRUE(unit->IsUnLockFestival());

    Manager()->StateChangeCheck();
    // The state was worked out while the unit was unlocked. The limits are changed afterwards, so
    // the next check meets a locked unit that already has a state.
    unit->SetVersions(0, 0, 0, 0);
    EXPECT_FALSE(unit->IsUnLockFestival()) << "limits 0 and 0 lock version 1";
    // By time alone the state would now be WAITING, one second after the end. The check passes
    // over a locked unit, so RUNING stays.
    At(DateTime(2026, 3, 9, 0, 0, 1));
    Manager()->StateChangeCheck();
    EXPECT_EQ(unit->CurFestivalState, eEventState::RUNING) << "a locked unit keeps its state";
}

TEST_F(FestivalTest, OneAdditionReachesEveryStageItPassesAndOfflineAddsNothing) {
    GameFestivalUnit* unit = Running();
    // The addition is worth 30, the first entry of the record's multipliers: 5 + 30 = 35 passes
    // the targets 10 and 30 in one go. Both stages have to be entered as reached, or the player
    // would lose the first one's reward.
    unit->SetCurFestivalScore(5);
    Manager()->AddScore("spring", 0);
    EXPECT_EQ(unit->CurFestivalScore(), 35);
    EXPECT_EQ(unit->FestivalCompleteTargetList(), (std::vector<int>{0, 1}));
    EXPECT_EQ(unit->CanGetRewardCount(), 2);
    EXPECT_EQ(unit->curTargetIndex(), 2);
    // The third stage runs from 30 to 60, so its width is 30 and 35 points stand at 5 within it.
    EXPECT_EQ(unit->curTarget_Entrance(), 30);
    EXPECT_EQ(unit->curTargetProgress_Entrance(), 5);
    // The manager's flag tells the home button that there are new points to play; the entrance's
    // standby flag holds the full ring until then.
    EXPECT_TRUE(Manager()->isNeedAddScore);
    EXPECT_TRUE(unit->isEntranceStandby());

    // 70 lies beyond the last target of 60, so the addition leaves the score as it is.
    unit->SetCurFestivalScore(70);
    Manager()->AddScore("spring", 0);
    EXPECT_EQ(unit->CurFestivalScore(), 70) << "nothing past the last target";

    // An unknown id is passed over without setting an error, unlike the offline case below.
    Manager()->AddScore("nobody", 0);
    EXPECT_EQ(GameDef::MyError, ErrorCode::NoError);
    unit->SetCurFestivalScore(5);
    // Makes the native side answer 0, which the game takes as being offline. The addition then
    // sets code_3 and leaves the score at 5.
    native::DesktopSdk::Current()->Answer("iNCn", 0);
    Manager()->AddScore("spring", 0);
    EXPECT_EQ(GameDef::MyError, ErrorCode::code_3);
    EXPECT_EQ(unit->CurFestivalScore(), 5);
}

TEST_F(FestivalTest, AClaimGrantsOnceAndTheCloseGrantsWhatIsLeftFromTheConfiguredRows) {
    GameFestivalUnit* unit = Running();
    EXPECT_FALSE(unit->TempGetReward(0)) << "nothing reached, nothing to claim";
    unit->SetCurFestivalScore(35);
    unit->ApplyReachTarget(0);
    // A claim has two steps: TempGetReward notes the stage as being claimed and ApplyGetReward
    // turns that into a collected one. Afterwards the temporary list is gone, so a later start
    // finds no claim half done.
    ASSERT_TRUE(unit->TempGetReward(unit->curGetRewardIndex()));
    unit->ApplyGetReward(unit->curGetRewardIndex());
    EXPECT_FALSE(unit->TempGetReward(0)) << "a collected stage is not claimed twice";
    EXPECT_EQ(unit->FestivalGetRewardList(), std::vector<int>{0});
    EXPECT_FALSE(unit->TempFestivalGetRewardList());

    // Reaches the last target after the first was collected, which leaves the second and third
    // stages open for the close to settle.
    unit->SetCurFestivalScore(60);
    unit->ApplyReachTarget(2);
    // 11 March lies after the close on the 10th and before the rewards are abandoned on the 12th,
    // so open rewards are still granted.
    At(DateTime(2026, 3, 11));
    Manager()->StateChangeCheck();
    ASSERT_EQ(unit->CurFestivalState, eEventState::OVER);
    int closes = 0;
    GameFrameWork::MsgCallback<> count([&closes] { ++closes; });
    GameFrameWork::Messenger::AddListener(GameDef::MSG_CLOSE_FESTICVAL_GEN2, count);
    unit->SceneCheck(CheckScene::GameFinish);
    // The two open stages are added into one reward: 50 coins from the second row and 7 from the
    // third. The backup row "0^0^2" would have given neither.
    ASSERT_NE(unit->needReward, nullptr);
    EXPECT_EQ(unit->needReward->ShopCoin(), 50);
    EXPECT_EQ(unit->needReward->Tube_Skin(), 7) << "the configured last row, not the backup";
    // The last row's skin depends on a download for display, but the grant at the close goes by
    // the configured row whether or not that download is finished.
    EXPECT_EQ(unit->CanGetRewardCount(), 0);
    EXPECT_EQ(closes, 1) << "the chain goes on";
    EXPECT_EQ(GameDef::MyRewardBoxType, ReawrdBoxType::FestivalGen2_Error);
}

TEST_F(FestivalTest, StagesWithoutTheSkinEndOnTheBackupRowAndFewerRowsAreBounded) {
    Manager()->Init();
    Manager()->ApplyConfig(Config({Record("spring", R"(["0^1"])")}));
    GameFestivalUnit* unit = Unit();
    unit->Init();
    // Stages are built for as many entries as both lists have, here the single row, so code that
    // walks the stages does not read past the rewards.
    ASSERT_EQ(unit->FestivalInfoList.size(), 1u) << "one row for three targets";
    Manager()->ApplyConfig(Config({Record("spring")}));
    unit->Init();
    ASSERT_EQ(unit->FestivalInfoList.size(), 3u);
    // Until the last skin is reported as downloaded, the last stage shows the backup row in place
    // of its own; the other stages keep theirs.
    EXPECT_EQ(unit->FestivalInfoList[2].RewardCountList, (std::vector<int>{0, 0, 2}));
    // The rows are picked when the unit initialises, so the new download state takes effect with
    // the Init that follows. The configured last row is then back, with its nine values.
    Manager()->SetLastSkinIsDownLoadFinish(true);
    unit->Init();
    EXPECT_EQ(unit->FestivalInfoList[2].RewardCountList.size(), 9u);
}

TEST_F(FestivalTest, TheRingShowsTheStageFractionFullWhenReachedAndOneForAZeroWidthStage) {
    GameFestivalUnit* unit = Running();
    // The entrance finds its parts by name below the button, so the names and the parent links
    // have to be in place before RegisterEntrance.
    engine::SceneObject* button = engine::CreateObject("GotoFestivalGen2Bt");
    auto* ring = engine::CreateObject("Image_Jd")->AddComponent<engine::ui::Image>();
    ring->Owner()->SetParent(button);
    auto* badge = engine::CreateObject("Image_Count")->AddComponent<engine::ui::Image>();
    badge->Owner()->SetParent(button);
    unit->SetCurFestivalScore(20);
    unit->ApplyReachTarget(0);
    unit->SetisEntranceStandby(false);
    unit->RegisterEntrance(button);
    EXPECT_TRUE(button->ActiveSelf());
    // The saved progress is still 0. Attaching draws that and not the present score, which leaves
    // room for the change to be played.
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.f) << "attaching draws the saved state";
    unit->entrance->RefreshEntranceView();
    // The score of 20 lies in the stage from 10 to 30, so the ring stands at (20 - 10) / (30 - 10)
    // = 0.5.
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.5f);
    EXPECT_TRUE(badge->Owner()->ActiveSelf());
    EXPECT_EQ(unit->lastGetCount(), 1);

    // Standby means a stage was reached and not yet shown, so the ring is drawn full whatever the
    // score is within the next stage.
    unit->SetisEntranceStandby(true);
    unit->entrance->RefreshEntranceView();
    EXPECT_FLOAT_EQ(ring->fillAmount, 1.f);
    unit->SetisEntranceStandby(false);
    // The current stage now runs from 10 to 10. Dividing by its width would be a division by zero;
    // the progress is given as 1 instead.
    unit->SetList(GameFestivalUnit::ListKind::Targets, {10, 10, 60});
    EXPECT_FLOAT_EQ(unit->entrance->CurrentProgress(), 1.f) << "no NaN for a zero-width stage";
}

TEST_F(FestivalTest, AReachedStageFillsTheRingThenJiafenThenDaijiThenTheSceneCheck) {
    GameFestivalUnit* unit = Running();
    engine::SceneObject* button = engine::CreateObject("GotoFestivalGen2Bt");
    auto* ring = engine::CreateObject("Image_Jd")->AddComponent<engine::ui::Image>();
    ring->Owner()->SetParent(button);
    auto* character = engine::CreateObject(FestivalEntrance::CharacterName)
                          ->AddComponent<engine::anim::SkeletonAnimation>();
    character->Owner()->SetParent(button);
    // The three animations last half a second each, which sets the waits below. They are defined
    // before the button is registered, so the entrance finds them when it starts one.
    for (const char* name : {"wancheng", "jiafen", "daiji"})
        character->DefineAnimation({name, 0.5f, {}});
    unit->RegisterEntrance(button);
    unit->SetCurFestivalScore(12);
    unit->ApplyReachTarget(0);
    int closes = 0;
    GameFrameWork::MsgCallback<> count([&closes] { ++closes; });
    GameFrameWork::Messenger::AddListener(GameDef::MSG_CLOSE_FESTICVAL_GEN2, count);

    unit->entrance->AddScore2();
    // The full ring is stored before anything moves, so leaving the home screen during the
    // animation does not bring the old progress back.
    EXPECT_FLOAT_EQ(unit->LastFestivalEntranceProgress(), 1.f) << "saved at once";
    EXPECT_EQ(closes, 0);
    // After 0.25 seconds the ring has filled and the character has gone on to its second
    // animation. The close message comes at this point, not when the character is done, so a
    // waiting chain is held up only by the ring.
    rt->RunFor(0.25, 0.05);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1.f);
    EXPECT_EQ(character->CurrentAnimation(), "jiafen");
    EXPECT_EQ(closes, 1) << "a joined player's check lets the chain go on";
    EXPECT_EQ(unit->lastGetCount(), 1);
    // The total of 0.85 seconds is more than the fill and the half second of "jiafen" together, so
    // the character is back in its loop.
    rt->RunFor(0.6, 0.05);
    EXPECT_EQ(character->CurrentAnimation(), "daiji");
    EXPECT_TRUE(character->CurrentLoops());
}

TEST_F(FestivalTest, NewPointsPlayWanchengWhoseEventGoesOutOnceAndWithoutACharacterAtOnce) {
    GameFestivalUnit* unit = Running();
    int relayed = 0;
    GameFrameWork::MsgCallback<> count([&relayed] { ++relayed; });
    // Listens for the relayed message and not for the skeleton's own event, because the relay is
    // what has to happen exactly once in all four cases.
    GameFrameWork::Messenger::AddListener(FestivalEntrance::kScoreEvent, count);
    struct Case {
        const char* what;
        bool character, active, defined;
        int atOnce;  // messages right after AddScore; one in all once it has played
    };
    // With a visible character that has the animation, the message waits for the event inside it.
    // In the other three cases that event could not come, so the message goes out at once;
    // otherwise whoever waits for it would wait for good.
    for (const Case c :
         {Case{"a character", true, true, true, 0}, Case{"no character", false, true, true, 1},
          Case{"a hidden character", true, false, true, 1},
          Case{"no such animation", true, true, false, 1}}) {
        SCOPED_TRACE(c.what);
        relayed = 0;
        engine::SceneObject* button = engine::CreateObject("GotoFestivalGen2Bt");
        if (c.character) {
            auto* character = engine::CreateObject(FestivalEntrance::CharacterName)
                                  ->AddComponent<engine::anim::SkeletonAnimation>();
            character->Owner()->SetParent(button);
            character->Owner()->SetActive(c.active);
            // The event lies at 0.5 of 0.8 seconds, so one second of running covers it.
            if (c.defined) character->DefineAnimation({"wancheng", 0.8f, {{"jinqu", 0.5f}}});
        }
        unit->RegisterEntrance(button);
        unit->RefreshEntranceView();  // a second attach relays no second time
        // AddScore takes the flag down again, which keeps the same points from being played twice.
        Manager()->isNeedAddScore = true;
        unit->entrance->AddScore();
        EXPECT_FALSE(Manager()->isNeedAddScore);
        EXPECT_EQ(relayed, c.atOnce);
        rt->RunFor(1.0, 0.05);
        EXPECT_EQ(relayed, 1);
        // Removes the button and lets a step pass before the next case, so that each case
        // registers a button of its own and no earlier one is found.
        engine::Destroy(button);
        rt->Step();
    }
}

TEST_F(FestivalTest, APlainPathItemOpensTowardsTheBenchmarkAndClosesOnTheMessage) {
    engine::SceneObject* panel = engine::CreateObject("SecPanel");
    engine::SceneObject* item = engine::CreateObject("Item");
    item->SetParent(panel);
    // The control looks its parts up by name when it is added and hides both pop-ups there, so the
    // three children have to be present before AddComponent.
    for (const char* part : {"CheckRewardBtn", "RewardDetailUp", "RewardDetailDown"})
        engine::CreateObject(part)->SetParent(item);
    engine::SceneObject* bench = engine::CreateObject("SecBenchmark");
    bench->SetParent(panel);
    auto* ctrl = item->AddComponent<FestivalGen2ItemCtrl>();
    ctrl->Benchmark = bench;
    EXPECT_FALSE(ctrl->RewardDetailUp->ActiveSelf()) << "both hidden at creation";
    EXPECT_FALSE(ctrl->RewardDetailDown->ActiveSelf());
    // The benchmark stays at 0. An item at -300 lies below it and opens upwards; one at 300 lies
    // above and opens downwards, so the pop-up grows towards the middle of the panel and not out
    // of view.
    for (const float y : {-300.f, 300.f}) {
        item->Transform().anchoredPosition = {0, y};
        const bool upwards = y < 0;  // the benchmark above the item
        ctrl->OnClickCheckReward();
        EXPECT_EQ(ctrl->RewardDetailUp->ActiveSelf(), upwards);
        EXPECT_EQ(ctrl->RewardDetailDown->ActiveSelf(), !upwards);
        ctrl->OnClickCheckReward();  // again: both hide
        EXPECT_FALSE(ctrl->RewardDetailUp->ActiveSelf() || ctrl->RewardDetailDown->ActiveSelf());
    }
    ctrl->OnClickCheckReward();
    // The refresh message closes an open pop-up from outside. The second panel uses it so that
    // opening one cell's pop-up closes the others.
    GameFrameWork::Messenger::Broadcast(GameDef::MSG_FESTIVAL_REFRESH_REWARD_DETAIL);
    EXPECT_FALSE(ctrl->RewardDetailUp->ActiveSelf() || ctrl->RewardDetailDown->ActiveSelf());
    engine::Destroy(panel);
}

// Covers the two pure functions behind the reward path, without any screen. List positions count
// from 0 at the last target, so of 10 targets number 6 stands at position 4.
TEST(FestivalPath, RelocationAndColumnsByTheTargetToCollect) {
    using festival2::Relocation;
    struct Move {
        int r;
        Relocation::Mode mode;
        int position;
    };
    // With 5 collected the next target is number 6 at position 4; the jump to 2 puts it two rows
    // below the top. Near the last target the position is held at 0. With nothing collected the
    // list is filled from its end, which shows target 1 at the bottom.
    for (const Move& m :
         {Move{0, Relocation::Mode::FromEnd, 9}, Move{5, Relocation::Mode::JumpTo, 2},
          Move{8, Relocation::Mode::JumpTo, 0}, Move{9, Relocation::Mode::JumpTo, 0}}) {
        const auto got = festival2::RelocationOf(m.r, 10);
        EXPECT_EQ(got.mode, m.mode) << m.r;
        // Filling from the end has no use for a position, so the value is compared for jumps
        // alone.
        if (m.mode == Relocation::Mode::JumpTo) {
            EXPECT_EQ(got.position, m.position) << m.r;
        }
    }
    struct Cell {
        int curIndex, current;
        bool belowShown;
        float below;
        bool aboveShown;
        float above;
    };
    // The first number counts targets from 1, the current one counts from 0, so {4, 3} is the
    // current target itself: the column leading up to it is full and the one leading on is empty.
    // Target 1 has no column below and target 10 none above. Targets before the current one have
    // full columns, those after it empty ones.
    const Cell cells[] = {
        {1, 0, false, 0, true, 0},  {1, 3, false, 0, true, 1},   // first target
        {10, 9, true, 1, false, 0}, {10, 3, true, 0, false, 0},  // last target
        {4, 3, true, 1, true, 0},   {3, 5, true, 1, true, 1},    // current, before it
        {7, 3, true, 0, true, 0},                                // after it
    };
    for (const Cell& c : cells) {
        const auto got = festival2::ColumnsOf(c.curIndex, 10, c.current);
        EXPECT_EQ(got.below.shown, c.belowShown) << c.curIndex << "/" << c.current;
        EXPECT_FLOAT_EQ(got.below.fill, c.below) << c.curIndex << "/" << c.current;
        EXPECT_EQ(got.above.shown, c.aboveShown) << c.curIndex << "/" << c.current;
        EXPECT_FLOAT_EQ(got.above.fill, c.above) << c.curIndex << "/" << c.current;
    }
}

// Uses the festival from the shipped bundle in place of a record made in memory, and has the
// screens registered so that they can be opened by name. The clock is moved to 31 December 2026,
// inside that festival's running time, before the manager starts.
class FestivalScreenTest : public FestivalTest {
  protected:
    FestivalScreenTest() {
        OpenViewManager::Reset();
        ScreenRegistry::RegisterBuiltScreens();
        At(DateTime(2026, 12, 31, 12, 0, 0));
        Manager()->Init();
        Manager()->LoadForRemot(
            engine::Application::BundlePath() + "/festivalgen2layer/myfestivalres.ab", true);
        // The load completes over later steps, so the unit does not exist right after the call.
        // The state check has to wait for it too, or it would have nothing to work on.
        rt->StepUntil([this] { return Unit(kId) != nullptr; });
        Manager()->StateChangeCheck();
    }
    // The view is made over several steps, so the stack is asked until it has it. The result can
    // be null if the wait runs out, which the tests check before going on.
    std::shared_ptr<FestivalGen2Layer> Open() {
        OpenViewManager::OpenLayer(std::string_view("FestivalGen2Layer"),
                                   FestivalGen2Layer::Bundle);
        auto* stack = GameFrameWork::UIHelper::GameUIManager::GetInstance();
        rt->StepUntil([stack] { return stack->GetUIView<FestivalGen2Layer>() != nullptr; });
        return stack->GetUIView<FestivalGen2Layer>();
    }
    static constexpr const char* kId = "spring_2027";
};

// Opened with no festival in focus (none configured, or the player below it), the
// screen says so and closes as its own close does, so a waiting chain goes on.
TEST_F(FestivalTest, TheScreenWithoutAFestivalInFocusClosesItself) {
    OpenViewManager::Reset();
    ScreenRegistry::RegisterBuiltScreens();
    Manager()->Init();
    // Makes sure of the starting point: the manager is running, but the id in focus leads to no
    // unit.
    ASSERT_EQ(Manager()->GameFestivalList.Get(Manager()->FocusFestivalID()), nullptr);
    testsupport::LogLines log;
    int closes = 0;
    GameFrameWork::MsgCallback<> count([&closes] { ++closes; });
    GameFrameWork::Messenger::AddListener(GameDef::MSG_CLOSE_FESTICVAL_GEN2, count);
    OpenViewManager::OpenLayer(std::string_view("FestivalGen2Layer"), FestivalGen2Layer::Bundle);
    // Waits until the screen has been there once. Without this the next wait, for its absence,
    // would be met at once by a screen that had not opened yet.
    ASSERT_TRUE(rt->StepUntil([] { return OpenViewManager::IsExist("FestivalGen2Layer"); }));
    EXPECT_TRUE(
        rt->StepUntil([] { return !OpenViewManager::IsExist("FestivalGen2Layer"); }, 1.0 / 60));
    // The close message goes out exactly once, so a chain waiting on the screen takes one step and
    // not two.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(log.Containing("without a festival in focus").size(), 1u);
}

// A festival load replaced before it completed never acts: only the later
// request's configuration applies, and replacing a load under way is no error.
TEST_F(FestivalTest, AReplacedFestivalLoadNeverActsAndReplacingItIsNoError) {
    At(DateTime(2026, 12, 31, 12, 0, 0));
    Running();  // "spring", configured in memory
    int errors = 0;
    const int id =
        engine::Log::Subscribe([&](std::string_view, std::string_view, engine::LogType t) {
            errors += t == engine::LogType::Error ? 1 : 0;
        });
    const std::string bundle =
        engine::Application::BundlePath() + "/festivalgen2layer/myfestivalres.ab";
    Manager()->LoadForRemot(bundle, true);   // its completion would forget "spring"
    Manager()->LoadForRemot(bundle, false);  // keeps what is configured
    // The new unit marks the completion of the later request; the five further steps give a late
    // completion of the first one time to show up. If that one still ran, its reset would take
    // "spring" away.
    rt->StepUntil([this] { return Unit("spring_2027") != nullptr; });
    rt->Run(5);
    engine::Log::Unsubscribe(id);
    EXPECT_NE(Unit("spring_2027"), nullptr) << "the later request applied";
    EXPECT_NE(Unit("spring"), nullptr) << "the replaced request's reset never ran";
    EXPECT_EQ(errors, 0);
}

TEST_F(FestivalScreenTest, TheShippedBundleConfiguresARunningFestivalForThisVersion) {
    GameFestivalUnit* unit = Unit(kId);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(Manager()->FocusFestivalID(), kId);
    EXPECT_TRUE(Manager()->isReady()) << "the version window holds the game's version";
    EXPECT_EQ(unit->CurFestivalState, eEventState::RUNING);
    // The bundle has ten targets, the count that the path tests below rely on.
    EXPECT_EQ(unit->FestivalInfoList.size(), 10u);
    // The text comes from the festival's own list and not from the game's text table, so this also
    // shows that the bundle's texts have been taken in.
    EXPECT_EQ(LocalizationManager::Instance()->SetText_FestivalGen2(5, {}), "Collect");
    EXPECT_NE(Manager()->FestivalAtlas(), nullptr);
}

// The festival's own first text, its name, titles both panels in the player's language.
TEST_F(FestivalScreenTest, BothPanelsAreTitledWithTheFestivalsNameInThePlayersLanguage) {
    const std::pair<const char*, const char*> names[] = {
        {"EN", "Spring Festival"}, {"DE", "Frühlingsfest"}, {"ZH", "春日祭"}};
    for (const auto& [language, name] : names) {
        SCOPED_TRACE(language);
        // The language is switched before the screen opens, since the titles are filled in while
        // it is being built.
        LocalizationManager::Instance()->SwitchLanguage(language);
        auto view = Open();
        ASSERT_NE(view, nullptr);
        // Lets the opening animation and the filling of the texts finish before the titles are
        // read.
        rt->RunFor(0.5, 0.05);
        for (const char* title : {"ResTitleWord", "ResTitleWord_2"}) {
            auto* word =
                GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                    GameFrameWork::SceneObjectHelper::FindTheChildNode(view->ViewRoot.Get(), title),
                    "Text");
            ASSERT_NE(word, nullptr) << title;
            EXPECT_EQ(word->text, name) << title;
        }
        view->Close();
        // The closed view has to be gone before the next language, or Open() would find the old
        // one on the stack with its old titles.
        ASSERT_TRUE(
            rt->StepUntil([] { return !OpenViewManager::IsExist("FestivalGen2Layer"); }, 1.0 / 60));
    }
}

TEST_F(FestivalScreenTest, TheBarRisesFromTheLastPointsAndACollectBeforeItEndsCloses) {
    GameFestivalUnit* unit = Unit(kId);
    unit->SetIsShowFestival(true);
    // The score stands at the first target while the last shown score is still 0, so the bar has a
    // rise from 0 to 10 to play.
    unit->SetCurFestivalScore(10);
    unit->ApplyReachTarget(0);
    auto view = Open();
    ASSERT_NE(view, nullptr);
    int closes = 0;
    GameFrameWork::MsgCallback<> count([&closes] { ++closes; });
    GameFrameWork::Messenger::AddListener(GameDef::MSG_CLOSE_FESTICVAL_GEN2, count);
    // Stops in the middle of the rise: the reward can be collected once the bar has come to its
    // end, so the button still acts as a close button here.
    rt->RunFor(0.35, 0.05);  // the icon's pop-in, then the rise starts
    EXPECT_FALSE(view->IsCanCollectReward);
    EXPECT_LT(view->_LayerCtrl->PrgSlider->Value(), 10.f);
    view->OnClick(view->_LayerCtrl->CollectBtn.Get());
    EXPECT_TRUE(view->IsNowClose) << "nothing to collect yet: the button closes";
    // Runs the close animation to its end; the message is counted once although the button closed
    // the screen while the bar was moving.
    rt->RunFor(0.6, 0.05);
    EXPECT_EQ(closes, 1);
    // The shown score is stored when a rise ends and not when it starts, so closing early leaves 0
    // and the player sees the rise on the next visit.
    EXPECT_EQ(unit->LastFestivalScore(), 0) << "a rise cut short rolls again next time";
}

// A stage whose target equals the one before has nothing to fill: it is reached as
// soon as the stage before it is, shows full, and the next stage's bar starts empty.
TEST_F(FestivalScreenTest, AZeroWidthStageShowsFullAndTheNextStageStartsEmpty) {
    GameFestivalUnit* unit = Unit(kId);
    std::vector<int> targets = unit->FestivalTargetList();
    ASSERT_GE(targets.size(), 3u);
    // Makes the second stage zero points wide, so any share of that stage worked out by division
    // has a divisor of 0.
    targets[1] = targets[0];
    unit->SetList(GameFestivalUnit::ListKind::Targets, targets);
    unit->SetIsShowFestival(true);
    unit->SetCurFestivalScore(targets[0]);
    unit->ApplyReachTarget(0);
    // Collects the first stage and leaves the second as the one to collect.
    unit->SetList(GameFestivalUnit::ListKind::GetReward, {0});
    unit->SetLastFestivalScore(targets[0]);  // the first stage's bar was full
    // The current target is counted within its stage: the second target less the first is 0.
    ASSERT_EQ(unit->curTarget(), 0);
    ASSERT_EQ(unit->CanGetRewardCount(), 1) << "the zero-width stage is reached with the first";
    auto view = Open();
    ASSERT_NE(view, nullptr);
    engine::ui::Slider* bar = view->_LayerCtrl->PrgSlider.Get();
    // Looks at the bar after each 0.05 second step and not only at the end, because a value that
    // is not finite for a single frame would already reach the screen.
    for (double t = 0; t < 1.0; t += 0.05) {
        rt->RunFor(0.05, 0.05);
        ASSERT_TRUE(std::isfinite(bar->Value()) && std::isfinite(bar->NormalizedValue()));
    }
    EXPECT_TRUE(view->IsCanCollectReward);
    EXPECT_FLOAT_EQ(bar->NormalizedValue(), 1.f) << "full, not stuck empty";
    // The bar of the finished stage leaves no shown score behind, so the following stage does not
    // begin with points that belong to this one.
    EXPECT_EQ(unit->LastFestivalScore(), 0);

    // Collected: the bar moves on to the next stage.
    unit->SetList(GameFestivalUnit::ListKind::GetReward, {0, 1});
    // The collected list was changed directly, without the button, so the bar has to be set up
    // anew to pick up the next stage.
    view->InitProgress(nullptr);
    rt->RunFor(1.0, 0.05);
    EXPECT_FALSE(view->IsCanCollectReward);
    // The bar's range is the width of the third stage. The score equals the second target, so 0
    // points of that width are done and the text starts with "0/".
    EXPECT_FLOAT_EQ(bar->maxValue, static_cast<float>(targets[2] - targets[1]));
    EXPECT_FLOAT_EQ(bar->NormalizedValue(), 0.f);
    EXPECT_EQ(view->_LayerCtrl->PrgText->text, "0/" + std::to_string(targets[2] - targets[1]));
}

TEST_F(FestivalScreenTest, OfflineCollectSaysSoAndAReachedTargetGoesToTheBoxOnce) {
    GameFestivalUnit* unit = Unit(kId);
    unit->SetCurFestivalScore(10);
    unit->ApplyReachTarget(0);
    auto view = Open();
    ASSERT_NE(view, nullptr);
    // One second covers the icon's pop-in and the full rise, after which the reward can be
    // collected.
    rt->RunFor(1.0, 0.05);
    ASSERT_TRUE(view->IsCanCollectReward);
    EXPECT_FLOAT_EQ(view->_LayerCtrl->PrgSlider->Value(), 10.f);
    EXPECT_EQ(view->_LayerCtrl->PrgText->text, "10/10");

    std::vector<std::string> toasts;
    GameFrameWork::MsgCallback<std::string> toast(
        [&toasts](std::string m) { toasts.push_back(m); });
    GameFrameWork::Messenger::AddListener(GameDef::MGS_BROADCAST_MESSAGE, toast);
    // Takes the game offline between the rise and the press. The press shows a message and leaves
    // the reward collectable, so nothing is lost by trying.
    native::DesktopSdk::Current()->Answer("iNCn", 0);
    engine::SceneObject* collect = view->_LayerCtrl->CollectBtn.Get();
    view->OnClick(collect);
    EXPECT_EQ(toasts, std::vector<std::string>{LocalizationManager::Instance()->GetText("b161")});
    EXPECT_TRUE(view->IsCanCollectReward);

    int coinBars = 0;
    GameFrameWork::MsgCallback<> coinBar([&coinBars] { ++coinBars; });
    // The message is sent by the box's own way of opening. Counting it tells that way from opening
    // the layer by name, which would leave the coin bar beneath the box.
    GameFrameWork::Messenger::AddListener(GameDef::MSG_SET_COINBAR_CANVES, coinBar);
    native::DesktopSdk::Current()->Answer("iNCn", 1);
    // With the connection back, the same button starts the collection. The reward box type is set
    // by the press, so it is in place when the box opens.
    view->OnClick(collect);
    EXPECT_TRUE(view->IsNowCollectReward);
    EXPECT_EQ(GameDef::MyRewardBoxType, ReawrdBoxType::FestivalGen2);
    rt->StepUntil([] { return OpenViewManager::IsExist("GeneralRewardBoxLayer"); });
    EXPECT_EQ(coinBars, 1) << "opened through the box's own opener, which lifts the coin bar";
    EXPECT_EQ(unit->LastFestivalScore(), 0) << "the next target's bar starts empty";
    // While the box is open the button does nothing: it neither grants again nor falls back to
    // closing the screen as it does with nothing to collect.
    view->OnClick(collect);
    EXPECT_TRUE(view->IsNowCollectReward) << "a second press waits for the box";
    EXPECT_FALSE(view->IsNowClose);
}

// Adds helpers for the second panel, whose list shows the ten targets from last to first. A cell's
// object is named after the number of the target it shows at the moment, so cells are looked up by
// name and looked up again after scrolling.
class FestivalPathTest : public FestivalScreenTest {
  protected:
    // The first `r` targets reached and collected.
    void CollectedUpTo(int r) {
        // Writes the collected list and the score directly, passing over claims and reward boxes.
        // The score is the r-th target's value, or 0 for none, so the two agree. The closing Init
        // builds the stages again from the configured rows; a test that edits a row has to do so
        // after this call.
        GameFestivalUnit* unit = Unit(kId);
        std::vector<int> got;
        for (int i = 0; i < r; ++i) got.push_back(i);
        unit->SetList(GameFestivalUnit::ListKind::GetReward, got);
        unit->SetCurFestivalScore(r > 0 ? unit->FestivalTargetList()[static_cast<size_t>(r - 1)]
                                        : 0);
        unit->Init();
    }
    std::shared_ptr<FestivalGen2Layer> OpenPath() {
        auto view = Open();
        if (!view) return view;
        // Waits until the first panel has finished opening and its bar has risen, so that its
        // animations do not mix with the press that opens the path.
        rt->RunFor(1.0, 0.05);
        view->OnClick(view->_LayerCtrl->OpenSecPanelBtn.Get());
        rt->Step();
        return view;
    }
    engine::ui::RecycleList* List(FestivalGen2Layer& view) {
        return view._LayerCtrl->SecScrollRect->GetComponent<engine::ui::RecycleList>();
    }
    InitOnStart_Festival* Source(FestivalGen2Layer& view) {
        return view._LayerCtrl->SecScrollRect->GetComponent<InitOnStart_Festival>();
    }
    // The cell in view showing target number `number` (from 1), or null.
    engine::SceneObject* Cell(FestivalGen2Layer& view, int number) {
        // Looks through the cells in use alone. A target that is scrolled out of view has no cell,
        // and a pooled object may still bear its old number.
        for (const auto& cell : List(view)->Cells())
            if (cell.object && cell.object->Name() == std::to_string(number))
                return cell.object.Get();
        return nullptr;
    }
    static engine::SceneObject* Part(engine::SceneObject* cell, const char* name) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(cell, name);
    }
    static bool On(engine::SceneObject* cell, const char* name) {
        return Part(cell, name)->ActiveSelf();
    }
    // The filled image is the first child of the column object, which itself is what gets shown or
    // hidden.
    static float Fill(engine::SceneObject* cell, const char* column) {
        return Part(cell, column)->Child(0)->GetComponent<engine::ui::Image>()->fillAmount;
    }
    static std::string Sprite(engine::SceneObject* cell, const char* name) {
        return Part(cell, name)->GetComponent<engine::ui::Image>()->sprite;
    }
    // Goes through the cell's own listener, as a player's tap would, so the binding made when the
    // cell was drawn is covered too.
    static void Click(engine::SceneObject* o) {
        o->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    static FestivalGen2RewardDetailCtrl* Detail(engine::SceneObject* cell, const char* which) {
        return Part(cell, which)->GetComponent<FestivalGen2RewardDetailCtrl>();
    }
};

TEST_F(FestivalPathTest, TheListOpensWhereTheTargetToCollectIsAndDrawsEachCellsState) {
    struct Case {
        int collected;     // targets collected so far (the next to collect)
        int firstVisible;  // list position at the top; 0 is the last target
    };
    auto view = OpenPath();
    ASSERT_NE(view, nullptr);
    engine::ui::RecycleList* list = List(*view);
    ASSERT_NE(list, nullptr);
    // Stands for "filled from the end", where the position at the top depends on how many cells
    // fit and only the last position is sure.
    constexpr int kEnd = -1;  // the list shows its end: target 1 at the bottom
    for (const Case c : {Case{0, kEnd}, Case{5, 2}, Case{8, 0}, Case{10, 0}}) {
        SCOPED_TRACE("collected " + std::to_string(c.collected));
        CollectedUpTo(c.collected);
        // The list is placed when the panel opens, so each case closes and opens it to have the
        // new count of collected targets taken in.
        view->CloseSecondPanel();
        view->OpenSecondPanel();
        ASSERT_EQ(list->TotalCount(), 10);
        // Position 9 is target 1, which has to be the last cell in the view.
        if (c.firstVisible == kEnd)
            EXPECT_EQ(list->Cells().back().position, 9);
        else
            EXPECT_EQ(list->FirstVisible(), c.firstVisible);
        for (const auto& bound : list->Cells()) {
            engine::SceneObject* cell = bound.object.Get();
            const int index = std::stoi(cell->Name()) - 1;
            SCOPED_TRACE("target " + cell->Name());
            // With all ten collected there is no next target; the current one is then held at
            // index 9, the last, so the columns still have a valid target to go by.
            const int current = std::min(c.collected, 9);
            const bool collected = index < c.collected;
            // The three marks exclude each other: a collected target has its tick, the current one
            // its halo, and the rest a lock. The collected test comes first, so with everything
            // collected the last target shows the tick although it is also the current one.
            EXPECT_EQ(On(cell, "StateRewardCollected"), collected);
            EXPECT_EQ(On(cell, "Halo"), !collected && index == current);
            EXPECT_EQ(On(cell, "StateLockIcon"), !collected && index != current);
            EXPECT_EQ(Sprite(cell, "StateIndexIcon"), collected          ? "complete"
                                                      : index == current ? "current"
                                                                         : "weiwancheng");
            // Compares with the function that has its own table above; what is checked here is
            // that the cell passes it the right numbers, target from 1 and current from 0.
            const auto columns = festival2::ColumnsOf(index + 1, 10, current);
            EXPECT_EQ(On(cell, "StateColumnDown"), columns.below.shown);
            EXPECT_EQ(On(cell, "StateColumnUp"), columns.above.shown);
            EXPECT_FLOAT_EQ(Fill(cell, "StateColumnDown"), columns.below.fill);
            EXPECT_FLOAT_EQ(Fill(cell, "StateColumnUp"), columns.above.fill);
        }
    }
    // Nothing collected: the first target at the bottom, current, its column above empty.
    CollectedUpTo(0);
    view->OpenSecondPanel();
    engine::SceneObject* first = Cell(*view, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(On(first, "StateColumnDown"));
    EXPECT_FLOAT_EQ(Fill(first, "StateColumnUp"), 0.f);
    EXPECT_TRUE(On(first, "StateRewardIconImg")) << "one reward kind: the single icon";
    EXPECT_FALSE(On(first, "StateRewardChest"));
    // The count stands in a child of the icon, so it is looked up below the icon and not in the
    // whole cell, where the pop-ups may hold texts of their own.
    EXPECT_EQ(Part(Part(first, "StateRewardIconImg"), "CountText")
                  ->GetComponent<engine::ui::Text>()
                  ->text,
              "x 1");
}

TEST_F(FestivalPathTest, CellsThatLeaveTheViewAreReusedAndRedrawnForTheirNewTarget) {
    CollectedUpTo(5);
    auto view = OpenPath();
    ASSERT_NE(view, nullptr);
    engine::ui::RecycleList* list = List(*view);
    InitOnStart_Festival* source = Source(*view);
    // The number of cells made so far is the bound for all scrolling that follows. It may exceed
    // the cells in view by one, the spare that scrolling needs.
    const int made = source->CellsMade();
    EXPECT_LE(made, static_cast<int>(list->Cells().size()) + 1);
    // Several passes make the same objects go back and forth between collected, locked and current
    // targets. A mark that is shown but not hidden again on redrawing would turn up on the wrong
    // target.
    for (int pass = 0; pass < 3; ++pass) {
        list->RefillCellsFromEnd();  // targets 1 to 5: collected marks
        ASSERT_NE(Cell(*view, 1), nullptr);
        ASSERT_NE(Cell(*view, 5), nullptr);
        EXPECT_TRUE(On(Cell(*view, 1), "StateRewardCollected"));
        EXPECT_TRUE(On(Cell(*view, 5), "StateRewardCollected"));
        list->ScrollToCell(0, 0);  // targets 10 down to 6, the one to collect
        ASSERT_NE(Cell(*view, 10), nullptr);
        ASSERT_NE(Cell(*view, 6), nullptr);
        EXPECT_FALSE(On(Cell(*view, 10), "StateRewardCollected"));
        EXPECT_TRUE(On(Cell(*view, 10), "StateLockIcon"));
        EXPECT_FALSE(On(Cell(*view, 10), "Halo"));
        EXPECT_TRUE(On(Cell(*view, 6), "Halo"));
        EXPECT_TRUE(On(Cell(*view, 6), "StateRewardChest")) << "three reward kinds: the chest";
    }
    EXPECT_EQ(source->CellsMade(), made) << "scrolling takes cells from the pool";
    // A medal is drawn at half size; its cell reused for another reward is not.
    CollectedUpTo(0);
    // Index 9 of the list is target 10, and its new row holds a single kind, at index 9. The edit
    // comes after CollectedUpTo, whose Init would have built the row anew.
    Unit(kId)->FestivalInfoList[9].RewardCountList = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    view->OpenSecondPanel();
    for (int pass = 0; pass < 3; ++pass) {
        for (const bool top : {true, false}) {
            if (top)
                list->ScrollToCell(0, 0);
            else
                list->RefillCellsFromEnd();
            for (const auto& cell : list->Cells()) {
                engine::SceneObject* icon = Part(cell.object.Get(), "StateRewardIconImg");
                // A cell with several reward kinds shows the chest in place of the icon, so its
                // hidden icon may have any scale.
                if (!icon->ActiveSelf()) continue;
                // The scale has to be set for each reward drawn, also back to 1; otherwise a cell
                // that had shown a medal would draw its next reward at half size.
                EXPECT_FLOAT_EQ(
                    icon->Transform().localScale.x,
                    (cell.object->Name() == "5" || cell.object->Name() == "10") ? 0.5f : 1.f)
                    << "target " << cell.object->Name();
            }
        }
    }
    // After all the reuse the cells in use still hang below the list's content object and not
    // below the pool.
    for (const auto& cell : list->Cells())
        EXPECT_EQ(cell.object->Parent(), view->_LayerCtrl->SecScrollRectContent.Get());
}

TEST_F(FestivalPathTest, APopUpOpensTowardsTheBenchmarkOneAtATimeAndNotForCollectedTargets) {
    CollectedUpTo(5);
    auto view = OpenPath();
    ASSERT_NE(view, nullptr);
    List(*view)->RefillCellsFromEnd();
    engine::SceneObject* bench = view->_LayerCtrl->SecBenchmark.Get();
    // The same rule as in the cells, worked out from world positions because cell and benchmark
    // have different parents. Equal heights count as upwards.
    auto towards = [bench](engine::SceneObject* cell) {
        return engine::ui::WorldPosition(*bench).y >= engine::ui::WorldPosition(*cell).y
                   ? "RewardDetailUp"
                   : "RewardDetailDown";
    };
    auto away = [&towards](engine::SceneObject* cell) {
        return std::string(towards(cell)) == "RewardDetailUp" ? "RewardDetailDown"
                                                              : "RewardDetailUp";
    };
    engine::SceneObject* seven = nullptr;
    // Position 2 is target 8 at the top, so the view holds a target with one reward kind, one with
    // three and a collected one at the same time. The pointers stay good as long as the list is
    // not scrolled.
    List(*view)->ScrollToCell(2, 0);  // targets 8 to 3
    seven = Cell(*view, 7);
    engine::SceneObject* six = Cell(*view, 6);
    engine::SceneObject* five = Cell(*view, 5);
    ASSERT_TRUE(seven && six && five);

    Click(Part(seven, "CheckRewardBtn"));  // one kind: the one-line text
    FestivalGen2RewardDetailCtrl* sevenUp = Detail(seven, towards(seven));
    ASSERT_TRUE(sevenUp->IsOpen());
    EXPECT_FALSE(Detail(seven, away(seven))->IsOpen());
    EXPECT_TRUE(sevenUp->Slot_Text->ActiveSelf());
    EXPECT_EQ(sevenUp->Slot_Text->GetComponent<engine::ui::Text>()->text,
              LocalizationManager::Instance()->SetText_FestivalGen2(6, {}));
    EXPECT_EQ(sevenUp->SlotsShown(), 0);

    Click(Part(six, "CheckRewardBtn"));  // three kinds: three slots over 3/5 of the width
    EXPECT_FALSE(sevenUp->IsOpen()) << "the next opening closes every other pop-up";
    FestivalGen2RewardDetailCtrl* sixUp = Detail(six, towards(six));
    ASSERT_TRUE(sixUp->IsOpen());
    EXPECT_EQ(sixUp->SlotsShown(), 3);
    EXPECT_FALSE(sixUp->Slot_Text->ActiveSelf());
    // The background has room for five slots over 750 units, so three slots take 750 * 3 / 5 =
    // 450.
    EXPECT_FLOAT_EQ(sixUp->Slot_Bg->Transform().sizeDelta.x, 750.f * 3 / 5);
    rt->RunFor(0.4, 0.05);
    EXPECT_FLOAT_EQ(six->FindChild(towards(six))->Transform().localScale.x, 1.f);

    Click(Part(six, "CheckRewardBtn"));  // again: closes, shrinking
    // The pop-up shrinks before it goes, so it still counts as open right after the press and is
    // closed 0.2 seconds later.
    EXPECT_TRUE(sixUp->IsOpen());
    rt->RunFor(0.2, 0.05);
    EXPECT_FALSE(sixUp->IsOpen());
    // The narrowed width is put back on closing, so the next reward shown in this pop-up starts
    // from the full 750 units.
    EXPECT_FLOAT_EQ(sixUp->Slot_Bg->Transform().sizeDelta.x, 750.f) << "layout restored";

    Click(Part(five, "CheckRewardBtn"));  // collected: nothing opens
    EXPECT_FALSE(Detail(five, "RewardDetailUp")->IsOpen());
    EXPECT_FALSE(Detail(five, "RewardDetailDown")->IsOpen());

    Click(Part(seven, "CheckRewardBtn"));
    ASSERT_TRUE(sevenUp->IsOpen());
    // Closing the panel hides the pop-up without the shrinking, as there would be no panel left to
    // show it on; hence no wait before the check.
    view->OnClick(view->_LayerCtrl->SecCloseBtn.Get());  // the message closes it at once
    EXPECT_FALSE(sevenUp->IsOpen());

    // Five kinds and more have no layout: nothing is filled.
    Unit(kId)->FestivalInfoList[6].RewardCountList = {0, 1, 1, 1, 0, 1, 1, 5};
    // The replaced row has six values other than 0, more kinds than there is a layout for. The
    // pop-up opens all the same, but with neither slots nor the one-line text.
    Click(Part(seven, "CheckRewardBtn"));
    ASSERT_TRUE(sevenUp->IsOpen());
    EXPECT_EQ(sevenUp->SlotsShown(), 0);
    EXPECT_FALSE(sevenUp->Slot_Text->ActiveSelf());

    // With all targets collected the buttons of all cells in view have nothing to open.
    CollectedUpTo(10);
    view->OpenSecondPanel();
    for (const auto& cell : List(*view)->Cells()) {
        Click(Part(cell.object.Get(), "CheckRewardBtn"));
        EXPECT_FALSE(Detail(cell.object.Get(), "RewardDetailUp")->IsOpen());
        EXPECT_FALSE(Detail(cell.object.Get(), "RewardDetailDown")->IsOpen());
    }
}

TEST_F(FestivalPathTest, TheFirstPanelsRewardButtonTogglesItsPopUpForSeveralKindsElseOpensThePath) {
    CollectedUpTo(5);  // target 6: three kinds
    auto view = Open();
    ASSERT_NE(view, nullptr);
    rt->RunFor(1.0, 0.05);
    FestivalGen2RewardDetailCtrl* detail = view->detailCtrl.Get();
    ASSERT_NE(detail, nullptr);
    engine::SceneObject* reward = view->_LayerCtrl->RewardBtn.Get();
    view->OnClick(reward);
    ASSERT_TRUE(detail->IsOpen());
    // The view keeps its own note of the open pop-up, which is how a second press on the same
    // button knows to close it.
    EXPECT_TRUE(view->isOpenDetail);
    EXPECT_EQ(detail->SlotsShown(), 3);
    EXPECT_FLOAT_EQ(detail->Owner()->Transform().pivot.x, 0.75f) << "the first panel's layout";
    view->OnClick(reward);
    // Covers the shrinking, after which the pop-up is closed and can be opened again.
    rt->RunFor(0.2, 0.05);
    EXPECT_FALSE(detail->IsOpen());

    view->OnClick(reward);
    ASSERT_TRUE(detail->IsOpen());
    view->OnClick(view->_LayerCtrl->OpenSecPanelBtn.Get());
    rt->RunFor(0.2, 0.05);
    EXPECT_FALSE(detail->IsOpen()) << "the second panel closes it";
    // Closes the path again, so that finding it open at the end can only come from the press on
    // the reward button.
    view->OnClick(view->_LayerCtrl->SecCloseBtn.Get());

    CollectedUpTo(6);  // target 7: one kind
    // CollectedUpTo changes the data alone. The first panel has to read its reward again, or the
    // button would still go by the three kinds of target 6.
    view->InitReward();
    view->OnClick(reward);
    EXPECT_FALSE(detail->IsOpen());
    EXPECT_TRUE(view->_LayerCtrl->SecPanel->ActiveSelf()) << "one kind: the path instead";
}

// Drives the developer's tool that resets the festival and gives it times typed by hand. The
// developer setting is switched on in OpenTyped and off in the destructor, as it is static and
// would otherwise reach the tests that follow.
class FestivalTestToolTest : public FestivalScreenTest {
  protected:
    // Opens the tool and types the five times of the Reset.
    std::shared_ptr<FestivalTestToolLayer> OpenTyped() {
        play::SetDeveloperSetting(true);
        EXPECT_TRUE(FestivalTestToolLayer::Open());
        auto* stack = GameFrameWork::UIHelper::GameUIManager::GetInstance();
        rt->StepUntil([stack] { return stack->GetUIView<FestivalTestToolLayer>() != nullptr; });
        auto tool = stack->GetUIView<FestivalTestToolLayer>();
        if (!tool) return nullptr;
        // The fields of a group are named "InputField (1)", "InputField (2)" and so on, and are
        // filled in the order year, month, day, hour, minute. The counter goes up while the name
        // is built, so each part goes to the next field.
        auto type = [&](const char* group, std::initializer_list<const char*> parts) {
            engine::SceneObject* g =
                GameFrameWork::SceneObjectHelper::FindTheChildNode(tool->ViewRoot.Get(), group);
            int i = 1;
            for (const char* p : parts)
                GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<
                    engine::ui::InputField>(g, "InputField (" + std::to_string(i++) + ")")
                    ->SetText(p);
        };
        type("Time_Standby", {"2027", "1", "1", "0", "0"});
        // The hour and minute differ here, 9 and 5, so that a mix-up of the two would show in the
        // expected 09:05:00.
        type("Time_Start", {"2027", "1", "2", "9", "5"});
        type("Time_End", {"2027", "1", "9", "0", "0"});
        type("Time_Close", {"2027", "1", "10", "0", "0"});
        type("Time_AbandonReward", {"2027", "1", "12", "0", "0"});
        return tool;
    }
    void ExpectTypedTimes() {
        // Stops here when the reset has left no unit, since the lines below go through the
        // pointer.
        ASSERT_NE(Unit(kId), nullptr);
        EXPECT_EQ(Unit(kId)->StandbyTime(), DateTime(2027, 1, 1));
        EXPECT_EQ(Unit(kId)->BeginTime(), DateTime(2027, 1, 2, 9, 5, 0));
        EXPECT_EQ(Unit(kId)->EndTime(), DateTime(2027, 1, 9));
        EXPECT_EQ(Unit(kId)->CloseTime(), DateTime(2027, 1, 10));
        EXPECT_EQ(Unit(kId)->AbandonRewardTime(), DateTime(2027, 1, 12));
    }
    ~FestivalTestToolTest() override { play::SetDeveloperSetting(false); }
};

TEST_F(FestivalTestToolTest, TheTestToolNeedsTheDeveloperSettingAndSetsTheTypedTimesASecondLater) {
    // The refusal is checked first, because OpenTyped switches the setting on.
    play::SetDeveloperSetting(false);
    EXPECT_FALSE(FestivalTestToolLayer::Open());
    auto tool = OpenTyped();
    ASSERT_NE(tool, nullptr);
    // Progress that the reset has to wipe.
    Unit(kId)->SetCurFestivalScore(33);

    tool->Reset();
    EXPECT_TRUE(GameDef::FestivalNetworkFlag);
    // Reads the store through a unit of its own, since the manager's unit is gone until the bundle
    // has been loaded again.
    EXPECT_EQ(GameFestivalUnit(kId).CurFestivalScore(), 0) << "the clear wipes the progress";
    rt->StepUntil([this] { return Unit(kId) != nullptr; });
    // The load brings the bundle's own times, which would overwrite typed times set before it.
    // That is why the tool waits a second before it sets them.
    EXPECT_EQ(Unit(kId)->BeginTime(), DateTime(2026, 12, 1)) << "the shipped times first";
    rt->RunFor(1.05, 0.05);
    ExpectTypedTimes();

    // The clock still stands on 31 December 2026, before the typed start of 2 January 2027, so the
    // state is set by hand to allow points to be added.
    Unit(kId)->ChangeState(eEventState::RUNING);
    auto* points =
        GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::InputField>(
            tool->ViewRoot.Get(), "InputField_AddScore");
    // A text that is no number adds nothing, and the tool stays usable.
    points->SetText("x");
    tool->AddScore();
    EXPECT_EQ(Unit(kId)->CurFestivalScore(), 0);
    points->SetText("25");
    tool->AddScore();
    EXPECT_EQ(Unit(kId)->CurFestivalScore(), 25) << "no join needed";
    // The shipped targets put 25 points past the first target and short of the second, so one
    // stage is entered as reached.
    EXPECT_EQ(Unit(kId)->FestivalCompleteTargetList(), std::vector<int>{0});

    // Close plays the common close animation before the tool goes.
    tool->CloseOrShow();
    EXPECT_TRUE(OpenViewManager::IsExist("FestivalTestToolLayer"));
    rt->RunFor(0.5, 0.05);
    EXPECT_FALSE(OpenViewManager::IsExist("FestivalTestToolLayer"));
}

// The typed times are taken at the press, so a tool closed at once still sets them.
TEST_F(FestivalTestToolTest, TheTypedTimesAreSetEvenWhenTheToolClosesRightAfterTheReset) {
    auto tool = OpenTyped();
    ASSERT_NE(tool, nullptr);
    tool->Reset();
    tool->CloseOrShow();
    rt->RunFor(0.5, 0.05);
    ASSERT_FALSE(OpenViewManager::IsExist("FestivalTestToolLayer"));
    // Gives up the test's own hold on the tool, so that the pending step cannot lean on it being
    // kept alive here.
    tool.reset();
    // Together with the 0.5 seconds above this makes 1.1 seconds since the reset, just past the
    // second after which the typed times are set.
    rt->RunFor(0.6, 0.05);
    ExpectTypedTimes();
}

TEST_F(FestivalTest, TheOldStoreSharesTheUnitsKeysAndItsButtonNeedsThreeTargetsAndAnEndAhead) {
    auto* old = GameFestivalDataManager::Instance();
    EXPECT_EQ(old->CurFestivalState(), eEventState::OVER) << "unset reads as over";
    EXPECT_TRUE(old->Flag(GameFestivalDataManager::kIsGetReward, true));
    // The unit takes the old store's name as its id, so both build the same keys. A score or an
    // end time written through one is read through the other, in both directions as checked below.
    GameFestivalUnit unit(GameFestivalDataManager::Name);
    unit.SetCurFestivalScore(14);
    EXPECT_EQ(old->Int(GameFestivalDataManager::kScore), 14);
    EXPECT_FALSE(old->ShowsEntrance()) << "nothing configures it";
    // Gives the targets 10, 20 and 30. All three are needed before the button shows, but they are
    // not enough without an end time ahead.
    for (int i = 0; i < 3; ++i) old->SetCurFestivalTargetScore(i, 10 * (i + 1));
    // The clock stands at noon on 3 March, so this end lies one hour in the past.
    old->SetIssueTimes(DateTime(2026, 3, 1), DateTime(2026, 3, 3, 11, 0, 0));
    EXPECT_FALSE(old->ShowsEntrance()) << "its end has passed";
    old->SetIssueTimes(DateTime(2026, 3, 1), DateTime(2026, 3, 4));
    EXPECT_TRUE(old->ShowsEntrance());
    EXPECT_EQ(unit.EndTime(), DateTime(2026, 3, 4)) << "the unit of that id sees the same end";
}

TEST_F(FestivalScreenTest, AHostedButtonShowsTheFocusFestivalAndOpensItsScreen) {
    const std::string use = data.Path();
    // Puts the shipped bundle where a finished download would lie. The button's resources are
    // taken from there, and the download check has to run after the copy to see the file.
    std::filesystem::create_directories(use + "/Use_FestivalDownload");
    std::filesystem::copy_file(
        engine::Application::BundlePath() + FestivalTestToolLayer::BuiltInBundle,
        use + "/Use_FestivalDownload/myfestivalres.ab");
    ASSERT_TRUE(Manager()->CheckIsFestivalResDownLoadFinish());
    Unit(kId)->SetCurFestivalScore(20);
    engine::SceneObject* home = engine::CreateObject("HomeTabBar");
    engine::SceneObject* button = nullptr;
    // The button is made over later steps and handed over by callback. The callback writes to a
    // local by reference, so the test waits for it before that local goes out of scope.
    FestivalEntrance::HostButton(home, [&button](engine::SceneObject* b) { button = b; });
    rt->StepUntil([&button] { return button != nullptr; });
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveSelf()) << "running, online, an hour and more before the end";
    auto* view = button->GetComponent<FestivalEntrance>();
    ASSERT_NE(view, nullptr);
    // The stage from 0 to 10 is reached with 20 points; the ring stands at 1 and does not go on
    // into the next stage before the reward is collected.
    EXPECT_FLOAT_EQ(view->Ring()->fillAmount, 1.f) << "20 of the first 10: the stage is reached";
    EXPECT_NE(view->TimeText()->text, "");
}

TEST_F(FestivalScreenTest, TheBundlesSkeletonsAndTitleGoToTheButtonTheScreenAndTheRewardBox) {
    // Both are static and may still hold what an earlier test bound. Emptied here, they can only
    // be filled by the button made below.
    GameDef::SkeletonBgFestivalGen2.reset();
    GameDef::SkeletonRewardBoxFestivalGen2.reset();
    engine::SceneObject* home = engine::CreateObject("HomeTabBar");
    engine::SceneObject* button = nullptr;
    FestivalEntrance::HostButton(home, [&button](engine::SceneObject* b) { button = b; });
    rt->StepUntil([&button] { return button != nullptr; });
    ASSERT_NE(button, nullptr);
    // Attaching the button to the festival is what binds the bundle's skeletons and sprites to it,
    // and also fills the two static skeletons that the screen and the reward box take theirs from.
    Manager()->RefreshEntranceView(kId, button);
    auto* entrance = button->GetComponent<FestivalEntrance>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->Character()->skeleton, FestivalEntrance::kCharacterSkeleton);
    EXPECT_EQ(entrance->Character()->CurrentAnimation(), "daiji") << "re-initialised";
    // Attached again while reacting: the reaction is not replayed.
    entrance->Character()->SetAnimation("wancheng", false);
    entrance->Character()->Advance(0.3f);
    // Attaches with the character 0.3 seconds into "wancheng". Initialising the skeleton again
    // would put it back to "daiji" at 0, so an unchanged track time shows that the second attach
    // leaves a bound character alone.
    Manager()->RefreshEntranceView(kId, button);
    EXPECT_EQ(entrance->Character()->CurrentAnimation(), "wancheng");
    EXPECT_FLOAT_EQ(entrance->Character()->TrackTime(), 0.3f);
    EXPECT_EQ(entrance->Ring()->sprite, "rukou1");
    ASSERT_NE(GameDef::SkeletonBgFestivalGen2, nullptr);
    ASSERT_NE(GameDef::SkeletonRewardBoxFestivalGen2, nullptr);
    EXPECT_EQ(GameDef::SkeletonRewardBoxFestivalGen2->Name(), FestivalEntrance::kRewardBoxSkeleton);

    // The screen's background and chest take what the button bound; a bundle
    // without them leaves the template's own.
    GameDef::SkeletonBgFestivalGen2.reset();
    auto view = Open();
    ASSERT_NE(view, nullptr);
    auto* root = view->_LayerCtrl->Owner();
    auto* bg = GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<
        engine::anim::SkeletonAnimation>(root, "BgSpine");
    auto* chest = GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<
        engine::anim::SkeletonAnimation>(root, "Chest");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(bg->skeleton, FestivalEntrance::kBgSkeleton) << "kept from the template";
    EXPECT_EQ(chest->skeleton, FestivalEntrance::kRewardBoxSkeleton);
    // The shipped atlas has no title word for this language: the plain one.
    auto* word =
        GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(
            root, "ResTitleWord_2");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->sprite, "title");
}

TEST_F(FestivalScreenTest, FirstGenerationTextsHintsOnceAndEachGiftOnce) {
    using Data = GameFestivalDataManager;
    auto* d = Data::Instance();
    for (int i = 0; i < 3; ++i) d->SetCurFestivalTargetScore(i, 10 * (i + 1));
    // The end lies a month after the fixture's clock, so the festival is open when its screen
    // asks.
    d->SetIssueTimes(DateTime(2026, 12, 1), DateTime(2027, 1, 31));
    d->SetCurFestivalState(eEventState::RUNING);
    // The screen rolls from the last shown score to the present one. From 5 to 25 it passes the
    // first two of the targets 10, 20 and 30 and stops short of the third.
    d->SetInt(Data::kLastScore, 5);
    d->SetInt(Data::kScore, 25);
    auto* stack = GameFrameWork::UIHelper::GameUIManager::GetInstance();
    OpenViewManager::OpenLayer(std::string_view("GameFestivalLayer"), GameFestivalLayer::Bundle);
    rt->StepUntil([stack] { return stack->GetUIView<GameFestivalLayer>() != nullptr; });
    auto view = stack->GetUIView<GameFestivalLayer>();
    ASSERT_NE(view, nullptr);
    auto text = [&](const char* name) {
        return GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                   view->ViewRoot.Get(), name)
            ->text;
    };
    auto* loc = LocalizationManager::Instance();
    // Counts the targets reached and not yet collected, here 10 and 20.
    EXPECT_EQ(view->canGetCount, 2);
    EXPECT_EQ(text("Text_Info2"), loc->GetText("b158"));
    EXPECT_EQ(text("Text_Collect"), loc->GetText("b58"));
    rt->RunFor(0.4, 0.05);  // the gifts pop in first; the roll waits for them
    EXPECT_FALSE(d->Flag(Data::kHaveBeenHint[0]));
    rt->RunFor(1.2, 0.05);  // the roll 5 to 25 passes 10 and 20
    // A gift's hint flag is set as the roll passes its target, not when the screen opens, so the
    // flags tell which gifts have been announced.
    EXPECT_TRUE(d->Flag(Data::kHaveBeenHint[0]));
    EXPECT_TRUE(d->Flag(Data::kHaveBeenHint[1]));
    EXPECT_FALSE(d->Flag(Data::kHaveBeenHint[2]));
    // The shown score is stored at the end of the roll, so opening the screen again does not play
    // it a second time.
    EXPECT_EQ(d->Int(Data::kLastScore), 25);

    // The count before the first gift; the differences from it show what each press grants,
    // whatever the player started with.
    const int undo = PropManager::Instance()->GetCount(puzzle::PropType::Undo);
    view->Collect();
    // The state is the number of gifts collected so far, which also names the next gift to give.
    // It has to go up by one per press, as a double step would skip a gift.
    EXPECT_EQ(d->Int(Data::kGetRewardState), 1) << "counted once";
    EXPECT_EQ(PropManager::Instance()->GetCount(puzzle::PropType::Undo), undo + 1);
    EXPECT_EQ(GameDef::ThanksGivingNames, (std::vector<std::string>{"undo", "coins"}))
        << "gift 1's list is handed to the box";
    EXPECT_EQ(GameDef::ThanksGivingGrade, 1);
    EXPECT_FALSE(d->Flag(Data::kHint[0]));
    view->Collect();
    EXPECT_EQ(d->Int(Data::kGetRewardState), 2);
    // Nothing is left to collect, so the text names the points missing to the last target, 30 - 25
    // = 5, and the button takes its closing caption.
    EXPECT_EQ(text("Text_Info2"),
              loc->GetText("b153", std::vector<std::string>{"<color=#16ff2c>5</color>"}));
    EXPECT_EQ(text("Text_Collect"), loc->GetText("b49"));
    // P starts gift 0's hint only for a developer.
    ASSERT_FALSE(engine::tween::IsTweening("Image_Point_0"));
    auto& keys = engine::ui::UiSystem::Get();
    // The key press is handled in the next step, so a step has to pass before its effect, or the
    // lack of one, can be seen.
    keys.KeyDown(engine::ui::Key::P);
    rt->Step();
    EXPECT_FALSE(engine::tween::IsTweening("Image_Point_0"));
    play::SetDeveloperSetting(true);
    keys.KeyDown(engine::ui::Key::P);
    rt->Step();
    play::SetDeveloperSetting(false);
    EXPECT_TRUE(engine::tween::IsTweening("Image_Point_0"));
    // Ends the hint's tween, which would otherwise go on moving the icon during the checks below.
    view->StopHint(0);

    // A gift's pop-up: its icon stops taking clicks until the catcher hides it.
    engine::SceneObject* icon =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(view->ViewRoot.Get(), "Image_Point_2");
    // The icons are numbered from 0 and the pop-ups from 1, so "Image_Point_2" and
    // "Image_RewardPop_3" belong to the same gift, index 2.
    engine::SceneObject* pop = GameFrameWork::SceneObjectHelper::FindTheChildNode(
        view->ViewRoot.Get(), "Image_RewardPop_3");
    view->ShowGift(2);
    EXPECT_TRUE(pop->ActiveSelf());
    // A second click on the icon would start the pop-up's growing anew, so the button stays off
    // for as long as the pop-up is shown.
    EXPECT_FALSE(icon->GetComponent<engine::ui::Button>()->interactable);
    rt->RunFor(0.3, 0.05);
    EXPECT_FLOAT_EQ(pop->Transform().localScale.x, 1.f);
    // Its words follow the player's language; the gift's number stays.
    loc->SwitchLanguage("DE");
    EXPECT_EQ(GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                  pop, "Text")
                  ->text,
              "Geschenk 3");
    loc->SwitchLanguage("EN");
    view->HideGift(2);
    rt->RunFor(0.3, 0.05);
    EXPECT_TRUE(icon->GetComponent<engine::ui::Button>()->interactable);
    EXPECT_FLOAT_EQ(pop->Transform().localScale.x, 0.f);

    // Two messages are counted apart, because they come at different times: one as the close
    // animation starts, the other when it has ended and the screen is gone.
    int gen2Closes = 0, closes = 0;
    GameFrameWork::MsgCallback<> gen2([&gen2Closes] { ++gen2Closes; });
    GameFrameWork::MsgCallback<> close([&closes] { ++closes; });
    GameFrameWork::Messenger::AddListener(GameDef::MSG_CLOSE_FESTICVAL_GEN2, gen2);
    GameFrameWork::Messenger::AddListener(GameDef::MSG_CLOSE_FESTICVAL, close);
    // Both reached gifts are collected, so this press grants nothing: the state stays at 2 and the
    // undo count at two above the start.
    view->Collect();  // nothing reached: the button closes
    EXPECT_EQ(d->Int(Data::kGetRewardState), 2);
    EXPECT_EQ(PropManager::Instance()->GetCount(puzzle::PropType::Undo), undo + 2);
    auto* character = GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<
        engine::anim::SkeletonAnimation>(view->ViewRoot.Get(), GameFestivalLayer::CharacterName);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->CurrentAnimation(), "end");
    EXPECT_EQ(gen2Closes, 1) << "the common close animation announces itself as it starts";
    EXPECT_EQ(closes, 0);
    rt->RunFor(0.5, 0.05);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(OpenViewManager::IsExist("GameFestivalLayer"));
}

// ---------------------------------------------------------------- the festival link

class FestivalLinkTest : public FestivalScreenTest {
  protected:
    // Runs after the base constructor has loaded the bundle, so the festival's unit is there to be
    // marked as joined. Both link flags belong to a shared manager and are set back here; the
    // loading screen counts as not yet closed until a test says otherwise.
    FestivalLinkTest() {
        links = DeeplinkManager::GetInstance();
        links->FestivalIsCanShow = false;
        links->ShouldOpenFestival = false;
        GameDef::FestivalNetworkFlag = true;
        Unit(kId)->SetIsShowFestival(true);  // shown before: only a link reopens it
        // The festival's downloaded resources, which its home button needs.
        const std::string use = data.Path() + "/Use_FestivalDownload";
        std::filesystem::create_directories(use);
        std::filesystem::copy_file(
            engine::Application::BundlePath() + FestivalTestToolLayer::BuiltInBundle,
            use + "/myfestivalres.ab");
        // The check makes the manager take note of the copied file, which has to happen before the
        // button is hosted.
        EXPECT_TRUE(Manager()->CheckIsFestivalResDownLoadFinish());
        engine::SceneObject* home = engine::CreateObject("HomeTabBar");
        FestivalEntrance::HostButton(home, [this](engine::SceneObject* b) { button = b; });
        // The link tests need the home button in place, so they do not begin until the callback
        // has handed it over.
        rt->StepUntil([this] { return button != nullptr; });
    }
    // Sends the link as the system would hand it to the app, with the manager's own id in it, and
    // gives it three steps to act.
    void Link() {
        links->OnDeepLinkIntent("velunor://" + links->AppId + DeeplinkManager::FestivalPath);
        rt->Run(3);
    }
    bool FestivalOpen() { return OpenViewManager::IsExist("FestivalGen2Layer"); }
    DeeplinkManager* links = nullptr;
    engine::SceneObject* button = nullptr;
};

TEST_F(FestivalLinkTest, BeforeTheLoadingScreenClosesTheLinkOnlyAsksAndTheSceneCheckOpens) {
    Link();
    EXPECT_TRUE(links->ShouldOpenFestival);
    EXPECT_FALSE(FestivalOpen());
    // The home screen's start-up chain reaches its festival step.
    Unit(kId)->SceneCheck(CheckScene::Login);
    rt->StepUntil([this] { return FestivalOpen(); });
    EXPECT_TRUE(FestivalOpen()) << "shown before, opened again for the link";
    // The request is used up when the screen opens, so the next scene check does not open the
    // festival again.
    EXPECT_FALSE(links->ShouldOpenFestival);
}

TEST_F(FestivalLinkTest, AfterTheLoadingScreenTheLinkOpensTheFestivalAtOnce) {
    // With the loading screen gone the link need not wait for a scene check and opens the screen
    // itself.
    links->FestivalIsCanShow = true;
    Link();
    rt->StepUntil([this] { return FestivalOpen(); });
    EXPECT_TRUE(FestivalOpen());
    EXPECT_FALSE(links->ShouldOpenFestival);
    // Sets the flag to a known value, so that finding it true below can only come from the second
    // link.
    links->ShouldOpenFestival = false;
    Link();
    EXPECT_TRUE(links->ShouldOpenFestival) << "already open: only the flag changes";
}

TEST_F(FestivalLinkTest, DuringALevelTheLinkLeavesTheLevelForHome) {
    links->FestivalIsCanShow = true;
    OpenViewManager::OpenGameLayer();
    rt->StepUntil([] { return OpenViewManager::IsExist("GameLayer"); });
    ASSERT_TRUE(OpenViewManager::IsExist("GameLayer"));
    // Opening the game screen alone does not put a level in progress, so one is installed by hand.
    // The link has to clear it, or home would come up with a level still running.
    LevelManager::GetInstance()->CurLevel =
        std::make_unique<puzzle::Level>(2, 1, nullptr, nullptr, false, false);
    Link();
    EXPECT_FALSE(OpenViewManager::IsExist("GameLayer"));
    // The fade type tells where the leaving leads: home is loaded, and not another level.
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::LoadHome);
    EXPECT_FALSE(LevelManager::GetInstance()->CurLevel);
}

// Over the level-end screen the link closes the recurring festival's board as its
// own close does: the level-end screen shows again and the way back is kept.
TEST_F(FestivalLinkTest, OverTheLevelEndTheLinkClosesTheRecurringBoardTheBoardsOwnWay) {
    links->FestivalIsCanShow = true;
    OpenViewManager::OpenSettlementBetaLayer();
    ASSERT_TRUE(rt->StepUntil([] { return OpenViewManager::IsExist("SettlementBetaLayer"); }));
    // The board is opened over the level-end screen, and the state checked below shows that it
    // noted this as the place it was opened from.
    OpenViewManager::OpenCyclicalFestivalPlayLayer();
    ASSERT_TRUE(
        rt->StepUntil([] { return OpenViewManager::IsExist("CyclicalFestivalPlayLayer"); }));
    auto* ui = CyclicalUIDataManager::GetInstance();
    ASSERT_EQ(ui->CFLayerState, CFLayerType::SettPlayLayer);
    // Empties the way back noted so far, so that the single entry found at the end must have been
    // added by the close that the link caused.
    ui->CFLayerStack.clear();
    // A full-size board hides what lies beneath it. Hiding the level-end screen here lets the test
    // see whether the link brings it back.
    OpenViewManager::HideViewAndCache("SettlementBetaLayer");  // as beneath a full board
    Link();
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalPlayLayer"));
    auto settlement =
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<SettlementBetaLayer>();
    ASSERT_NE(settlement, nullptr);
    EXPECT_TRUE(settlement->ActiveSelf()) << "the level-end screen is shown again";
    // The board's close resets the state and puts the former one on the stack, from which the
    // player's way back to the board is taken. A plain removal of the view would leave both as
    // they were.
    EXPECT_EQ(ui->CFLayerState, CFLayerType::None);
    EXPECT_EQ(ui->CFLayerStack, std::vector<CFLayerType>{CFLayerType::SettPlayLayer});
    // The data manager is shared, so the entry left on its stack is cleared for the tests that
    // follow.
    ui->ClearData();
}

}  // namespace
