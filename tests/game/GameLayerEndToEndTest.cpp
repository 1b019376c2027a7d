// The whole game headless on a fresh data folder, on the real screens: start-up
// reaches the play screen, the first levels are won by tapping bottles (moves
// from the solver), each win goes through the settlement to the next level, and
// a second launch on the same folder reaches the next board, which taps win as
// well. Every screen added to this road (home) must keep this walk passing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "engine/NativeBridge.h"
#include "engine/SceneObject.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopNatives.h"
#include "native/DesktopSdk.h"
#include "play/GameLayer.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "settlement/SettlementBetaLayer.h"
#include "shell/GameRun.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

namespace {

class Game {
  public:
    explicit Game(const std::string& data) {
        native::RegisterDesktopNatives();
        OpenViewManager::Reset();
        // A new process: the home screen's start-up pop-ups have not run.
        GameFrameWork::GameDef::isHomeAniDone = false;
        engine::RuntimeDef def;
        def.persistentDataPath = data;
        rt.emplace(def);
        engine::CreateObject("GameRun")->AddComponent<GameRun>();
        // The leaderboard event's parts of the start-up scene, as the game makes them.
        engine::CreateObject("LeaderboardSDK")->AddComponent<MyLeaderboard::LeaderboardSDK>();
        engine::CreateObject("LeaderboardHead")->AddComponent<MyLeaderboard::LeaderboardHead>();
    }
    // The event is switched off: nothing of it reaches the SDK stand-in.
    static void ExpectNoLeaderboardCalls() {
        auto sdk = native::DesktopSdk::Current();
        for (const char* m : {"JAc", "GATAR", "AUdSc", "CmRd", "AMdPy", "gFbFdIg"})
            EXPECT_TRUE(sdk->CallsOf(m).empty()) << m;
    }
    ~Game() {
        rt->Rt().Quit();
        rt.reset();
        VNGameFrameworkHelper::MMKV::MMKVWrapper::Close();
    }
    template <class F>
    bool RunUntil(F condition, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            if (condition()) return true;
            rt->Step(1.0 / 30);
            WatchArena();
            std::this_thread::yield();
        }
        return condition();
    }
    // The arena is off: none of its screens opens and its entry buttons stay hidden.
    void WatchArena() {
        for (const char* view :
             {"ArenaHomeLayer", "ArenaGuideLayer", "ArenaRankLayer", "ArenaSetNameLayer"})
            if (OpenViewManager::IsExist(view)) arenaSeen = true;
        for (engine::SceneObject* screen : {Home() ? Home()->ViewRoot.Get() : nullptr,
                                            Settlement() ? Settlement()->ViewRoot.Get() : nullptr})
            if (screen)
                if (auto* entry = screen->GetComponentInChildren<GotoArenaHomeBt>(true)) {
                    entryButtons = true;
                    if (entry->Owner()->ActiveInHierarchy()) arenaSeen = true;
                }
    }
    bool arenaSeen = false;
    bool entryButtons = false;  // an entry button was there to watch
    GameLayer* Play() const {
        return GameFrameWork::UIHelper::GameUIManager::HasInstance()
                   ? GameFrameWork::UIHelper::GameUIManager::Instance()
                         ->GetUIView<GameLayer>()
                         .get()
                   : nullptr;
    }
    bool BoardReady() const {
        GameLayer* view = Play();
        const auto* lm = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
        return view && lm && lm->CurLevel && !view->CurLevelCompleted &&
               view->BottleList.size() == lm->CurLevel->BottleList.size() && view->CanClick();
    }
    SettlementBetaLayer* Settlement() const {
        return GameFrameWork::UIHelper::GameUIManager::HasInstance()
                   ? GameFrameWork::UIHelper::GameUIManager::Instance()
                         ->GetUIView<SettlementBetaLayer>()
                         .get()
                   : nullptr;
    }
    // The settlement's chain has run and its next-level button takes a press.
    bool SettlementReady() const {
        SettlementBetaLayer* s = Settlement();
        return s && s->CurAnimeState == SettlementBetaLayer::AnimeState::Done;
    }
    void PressNextLevel() {
        engine::SceneObject* root = Settlement()->_LayerCtrl->NormalLevelBtRoot.Get();
        root->Child(1)->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    HomeGuideBarLayer* Home() const {
        return GameFrameWork::UIHelper::GameUIManager::HasInstance()
                   ? GameFrameWork::UIHelper::GameUIManager::Instance()
                         ->GetUIView<HomeGuideBarLayer>()
                         .get()
                   : nullptr;
    }
    void Click(engine::SceneObject* element) {
        element->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    void Tap(int index) {
        engine::SceneObject* bottle = Play()->BottleList.at(static_cast<size_t>(index)).Get();
        bottle->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    // Wins the board on screen by tapping the solver's moves.
    void WinByTaps(int level) {
        LevelManager* lm = LevelManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == level; }, 10))
            << "level " << level << " was not set up";
        for (int move = 0; move < 60 && !lm->CurLevel->IsCompleted(); ++move) {
            const puzzle::PlayPath path = lm->GetResolvePlayPath(*lm->CurLevel);
            ASSERT_FALSE(path.IsEmpty) << "the solver found no move on level " << level;
            Tap(path.OutIndex);
            Tap(path.IntoIndex);
            ASSERT_TRUE(
                RunUntil([&] { return Play()->CanClick() || lm->CurLevel->IsCompleted(); }, 5));
        }
        ASSERT_TRUE(lm->CurLevel->IsCompleted()) << "level " << level;
    }

