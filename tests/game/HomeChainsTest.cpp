// The home screen's chains against the game's own managers and screens, with
// no scripted neighbours: the seasonal festival's screen, the recurring
// festival's owed rewards, notice and entrance, a pop-up whose bundle does not
// load, the arena entry, and the calendar's video and completion roads.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameStoreFixture.h"
#include "arena/ArenaManager.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "economy/CoinManager.h"
#include "economy/Product.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/FestivalTestToolLayer.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "events/recurring/CyclicalFestivalEntrance.h"
#include "events/recurring/CyclicalFestivalLayers.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserDataNeighbours.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "home/FSMManager.h"
#include "home/HomeGuideBarLayer.h"
#include "home/HomeNeighbours.h"
#include "levels/LevelManager.h"
#include "native/DesktopSdk.h"
#include "remote/CloudCtrlManager.h"
#include "remote/MonetizeManager.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/GotoExtraRewardBt.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using Step = HomeGuideBarLayer::LoadType;

namespace gametest {
namespace {

// The festival's unlock reads the level through the store's neighbours.
struct LevelNeighbours : GameFrameWork::UserDataNeighbours {
    // This reads the live field on each call, so a test that raises MaxLevelSerial after the
    // fixture is built, to 25 for the seasonal festival or 60 for the recurring week, changes what
    // the store sees without installing neighbours again.
    int MaxLevelSerial() override { return LevelManager::Instance()->MaxLevelSerial; }
};

// Base of the fixtures here. A test makes something due in the managers, opens the home screen
// with Open, drives its chain with LogicFixedUpdate or StepHome, and then reads the chain's
// fields. Start-up progress shows in nowType and GameDef::isHomeAniDone, back-home progress in
// nowBackHomeType and isBackHomeAniDone.
class HomeChainsTest : public GameStoreTest {
  protected:
    HomeChainsTest() {
        home::HomeNeighbours::Install(nullptr);
        GameFrameWork::UserFileData::SetNeighbours(std::make_unique<LevelNeighbours>());
        OpenViewManager::Reset();
        ScreenRegistry::RegisterBuiltScreens();
        // The pause flag is static, so a pause left by an earlier test in the same process would
        // stop this test's back-home chain before its first step.
        FSMManager::BackHomePauseFlag = false;
        MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
        // Level 3 lies below the levels that bring pop-ups of their own, such as the rating at 6
        // and the newbie gift from 21, so only what a test makes due can stop the chain.
        LevelManager::Instance()->MaxLevelSerial = 3;
    }
    // This body runs before the base fixture's destructor, so the clean-up still finds the runtime
    // in place. FestivalNetworkFlag is raised by HomeFestivalTest but lowered here, which covers
    // the derived fixtures as well.
    ~HomeChainsTest() override {
        OpenViewManager::Reset();
        GameDef::FestivalNetworkFlag = false;
        Messenger::Cleanup();
    }
    // The bundle is asked for and given two frames before the layer opens. This is repeated at
    // each opening because closing the screen unloads it. `first` selects the chain: true for the
    // start-up chain, false for coming back home.
    HomeGuideBarLayer* Open(bool first = true) {
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "homeguidebarlayer", "homeguidebarlayer");
        rt->Run(2);
        OpenViewManager::OpenHomeLayer(first);
        return View<HomeGuideBarLayer>();
    }
    template <class T>
    T* View() {
        // The raw pointer is null while no such view is up and is good only until that view
        // closes. Tests therefore fetch the home screen again after CloseHomeLayer instead of
        // keeping the old pointer.
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<T>().get();
    }
    // This goes through the view without a null check, so call it only while the home screen is
    // open.
    bool Locked() { return View<HomeGuideBarLayer>()->_LayerCtrl->LockObj->ActiveSelf(); }
    // The listener is called directly with an empty event, without any hit test, so a click made
    // this way reaches its element even while LockObj covers the page. Whether the lock is up has
    // to be checked with Locked().
    void Click(const engine::Handle<engine::SceneObject>& element) {
        element->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    // Fixed steps of the home screen with frames between them, until `done`.
    template <class Done>
    bool StepHome(Done done, int frames = 30) {
        // `done` is tested before each step, so a condition already met costs no frame. The view
        // is looked up again on each turn because a frame may close it.
        for (int i = 0; i < frames && !done(); ++i) {
            if (HomeGuideBarLayer* home = View<HomeGuideBarLayer>()) home->LogicFixedUpdate();
            rt->Run(1);
        }
        // Asked once more after the loop, since the last permitted step may be the one that met
        // the condition.
        return done();
    }
    CyclicalFestivalManager* Cf() { return CyclicalFestivalManager::GetInstance(); }
    // A recurring festival week in progress on network time.
    void RecurringWeek() {
        // Both native answers, the level and the time table are in place before
        // InitCurCyclicalFestival, because the current festival is built from what it finds at
        // that moment and is asserted right after.
        native::DesktopSdk::Current()->Answer("getRNtUTS", std::int64_t{1'000'000});
        native::DesktopSdk::Current()->Answer("iNCn", std::int32_t{1});
        LevelManager::Instance()->MaxLevelSerial = 60;
        Cf()->InEffect = true;
        Cf()->CFTimeConfigList = {{1, "W", 0, 10, 3'000'000, 86400}};
        Cf()->InitCurCyclicalFestival();
        // A fatal assertion can stand only in a function that returns void, so this helper hands
        // nothing back and the tests reach the festival through Cf()->CurCF.
        ASSERT_TRUE(Cf()->CurCF);
        Cf()->CurCF->Status = CFStatus::InProgress;
        // Marked as shown so that the in-progress announcement is not due and cannot stop the
        // chain ahead of what a test looks at. The announcement test clears it again.
        Cf()->CurCF->InProgressShowed = true;
    }
};

TEST_F(HomeChainsTest, NothingDueWithTheGamesManagersEndsBothChainsInOneFixedStep) {
    HomeGuideBarLayer* home = Open();
    ASSERT_TRUE(home);
    // One call is enough because a step with nothing due hands on to the next within the same
    // update. The start-up chain then rests at ShowRank, its last step.
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowType, Step::ShowRank);
    EXPECT_TRUE(GameDef::isHomeAniDone);
    EXPECT_FALSE(Locked());
    OpenViewManager::CloseHomeLayer();
    rt->Run(2);
    // Opening with false takes the other chain, which keeps its own position and its own done
    // flag, so both are checked separately from the start-up ones.
    home = Open(false);
    ASSERT_TRUE(home);
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, FSMManager::BackHomeState::CheckDone);
    EXPECT_TRUE(home->isBackHomeAniDone);
    EXPECT_FALSE(Locked());
}

