#pragma once
// The screen after a won normal level. It plays a fixed chain of steps on the
// fixed step: entry, the level's coins, the stage-gift and card bars and their
// rewards, the extra reward, a won spin, the event hand-offs, and last the
// next-level buttons. A step finishes at once, in an animation's completion or
// on another screen's close message; only at Done do the buttons react.
//
// Sections: parameter and controller, the view (frame, steps, buttons, bars,
// hand-offs). The frame and the buttons are in SettlementBetaLayer.cpp, the
// bars and the hand-offs in SettlementBetaLayerSteps.cpp.

#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::render {
class RuntimeSprite;
}
namespace engine::ui {
class Slider;
class Text;
class Image;
}  // namespace engine::ui

class SettlementBetaLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The layout's elements, found by name.
class SettlementBetaLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Obj = engine::Handle<engine::SceneObject>;
    Obj CongratulationObj, GotoSetBt, GotoRankBt, GotoTurntableBt, GotoShopBt, ShowroomBt;
    Obj NormalLevelBtRoot, VeryHardLevelBtRoot, SuperHardLevelBtRoot, GotoRankBt_G, GotoShortRank;
    Obj CoinsRoot, CoinBoardBtn, TopArea, BGArea, CenterArea, IconArea, ButtomArea, LockObj;
    Obj GotoArenaHomeBt, GotoFestivalBt, GotoFestivalGen2Bt, GotoCyclicalFestival, GotoExtraReward;
    Obj GotoInfinitModeHomeBt;
    Obj ProgressObj_vice, PrgSlider_vice, PrgText_vice, PrgRewardImg_vice;
    Obj ProgressObj_main, PrgSlider_main, PrgText_main, PrgRewardImg_main;
    Obj Box_3, Box_3_BG, Box_3_Halo, Box_3_Target, Box_3_Front, Box_3_Back, Box_3_RewardBg;
    Obj Box_3_Icon, Box_3_Text, Box_3_CollectBt, Box_3_CollectBt_Text;
    Obj RandomModelRank, RandomModelRankBt, ClearCoins, ClearCoinsTxt;
    Obj UpAnchor, LeftAnchor, RightAnchor;
    Obj DailyLeveObj, DailyLevelPanel, GotoDailyLevelBt, CloseDailyLevelBt;

    // Finds the elements and does the controller's set-up (full-screen offset,
    // the areas' fit, the shared coin-bar and showroom slots). Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class SettlementBetaLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    enum class AnimeState : int {
        None = 0,
        In = 1,
        LevelCoins = 2,
        MainPrgShow = 3,
        VicePrgShow = 4,
        MainRewardCollect = 5,
        ViceRewardCollect = 6,
        ExtraReward = 7,
        CollectSpin = 8,
        RankGuide = 9,
        RandomModelRank = 10,
        NewbiesGiftPack = 11,
        RankShow = 12,
        Festival = 13,
        FestivalGen2 = 14,
        CyclicalFestival = 15,
        ButtonFade = 16,
        BlackFridayPackage = 17,
        GotoDailyLevel = 18,
        FollowFb = 19,
        Done = 20,
    };
    static const char* StateName(AnimeState state);

    explicit SettlementBetaLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void LogicFixedUpdate() override;
    void OnHide() override;

    // The click dispatcher, by the pressed element's name.
    void OnClick(engine::SceneObject* element);
    // Opens the button lock after `time` seconds.
    void UnLockBtn(float time);
    // Leaves for the next level (also on "MSG_OPEN_GAME_LAYER_BY_RANK").
    void GotoNextLevel();
    void GotoTurntabel();
    void OpenShopAnime(int type);
    void RefreshBackground();
    void RefreshShopRemind();
    void RefreshTurntableChance();

    SettlementBetaLayerCtrl* _LayerCtrl = nullptr;
    AnimeState CurAnimeState = AnimeState::None;
    bool isNeedGotoTable = false;
    std::string BGImageName = "0";
    engine::anim::SkeletonAnimation* AnimeTable = nullptr;
    engine::anim::SkeletonAnimation* AnimeShop = nullptr;
    float RankTime = 60;
    float AnimeTime = 10;
    float FestivalIconTime = 3;
    bool isCanPlayIdleAnime = false;
    bool isCanPlayFestivalIconAnime = false;
    engine::Vector3 FullScale{1, 1, 1};
    engine::Vector3 tmpScale{1, 1, 1};
    bool isCanPlayClip = true;
    bool BtnLock = true;
    bool IsAnimeDone = true;
    int ShopAnieType = 0;
    // A leaving action has started: the screen takes no further presses.
    bool Leaving = false;

  private:
    using Done = std::function<void()>;
    void init();
    void Listen();
    void BindClicks();
    void Housekeeping(float dt);
    void PlayFestivalIconAnime();
    void Countdown();
    bool Guarded(const Done& action);
    std::weak_ptr<SettlementBetaLayer> Weak();
    // A callback that runs only while this screen is open.
    Done Guard(Done action);

    // ---- steps (SettlementBetaLayerSteps.cpp)
    void InitLocaScale();
    void InAnime(Done finish);
    void GetLevelCoins(Done finish);
    void RefreshNextLevelBt();
    void ButtonFadeAnime();
    void GoHome();
    void CloseDailyLevel();
    void SetProgressBar(AnimeState bar);
    void ViceProgressBarAnime();
    void MainProgressBarAnime();
    void RefreshProgressBar(AnimeState bar);
    void GetViceReward();
    void GetPrgCardReward(const std::string& kind, int number);
    // Shows background skin `index`'s shop picture on the card's icon, or the
    // background's own picture when the shop's cannot be had.
    void ShowBackgroundOnCard(int index);
    // Puts sprite `sprite` of the atlas of bundle `bundle` (loaded for it when
    // not held) on the card's icon, drawn under `name`; `missing` runs instead
    // when the bundle does not load or lacks the sprite.
    void TakeCardPicture(const std::string& bundle, const std::string& sprite,
                         const std::string& name, Done missing);
    // Puts the reward card over the chain's lock, so its collect button takes taps.
    void RaiseCardAboveLock();
    // Fades the reward card out and hides it.
    void FadeOutCard();
    void OnViceRewardClosed();
    void CollectViceReward();
    void GetMainReward();
    void OnMainRewardClosed();
    void GetExtraReward();
    void CollectSpinAnime();
    void FestivalStep();
    void CheckIsOpenCyclical();
    void RankAnime();
    void CheckDailyLevel(Done finish);
    void CheckShowFbLayer();
    void SetRankBtnActive();
    void CheckCyclicalFestival();
    void GotoCyclicalFestival();
    void SetState(AnimeState state) { CurAnimeState = state; }
    // Sets the step unless the chain is over.
    void SetStateUnlessDone(AnimeState state);
    int WonLevelNumber() const;
    int NextLevelNumber() const;

    // The stage-gift card's collect was taken (one grant per card).
    bool viceCollectTaken_ = false;
    // The close messages of the two rewards act only while their step waits.
    bool viceRewardWaiting_ = false;
    bool mainRewardWaiting_ = false;
    bool festivalEndedStep_ = false;
    // A background skin's shop picture, kept drawable while the card shows it
    // (its bundle is let go once the picture is taken).
    std::shared_ptr<engine::render::RuntimeSprite> cardPicture_;
};
