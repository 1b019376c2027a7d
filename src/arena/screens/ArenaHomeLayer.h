#pragma once
// The arena's own home screen: background, coin bar, the start button with the
// player's arena level, the way back to the normal home, the rank icon and the
// entrances (spin, shop, festivals, settings, help). On arrival it runs one of
// three pop-up step machines (FSMManager's arena lists), chosen by how the
// player arrived: load (first arrival of a run), clear (after a won arena
// level), back (any other return); LockObj swallows input until it finishes.
//
// The arena is off in this build, so no road opens this screen; it keeps
// working against the arena manager's fixed answers all the same.
//
// Sections: parameter and controller; the view (load, fixed step, clicks,
// animations); the step machines and their checks (ArenaHomeLayerChecks.cpp).

#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"
#include "home/FSMManager.h"

class ArenaHomeLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ArenaHomeLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;
    Element BGArea, TopArea, CenterArea, ButtomArea, IconArea, LockObj, UpAnchor, LeftAnchor,
        RightAnchor, CoinBar, CoinBarBt, GotoSetBt, HelpBt, GotoArenaRankBt, GotoFestivalGen2Bt,
        GotoCyclicalFestival, GotoSpinBt, GotoShopBt, BackMainHomeBt, StartGameBt, StartLevelText,
        SpinRewardCheckBoard, SpinRewardBoard_Confirm_Bt, FestivalRewardCheckBoard_Gen2,
        FestivalRewardBoard_Confirm_Bt_Gen2, CyclicalRewardCheckBoard,
        CyclicalRewardBoard_Confirm_Bt;

    // Finds the elements (a missing one is logged), fits the areas to the
    // screen and sets up the rank icon and entrances. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class ArenaHomeLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    using Next = std::function<void()>;
    using LoadState = FSMManager::LoadArenaState;
    using ClearState = FSMManager::ClearArenaState;
    using BackState = FSMManager::BackArenaState;

    explicit ArenaHomeLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

    void LoadSuccess() override;
    void LogicFixedUpdate() override;

    ArenaHomeLayerCtrl* _LayerCtrl = nullptr;
    engine::Vector3 FullScale{1, 1, 1};
    bool isBackHomeAniDone = false;
    std::string BGImageName = "0";
    bool IsShopAnimeDone = true;
    int ShopAnieType = 0;  // 0 items in place, 1 moved aside for the shop
    float RefreshArenaTime = 5;
    int RefreshArenaCount = 0;
    engine::Handle<engine::SceneObject> StartBt_PE, StartBt_LE;

    // ---- arrival and the machines (ArenaHomeLayerChecks.cpp)
    void AutoEnterAnime();
    // The machine that runs now, by the three flags, one step forward.
    void AdvanceActive();
    void AdvanceLoad();
    void RunLoadMachine();
    void RunClearMachine();
    void RunBackMachine();

    // ---- checks: each calls `next` when it shows nothing
    void CheckDeepLink(const Next& next);
    void CheckAnrBoard(const Next& next);
    void CheckMainReward(const Next& next);
    void CheckViceReward(const Next& next);
    void CollectReward();
    void CheckIsOpenSpinReward(const Next& next);
    void CheckIsOpenSpin(const Next& next);
    void CheckIsOpenReviewSystem(const Next& next);
    void CheckArenaRank(const Next& next);
    void CheckIsOpenCyclical(const Next& next);
    void ButtonFadeAnime(const Next& next);
    void CheckShowFbLayer(const Next& next);
    // The festival step of the clear and back machines; false when it passed
    // and the rest of this fixed step must wait for the next one.
    bool FestivalStep(const Next& next);
    // The festival step played a score on the entrance: its "jinqu" is ours to answer.
    bool waitingFestivalScore_ = false;

    // ---- clicks, entrances, level and background
    void OnClick(engine::SceneObject* clicked);
    void ClickStarGame();
    void ClickBackMainHome();
    void GotoCyclicalFestival();
    void CheckCyclicalFestival();
    void RefreshLevel();
    void RefreshBackground();
    void ConfirmCyclicalRewards();

    // ---- animations
    void EnterAnime(const Next& end);
    void ClearAnime(const Next& end);
    void OpenShopAnime(bool IsOpenShop);

  private:
    void Init();
    void RegisterListeners();
    void SteadyState(float dt);
    // The start button's level text.
    void ShowStartLevel(int level);
    void SetActive(const engine::Handle<engine::SceneObject>& e, bool on);
    std::weak_ptr<ArenaHomeLayer> Weak();
};