TEST_F(HomeChainsTest, AnOwedCardRewardGrantsThePickedGiftOnceAndTheChainGoesOn) {
    Product gift;
    gift.Set(eItemType::ShopCoin, 30);
    // The picked gift is stored as text, so the grant has to read the kind and the 30 back from
    // that string. The coins must rise by exactly 30.
    PlayerSavedSetManager::Instance()->SetLastSelectedGiftPackageText(gift.ToString());
    ProgressRewardBetaManager::GetInstance()->IsForgerMainReward = 3;
    const int coins = CoinManager::GetInstance()->CoinCount();
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 30);
    // The debt is cleared in memory and in the store. If either kept the 3, the next home screen
    // could pay the gift again.
    EXPECT_EQ(ProgressRewardBetaManager::GetInstance()->IsForgerMainReward, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Store()->GetIntForKey("ForgetMainReawrd", -1), 0);
    EXPECT_TRUE(GameDef::isHomeAniDone);
}

TEST_F(HomeChainsTest, AnOwedBarRewardIsReadFromTheProgressTableAndGrantedOnce) {
    // The saved value "1" selects the row with ID 1, which is coins and 20, so the expected gain
    // is 20. The other two rows have different goods and counts, so reading the wrong one would
    // show.
    ProgressRewardManager::GetInstance()->ReadRows(
        "ID,Level,Name,Count\n1,5,coins,20\n"
        "2,10,undo,2\n3,15,faucet,1\n");
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "1");
    const int coins = CoinManager::GetInstance()->CoinCount();
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 20);
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
    EXPECT_TRUE(GameDef::isHomeAniDone);
}