    // Plays the current level out with the solver's moves.
    void Solve() {
        LevelManager* lm = LevelManager::Instance();
        for (int move = 0; move < 60 && !lm->CurLevel->IsCompleted(); ++move) {
            const puzzle::PlayPath path = lm->GetResolvePlayPath(*lm->CurLevel);
            ASSERT_FALSE(path.IsEmpty) << "the solver found no move";
            Tap(path.OutIndex);
            Tap(path.IntoIndex);
            ASSERT_TRUE(
                RunUntil([&] { return Play()->CanClick() || lm->CurLevel->IsCompleted(); }, 5));
        }
    }

    std::optional<testsupport::TestRuntime> rt;
};

TEST(GameLayerEndToEnd, LevelsWonByTapsAndASecondLaunchOpensTheNextBoard) {
    testsupport::TempDir data;
    constexpr int kLevels = 2;
    {
        Game game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60))
            << "start-up did not reach the play screen's first board";
        LevelManager* lm = LevelManager::Instance();
        EXPECT_EQ(lm->CurLevelSerial, 1);
        for (int level = 1; level <= kLevels; ++level) {
            game.WinByTaps(level);
            if (::testing::Test::HasFatalFailure()) return;
            // A won level opens the settlement, whose button leads to the next level.
            ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10))
                << "level " << level << " did not reach the settlement's next-level button";
            game.PressNextLevel();
            ASSERT_TRUE(game.RunUntil([&] { return game.Settlement() == nullptr; }, 5));
        }
        ASSERT_TRUE(game.RunUntil(
            [&] { return lm->CurLevelSerial == kLevels + 1 && game.BoardReady(); }, 10));
        // Each won level was reported.
        int reports = 0;
        for (const auto& line : native::ReadAnalyticsLines(data.Path()))
            reports += line.find("\"gga_daygame_complete_newLvL\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, kLevels);
        EXPECT_FALSE(game.arenaSeen) << "an arena screen or entry button showed";
        EXPECT_TRUE(game.entryButtons);
        Game::ExpectNoLeaderboardCalls();
    }
    {
        // The second launch on the same data folder opens home; its play button
        // leads to a board of the next level, and taps win it.
        Game game(data.Path());
        ASSERT_TRUE(game.RunUntil(
            [&] {
                HomeGuideBarLayer* home = game.Home();
                return home && home->ActiveSelf() && home->isBackHomeAniDone &&
                       !OpenViewManager::IsExist("LoadPercentageLayer");
            },
            60))
            << "the second launch did not reach the home screen";
        game.Click(game.Home()->_LayerCtrl->StartGameBt.Get());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 30))
            << "the play button did not lead to a board";
        EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, kLevels + 1);
        EXPECT_EQ(LevelManager::Instance()->MaxLevelSerial, kLevels + 1);
        game.WinByTaps(kLevels + 1);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil(
            [&] { return LevelManager::Instance()->CurLevelSerial == kLevels + 2; }, 10));
        EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("MaxLevelSerial", 0),
                  kLevels + 2);
        EXPECT_FALSE(game.arenaSeen) << "an arena screen or entry button showed";
        Game::ExpectNoLeaderboardCalls();
    }
}

