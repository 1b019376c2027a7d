// The arena home on a running engine with its packed layout: which step
// machine runs, how its states pass, the lock, the steady state's retries,
// the clicks and the shop sub-state, and each machine check as a table. The
// arena manager is given a player record through its fields, as no shipped
// road does.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsEvents.h"
#include "GameStoreFixture.h"
#include "arena/ArenaManager.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "arena/screens/ArenaHomeLayer.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "events/CyclicalFestivalManager.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserDataNeighbours.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/GameUIManager.h"
#include "home/FSMManager.h"
#include "home/HomeNeighbours.h"
#include "levels/LevelManager.h"
#include "native/DesktopSupport.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"
#include "support/LogLines.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using LoadState = FSMManager::LoadArenaState;
using ClearState = FSMManager::ClearArenaState;
using BackState = FSMManager::BackArenaState;

namespace gametest {
namespace {

// Pop-ups named in `openable` open (recorded) without their screens.
struct Script : home::HomeNeighbours {
    // The answers a test gives to the home's questions. The defaults mean that nothing is due, so
    // a fresh Script lets the checks pass.
    bool redeem = false;
    bool anr = false;
    // Kind and amount of the owed reward; an empty kind with "0" means none.
    std::pair<std::string, std::string> owed{"", "0"};
    std::set<std::string> openable;
    std::vector<std::string> opened;
    int giftsGranted = 0;

    bool RedeemResultWaiting() override { return redeem; }
    bool IsNeedAnrBoard() override { return anr; }
    std::pair<std::string, std::string> OwedViceReward(const std::string&) override { return owed; }
    // Clears the main reward mark as well as counting, since the reward check is expected to leave
    // that mark at 0.
    void GrantSelectedGift() override {
        ++giftsGranted;
        ProgressRewardBetaManager::GetInstance()->IsForgerMainReward = 0;
    }
    // For a listed name the open callback is not run, so the view is recorded without a screen
    // being built. Names not listed go to the base class. Tests must then send the closing message
    // themselves.
    bool OpenPopUp(const std::string& view, const std::function<void()>& open) override {
        if (!openable.count(view)) return home::HomeNeighbours::OpenPopUp(view, open);
        opened.push_back(view);
        return true;
    }
};

// Opens the real arena home over scripted neighbours. A test sets flags and player first, calls
// Open, then UntilMachineStarts, and from there steps the runtime to see how far the machine gets.
class ArenaHomeTest : public GameStoreTest {
  protected:
    ArenaHomeTest() {
        ScreenRegistry::RegisterBuiltScreens();
        OpenViewManager::Reset();
        // Install takes ownership; the raw pointer stays behind so tests can change the answers
        // while the layer runs. It is good until the destructor installs nullptr.
        auto owned = std::make_unique<Script>();
        script = owned.get();
        home::HomeNeighbours::Install(std::move(owned));
        // These two values together choose the load machine, the first arrival of a run. Tests of
        // the clear or back machine change them before Open.
        GameDef::isHomeAniDone = false;
        GameDef::isClearAniDone = true;
        GameDef::MyError = ErrorCode::NoError;
        // All three must be None, because UntilMachineStarts takes a value other than None as the
        // sign that a machine has begun.
        FSMManager::myLoadArenaType = LoadState::None;
        FSMManager::myClearArenaType = ClearState::None;
        FSMManager::myBackArenaType = BackState::None;
        // Level 3 lies below the limits for the rating (5), the festival (20) and the follow page
        // (26), so none of them is due unless a test raises it.
        LevelManager::Instance()->MaxLevelSerial = 3;
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
        // The start button's "Level {0}" comes from the language table.
        auto* texts = LocalizationManager::GetInstance();
        for (int i = 0; i < 10 && !texts->LanguageConfig; ++i) rt->Step();
    }
    ~ArenaHomeTest() override {
        // The flags, the manager's records and the installed neighbours are shared by the whole
        // process, so they are put back here for whichever test runs next.
        home::HomeNeighbours::Install(nullptr);
        ArenaManager::GetInstance()->Player.reset();
        ArenaManager::GetInstance()->CurLeaderboard.reset();
        OpenViewManager::Reset();
        GameDef::isHomeAniDone = false;
        GameDef::isClearAniDone = true;
    }
    // Replaces the record, so a reference from an earlier call dangles. The level given here is
    // the one the start button counts from; LevelManager's top level is separate.
    PlayerInfo& GivePlayer(const std::string& name = "Ann", int level = 7) {
        auto& player = ArenaManager::GetInstance()->Player;
        player = std::make_unique<PlayerInfo>();
        player->Name = name;
        player->LevelSerial = level;
        return *player;
    }
    // A running board; without one a won arena level leaves the arena.
    void GiveRunningBoard() {
        auto& board = ArenaManager::GetInstance()->CurLeaderboard;
        board = std::make_unique<ArenaLeaderboard>();
        board->Status = ArenaLeaderboard::InProgress;
    }
    // The layer appears some frames after the request. Gives up after 30 frames and returns null,
    // which callers check with ASSERT_NE where it matters.
    ArenaHomeLayer* Open() {
        OpenViewManager::OpenArenaHomeLayer(false);
        for (int i = 0; i < 30 && !Home(); ++i) rt->Step();
        return Home();
    }
    ArenaHomeLayer* Home() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<ArenaHomeLayer>()
            .get();
    }
    // Frames until the entrance (or clear) animation has handed over to a machine.
    bool UntilMachineStarts() {
        // The limit of 300 frames turns a machine that never starts into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 300; ++i) {
            if (FSMManager::myLoadArenaType != LoadState::None ||
                FSMManager::myClearArenaType != ClearState::None ||
                FSMManager::myBackArenaType != BackState::None)
                return true;
            rt->Step();
        }
        return false;
    }
    // Needs an open layer: Home() is used without a null check, here and in LevelText.
    bool Locked() { return Home()->_LayerCtrl->LockObj->ActiveSelf(); }
    std::string LevelText() {
        return Home()->_LayerCtrl->StartLevelText->GetComponent<engine::ui::Text>()->text;
    }