// ---------------------------------------------------------------- seasonal festival

class HomeFestivalTest : public HomeChainsTest {
  protected:
    // Clock, level and network flag are set before the festival manager starts, and the level
    // overrides the base fixture's 3. On this date the built-in festival must be running, which
    // the test asserts before it opens the home screen.
    HomeFestivalTest() {
        rt->Clock().SetUtcTicks(engine::DateTime(2026, 12, 31, 12, 0, 0).Ticks());
        LevelManager::Instance()->MaxLevelSerial = 25;
        GameDef::FestivalNetworkFlag = true;
        DeeplinkManager::GetInstance()->ShouldOpenFestival = false;
        const std::string use = data.Path() + "/Use_FestivalDownload";
        std::filesystem::create_directories(use);
        // copy_file without options refuses to overwrite an existing target, so each test needs
        // its own empty data folder.
        std::filesystem::copy_file(
            engine::Application::BundlePath() + FestivalTestToolLayer::BuiltInBundle,
            use + "/myfestivalres.ab");
        GameFestivalManager* festivals = GameFestivalManager::GetInstance();
        festivals->Init();
        festivals->LoadForRemot(use + "/myfestivalres.ab", true);
        // The bundle arrives over several frames. The state check comes only once a festival is in
        // focus, since before that there is nothing whose state it could move.
        rt->StepUntil([festivals] { return festivals->focusFestival() != nullptr; });
        festivals->StateChangeCheck();
    }
};

TEST_F(HomeFestivalTest, ARunningFestivalOpensItsScreenAndTheChainGoesOnAfterItsClose) {
    GameFestivalUnit* unit = GameFestivalManager::GetInstance()->focusFestival();
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->CurFestivalState, eEventState::RUNING);
    HomeGuideBarLayer* home = Open();
    ASSERT_TRUE(home);
    ASSERT_TRUE(StepHome([this] { return View<FestivalGen2Layer>() != nullptr; }))
        << "the start-up chain's festival step opens the festival screen";
    // While the festival's screen is open the chain stands still behind the lock. Only after Close
    // do further steps finish it and lift the lock.
    EXPECT_FALSE(GameDef::isHomeAniDone);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(unit->IsShowFestival());
    View<FestivalGen2Layer>()->Close();
    EXPECT_TRUE(StepHome([] { return GameDef::isHomeAniDone; }));
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(OpenViewManager::IsExist("FestivalGen2Layer"));

    // Coming home again: shown once already, the back-home chain passes it.
    OpenViewManager::CloseHomeLayer();
    rt->Run(2);
    home = Open(false);
    // Three frames are allowed here instead of the usual thirty. A chain that opened the festival
    // a second time would wait on it and miss this limit.
    EXPECT_TRUE(StepHome([home] { return home->isBackHomeAniDone; }, 3));
    EXPECT_FALSE(OpenViewManager::IsExist("FestivalGen2Layer"));
}

// ---------------------------------------------------------------- recurring festival

