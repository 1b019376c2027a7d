#pragma once
// The play screen on a running engine with the player store and the shipped
// bundles: levels of the test's choosing, neighbours that record what the
// screen asks of them (in order, with the time), and helpers to tap bottles.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "events/DailyChallengeManager.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/store/StoreFixture.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayDeveloperSetting.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"

namespace playtest {

// Two colours in four bottles; the first move 0 -> 2 is a legal pour.
inline constexpr const char* kTwoColours = "1^2^1^2^2^1^2^1^0^0^0^0^0^0^0^0";
// One move from the win: pour bottle 0's top unit onto bottle 1.
inline constexpr const char* kOneMove = "0^0^0^1^0^1^1^1^0^0^0^0";
// Seven bottles: two rows of 4 and 3.
inline constexpr const char* kSeven = "1^2^3^1^2^3^1^2^3^1^2^3^0^0^0^0^0^0^0^0^0^0^0^0^0^0^0^0";

// Records every call, by name, with the game time it came at.
struct RecordingNeighbours : play::PlayNeighbours {
    struct Call {
        std::string name;
        double time;
    };
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
    bool interstitial = false;       // the level-end interstitial shows
    bool forwardSettlement = false;  // go on to the next level as the default does
    std::optional<bool> coinSwitch;  // props may be bought with coins; unset: the coin manager's
    bool videoReady = true;          // a rewarded video can be shown
    std::map<int, std::string> buffNames;  // running unlimited-use buffs by key
    long long buffSecondsLeft = 0;

    bool CoinSwitch() override { return coinSwitch ? *coinSwitch : PlayNeighbours::CoinSwitch(); }
    bool shopOpens = false;  // the shop screen opens when the board asks for it
    void OpenGameShopLayer_Later() override {
        Note("OpenGameShopLayer_Later");
        if (shopOpens) play::PlayNeighbours::OpenGameShopLayer_Later();
    }
    bool OpenGameShopLayer() override {
        Note("OpenGameShopLayer");
        return shopOpens && play::PlayNeighbours::OpenGameShopLayer();
    }
    bool CanShowRewardVideo(play::VIDEO_INDEX) override { return videoReady; }
    // The facade starts the video; the SDK reports it watched on the next frame.
    void ShowRewardVideo(play::VIDEO_INDEX index) override {
        Note("ShowRewardVideo");
        play::PlayNeighbours::ShowRewardVideo(index);
        GameFrameWork::Loom::GetInstance()->QueueOnMainThreadNextFrame(
            [] { MySdkTool::GetInstance()->FinishRVCallBack("watched"); });
    }
    void CheckVideoShow(play::VIDEO_INDEX) override { Note("CheckVideoShow"); }
    std::string BuffName(int key) override {
        auto it = buffNames.find(key);
        return it == buffNames.end() ? "error" : it->second;
    }
    long long BuffSecondsLeft(int) override { return buffSecondsLeft; }

    void Note(const char* name) const { calls->push_back({name, engine::Time::GameTime()}); }

    void AddDayCompleteLevel() override { Note("AddDayCompleteLevel"); }
    void SucPassLevel() override { Note("SucPassLevel"); }
    void CountryRulesAndCharacteristicEvents() override { Note("CountryRules"); }
    void SessionLevelCompleted() override { Note("SessionLevelCompleted"); }
    void LocalRankOnLevel(bool isNew, bool, bool) override {
        Note(isNew ? "LocalRankNewLevel" : "LocalRankOldLevel");
    }
    void TryGetExtraReward() override { Note("TryGetExtraReward"); }
    void DailyLevelCompleted() override { Note("DailyLevelCompleted"); }
    void NormalLevelCompletedForArena() override { Note("NormalLevelCompletedForArena"); }
    void RescheduleNotifications() override { Note("RescheduleNotifications"); }
    void LeaderboardOnLevelComplete(bool) override { Note("LeaderboardOnLevelComplete"); }
    void TryRefreshRestartCD() override { Note("TryRefreshRestartCD"); }
    bool TryPlayEvenEndAD(int) override {
        Note("TryPlayEvenEndAD");
        return interstitial;
    }
    void DcLevelCompelte() override { Note("DcLevelCompelte"); }
    void OpenSettlementBetaLayer() override {
        Note("OpenSettlementBetaLayer");
        if (forwardSettlement) play::PlayNeighbours::OpenSettlementBetaLayer();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : *calls) out.push_back(c.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : *calls) n += c.name == name ? 1 : 0;
        return n;
    }
    double TimeOf(const std::string& name) const {
        for (const auto& c : *calls)
            if (c.name == name) return c.time;
        return -1;
    }
};