TEST(GameLayerEndToEnd, PastLevelSixANormalLevelEndShowsAnInterstitialAndPlayGoesOn) {
    testsupport::TempDir data;
    Game game(data.Path());
    // The desktop SDK stand-in, scripted: an interstitial is always ready.
    auto sdk = native::DesktopSdk::Current();
    ASSERT_NE(sdk, nullptr);
    sdk->Answer("iCSIG", 1);
    auto shown = [&] {
        std::vector<std::string> placements;
        for (const auto& call : sdk->CallsOf("shIG"))
            placements.push_back(engine::NativeArg<std::string>(call.args, 0));
        return placements;
    };

    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    LevelManager* lm = LevelManager::Instance();
    for (int level : {5, 7}) {
        SCOPED_TRACE(level);
        lm->MaxLevelSerial = lm->CurLevelSerial = level;
        GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER");
        ASSERT_TRUE(
            game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == level; }, 10));
        game.Solve();
        ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10))
            << "the level end did not reach the settlement";
        game.PressNextLevel();
        ASSERT_TRUE(
            game.RunUntil([&] { return lm->CurLevelSerial == level + 1 && game.BoardReady(); }, 10))
            << "play did not go on to the next level";
        EXPECT_EQ(shown().size(), level > 6 ? 1u : 0u);
    }
    EXPECT_EQ(shown(), std::vector<std::string>{"end"});
}

TEST(GameLayerEndToEnd, ARestartAfterTwoWonLevelsOpensHomeAndItsPlayButtonStartsLevelThree) {
    testsupport::TempDir data;
    {
        Game game(data.Path());
        LevelManager* lm = nullptr;
        for (int level = 1; level <= 2; ++level) {
            ASSERT_TRUE(game.RunUntil(
                [&] {
                    lm = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
                    return game.BoardReady() && lm->CurLevelSerial == level;
                },
                60))
                << "level " << level << " was not set up";
            game.WinByTaps(level);
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 10));
            game.PressNextLevel();
        }
        ASSERT_TRUE(game.RunUntil([&] { return lm->MaxLevelSerial == 3; }, 10));
    }
    Game game(data.Path());
    // The first home screen of the run: its start-up pop-ups run, nothing is due,
    // and the lock lets taps through again.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            HomeGuideBarLayer* home = game.Home();
            return home && home->ActiveSelf() && home->isBackHomeAniDone &&
                   !OpenViewManager::IsExist("LoadPercentageLayer");
        },
        60))
        << "the restart did not reach the home screen's end of pop-ups";
    HomeGuideBarLayer* home = game.Home();
    EXPECT_TRUE(GameFrameWork::GameDef::isHomeAniDone);
    EXPECT_EQ(home->nowType, HomeGuideBarLayer::LoadType::ShowRank);
    EXPECT_FALSE(home->_LayerCtrl->LockObj->ActiveSelf());
    EXPECT_EQ(home->NowSelectBt, 1);
    EXPECT_FALSE(game.Play()) << "a returning player starts at home, not on a board";

    game.Click(home->_LayerCtrl->StartGameBt.Get());
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.BoardReady() && !OpenViewManager::IsExist("HomeGuideBarLayer"); }, 30))
        << "the play button did not lead through loading to a board";
    EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 3);
}

}  // namespace