TEST_F(HomeChainsTest, OwedRecurringFestivalRewardsShowTheBoardAndItsConfirmOpensTheBox) {
    RecurringWeek();
    // Only the second table is given. Its row 1 has target 1 and 40 shop coins, so a single
    // completed level is enough to win a chest. The temporary that owns the table lives until this
    // statement ends, so the raw pointer is valid only during the call.
    Cf()->ReadTables(nullptr,
                     GameFrameWork::CSVTable::CreateTable(
                         "t",
                         "ID,Targets,Loop,ShopCoin\nVersion,1,,\nResCount,3,,\nResType,0,,\n"
                         "LevelType,0,,\n1,1,,40\n")
                         .get(),
                     nullptr, nullptr);
    Cf()->OnLevelCompleted();  // a won chest, not yet shown
    ASSERT_TRUE(Cf()->GetRewardsBackups());
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    EXPECT_TRUE(home->_LayerCtrl->CyclicalRewardCheckBoard->ActiveSelf());
    EXPECT_FALSE(GameDef::isHomeAniDone);
    // The board waits for the player. Confirming it does three things at once: it selects the
    // cyclical reward box, hides the board and moves the chain to ShowRank. The next fixed step
    // ends the chain without waiting for the box.
    Click(home->_LayerCtrl->CyclicalRewardBoard_Confirm_Bt);
    EXPECT_EQ(GameDef::MyRewardBoxType, ReawrdBoxType::Cyclical);
    EXPECT_FALSE(home->_LayerCtrl->CyclicalRewardCheckBoard->ActiveSelf());
    EXPECT_EQ(home->nowType, Step::ShowRank);
    home->LogicFixedUpdate();
    EXPECT_TRUE(GameDef::isHomeAniDone);
    rt->StepUntil([this] { return View<GeneralRewardBoxLayer>() != nullptr; });
    EXPECT_TRUE(View<GeneralRewardBoxLayer>()) << "the reward box shows the chest";
}

TEST_F(HomeChainsTest, TheEndingNoticeOpensOnceAndItsCloseEndsTheChain) {
    RecurringWeek();
    Cf()->ShouldShowNotification = true;
    HomeGuideBarLayer* home = Open();
    ASSERT_TRUE(StepHome([this] { return View<CyclicalFestivalNoticeLayer>() != nullptr; }));
    EXPECT_FALSE(GameDef::isHomeAniDone);
    EXPECT_TRUE(Locked());
    // This flag is set as the notice opens and is what holds it to one showing a week, as the page
    // change at the end of the test relies on.
    EXPECT_TRUE(Cf()->CurCF->NotificationShowed);
    View<CyclicalFestivalNoticeLayer>()->Close();
    EXPECT_TRUE(StepHome([] { return GameDef::isHomeAniDone; }));
    EXPECT_FALSE(Locked());
    // The home page again: shown this week, nothing opens.
    home->GotoPage(0);
    home->GotoPage(1);
    rt->Run(3);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalNoticeLayer"));
}

TEST_F(HomeChainsTest, ASwipeBackToTheHomePageChecksTheRecurringFestival) {
    RecurringWeek();
    HomeGuideBarLayer* home = Open();
    // The chain is run to its end with nothing due and the notice is made due only afterwards, so
    // a notice seen later can come only from the page change.
    home->LogicFixedUpdate();
    ASSERT_TRUE(GameDef::isHomeAniDone);
    Cf()->ShouldShowNotification = true;
    Messenger::Broadcast<int>(GameDef::MSG_REFRESH_SELECT_BTN, 1);
    rt->Run(3);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalNoticeLayer")) << "already there";
    // The festival is checked on arrival at page 1 from another page. The first message named the
    // page already selected and so did nothing. Here the selection goes to 2 and then back to 1,
    // which opens the notice.
    Messenger::Broadcast<int>(GameDef::MSG_REFRESH_SELECT_BTN, 2);
    EXPECT_EQ(home->NowSelectBt, 2);
    Messenger::Broadcast<int>(GameDef::MSG_REFRESH_SELECT_BTN, 1);
    EXPECT_EQ(home->NowSelectBt, 1);
    rt->StepUntil([] { return OpenViewManager::IsExist("CyclicalFestivalNoticeLayer"); });
    EXPECT_TRUE(OpenViewManager::IsExist("CyclicalFestivalNoticeLayer"));
}

TEST_F(HomeChainsTest, AnAnnouncementWithoutItsScreenGoesOnAndSendsNoEvent) {
    RecurringWeek();
    Cf()->CurCF->InProgressShowed = false;
    // Without a registered screen the announcement cannot open. The chain must then go on in the
    // same fixed step, and the stored mark for the shown event must stay false. The fixture's
    // constructor registers the built screens again for the next test.
    OpenViewManager::UnregisterScreen("CyclicalFestivalPrepareLayer");
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    EXPECT_TRUE(GameDef::isHomeAniDone);
    EXPECT_FALSE(Store()->GetBoolForKey("CyclicalEventShowOfficial", false));
}

