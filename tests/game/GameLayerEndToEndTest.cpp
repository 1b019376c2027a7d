// The whole game headless on a fresh data folder: start-up reaches the play
// screen, the first levels are won by tapping bottles (moves from the solver),
// each win goes through the settlement to the next level, and after a restart
// the progress is there.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "engine/SceneObject.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopNatives.h"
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

}  // namespace