    Script* script = nullptr;
    testsupport::LogLines log;
};

// Checks the choice of machine by the log line each one writes, then that all three end in the
// same condition: both flags true and the lock lifted.
TEST_F(ArenaHomeTest, TheThreeFlagsChooseTheMachineAndNothingDueFinishesItBehindTheLock) {
    const struct {
        const char* name;
        bool homeDone, clearDone;
        const char* logLine;
    } cases[] = {
        {"first arrival of a run", false, true, "启动游戏状态机"},
        {"after a won arena level", true, false, "游戏通关状态机"},
        {"any other return", true, true, "返回游戏状态机"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Player, board and flags are set before Open, as the layer chooses its machine on
        // arrival.
        GivePlayer();
        GiveRunningBoard();
        GameDef::isHomeAniDone = c.homeDone;
        GameDef::isClearAniDone = c.clearDone;
        // The previous case leaves its end state here, and UntilMachineStarts would return at once
        // on it.
        FSMManager::myLoadArenaType = LoadState::None;
        FSMManager::myClearArenaType = ClearState::None;
        FSMManager::myBackArenaType = BackState::None;
        ArenaHomeLayer* home = Open();
        ASSERT_NE(home, nullptr);
        // The log runs over all three cases. A count of one still holds because each case has its
        // own line, so a machine started in the wrong case would raise a count.
        EXPECT_EQ(log.Containing(c.logLine).size(), 1u);
        EXPECT_TRUE(Locked()) << "input waits for the arrival";
        ASSERT_TRUE(UntilMachineStarts());
        EXPECT_TRUE(Locked());
        rt->RunFor(1.0);  // the clear machine's button animation takes 0.5 s
        EXPECT_TRUE(GameDef::isHomeAniDone);
        EXPECT_TRUE(GameDef::isClearAniDone);
        EXPECT_TRUE(home->isBackHomeAniDone);
        EXPECT_FALSE(Locked());
        // Two frames let the close go through, so the next Open is a new arrival and not a find of
        // the old layer.
        OpenViewManager::CloseArenaHomeLayer();
        rt->Run(2);
    }
}

TEST_F(ArenaHomeTest, StatesThatPassAtOnceAreAllHandledInOneFixedStep) {
    GivePlayer();
    ArenaHomeLayer* home = Open();
    ASSERT_TRUE(UntilMachineStarts());
    EXPECT_EQ(FSMManager::myLoadArenaType, LoadState::DeepLinkCheck);
    // Called directly rather than through a frame, so exactly one fixed update accounts for the
    // whole way from DeepLinkCheck to LoadDone.
    home->LogicFixedUpdate();
    EXPECT_EQ(FSMManager::myLoadArenaType, LoadState::LoadDone);
    EXPECT_TRUE(GameDef::isHomeAniDone);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(ArenaManager::GetInstance()->Player->InArenaLayer);
}

TEST_F(ArenaHomeTest, APopUpHoldsTheMachineAndTheLockUntilItsMessage) {
    GivePlayer();
    // An unlocked spin with chances left makes the spin step due; the checks before it have
    // nothing to show.
    SpinDataManager::GetInstance()->PalyerSpinLockState = 1;
    SpinDataManager::GetInstance()->Spinchance = 2;
    script->openable = {"SpinLayer"};
    ArenaHomeLayer* home = Open();
    ASSERT_TRUE(UntilMachineStarts());
    // Two seconds is far more than the passing states need, so still being in OpenSpin shows a
    // real wait.
    rt->RunFor(2);
    EXPECT_EQ(script->opened, std::vector<std::string>{"SpinLayer"});
    EXPECT_EQ(FSMManager::myLoadArenaType, LoadState::OpenSpin);
    EXPECT_TRUE(Locked());
    // The chances go before the message is sent, so no spin is due any more when the machine moves
    // on.
    SpinDataManager::GetInstance()->Spinchance = 0;
    Messenger::Broadcast(GameDef::MSG_CLOSE_TURNTABLE);
    rt->RunFor(0.1);
    EXPECT_TRUE(GameDef::isHomeAniDone);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(home->isBackHomeAniDone);
}

TEST_F(ArenaHomeTest, EachLoadCheckThatShowsSomethingWaitsForItsMessage) {
    // One row per load state that can stop the machine. Each row makes its condition true, names
    // the state that must hold, and gives the message that releases it.
    struct Case {
        const char* name;
        // Runs after the script and the player have been renewed, so it can change either of them.
        std::function<void(Script&)> due;
        const char* view;     // the pop-up that opens, or none
        LoadState waits;      // the state the machine stops in
        // Null for the stall warning, which is released by a new check that finds nothing, not by
        // a closing message.
        const char* closing;  // the message that moves it on
    };
    const Case cases[] = {
        {"a redeem result", [](Script& s) { s.redeem = true; }, nullptr, LoadState::DeepLinkCheck,
         "MSG_DEEPLINK_FINISHED"},
        {"the stall warning", [](Script& s) { s.anr = true; }, "AnrBoardLayer",
         LoadState::AnrBoardCheck, nullptr},
        {"the rating",
         [](Script&) {
             LevelManager::Instance()->MaxLevelSerial = 9;
             GameDef::IsFirstTimeOpenReviewInOneDay = true;
             PlayerSavedSetManager::SetPlayerData(PlayerDataType::IsReviewedGame, "0");
         },
         "ReviewLayer", LoadState::ReviewGame, GameDef::MSG_CLOSE_REVIEW_LAYER},
        {"a first naming", [](Script&) { ArenaManager::GetInstance()->Player->Name.clear(); },
         nullptr, LoadState::ArenaRank, GameDef::MSG_ARENA_RANK_FSM_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished case has set this to true, which would choose the back machine for the next
        // one.
        GameDef::isHomeAniDone = false;
        FSMManager::myLoadArenaType = LoadState::None;
        GivePlayer();
        *script = Script{};
        // Set after the script is renewed, since that empties the list as well.
        script->openable = {"AnrBoardLayer", "ReviewLayer"};
        // Must follow GivePlayer: the naming case clears the name on the record just made, and a
        // later call would restore "Ann".
        c.due(*script);
        ArenaHomeLayer* home = Open();
        ASSERT_TRUE(UntilMachineStarts());
        rt->RunFor(0.5);
        // The wait, the lock and the unfinished flag are checked together, as the player must not
        // reach the home while a step is open.
        EXPECT_EQ(FSMManager::myLoadArenaType, c.waits);
        EXPECT_TRUE(Locked());
        EXPECT_FALSE(GameDef::isHomeAniDone);
        if (c.view) {
            EXPECT_EQ(script->opened, std::vector<std::string>{c.view});
        }
        *script = Script{};
        // The cause is removed before the release. The stall check in particular runs again on its
        // message and would find the warning still due.
        GameDef::IsFirstTimeOpenReviewInOneDay = false;
        ArenaManager::GetInstance()->Player->Name = "Ann";
        if (c.closing)
            Messenger::Broadcast(c.closing);
        else
            Messenger::Broadcast(GameDef::MSG_ANR_CHECKANRBOARD);  // the board asks again
        rt->RunFor(0.5);
        EXPECT_TRUE(GameDef::isHomeAniDone);
        EXPECT_FALSE(Locked());
        EXPECT_TRUE(home->isBackHomeAniDone);
        OpenViewManager::CloseArenaHomeLayer();
        rt->Run(2);
    }
    LevelManager::Instance()->MaxLevelSerial = 3;
}

// The first arrival completes the chain. The second is played by broadcasting the level-clear
// message to the open screen, without closing it.
TEST_F(ArenaHomeTest, ACachedScreenWhoseChainHasFinishedOnlyLiftsTheLockOnItsNextArrival) {
    GivePlayer();
    ArenaHomeLayer* home = Open();
    ASSERT_TRUE(UntilMachineStarts());
    rt->Step();
    ASSERT_TRUE(home->isBackHomeAniDone);
    // Switched on by hand, because the finished chain has already lifted it and there would be
    // nothing to see.
    home->_LayerCtrl->LockObj->SetActive(true);
    const LoadState before = FSMManager::myLoadArenaType;
    // The handler runs within the broadcast, so its effect is checked without a frame in between.
    Messenger::Broadcast(GameDef::MSG_ARENA_CLEAR_LEVEL);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(FSMManager::myLoadArenaType, before);
    EXPECT_EQ(FSMManager::myBackArenaType, BackState::None) << "no machine starts";
    EXPECT_EQ(log.Containing("返回游戏状态机").size(), 0u);
}

TEST_F(ArenaHomeTest, WithoutAChosenBackgroundBackground0ShowsWithItsSecondLayer) {
    // The first list leaves background "0" in use, while {"1", "3"} below gives "1". The position
    // in the list is the background's number.
    PlayerSavedSetManager::GetInstance()->DefaultBgSkinState = {"1", "2", "0"};
    GivePlayer();
    ArenaHomeLayer* home = Open();
    ASSERT_NE(home, nullptr);
    engine::SceneObject* bg = home->_LayerCtrl->BGArea.Get();
    EXPECT_EQ(home->BGImageName, "0");
    EXPECT_TRUE(bg->Child(0)->ActiveSelf());
    // Hidden by hand so that the refresh has something to repair. A refresh that stopped early
    // because the name is still "0" would leave it hidden.
    bg->Child(0)->SetActive(false);
    home->RefreshBackground();
    EXPECT_TRUE(bg->Child(0)->ActiveSelf()) << "even when 0 is already shown";
    PlayerSavedSetManager::GetInstance()->DefaultBgSkinState = {"1", "3"};
    home->RefreshBackground();
    EXPECT_EQ(home->BGImageName, "1");
    // The second layer belongs to background 0, so it has to go when another background is shown.
    EXPECT_FALSE(bg->Child(0)->ActiveSelf());
}

// The waits between requests are 5, 5, 10, 15 and 20 s, which add up to the times in the name.
// Checking 0.1 s before and after each time catches a request that is early, late or doubled.
TEST_F(ArenaHomeTest, WithNoBoardTheEventRequestFallsAt5_10_20_35And55Seconds) {
    GivePlayer();
    ArenaHomeLayer* home = Open();
    ASSERT_TRUE(UntilMachineStarts());
    rt->Step();
    // The marks count from here, so the chain must be finished before the clock of this test
    // starts.
    ASSERT_TRUE(home->isBackHomeAniDone);
    const struct {
        double at;
        int requests;
    } marks[] = {{4.9, 0},  {5.1, 1},  {9.9, 1},  {10.1, 2}, {19.9, 2},
                 {20.1, 3}, {34.9, 3}, {35.1, 4}, {54.9, 4}, {55.1, 5}};
    double now = 0;
    for (const auto& m : marks) {
        // RunFor takes a length, not a moment: from 4.9 to 5.1 it runs 0.2 s.
        rt->RunFor(m.at - now);
        now = m.at;
        EXPECT_EQ(home->RefreshArenaCount, m.requests) << m.at << " s";
    }
    EXPECT_FALSE(home->_LayerCtrl->GotoArenaRankBt->ActiveSelf()) << "no board, no rank icon";
}

TEST_F(ArenaHomeTest, EveryButtonButHelpPlaysTheButtonSoundFromTheDispatch) {
    int arrived = 0;
    // The clips come from this bundle, so the test waits up to 10 frames for it before counting
    // sounds.
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "audio", "clip", [&](const std::string&) { ++arrived; });
    for (int i = 0; i < 10 && !arrived; ++i) rt->Step();
    GivePlayer();
    ArenaHomeLayer* home = Open();
    ASSERT_NE(home, nullptr);
    auto& null = *engine::audio::Audio::Get().Null();
    // Counts the button clip among the sounds played since the last call, then clears the record.
    // Each result therefore covers just the click before it, and calling it twice for one click
    // would give 0 the second time.
    auto buttonSounds = [&] {
        int n = 0;
        for (const auto& r : null.Played())
            if (r.clip.find(AudioManager::ClipName(ClipType::Button_1)) != std::string::npos) ++n;
        null.ClearRecord();
        return n;
    };
    // Throws away what was played while the layer opened.
    buttonSounds();
    home->OnClick(home->_LayerCtrl->HelpBt.Get());
    EXPECT_EQ(buttonSounds(), 0);
    ASSERT_NE(native::DesktopSupport::Current(), nullptr);
    // The desktop support keeps a record of native calls, which lets the test see the help request
    // without a support screen.
    const auto help =
        native::DesktopSupport::Current()->CallsOf(native::DesktopSupport::HelpshiftClass);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back().method, "ShowFAQsWithMetadata") << "help opens the support FAQ";
    home->OnClick(home->_LayerCtrl->GotoSetBt.Get());
    EXPECT_EQ(buttonSounds(), 1);
    // LockObj stands for an object the click dispatch has no case for. The sound comes before the
    // lookup of the name, so it plays all the same.
    home->OnClick(home->_LayerCtrl->LockObj.Get());
    EXPECT_EQ(buttonSounds(), 1) << "an unknown name still sounds, then logs";
    EXPECT_EQ(log.Containing("arena home layer 点击错误，错误obj为： LockObj").size(), 1u);
}