TEST_F(HomeChainsTest, TheRecurringEntranceFollowsTheWeekAndItsClickOpensByStatus) {
    RecurringWeek();
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    engine::SceneObject* entrance = home->_LayerCtrl->GotoCyclicalFestival.Get();
    ASSERT_TRUE(entrance);
    EXPECT_TRUE(entrance->ActiveSelf());
    EXPECT_TRUE(entrance->GetComponent<CyclicalFestivalEntrance>());
    EXPECT_TRUE(Cf()->CurCF->PreheatShowed);

    struct Case {
        CFStatus status;
        std::int64_t timeLeft;
        bool shown;
    };
    // After hides the entrance even with 100 left, while InProgress shows it even at -1, because
    // this week was already met when the screen opened and PreheatShowed was set.
    for (const Case& c : {Case{CFStatus::Preheat, 100, true}, Case{CFStatus::After, 100, false},
                          Case{CFStatus::InProgress, -1, true}}) {
        Cf()->CurCF->Status = c.status;
        Cf()->TimeLeft = c.timeLeft;
        home->CheckCyclicalFestival();
        EXPECT_EQ(entrance->ActiveSelf(), c.shown) << static_cast<int>(c.status);
    }
    // Status InProgress and a time left of -1 still stand from the last case, so PreheatShowed is
    // the only thing that changes, and it alone hides the entrance.
    Cf()->CurCF->PreheatShowed = false;
    home->CheckCyclicalFestival();
    EXPECT_FALSE(entrance->ActiveSelf()) << "no network time, a week not met yet";

    // The festival's own analytics events; other managers' start-up events do not count.
    const auto festivalEvents = [] {
        size_t n = 0;
        for (const auto& call : native::DesktopSdk::Current()->CallsOf("TGE"))
            n += engine::NativeArg<std::string>(call.args, 0).starts_with("gga_event_");
        return n;
    };
    // Taken after the screen has opened, so that events already sent by then are not counted
    // against the two clicks below.
    const size_t events = festivalEvents();
    Cf()->TimeLeft = -1;
    home->GotoCyclicalFestival();
    rt->Run(3);
    EXPECT_TRUE(OpenViewManager::IsExist("CyclicalFestivalErrorLayer"));
    Cf()->TimeLeft = 100;
    Cf()->CurCF->Status = CFStatus::After;
    // Logging is captured from here on, so the single expected line belongs to the click on a week
    // in the After state and not to the earlier click that opened the error screen.
    testsupport::LogLines log;
    home->GotoCyclicalFestival();
    EXPECT_EQ(log.Containing("GotoCyclicalFestival Error").size(), 1u);
    EXPECT_EQ(festivalEvents(), events) << "nothing opened, nothing sent";
}

// ---------------------------------------------------------------- a bundle that does not load

class HomeMissingBundleTest : public HomeChainsTest {
  protected:
    // The base constructor has already run on the full bundle folder. The folder is swapped and
    // the runtime restarted, and only then are the neighbours, the level and the monetisation
    // switch set again, so the test does not depend on what the restart keeps.
    HomeMissingBundleTest() {
        bundlePath = testsupport::BundleFolderWithout(bundles, "cointoitemlayer");
        Restart();
        home::HomeNeighbours::Install(nullptr);
        GameFrameWork::UserFileData::SetNeighbours(std::make_unique<LevelNeighbours>());
        OpenViewManager::Reset();
        MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
        LevelManager::Instance()->MaxLevelSerial = 3;
    }
    // A member is built before the constructor's body runs, so the folder is there when the body
    // fills it.
    testsupport::TempDir bundles;
};

