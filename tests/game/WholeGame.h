#pragma once
// The whole game headless on a data folder, on the real screens and the desktop
// stand-ins: start-up as the game's binary makes it, frames on the hand clock,
// and a player's taps (bottles by the solver's moves, buttons by their triggers).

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
#include "levels/PropManager.h"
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

namespace gametest {

class WholeGame {
  public:
    explicit WholeGame(const std::string& data) {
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
    ~WholeGame() {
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
    // The open screen of type T, or null.
    template <class T>
    static T* Screen() {
        return GameFrameWork::UIHelper::GameUIManager::HasInstance()
                   ? GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIView<T>().get()
                   : nullptr;
    }
    GameLayer* Play() const { return Screen<GameLayer>(); }
    bool BoardReady() const {
        GameLayer* view = Play();
        const auto* lm = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
        return view && lm && lm->CurLevel && !view->CurLevelCompleted &&
               view->BottleList.size() == lm->CurLevel->BottleList.size() && view->CanClick();
    }
    SettlementBetaLayer* Settlement() const { return Screen<SettlementBetaLayer>(); }
    // The settlement's chain has run and its next-level button takes a press.
    bool SettlementReady() const {
        SettlementBetaLayer* s = Settlement();
        return s && s->CurAnimeState == SettlementBetaLayer::AnimeState::Done;
    }
    void PressNextLevel() {
        engine::SceneObject* root = Settlement()->_LayerCtrl->NormalLevelBtRoot.Get();
        root->Child(1)->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    HomeGuideBarLayer* Home() const { return Screen<HomeGuideBarLayer>(); }
    void Click(engine::SceneObject* element) {
        element->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    void Tap(int index) {
        engine::SceneObject* bottle = Play()->BottleList.at(static_cast<size_t>(index)).Get();
        bottle->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    // Wins the board of `level` on screen by tapping the solver's moves.
    void WinByTaps(int level) {
        LevelManager* lm = LevelManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == level; }, 10))
            << "level " << level << " was not set up";
        SCOPED_TRACE("level " + std::to_string(level));
        Solve();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(lm->CurLevel->IsCompleted()) << "level " << level;
    }

    // Home is up and its start-up pop-ups have run (nothing was left waiting).
    bool HomeSettled() const {
        HomeGuideBarLayer* home = Home();
        return home && home->ActiveSelf() && home->isBackHomeAniDone &&
               !OpenViewManager::IsExist("LoadPercentageLayer");
    }
    // Wins `level` by taps and goes on through the level end's next-level button.
    void WinAndGoOn(int level) {
        WinByTaps(level);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([&] { return SettlementReady(); }, 10))
            << "level " << level << " did not reach the settlement's next-level button";
        PressNextLevel();
        ASSERT_TRUE(RunUntil([&] { return Settlement() == nullptr; }, 5));
    }
    // Sets the board of `level` up as the player's newest level, as a player who
    // came this far (and had the faucet's lesson on the way) would find it.
    void PlayLevel(int level) {
        LevelManager* lm = LevelManager::Instance();
        lm->MaxLevelSerial = lm->CurLevelSerial = level;
        lm->StorageLevel();
        GameFrameWork::UserFileData::Instance()->SetBoolForKey("FaucetTutorialFinished", true,
                                                               true);
        PropManager::Instance()->FaucetTutorialFinished = true;
        GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER");
        ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == level; }, 10))
            << "level " << level << " was not set up";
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

}  // namespace gametest
