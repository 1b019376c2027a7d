#pragma once
// The spin wheel's screen. It shows the free face (eight slots), spends the
// day's chances on it (the day's first spin is free, the others need a
// rewarded video), turns the ring onto the drawn slot, flies the prize to its
// bar, plays the slots' upgrades, swaps to the premium face (six slots) after
// the upgrade-spin prize and back on close, and covers the wheel with the
// countdown to midnight once the chances are spent. Draws, grants and stored
// state are SpinDataManager's.
//
// Sections: parameter, controller and skeleton relay; the view (set-up, frame,
// lamps, start and video wait, draw and roll, prize steps, face exchange,
// close, developer controls). Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/KeyframeCurve.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::audio {
class AudioSource;
}

class SpinLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The layout's elements, found by name, and the screen's three motion curves.
class SpinLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Obj = engine::Handle<engine::SceneObject>;
    Obj FreeBaseItem, PayBaseItem, PeobBaseItem, FreeSpinList, PaySpinList, ProbBoardList;
    Obj ProbabilityInfo, RunoutChanceSpin_Bg, RunoutChanceSpin, FreeChanceLedList;
    Obj UpgradeBaseEffect, SpinUpgradeEffect, ButtonEffect, CloseBt, StartBtFree, StartBtPay;
    Obj InfoBt, CloseInfoBt, SpinChanceText, BgArea, TopArea, CoinArea, CenterArea, SpinAnima;
    Obj TestInputerIndex, TestSpinButton, TestOnedayButton;
    // The ring slows into its stop; the entry settles with a small overshoot.
    engine::tween::KeyframeCurve MyRotationCurve{
        {{0, 0, 0, 2.2f}, {0.55f, 0.86f, 0.8f, 0.8f}, {1, 1, 0, 0}}};
    engine::tween::KeyframeCurve SpinInAnimationCurve{
        {{0, 0, 0, 2.5f}, {0.7f, 1.06f, 0, 0}, {1, 1, 0, 0}}};
    engine::tween::KeyframeCurve SpinOutAnimationCurve{engine::tween::KeyframeCurve::EaseInOut01()};

    // Finds the elements; the full-screen offset and the top area's fit. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

// On the wheel's skeleton: its exchange event ("chux") goes to the bus as
// "UpgradeAnimeEvent".
class SpinCtrl : public engine::Component {
  public:
    std::string ExchangeEventName = "chux";
    static constexpr const char* UpgradeAnimeEvent = "UpgradeAnimeEvent";
    void Start() override;

  private:
    int subscription_ = 0;
};

class SpinLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    enum class RollState : int {
        None = 0,
        SpinRunning = 1,
        SpinStop = 2,
        SpinExchange = 3,
        SpinFreeLoading = 4,
        SpinExit = 5
    };
    enum class SpinType : int { None = 0, FreeSpin = 1, PaySpin = 2, RunOutChanceSpin = 3 };
    enum class StartBtnState : int {
        None = 0,
        FreeDefault = 1,
        FreeSpining = 2,
        FreeLoading = 3,
        FreeNoChance = 4,
        PayDefault = 5,
        PaySpining = 7
    };
    enum class LedState : int {
        None = 0,
        FreeAwait_1 = 1,
        FreeAwait_2 = 2,
        FreeRolling_1 = 3,
        FreeRolling_2 = 4,
        PayAwait_1 = 5,
        PayAwait_2 = 6,
        PayRolling_1 = 7,
        PayRolling_2 = 8,
        ChanceRunOut = 9
    };
    // The still copy of the free ring on the spent day's cover.
    static constexpr const char* CoverPrizesName = "CoverPrizes";
    // Children of a slot item, by index.
    enum SlotPart : size_t {
        Bg = 0,
        Select = 1,
        Icon = 2,
        Label = 3,
        Block = 4,
        FlyTarget = 5,
        Halo = 6
    };

    explicit SpinLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void LogicUpdate() override;

    // Click dispatcher by the element's name.
    void OnClick(engine::SceneObject* element);
    void StarSpin();
    void Close();
    void OpenInfoBoard();
    void CheckSpinChance();
    void CheckVideo_Spin();
    void SetStartBtnState(StartBtnState state);
    void SetChanceTipLed();
    void UpdateRewardDetail();
    void UpdateRewardDetail(SpinType type, int slot);
    // The slot under the ring of `type` (null out of range).
    engine::SceneObject* Slot(SpinType type, int slot) const;
    // The angle `LetsRockAndRoll` turns a ring of n slots to for a target slot.
    static float TargetAngle(int slotCount, int target);

    SpinLayerCtrl* Ctrl = nullptr;
    RollState CurRollState = RollState::None;
    RollState LastRollState = RollState::None;
    SpinType CurSpinType = SpinType::FreeSpin;
    LedState CurLedState = LedState::None;
    StartBtnState CurStartBtnState = StartBtnState::None;
    int RewardID = 0;
    int LastFreeId = 0;
    int testRewardId = -1;
    engine::Vector3 FullScale{1, 1, 1};
    int Length[2] = {0, 0};
    bool CreatFlag[3] = {false, false, false};
    engine::anim::SkeletonAnimation* SpinAnima = nullptr;
    engine::Handle<engine::SceneObject> SelectAnima;
    engine::Handle<engine::SceneObject> FreeLedList, PayLedList;
    int FreeLedCount = 0, PayLedCount = 0;
    int FreeStartLed = 0, PayStartLed = 0;
    float LedTimeSpin = 0;
    float VedioLoadingTime = 1.5f;
    int ReplaceTimes = 10;
    int eventNum = 1;
    bool isCanCheckVedio = false;
    bool isCanPlayVideo = false;
    bool isNeedRecommendSync = false;
    bool IsAnimeDone = true;
    bool EventFlag = true;

  private:
    using Done = std::function<void()>;
    Done Guard(Done action);
    void Init();
    void BindClicks();
    void BindTestControls();
    void CreatSpin(SpinType type);
    void CreatProbBoard();
    void SetLed(LedState state);
    void LampsOff(bool free, bool pay);
    void CheckSpinReflash();
    void CheckVideoState_type2();
    void OnVideoWatched();
    void OnVideoNotFinished();
    int GetRewardID();
    void StarRollingTable();
    void LetsRockAndRoll(SpinType type, int target, Done finish);
    void FinishCallback_Free();
    void FinishCallback_Pay();
    void FlyPrize(SpinType type, int slot, const std::string& name, int count, Done landed);
    void UpgradeFlight(int from, int to, Done ended);
    void PlaySelectAnime(SpinType type, int slot, Done finish);
    void ExchangeSpin();
    void HandOver(bool toPremium);
    void MyExchangeAnimeEvent();
    void ExchangeEnd();
    void RunOutCover();
    void ShowPrizesOnCover();
    void CloseScreen();
    void OutputTest();
    // Plays a wheel animation; `then` runs when that animation completes.
    void PlayWheel(const std::string& name, Done then);
    void OnWheelComplete(const std::string& name);

    std::map<std::string, Done, std::less<>> wheelEnds_;
    int wheelSubscription_ = 0;
    bool exchanging_ = false;  // a face exchange waits for its effect's end
    engine::Handle<engine::audio::AudioSource> premiumMusic_;
};