TEST_F(HomeMissingBundleTest, APopUpWhoseBundleFailsLetsTheChainGoOnLogged) {
    MonetizeManager::GetInstance()->CoinToItemNotic = true;
    testsupport::LogLines log;
    HomeGuideBarLayer* home = Open();
    ASSERT_TRUE(home);
    // The first fixed step asks for the bundle and the chain holds. The failure is known only on a
    // later frame, which is why StepHome is needed to reach the end.
    home->LogicFixedUpdate();
    EXPECT_FALSE(GameDef::isHomeAniDone) << "the notice's bundle is asked for";
    EXPECT_TRUE(StepHome([] { return GameDef::isHomeAniDone; }));
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(OpenViewManager::IsExist("CoinToItemLayer"));
    EXPECT_EQ(log.Containing("cointoitemlayer did not load").size(), 1u);
    EXPECT_EQ(log.Containing("the chain goes on").size(), 1u);

    // The back-home chain's same step goes on the same way.
    OpenViewManager::CloseHomeLayer();
    rt->Run(2);
    home = Open(false);
    EXPECT_TRUE(StepHome([home] { return home->isBackHomeAniDone; }));
    EXPECT_FALSE(Locked());
    // The pause is static, so a failed pop-up that left it up would also hold the chain of the
    // next home screen.
    EXPECT_FALSE(FSMManager::BackHomePauseFlag);
}

// ---------------------------------------------------------------- arena entry

TEST_F(HomeChainsTest, TheArenaEntryShowsOnlyWithABoardAndCountsItsRefreshDown) {
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    engine::SceneObject* entry = home->_LayerCtrl->GotoArenaHomeBt.Get();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->GetComponent<GotoArenaHomeBt>());
    EXPECT_FALSE(entry->ActiveSelf()) << "the shipped arena has no board";
    // RankTime runs down in the fixed step even while the entry is hidden, so it is compared
    // before and after a single update.
    const float before = home->RankTime;
    home->LogicFixedUpdate();
    EXPECT_LT(home->RankTime, before);

    ArenaManager* arena = ArenaManager::GetInstance();
    // A current board shows the entry only together with CanShowLBEntrance, and showing it is
    // recorded on the player. A reward board shows it even with that switch off, as the last case
    // proves.
    arena->CurLeaderboard = std::make_shared<ArenaLeaderboard>();
    arena->Player = std::make_unique<PlayerInfo>();
    arena->CanShowLBEntrance = true;
    home->LogicFixedUpdate();
    EXPECT_TRUE(entry->ActiveSelf());
    EXPECT_TRUE(arena->Player->EntranceShowed);
    arena->CanShowLBEntrance = false;
    home->LogicFixedUpdate();
    EXPECT_FALSE(entry->ActiveSelf());
    arena->CurLeaderboard.reset();
    arena->RewardLeaderboard = std::make_shared<ArenaLeaderboard>();
    home->LogicFixedUpdate();
    EXPECT_TRUE(entry->ActiveSelf()) << "a board to claim";
    // The arena manager is a singleton, so the boards and the player made here are taken out
    // again.
    arena->RewardLeaderboard.reset();
    arena->Player.reset();
}

// ---------------------------------------------------------------- calendar page

class HomeCalendarTest : public HomeChainsTest {
  protected:
    DailyChallengeManager* Dc() { return DailyChallengeManager::GetInstance(); }
    engine::SceneObject* VideoIcon() {
        return View<HomeGuideBarLayer>()->_LayerCtrl->VideoImage_DC.Get();
    }
    engine::SceneObject* LoadingIcon() {
        return View<HomeGuideBarLayer>()->_LayerCtrl->VideoLoadingImage_DC.Get();
    }
};