// Sets up by hand the condition the shop animation leaves behind, then checks that the coin button
// undoes it: items in place, layouts on, state back to 0.
TEST_F(ArenaHomeTest, TheAddCoinButtonDuringTheShopStateBringsTheItemsBack) {
    GivePlayer();
    ArenaHomeLayer* home = Open();
    ASSERT_TRUE(UntilMachineStarts());
    rt->RunFor(0.5);
    engine::SceneObject* left = home->_LayerCtrl->IconArea->FindChild("LeftItem");
    engine::SceneObject* spin = home->_LayerCtrl->GotoShopBt.Get();  // always shown
    // Read before anything is moved, as this is the place the button must return to.
    const float placeX = spin->Transform().anchoredPosition.x;
    // As the shop-open animation leaves it: items aside, layout off.
    home->ShopAnieType = 1;
    // The return animation takes its target from this static. Without it the button would go to
    // whatever position was stored last.
    AnimeManager::Ani_RightItem_Pos = {placeX, 0, 0};
    // Far enough from its place that the closeness check below cannot pass unless the button
    // really moves.
    spin->Transform().anchoredPosition.x = 1000;
    engine::SceneObject* right = home->_LayerCtrl->IconArea->FindChild("RightItem");
    for (engine::SceneObject* column : {left, right})
        column->GetComponent<engine::ui::LayoutGroup>()->SetEnabled(false);
    home->OnClick(home->_LayerCtrl->CoinBarBt.Get());
    // False straight after the click shows that the return animation has begun; it turns true
    // again when the animation ends.
    EXPECT_FALSE(home->IsShopAnimeDone);
    rt->RunFor(1.0);
    EXPECT_EQ(home->ShopAnieType, 0);
    EXPECT_TRUE(home->IsShopAnimeDone);
    // Half a unit of tolerance allows for rounding at the end of the movement.
    EXPECT_NEAR(spin->Transform().anchoredPosition.x, placeX, 0.5);
    for (engine::SceneObject* column : {left, right})
        EXPECT_TRUE(column->GetComponent<engine::ui::LayoutGroup>()->Enabled());
    // In place, the message that the shop closed does nothing.
    Messenger::Broadcast("MSG_CLOSE_SHOPGAMELAYER");
    // A second return animation would have set this to false, as the click did above.
    EXPECT_TRUE(home->IsShopAnimeDone);
}

