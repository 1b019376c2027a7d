#pragma once
// The whole game headless on a data folder, on the real screens and managers
// with the desktop SDK stand-in: start-up, the play screen's board, taps, the
// settlement's next-level button and home's play button.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "engine/NativeBridge.h"
#include "engine/SceneObject.h"
#include "engine/ui/Events.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopNatives.h"
#include "native/DesktopSdk.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "settlement/SettlementBetaLayer.h"
#include "shell/GameRun.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

namespace wholegame {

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
    // Home is up, its opening chain done, and no loading screen over it.
    bool HomeReady() const {
        HomeGuideBarLayer* home = Home();
        return home && home->ActiveSelf() && home->isBackHomeAniDone &&
               !OpenViewManager::IsExist("LoadPercentageLayer");
    }
    // A tap on every click handler of the element, as the pointer gives it.
    void Click(engine::SceneObject* element) {
        ASSERT_NE(element, nullptr);
        bool taken = false;
        for (size_t i = 0; i < element->ComponentCount(); ++i)
            if (auto* h = dynamic_cast<engine::ui::PointerClickHandler*>(element->ComponentAt(i))) {
                h->OnPointerClick({});
                taken = true;
            }
        EXPECT_TRUE(taken) << element->Name() << " takes no tap";
    }
    // A press on the play screen's element of that name.
    void Press(const std::string& name) {
        engine::SceneObject* element =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(Play()->_LayerCtrl->Owner(), name);
        ASSERT_NE(element, nullptr) << name;
        Click(element);
    }
    // Sets the board of `level` up on the open play screen, as a next level does.
    void StartLevel(int level) {
        LevelManager* lm = LevelManager::Instance();
        lm->MaxLevelSerial = lm->CurLevelSerial = level;
        GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER");
        ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == level; }, 10))
            << "level " << level << " was not set up";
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

}  // namespace wholegame
