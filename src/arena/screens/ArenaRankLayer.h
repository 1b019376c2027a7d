#pragma once
// The arena's leaderboard screen: every row of an arena board in a recycling
// list, the player's own row pinned at the bottom while the event runs, the time
// left; for a finished event the trophy, the player's chest and the claim that
// leads to the reward box, after which the player leaves the arena. The arena
// is off in this build, so nothing opens it.

#include <array>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::anim {
class SkeletonAnimation;
}
class InitOnStart_Arena;
class ScrollItemCallback_Arena;

class ArenaRankLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ArenaRankLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;
    Element TopArea, ScrollArea, LoadRankArea, LoadRewardArea, BottomArea, AnchorsRec, RankTipBt,
        CloseBt, CollectBt, ClikToTopBt, RankTitle, TimePanel, ScrollVertivalRect, BaseItem,
        PlayerItemObj, LockObj, RankRoot, Trophy, TrophyTitle, TrophyWingLeft, TrophyWingRight,
        PlayerRankTxt, RewardRoot, RewardTitle, RewardChestObj, RewardDefaultImg;
    engine::Handle<ScrollItemCallback_Arena> PlayerItem;
    engine::Handle<InitOnStart_Arena> Source;
    engine::Handle<engine::anim::SkeletonAnimation> RewardChest;

    // Finds the elements, fits them to the device and starts the spinners. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class ArenaRankLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit ArenaRankLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;
    void LogicFixedUpdate() override;

    // When each part of the running event's entry slides in (seconds from its start).
    struct EntryPlan {
        std::vector<float> rowDelays;
        float pinnedDelay = 0;
        float bottomDelay = 0;
        float unlockAt = 0;  // the blocker goes
    };
    static EntryPlan PlanEntry(int rows, int rowsPerPage);

    void OnClick(engine::SceneObject* clicked);
    void RefreshRankData();
    void CollectCallBack();
    void CloseArena();

    ArenaRankLayerCtrl* _LayerCtrl = nullptr;
    // [0] set up, [1] list filled once, [2] data shown, [3] minimum time passed,
    // [4] no reward answer awaited (no claim arms a wait for its answer).
    std::array<bool, 5> IsInitDone{false, false, false, false, true};
    float loadTime = 10;
    float limitLoadTime = 0.25f;
    int EntryRuns = 0;  // entry animations played

  private:
    void Init();
    void RankHostingInit();
    void EnterAnime();
    void FinishAnime();
    void RefreshToTopBtn();
    // The time left into the time panel's text, unless the event is over ("b35").
    void ShowTimeLeft();
    void SetActive(const engine::Handle<engine::SceneObject>& e, bool on);
    std::weak_ptr<ArenaRankLayer> Weak();
};
