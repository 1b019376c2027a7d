// The whole game headless on a fresh data folder: start-up reaches the play
// screen, the first levels are won by tapping bottles (moves from the solver),
// and after a restart the progress is there.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "engine/SceneObject.h"
#include "framework/GameDef.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopNatives.h"
#include "play/GameLayer.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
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
            std::this_thread::yield();
        }
        return condition();
    }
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
    // Wins the level on the board by the solver's moves.
    void WinLevel() {
        LevelManager* lm = LevelManager::Instance();
        for (int move = 0; move < 60 && !lm->CurLevel->IsCompleted(); ++move) {
            const puzzle::PlayPath path = lm->GetResolvePlayPath(*lm->CurLevel);
            ASSERT_FALSE(path.IsEmpty) << "the solver found no move";
            Tap(path.OutIndex);
            Tap(path.IntoIndex);
            ASSERT_TRUE(
                RunUntil([&] { return Play()->CanClick() || lm->CurLevel->IsCompleted(); }, 5));
        }
        ASSERT_TRUE(lm->CurLevel->IsCompleted());
    }
    void Tap(int index) {
        engine::SceneObject* bottle = Play()->BottleList.at(static_cast<size_t>(index)).Get();
        bottle->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }

    std::optional<testsupport::TestRuntime> rt;
};

TEST(GameLayerEndToEnd, TheFirstLevelsAreWonByTapsAndTheProgressSurvivesARestart) {
    testsupport::TempDir data;
    constexpr int kLevels = 3;
    {
        Game game(data.Path());
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60))
            << "start-up did not reach the play screen's first board";
        LevelManager* lm = LevelManager::Instance();
        EXPECT_EQ(lm->CurLevelSerial, 1);
        for (int level = 1; level <= kLevels; ++level) {
            ASSERT_TRUE(
                game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == level; }, 10))
                << "level " << level << " was not set up";
            for (int move = 0; move < 60 && !lm->CurLevel->IsCompleted(); ++move) {
                const puzzle::PlayPath path = lm->GetResolvePlayPath(*lm->CurLevel);
                ASSERT_FALSE(path.IsEmpty) << "the solver found no move on level " << level;
                game.Tap(path.OutIndex);
                game.Tap(path.IntoIndex);
                ASSERT_TRUE(game.RunUntil(
                    [&] { return game.Play()->CanClick() || lm->CurLevel->IsCompleted(); }, 5));
            }
            ASSERT_TRUE(lm->CurLevel->IsCompleted()) << "level " << level;
        }
        ASSERT_TRUE(game.RunUntil(
            [&] { return lm->CurLevelSerial == kLevels + 1 && game.BoardReady(); }, 10));
        // Each won level was reported.
        int reports = 0;
        for (const auto& line : native::ReadAnalyticsLines(data.Path()))
            reports += line.find("\"gga_daygame_complete_newLvL\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, kLevels);
    }
    {
        Game game(data.Path());
        // Past level 1 the loading screen leads home; the level road is read at start-up.
        ASSERT_TRUE(game.RunUntil([&] { return LevelManager::HasInstance(); }, 30));
        game.RunUntil([&] { return LevelManager::Instance()->MaxLevelSerial == kLevels + 1; }, 10);
        EXPECT_EQ(LevelManager::Instance()->MaxLevelSerial, kLevels + 1);
        EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, kLevels + 1);
        EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("MaxLevelSerial", 0),
                  kLevels + 1);
    }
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
            game.WinLevel();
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