// The player's record already holds level 7, but until the button animation has played the text
// must show 7 - 1 = 6. It changes to 7 with the end of the machine.
TEST_F(ArenaHomeTest, DuringAClearMachineTheStartButtonShowsTheLevelJustWon) {
    GivePlayer("Ann", 7);
    GiveRunningBoard();
    GameDef::isHomeAniDone = true;
    GameDef::isClearAniDone = false;
    ArenaHomeLayer* home = Open();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(LevelText(), "Level 6");
    ASSERT_TRUE(UntilMachineStarts());
    // A single step is enough to reach the festival state but not to leave it, unlike the load
    // machine, whose states can all pass in one update.
    rt->Step();
    EXPECT_EQ(FSMManager::myClearArenaType, ClearState::CyclicalFestival)
        << "the festival step passed and ended that fixed step";
    rt->RunFor(1.0);
    EXPECT_TRUE(GameDef::isClearAniDone);
    EXPECT_EQ(LevelText(), "Level 7");
}

// The festival unlocks above level 20: the top level is the level manager's.
struct TopLevel : GameFrameWork::UserDataNeighbours {
    // Read on each call, so a level changed during a test counts at once.
    int MaxLevelSerial() override { return LevelManager::Instance()->MaxLevelSerial; }
};

// Needs a real festival: level, date and bundle must all fit before the manager has one in focus.
// Only then can the back machine find a waiting score, stop for its animation and go on when the
// score lands.
TEST_F(ArenaHomeTest, TheFestivalStepPlaysAWaitingScoreAndGoesOnOnceItLands) {
    // In place before the festival manager is set up, since the unlock level is asked through
    // these neighbours.
    GameFrameWork::UserFileData::SetNeighbours(std::make_unique<TopLevel>());
    LevelManager::Instance()->MaxLevelSerial = 22;
    // The shipped festival, running on this date, with its bundle as downloaded.
    rt->Clock().SetUtcTicks(engine::DateTime(2026, 12, 31, 12, 0, 0).Ticks());
    // The copy puts the bundle where the manager looks for a downloaded one, so no download is
    // needed.
    const std::string use = MySdkTool::GetInternalPath() + GameFestivalManager::UsePath;
    // copy_file does not create directories, so the parent has to exist first.
    std::filesystem::create_directories(std::filesystem::path(use).parent_path());
    std::filesystem::copy_file(
        engine::Application::BundlePath() + "/festivalgen2layer/myfestivalres.ab", use,
        std::filesystem::copy_options::overwrite_existing);
    auto* festivals = GameFestivalManager::GetInstance();
    festivals->Init();
    festivals->LoadForRemot(use, true);
    // Loading takes an unknown number of frames; the limit of 600 leaves a null unit for the
    // assertion below if it fails.
    for (int i = 0; i < 600 && !festivals->focusFestival(); ++i) rt->Step();
    festivals->StateChangeCheck();
    GameFestivalUnit* unit = festivals->focusFestival();
    ASSERT_NE(unit, nullptr);
    // Checked before the home opens, so a set-up that did not work is not mistaken for a fault of
    // the festival step.
    ASSERT_TRUE(festivals->isReady() && festivals->CheckIsFestivalResDownLoadFinish());
    unit->SetIsShowFestival(true);  // joined: its scene check opens nothing

    int landed = 0;
    MsgCallback<> heard([&landed] { ++landed; });
    // Listens before the layer opens, so a score that lands early is counted too.
    Messenger::AddListener(FestivalEntrance::kScoreEvent, heard);
    GivePlayer();
    GameDef::isHomeAniDone = true;  // a return: the back machine
    // This is the waiting score. The step must use it up, which is why it is expected to be false
    // at the end.
    festivals->isNeedAddScore = true;
    ArenaHomeLayer* home = Open();
    ASSERT_NE(home, nullptr);
    // The score plays on the unit's entrance. If that were another object, the home would wait for
    // a landing on something it does not show.
    ASSERT_EQ(unit->entrance.Get(),
              home->_LayerCtrl->GotoFestivalGen2Bt->GetComponent<FestivalEntrance>())
        << "the arena home's own button carries the entrance";
    ASSERT_TRUE(UntilMachineStarts());
    // Stops at the frame in which the chain finishes, or after 300 frames if the landing is never
    // answered.
    for (int i = 0; i < 300 && !home->isBackHomeAniDone; ++i) rt->Step();
    Messenger::RemoveListener(FestivalEntrance::kScoreEvent, heard);

    EXPECT_EQ(landed, 1) << "the score played once on the entrance";
    EXPECT_FALSE(festivals->isNeedAddScore);
    EXPECT_FALSE(home->waitingFestivalScore_) << "its landing was answered";
    EXPECT_EQ(log.Containing("返回界面  活动gen2 动画").size(), 1u);
    EXPECT_TRUE(home->isBackHomeAniDone) << "the machine went on past the festival";
    EXPECT_EQ(log.Containing("完成返回界面动画").size(), 1u);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(OpenViewManager::IsExist("FestivalGen2Layer"));
    // The festival's neighbours are static and have to be removed for the tests that follow.
    GameFrameWork::UserFileData::SetNeighbours(nullptr);
}