TEST_F(HomeCalendarTest, APastUnwatchedDayWaitsForAVideoAndItsEndStartsTheLevel) {
    Dc()->UnlockLevel = 1;
    Dc()->IsOpenDaliyLevel = false;
    auto sdk = native::DesktopSdk::Current();
    sdk->Answer("iCSRVG", std::int32_t{0});  // no video yet
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    // Yesterday (or the last day of last month) is selected and not watched.
    const engine::DateTime now = engine::DateTime::Now();
    // Year and month are taken from yesterday and not from today. On 1 January, for example, the
    // calendar has to turn to December of the year before.
    const engine::DateTime yesterday = now.AddDays(-1);
    Dc()->YearIndex = yesterday.Year();
    Dc()->MonthIndex = yesterday.Month();
    Dc()->ReflashMonthData();
    // Selected after ReflashMonthData, because filling the month makes a selection of its own that
    // would replace this one.
    Dc()->SelectIndex = yesterday.Day();
    // In these tests 0 means a past day that still needs its video, 1 a day whose video is
    // recorded, 2 today's day and 3 no day to play. The argument -1 asks about the selected day.
    ASSERT_EQ(Dc()->IsNeedWatchVideo(-1), 0);
    home->RefreshCalendar();
    EXPECT_TRUE(LoadingIcon()->ActiveSelf());
    EXPECT_FALSE(VideoIcon()->ActiveSelf());
    EXPECT_TRUE(home->isNeedLoadVideo);
    rt->Run(30);
    EXPECT_NE(LoadingIcon()->Transform().localRotation, 0) << "the loading icon spins";

    // A tap without a video says so and starts nothing.
    Click(home->_LayerCtrl->StartDaliyChallengesBt_DC);
    EXPECT_FALSE(Dc()->IsOpenDaliyLevel);

    // Nothing tells the screen that a video has come. The next fixed step asks the SDK again,
    // swaps the two icons and sets the spun icon back to angle 0.
    sdk->Answer("iCSRVG", std::int32_t{1});
    home->LogicFixedUpdate();
    EXPECT_FALSE(home->isNeedLoadVideo) << "within one fixed step";
    EXPECT_TRUE(VideoIcon()->ActiveSelf());
    EXPECT_FALSE(LoadingIcon()->ActiveSelf());
    EXPECT_EQ(LoadingIcon()->Transform().localRotation, 0);

    // The watched video's message starts the day once.
    Messenger::Broadcast<std::string>(GameDef::MSG_DC_START_LEVEL, "day");
    EXPECT_TRUE(Dc()->IsOpenDaliyLevel);
    EXPECT_EQ(Dc()->IsNeedWatchVideo(-1), 1) << "the day's video is recorded as watched";
}

TEST_F(HomeCalendarTest, AWinRaisesTheBarAndAMilestoneOpensTheBoxOnlyAfterTheTreeGrew) {
    Dc()->UnlockLevel = 1;
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    auto* slider = home->_LayerCtrl->PrgSlider_DC->GetComponent<engine::ui::Slider>();
    ASSERT_TRUE(slider);

    // The reward box says so when it opens (it may close at once on an empty month).
    int boxes = 0;
    Messenger::AddListener(GameDef::MSG_SET_COINBAR_CANVES,
                           GameFrameWork::MsgCallback<>([&boxes] { ++boxes; }));
    struct Case {
        int cleared, milestone;
        bool box;
    };
    for (const Case& c : {Case{2, 0, false}, Case{3, 1, true}}) {
        SCOPED_TRACE(c.cleared);
        // ClearDaySum is already the count after the win. On the message the bar drops back to the
        // count before it and then climbs: for 3 it starts at the progress of 2 and ends at
        // GetRewardProgress(-1), the progress of the current count.
        Dc()->ClearDaySum = c.cleared;
        Dc()->IsNeedRewardAnime = c.milestone;
        Messenger::Broadcast(GameDef::MSG_DC_LEVEL_COMPELE);
        EXPECT_TRUE(home->DC_BtnLock) << "calendar taps work during the animation";
        EXPECT_FLOAT_EQ(slider->Value(), Dc()->GetRewardProgress(c.cleared - 1));
        EXPECT_TRUE(home->_LayerCtrl->PrgCount_DC->ActiveSelf());
        // The bar is still moving after 0.9 s and has arrived by 1.2 s. With a milestone the
        // tree's stage then grows, and the box opens by 1.9 s. Without one, nothing has opened at
        // 2.2 s.
        rt->RunFor(0.9f);
        EXPECT_EQ(boxes, 0);
        rt->RunFor(0.3f);
        EXPECT_FLOAT_EQ(slider->Value(), Dc()->GetRewardProgress(-1));
        if (c.box) {
            EXPECT_EQ(boxes, 0) << "the milestone's stage still grows";
            rt->RunFor(0.7f);
            rt->Run(3);
            EXPECT_EQ(boxes, 1);
            EXPECT_EQ(GameDef::MyRewardBoxType, ReawrdBoxType::DaliyChallengesReawrd);
        } else {
            rt->RunFor(1);
            EXPECT_EQ(boxes, 0);
        }
    }
}

