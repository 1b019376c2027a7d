#pragma once
// The home screen: three pages under a tab bar (the shop page, or the settings
// page with monetisation removed; the home page with the play button; the
// daily-challenge calendar), the top strip with the coin bar and entries, and
// the input lock shown while the pop-up chains run. The start-up chain runs
// once per run on the first home screen, the back-home chain on every later
// one; both run in the fixed step.
//
// Sections: parameter and controller, the view (chains, clicks, pages).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"
#include "home/FSMManager.h"

namespace GameFrameWork {
class PageViewCtrl;
}
namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class Canvas;
}

class GameHomeShopLayer;

class HomeGuideBarLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// Checked handles to the screen's elements, found by name when the controller
// is created, and the layout's adaptation to the screen.
class HomeGuideBarLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;

    Element TopArea, SeclectBtns, SelectPages, CalenderRoot, HomeRoot, GameShopObj, SetObj,
        GameShopRect, TopShopMask, CoinBar, BGArea, LogoObject, LockObj;
    Element StartGameBt, GotoSetBt, GotoRankBt, HelpBt, LoginBt, GotoFestivalGen2Bt,
        GotoCyclicalFestival, GotoSpinBt, GotoShopBt, GotoInfinitModeHomeBt, GotoExtraReward,
        ShowroomBt, GotoArenaHomeBt, GameShopBt, HomeBt, DailyChallengesBt;
    Element LastMonthBt_DC, NextMonthBt_DC, StartDaliyChallengesBt_DC, TitleDate_DC, PrgSlider_DC,
        PrgCount_DC;
    Element DetailWeekData_DC, BaseDatePrefab_DC, VideoImage_DC, VideoLoadingImage_DC, LockObj_DC;
    Element CyclicalRewardCheckBoard, CyclicalRewardBoard_Confirm_Bt,
        FestivalRewardBoard_Confirm_Bt_Gen2;
    engine::Handle<GameFrameWork::PageViewCtrl> _pageSelect;

    // Finds the elements (a missing one is logged) and fits the pages and the
    // tab bar to the logical screen. Idempotent.
    void Bind();
    // Names the layout must hold.
    static const std::vector<std::string>& ElementNames();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class HomeGuideBarLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    enum class LoadType : int {
        None = 0,
        LoadDone = 1,
        CoinToItemCheck = 2,
        DeepLinkCheck = 3,
        AnrBoardCheck = 4,
        OpenOldFansRewardCheck = 5,
        OverwriteCheck = 6,
        OpenSpinRewardCheck = 7,
        OpenSpin = 8,
        ColletMainReward = 9,
        ColletViceReward = 10,
        ReviewGame = 11,
        RandomModelRank = 12,
        NewbiesGiftPack = 13,
        ShowRank = 14,
        RankRewardError = 15,
        Festival = 16,
        FestivalRewardError = 17,
        FestivalGen2 = 18,
        CyclicalFestival = 20,
    };
    using FollowUp = std::function<void()>;

    explicit HomeGuideBarLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

    void LoadSuccess() override;
    void LogicFixedUpdate() override;
    void OnHideAndCache() override;
    void OnHide() override;
    void OnReDisplay() override;
    void OnClose() override;

    HomeGuideBarLayerCtrl* _LayerCtrl = nullptr;
    std::string BGImageName = "0";
    engine::Vector3 FullScale{1, 1, 1};
    LoadType nowType = LoadType::None;
    FSMManager::BackHomeState nowBackHomeType = FSMManager::BackHomeState::None;
    bool isBackHomeAniDone = false;
    float RankTime = 60;
    float AnimeTime = 7;
    bool BtnLock = true;
    bool DC_BtnLock = true;
    int NowSelectBt = -1;
    // The coin shop page's component; null while the layout has none.
    GameHomeShopLayer* ShopPage() const;
    // Once the play road or a level start has begun leaving, no tap is taken.
    bool IsLeaving = false;
    engine::Handle<engine::SceneObject> MoveBgImg, GameShopIcon, GameShopText, HomeIcon, HomeText,
        DaliyChallengesIcon, DailyChallengesText, PicketLeft, PicketRight;

    // The calendar's four tree stages and the bubbles of items 2 to 4.
    engine::Handle<engine::anim::SkeletonAnimation> TreeAnime_DC[4];
    engine::Handle<engine::SceneObject> Item_Bubble[3], Item_Text_DC[3];
    bool isNeedLoadVideo = false;
    // The top mask's last target alpha (-1 before the first).
    float topMaskAlpha_ = -1;

    // ---- calendar page
    void InitDailyChallenges();
    void RefreshCalendar();
    // 1 the next month, 0 the previous one.
    void SwitchDaliyChallengesMonth(int i);
    void StartDaliyChallenges();
    void RefreshTreeAnime(bool isNeedAnime, const FollowUp& animeDone, int TreeIndex);
    void RefreshRewardBox();
    void OnClickTree(engine::SceneObject* tapped);
    // Back from a won daily challenge: the bar rises, the tree grows, a
    // reached milestone opens the reward box.
    void DaliyChallengesComplete();
    // A day bought with a video waits for one: the video icon once it can show.
    void TryLoadingVideo();

    // ---- chains: the checks call `next` when they show nothing.
    void CheckDeepLink(const FollowUp& next);
    void CheckCoinToItme(const FollowUp& next);
    void CheckAnrBoard(const FollowUp& next);
    void CheckMainReward(const FollowUp& next);
    void CheckViceReward(const FollowUp& next);
    void CheckIsOpenSpin(const FollowUp& next);
    void CheckIsOpenReviewSystem(const FollowUp& next);
    void CheckIsOpenRandomModel(const FollowUp& next) { next(); }
    void CheckIsOpenNewbiesGift(const FollowUp& next);
    void CheckIsOpenCyclical(const FollowUp& next);
    void CollectReward();
    void CollectMainReward();
    // The owed recurring-festival rewards board's confirm.
    void ConfirmCyclicalRewards();

    // ---- entries
    // Shows or hides the recurring festival's entrance by its week and status.
    void CheckCyclicalFestival();
    // The entrance's click: the error, announcement or board screen.
    void GotoCyclicalFestival();

    // ---- clicks and pages
    void OnClick(engine::SceneObject* clicked);
    void OpenGameLayer();
    void GotoPage(int index);
    void RefreshSelectBtn(int pageIndex, float TimeSpan);
    void RefreshLevel();
    void RefreshBackground();
    void ReDisplayHomeElement();
    void UnLockBtn(float time);
    // A page became the selected one (a tab tap or a swipe).
    void OnPageChanged(int index);
    // The shop page's and the calendar's videos are prepared while their page shows.
    void CheckVideo_FreeCoin();
    void CheckVideo_Daily();
    // After the save was replaced: the shop page and the settings page read it again.
    void RefreshGameShop();
    void RefreshHomeSet();
    // The mask over the top strip fades in as the shop page scrolls up.
    void SetShopTopMask();
    // The idle wobble of one reward bubble still ahead.
    void RandomRefreshRewardBox();

  private:
    // Opens the pop-up of a chain step through the neighbours; when its bundle
    // later fails to load, `next` runs as when nothing was due.
    bool OpenStep(const char* view, const char* bundle, const std::function<void()>& open,
                  const FollowUp& next);
    bool OpenByName(const char* view, const char* bundle, const FollowUp& next);
    // A chain step waits for a pop-up (or a festival screen).
    bool ChainWaiting() const;
    // The festival step: the focus festival checks `scene`.
    void FestivalStep(const char* scene, const FollowUp& next);
    void OnOpenFailed(const std::string& bundle);
    // The shop page's video wait ends; the pages hear of the switch.
    void ResetRVLoad();
    // The checks of entering `index` from another page.
    void EnterPage(int index);
    // The steady state's arena entry.
    void Init();
    void RegisterListeners();
    void BindButtons();
    // While either chain waits: the start-up state becomes `state`, or the
    // back-home chain moves on.
    void ChainMove(LoadType state);
    void RunStartUpChain();
    void RunBackHomeChain();
    void SteadyState();
    void NextBackHome();
    void SetActive(const engine::Handle<engine::SceneObject>& e, bool on);
    // The top strip's coin bar (the child the coin bars register); null without a layout.
    engine::SceneObject* HomeCoinBar() const;
    void SetPageScroll(bool on);
    // Coins once for two test groups, remembered under "IsCollectLevelCoins".
    void GrantTestGroupCoins();
    void BannerRule();
    std::weak_ptr<HomeGuideBarLayer> Weak();

    // The bundle of the pop-up the waiting step opened, and how it goes on.
    std::string waitingBundle_;
    FollowUp waitingNext_;
};