// Goes through the entrance's visibility first, then its analytics, then its click, all on one
// open layer with the manager's week changed in between.
TEST_F(ArenaHomeTest, TheRecurringFestivalsEntranceFollowsItsWeekAndTheNetworkTime) {
    GivePlayer();
    ArenaHomeLayer* home = Open();
    ASSERT_NE(home, nullptr);
    auto* cf = CyclicalFestivalManager::GetInstance();
    // The manager is a singleton, so its switch is remembered here and put back at the end.
    const bool wasInEffect = cf->InEffect;
    cf->InEffect = true;
    engine::SceneObject* button = home->_LayerCtrl->GotoCyclicalFestival.Get();
    ASSERT_NE(button, nullptr);
    // A time left of -1 stands for missing network time. The entrance then stays only if the
    // preheat has been shown before: the InProgress row with false hides it, the Preheat row with
    // true keeps it. Status After hides it even with network time.
    const struct Case {
        bool week;
        CFStatus status;
        std::int64_t timeLeft;
        bool preheatShowed;
        bool shown;
        const char* logged;
    } cases[] = {
        {false, CFStatus::None, 100, false, false, "Check 周期性活动 间歇期"},
        {true, CFStatus::Before, 100, false, false, "Check 周期性活动 间歇期"},
        {true, CFStatus::After, 100, true, false, "Check 周期性活动 间歇期"},
        {true, CFStatus::Preheat, 100, false, true, "Check 周期性活动 开启中 False Preheat"},
        {true, CFStatus::InProgress, 100, false, true, "Check 周期性活动 开启中 False InProgress"},
        {true, CFStatus::InProgress, -1, false, false, "开启中 网络错误 False InProgress"},
        {true, CFStatus::Preheat, -1, true, true, "开启中 网络错误 True Preheat"},
    };
    for (const Case& c : cases) {
        cf->CurCF.reset();
        if (c.week) {
            cf->CurCF.emplace();
            cf->CurCF->ID = 4;
            cf->CurCF->Status = c.status;
            cf->CurCF->PreheatShowed = c.preheatShowed;
        }
        cf->TimeLeft = c.timeLeft;
        // Starts from the opposite of what is expected, so a check that leaves the button alone
        // fails in either direction.
        button->SetActive(!c.shown);
        home->CheckCyclicalFestival();
        const std::string label = std::string(CFStatusName(c.status)) + " " +
                                  std::to_string(c.timeLeft) + (c.week ? "" : " no week");
        EXPECT_EQ(button->ActiveSelf(), c.shown) << label;
        EXPECT_FALSE(log.Containing(c.logged).empty()) << label;
        if (c.shown) {
            // Showing the entrance also sets this mark, which is what keeps it visible when the
            // network time is lost later.
            EXPECT_TRUE(cf->CurCF->PreheatShowed) << label;
        }
    }
    // Two rows show the entrance with the mark still false, Preheat and InProgress, but just the
    // Preheat one sends the event. The last Preheat row has the mark already and sends nothing.
    const auto shows = TgaEvents(data.Path(), "gga_event_show");
    ASSERT_EQ(shows.size(), 1u) << "the preheat is announced once";
    EXPECT_EQ(shows[0]["properties"]["location"], "pre");

    // Its click: no network time, a running week, a week between.
    cf->TimeLeft = 100;
    // A week that is over has nothing to open, so the click logs an error and sends no login
    // event.
    cf->CurCF->Status = CFStatus::After;
    home->GotoCyclicalFestival();
    EXPECT_EQ(log.Containing("GotoCyclicalFestival Error").size(), 1u);
    cf->CurCF->Status = CFStatus::InProgress;
    home->GotoCyclicalFestival();
    const auto logins = TgaEvents(data.Path(), "gga_event_login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["properties"]["location"], "Official");
    // The week is still running here, so the missing network time alone stops the login; the count
    // stays at 1.
    cf->TimeLeft = -1;
    home->GotoCyclicalFestival();
    EXPECT_EQ(TgaEvents(data.Path(), "gga_event_login").size(), 1u) << "the error screen instead";
    cf->CurCF.reset();
    cf->TimeLeft = 0;
    cf->InEffect = wasInEffect;
}

// ---------------------------------------------------------------- the checks, one by one

class ArenaChecksTest : public ArenaHomeTest {
  protected:
    ArenaChecksTest() {
        GivePlayer();
        home = Open();
        nexts = 0;
    }
    // Captures the fixture, so it must not be kept beyond the test. Tests set nexts to 0 before
    // each check to count that call alone.
    ArenaHomeLayer::Next Next() {
        return [this] { ++nexts; };
    }
    ArenaHomeLayer* home = nullptr;
    int nexts = 0;
};

TEST_F(ArenaChecksTest, AnUncollectedSpinRewardShowsItsBoardUntilConfirmed) {
    SpinDataManager* spin = SpinDataManager::GetInstance();
    const struct {
        const char* data;
        int lockState;
        bool shown;
    } cases[] = {{"coins^50", 1, true}, {"coins^50", 0, false}, {"", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Hidden before each row, as the first one leaves the board open and the next would
        // otherwise see it.
        home->_LayerCtrl->SpinRewardCheckBoard->SetActive(false);
        spin->UnCollectSpinRewardData = c.data;
        spin->PalyerSpinLockState = c.lockState;
        nexts = 0;
        home->CheckIsOpenSpinReward(Next());
        engine::SceneObject* board = home->_LayerCtrl->SpinRewardCheckBoard.Get();
        EXPECT_EQ(board->ActiveSelf(), c.shown);
        EXPECT_EQ(nexts, c.shown ? 0 : 1);
        if (c.shown) {
            // Found by position: the second child of the board's second child. A change of the
            // layout's order breaks this line first.
            engine::SceneObject* item = board->Child(1)->Child(1);
            EXPECT_EQ(item->GetComponentInChildren<engine::ui::Text>(true)->text, "x50");
            EXPECT_NE(item->GetComponent<engine::ui::Image>()->sprite.find("coins_big"),
                      std::string::npos);
        } else {
            EXPECT_EQ(spin->UnCollectSpinRewardData, "") << "the forgotten reward is cleared";
        }
    }
}

TEST_F(ArenaChecksTest, TheRatingOpensAboveLevel5OncePerDayUntilRated) {
    script->openable = {"ReviewLayer"};
    const struct {
        int level;
        bool firstToday;
        const char* reviewed;
        bool opens;
    } cases[] = {
        {5, true, "0", false}, {6, true, "0", true}, {6, false, "0", false}, {6, true, "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelManager::Instance()->MaxLevelSerial = c.level;
        GameDef::IsFirstTimeOpenReviewInOneDay = c.firstToday;
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::IsReviewedGame, c.reviewed);
        script->opened.clear();
        nexts = 0;
        home->CheckIsOpenReviewSystem(Next());
        EXPECT_EQ(script->opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(nexts, c.opens ? 0 : 1);
        if (c.opens) {
            // Opening uses up the day's chance, so a second arrival on the same day passes.
            EXPECT_FALSE(GameDef::IsFirstTimeOpenReviewInOneDay);
        }
    }
    // One row is below the level, so the locked line appears once; the rows stopped by the day or
    // by an earlier rating do not write it.
    EXPECT_EQ(log.Containing("评分面板未解锁").size(), 1u);
}

TEST_F(ArenaChecksTest, TheFestivalNoticeIsLargerForLanguage1) {
    std::vector<std::pair<std::string, int>> heard;
    // The notice can go out as one of two messages, with or without a font size. Both listeners
    // fill one list, and the plain one notes size 0, so the list shows which form was sent and in
    // what order.
    MsgCallback<std::string> plain([&](std::string t) { heard.emplace_back(t, 0); });
    MsgCallback<std::string, int> sized([&](std::string t, int s) { heard.emplace_back(t, s); });
    Messenger::AddListener(GameDef::MGS_BROADCAST_MESSAGE, plain);
    Messenger::AddListener(GameDef::MGS_BROADCAST_MESSAGE_FONTSIZE, sized);
    for (int language : {1, 0}) {
        LocalizationManager::GetInstance()->CurLanguage = language;
        FestivalEntrance::ShowNoNetworkTimeNotice();
    }
    Messenger::RemoveListener(GameDef::MGS_BROADCAST_MESSAGE, plain);
    Messenger::RemoveListener(GameDef::MGS_BROADCAST_MESSAGE_FONTSIZE, sized);
    ASSERT_EQ(heard.size(), 2u);
    // Language 1 gets the sized message with 40, language 0 the plain one.
    EXPECT_EQ(heard[0].second, 40);
    EXPECT_EQ(heard[1].second, 0);
    EXPECT_EQ(heard[1].first, LocalizationManager::GetInstance()->GetText("b240"));
}

TEST_F(ArenaChecksTest, TheFollowPageOpensOnceAboveLevel26) {
    script->openable = {"FollowFBLayer"};
    const struct {
        int level;
        bool had, clicked, can;
        // Each of the first four rows fails on one condition: level 26, shown before, clicked
        // before, or not allowed. The last row meets all four and is the one that opens.
        bool opens;
    } cases[] = {{26, false, false, true, false},
                 {27, true, false, true, false},
                 {27, false, true, true, false},
                 {27, false, false, false, false},
                 {27, false, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelManager::Instance()->MaxLevelSerial = c.level;
        // Set again for every row, as an opening changes the shown mark itself.
        GameDef::IsHadShowFollowFbLayer = c.had;
        GameDef::IsClickedShowFollowFbLayer = c.clicked;
        GameDef::IsCanShowFollowFbLayer = c.can;
        script->opened.clear();
        nexts = 0;
        home->CheckShowFbLayer(Next());
        EXPECT_EQ(script->opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(nexts, c.opens ? 0 : 1);
        if (c.opens) {
            EXPECT_TRUE(GameDef::IsHadShowFollowFbLayer);
            // Also written to the store, so that "once" holds beyond this run and not just in
            // memory.
            EXPECT_TRUE(Store()->GetBoolForKey("IsHadShowFollowFbLayer", false));
        }
    }
    GameDef::IsHadShowFollowFbLayer = GameDef::IsCanShowFollowFbLayer = false;
}

// Whatever is owed, the check must call on exactly once and leave both marks at "0" and 0. A kind
// it does not know must not hold the machine or stay owed for the next arrival.
TEST_F(ArenaChecksTest, OwedRewardsAlwaysLetTheMachineGoOn) {
    auto* beta = ProgressRewardBetaManager::GetInstance();
    const struct {
        const char* name;
        std::pair<std::string, std::string> owed;
        int main;
    } cases[] = {{"a known kind", {"coins", "20"}, 0},
                 {"a kind outside the six", {"crown", "1"}, 0},
                 {"only a main reward", {"", "0"}, 1},
                 {"nothing", {"", "0"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script->owed = c.owed;
        // "3" marks a forgotten reward for rows that owe a kind; "0" stands for none.
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward,
                                             c.owed.first.empty() ? "0" : "3");
        beta->IsForgerMainReward = c.main;
        nexts = 0;
        home->CheckViceReward(Next());
        EXPECT_EQ(nexts, 1);
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
        EXPECT_EQ(beta->IsForgerMainReward, 0);
    }
    // One row of four has a main reward, so the gift is granted once over the whole table.
    EXPECT_EQ(script->giftsGranted, 1);

    // The reward screen's close collects it too, and the load machine goes on.
    FSMManager::InitLoadArena();
    // Puts the machine by hand into the state it has while the reward screen is open, paused, and
    // then sends the message of its closing. The next state must be reached for an unknown kind as
    // well.
    for (const auto& owed : {std::pair<std::string, std::string>{"coins", "20"}, {"crown", "1"}}) {
        SCOPED_TRACE(owed.first);
        script->owed = owed;
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "3");
        FSMManager::myLoadArenaType = LoadState::ColletViceReward;
        FSMManager::isLoadArenaPause = true;
        Messenger::Broadcast(GameDef::MSG_CLOSE_REWARDLAYER);
        EXPECT_EQ(FSMManager::myLoadArenaType, LoadState::OpenSpinRewardCheck);
        EXPECT_FALSE(FSMManager::isLoadArenaPause);
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
    }
}

// The step opens a pop-up if a week is on, the network time is known and there is something to
// tell; otherwise it goes on. The status picks which one: InProgress opens the prepare layer,
// Preheat the notice layer.
TEST_F(ArenaChecksTest, TheRecurringFestivalsStepOpensItsWeeksPopUpOnlyWithNetworkTime) {
    // Both layers can open, so a wrong choice shows up as the wrong name in the record.
    script->openable = {"CyclicalFestivalPrepareLayer", "CyclicalFestivalNoticeLayer"};
    auto* cf = CyclicalFestivalManager::GetInstance();
    const bool wasInEffect = cf->InEffect;
    cf->InEffect = true;
    const struct Case {
        bool week;
        CFStatus status;
        std::int64_t timeLeft;
        // announced fills the week's InProgressShowed, notice the manager's
        // ShouldShowNotification. In the fourth row the week is announced and no notice is due, so
        // the step goes on although time and status are right.
        bool announced, notice;
        const char* opens;  // empty: the machine goes on
        const char* logged;
    } cases[] = {
        {false, CFStatus::None, 100, false, false, "", "周期性活动 关闭中"},
        {true, CFStatus::After, 100, false, false, "", "周期性活动 关闭中"},
        {true, CFStatus::InProgress, -1, false, true, "", "周期性活动 开启中"},
        {true, CFStatus::InProgress, 100, true, false, "", "周期性活动 开启中"},
        {true, CFStatus::InProgress, 100, false, true, "CyclicalFestivalPrepareLayer",
         "周期性活动 开启中"},
        {true, CFStatus::Preheat, 100, false, true, "CyclicalFestivalNoticeLayer",
         "周期性活动 开启中"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(CFStatusName(c.status)) + " " +
                                  std::to_string(c.timeLeft) + (c.week ? "" : " no week");
        cf->CurCF.reset();
        if (c.week) {
            cf->CurCF.emplace();
            cf->CurCF->Status = c.status;
            cf->CurCF->InProgressShowed = c.announced;
        }
        cf->TimeLeft = c.timeLeft;
        cf->ShouldShowNotification = c.notice;
        script->opened.clear();
        // Several rows expect the same text and the log is not cleared, so the test looks for
        // growth over this count.
        const size_t logged = log.Containing(c.logged).size();
        nexts = 0;
        home->CheckIsOpenCyclical(Next());
        // An empty string starts with its terminating zero, so this is true just for rows that
        // name a layer.
        const bool waits = *c.opens != 0;
        EXPECT_EQ(nexts, waits ? 0 : 1) << label;
        EXPECT_EQ(script->opened,
                  waits ? std::vector<std::string>{c.opens} : std::vector<std::string>{})
            << label;
        EXPECT_GT(log.Containing(c.logged).size(), logged) << label;
    }
    const auto shows = TgaEvents(data.Path(), "gga_event_show");
    // The Preheat row opens a pop-up too but adds no event, so the count is one, not two.
    ASSERT_EQ(shows.size(), 1u) << "the running week's announcement is counted";
    EXPECT_EQ(shows[0]["properties"]["location"], "Official");
    cf->CurCF.reset();
    cf->TimeLeft = 0;
    cf->ShouldShowNotification = false;
    cf->InEffect = wasInEffect;
}

TEST_F(ArenaChecksTest, TheRankCheckWithoutARecordMovesOn) {
    // Taken away after the layer has opened with a record, so the check meets a null player.
    ArenaManager::GetInstance()->Player.reset();
    // Both flag values are tried, since the arena treats a won level differently and may be left
    // after one. Without a record neither value may close the home.
    for (bool clearDone : {true, false}) {
        GameDef::isClearAniDone = clearDone;
        nexts = 0;
        home->CheckArenaRank(Next());
        EXPECT_EQ(nexts, 1);
        EXPECT_TRUE(OpenViewManager::IsExist("ArenaHomeLayer")) << "no leaving the arena";
    }
    GameDef::isClearAniDone = true;
}

}  // namespace
}  // namespace gametest