// ---------------------------------------------------------------- the coin shop page

TEST_F(HomeChainsTest, TheCoinShopPageIsHiddenWithMonetisationRemovedAndShownOtherwise) {
    struct Case {
        bool removed;
        bool shop;
        const char* tabKey;
    };
    for (const Case& c : {Case{true, false, "b245"}, Case{false, true, "b139"}}) {
        SCOPED_TRACE(c.tabKey);
        MonetizeManager::GetInstance()->IsRemoveMonetiza = c.removed;
        // This flag is static and still true from the first case. Without the reset the second
        // case would pass without running the chain.
        GameDef::isHomeAniDone = false;
        HomeGuideBarLayer* home = Open();
        ASSERT_TRUE(home);
        home->LogicFixedUpdate();
        EXPECT_TRUE(GameDef::isHomeAniDone) << "the home road runs the same";
        EXPECT_EQ(home->_LayerCtrl->GameShopObj->ActiveSelf(), c.shop);
        // The settings object stands in for the shop page: exactly one of the two is active, and
        // the coin bar goes with the shop.
        EXPECT_EQ(home->_LayerCtrl->SetObj->ActiveSelf(), !c.shop);
        EXPECT_EQ(home->_LayerCtrl->CoinBar->ActiveSelf(), c.shop);
        home->GotoPage(0);
        home->GotoPage(1);
        rt->RunFor(1);
        EXPECT_EQ(home->_LayerCtrl->GameShopObj->ActiveSelf(), c.shop)
            << "a page change keeps the hidden page hidden";
        OpenViewManager::CloseHomeLayer();
        rt->Run(2);
    }
}

TEST_F(HomeChainsTest, TheExtraRewardEntryShowsItsBarWhileTheRemoteRowsRunACycle) {
    auto* cc = CloudCtrlManager::GetInstance();
    // One row describes a cycle from level 1 with target level 5. The fixture's level 3 lies
    // between the two, so the bar must show some progress.
    cc->LoadExtarRewardConfig(*GameFrameWork::CSVTable::CreateTable(
        "t", "ID,StartLevel,Loop,TargetLevel,type,num\n1,1,10,5,coins,100\n"));
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        // Switched before the home screen opens, since the entry's state is read right after
        // opening with no fixed step in between.
        cc->SetExtraReward(on);
        HomeGuideBarLayer* home = Open();
        engine::SceneObject* entry = home->_LayerCtrl->GotoExtraReward.Get();
        ASSERT_NE(entry, nullptr);
        auto* bar = entry->GetComponent<GotoExtraRewardBt>();
        ASSERT_NE(bar, nullptr) << "the home page's entry carries its bar";
        EXPECT_EQ(entry->ActiveSelf(), on);
        if (on) {
            ASSERT_TRUE(bar->Rate && bar->ValueTxt);
            EXPECT_GT(bar->sliderValue, 0.f) << "level 3 is into the cycle from level 1";
            EXPECT_FALSE(bar->ValueTxt->GetComponent<engine::ui::Text>()->text.empty());
        }
        OpenViewManager::CloseHomeLayer();
        rt->Run(2);
    }
    // The manager is a singleton, so the entry is switched off again for later tests.
    cc->SetExtraReward(false);
}

}  // namespace
}  // namespace gametest