class GameLayerTest : public storetest::StoreTest {
  protected:
    explicit GameLayerTest(engine::RuntimeDef def = {}) : storetest::StoreTest(std::move(def)) {
        auto rec = std::make_unique<RecordingNeighbours>();
        neighbours = rec.get();
        play::PlayNeighbours::Install(std::move(rec));
        play::SetDeveloperSetting(false);
        OpenViewManager::Reset();
        GameFrameWork::GameDef::GetInstance();
        lm = LevelManager::GetInstance();
        lm->IsHardLevel = false;
        // The shipped tables arrive a few frames in; the tests' levels replace them.
        RunUntil([&] { return lm->LevelConfigDic.size() >= 500; }, 600);
    }
    ~GameLayerTest() override {
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
        rt.Step();
        play::PlayNeighbours::Install(nullptr);
        if (DailyChallengeManager::HasInstance())
            DailyChallengeManager::Instance()->IsOpenDaliyLevel = false;
        lm->StopPools();
    }

    // The levels of the table, from level 1 on.
    void Levels(const std::vector<std::string>& levels) {
        lm->LevelConfigDic.clear();
        for (size_t i = 0; i < levels.size(); ++i)
            lm->LevelConfigDic[static_cast<int>(i) + 1] = levels[i];
    }
    void AtLevel(int serial, int maxSerial = 0) {
        lm->CurLevelSerial = serial;
        lm->MaxLevelSerial = maxSerial ? maxSerial : serial;
    }

    // Opens the play screen through the opener and waits for its board.
    GameLayer* Open() {
        ScreenRegistry::RegisterBuiltScreens();
        OpenViewManager::OpenGameLayer();
        RunUntil([&] { return View() && !View()->BottleList.empty(); }, 600);
        return View();
    }
    GameLayer* View() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<GameLayer>().get();
    }
    GameLayerCtrl* Ctrl() const { return View() ? View()->_LayerCtrl.Get() : nullptr; }
    engine::SceneObject* Bottle(int i) const {
        return View()->BottleList.at(static_cast<size_t>(i)).Get();
    }
    // A tap as the pointer gives it: a click on the view's listener.
    void Tap(engine::SceneObject* element) {
        auto* listener = element->GetComponent<GameFrameWork::EventTriggerListener>();
        ASSERT_NE(listener, nullptr) << element->Name() << " has no tap listener";
        listener->OnPointerClick(engine::ui::PointerEvent{});
    }
    void TapBottle(int i) { Tap(Bottle(i)); }
    // Lets a pour animation end.
    void Settle(double seconds = 2.0) { rt.RunFor(seconds, 1.0 / 60.0); }

    template <class F>
    bool RunUntil(F condition, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            rt.Step();
            std::this_thread::yield();
        }
        return condition();
    }

    // The events sent to the main analytics service so far, their property
    // texts parsed under "properties".
    std::vector<nlohmann::ordered_json> Events(const std::string& name = {}) const {
        return gametest::TgaEvents(rt_data(), name);
    }
    std::string rt_data() const { return const_cast<testsupport::TestRuntime&>(rt).DataPath(); }

    RecordingNeighbours* neighbours = nullptr;
    LevelManager* lm = nullptr;
};

}  // namespace playtest
