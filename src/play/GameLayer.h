#pragma once
// The play screen: one level at a time from set-up to the hand-off after the
// win. The view holds the state of the level being played and the screen's
// logic; its controller (GameLayerCtrl) holds the layout's elements.
//
// Ownership: the screen stack owns the view; the view's layout owns the
// controller, the bottle views and their bottle components, which the view
// reaches only through checked handles. Everything the view schedules for
// later (queued actions, tween ends, bundle-load completions) goes through
// Guard and is dropped once the screen has closed.
//
// Sections, one .cpp each: lifecycle and set-up (GameLayer.cpp), board
// (GameLayerBoard.cpp), tap and pour (GameLayerTap.cpp), top bar and
// refreshes (GameLayerTopBar.cpp), developer tool box (GameLayerToolBox.cpp),
// level report (GameLayerReport.cpp), level-end hand-off (GameLayerHandOff.cpp),
// prop buttons and their payment (GameLayerProps.cpp), add bottle, shuffle and
// faucet (GameLayerPropModes.cpp), prop faces and video prompts
// (GameLayerPropFaces.cpp), infinite mode (GameLayerInfinite.cpp), play
// analytics (GameLayerAnalytics.cpp).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UIViewBase.h"
#include "puzzle/GameMode.h"

enum class ClipType : std::int32_t;

namespace engine {
class SceneObject;
namespace ui {
class LayoutTemplate;
}
}  // namespace engine
namespace puzzle {
class Bottle;
class BottleCtrl;
class Level;
struct PlayerAction;
}  // namespace puzzle
enum class VIDEO_INDEX : std::uint8_t;
namespace play {
using VIDEO_INDEX = ::VIDEO_INDEX;
}
class GameLayerCtrl;

class GameLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    enum class ClickType : int {
        none = 0,
        GameInit = 1,
        ClickedAdd = 2,
        ClickedUndo = 3,
        ClickedFaucetSelect = 4,
        ClickedFaucetCancel = 5,
        ClickedFaucetDone = 6,
        ClickedReset = 7,
        ClickedOpenTimeReward = 8,
        ClickedCloseTimeReward = 9,
        ClickedOpenPause = 10,
        ClickedClosePause = 11,
        ClickedOpenShop = 12,
        ClickedCloseShop = 13,
        ClickedTube = 14,
        ClickedTubeAniDone = 15,
        ClickedOther = 16,
        LevelComplete = 17,
    };
    // A template for views (bottles, waves, droplets).
    using Prefab = std::shared_ptr<const engine::ui::LayoutTemplate>;
    using ViewHandle = engine::Handle<engine::SceneObject>;

    explicit GameLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    ~GameLayer() override;

    // ---- state of the level being played (names as the design has them)
    engine::Handle<GameLayerCtrl> _LayerCtrl;
    std::vector<ViewHandle> BottleList;
    ViewHandle FirstBottle;
    int FirstBottleIndex = -1;
    ViewHandle SecondBottle;
    int SecondBottleIndex = -1;
    bool CurLevelCompleted = false;
    bool Initial = true;
    int levelStep = 0;
    int ResetTimes = 0;
    bool ShuffleState = false;
    bool FaucetState = false;
    Prefab PrefabTemplate;  // the template whose body drives the layout ("Prefab")
    engine::Vector2 PrefabBody{};
    Prefab NormalBottlePrefab, ShortBottlePrefab0, ShortBottlePrefab1, LabelBottlePrefab;
    Prefab DynamicBottlePrefab[4];
    bool fogEffectsAsked_ = false;  // the fog effects' bundle was asked for once
    std::string BackgroundSpirteName = "0";
    bool InHintAni = false;
    std::vector<engine::Handle<puzzle::BottleCtrl>> BottleCtrlList;
    int ShuffleBtnIndex = -1, FaucetBtnIndex = -1;
    float LevelAllTime = 0;
    float LastTime = 0;
    int GameSate = 0;
    float saveCountTime = 10;
    bool CountLevelTimeFlag = false;
    bool GameShopOpened = false;
    bool IsAnimeDone = true;
    std::map<puzzle::PropType, int> InfinitePropDic;
    float PlayerSleepTime = 0;
    int UseResetCount = 0, ShowFaucatCount = 0, ShowUndoCount = 0, ShowAddCount = 0;
    bool IsCanCountTimer = false, IsFingerShowing = false, IsFaucetAniShowing = false;
    int DefautBottleNum = 0, ResetCount = 0;
    int FaucetCount_Move_Merge = 0;
    bool IsSendEvent_FirMove = false;
    std::string DropColor_Move, FirBottle_Move = "N", SecBottle_Move = "N";
    int EmptyBottle_Move = 0, BottleTradeBalance_Move = 0, CancelClickBottleNum_Move = 0,
        ErrorClickBottleNum_Move = 0;
    bool IsSendEvent_Merge = false;
    std::string DropColor_Merge, FirBottle_Merge = "N", SecBottle_Merge = "N";
    int EmptyBottle_Merge = 0, BottleTradeBalance_Merge = 0, CancelClickBottleNum_Merge = 0,
        ErrorClickBottleNum_Merge = 0;
    int ChallengesCount_Play = 0, EfficientStep_Play = 0, EfficientStep_Play_Reset = 0;
    float SpnetTimeCount_Play = 0;
    int CancelClickBottleNum_Play = 0, ErrorClickBottleNum_Play = 0;
    std::string OperateDetail_Play, SpendTimeDetail_Play;
    bool IsCanContinueTimer = false;
    float OneStepTime = 0;
    bool IsDetailTooLong = false;
    bool IsSendEvent_Global_FirMove = false, IsSendEvent_Global_FirMerge = false;
    int SendTime_Global_FirMove = 0, SendTime_Global_FirMerge = 0;
    int ShopAnieType = 0;
    int FreeCoins = 0;
    int LimitOfBottleCount = 16;
    Prefab WavePrefab, WaterDropletPrefab;
    // One hidden copy of the wave, which every bottle view copies from.
    ViewHandle WaveObject;
    bool FingerGuideFlag = false;
    int FingerIndex = -1;
    int LastUndo = 0, LastFaucet = 0, LastAdd = 0;
    int Acts = 0, LevelAllActs = 0;
    int FMove = 0, LevelAllFMove = 0;
    float AddWaterDropletsDelay = 0;
    float InfiniteLevelTime = 0;
    int Frequency = 0;
    // Prices in coins, and the coins a use needs.
    static constexpr int AddPrice = 150, UndoPrice = 30, FaucetPrice = 70;

    // ---- read-only properties
    bool Monetized() const;
    bool ShowTimeVideo() const;
    bool ShowBubbleVideo() const;

    // ---- lifecycle and set-up (GameLayer.cpp)
    void LoadSuccess() override;
    void LogicFixedUpdate() override;
    void OnClose() override;
    // The screen's coin bar, "Image_Coin_Bg"; null before the layout is bound.
    engine::SceneObject* CoinBar() const;
    // Sets up the current level on the open screen.
    void InitGameLayer();
    // Button clicks (and click tips) are allowed.
    bool CanClick() const;
    // The board is won: one colour per bottle, outside the endless mode,
    // whose board is never won whatever a pour or a prop leaves.
    bool LevelWon() const;
    // The click dispatcher, by the clicked element's name.
    void OnClick(engine::SceneObject* element);
    // The per-level store key suffix: daily key, "infinite" or the level number.
    static std::string LevelKeySuffix();
    // Pool type for analytics: 3 daily, 4 infinite, 1 label, 2 short bottles, 0 other.
    static int PoolType();

    // ---- board (GameLayerBoard.cpp)
    void InitBottlePrefab(std::function<void()> callback);
    // Asks ahead for the bottles' bundles a board asks for first (the growing
    // bottles', the player's skin): a board set up after they came shows in the
    // frame its screen opens. For a loading screen that is to open the board.
    static void PreloadBottles();
    void InitBottleList(puzzle::Level* level);
    // The template a model bottle of `level` is drawn from, as the board's own
    // are: short ones by slot count on short-bottle levels, the label template on
    // label levels, else the skin's. Null when it is not loaded.
    Prefab TemplateFor(const puzzle::Level& level, const puzzle::Bottle& bottle) const;
    bool RefreshBottlesPosition(bool animate);
    void RefreshBottleList(puzzle::Level* level);
    void RefreshBottlesAbsoIndex();
    void RefreshBottlesDFUI();
    // Spreads the available props' buttons over the prop bar.
    void LayOutPropBar();
    void SaveOriginPos();
    void RefreshBottle();

    // ---- tap and pour (GameLayerTap.cpp)
    void OnBottleClick(engine::SceneObject* view);
    void ShowClikTip(engine::SceneObject* view);
    void DeleteClikTip();
    // Rebuilds the click-tip marks: one hidden image above each bottle on levels
    // 1 and 2, none from level 3 on.
    void InitGuideImage();
    void OnSuccessStep(int targetIndex);
    // Spreadsheet column letters of a zero-based number; "-1" below 0.
    static std::string ExcelAlphabetFromNumber(int n);

    // ---- top bar and refreshes (GameLayerTopBar.cpp)
    void RefreshUI();
    void RefreshBackground(std::function<void()> callback);
    void RefreshColor();
    void RefreshBottleCork();

    // ---- developer tool box (GameLayerToolBox.cpp)
    void BindToolBox();
    // "MSG_GAMELAYER_SKIPLEVEL": the developer jump to a typed level.
    void SkipToLevel(int level);

    // ---- level report (GameLayerReport.cpp)
    void OnCurLevelComplete(bool skip);

    // ---- prop buttons (GameLayerProps.cpp); every one is reached by OnClick
    void UndoBtnClick();
    void HintBtnClick();
    void SkipBtnClick();
    void SkipCurLevel();
    void ResetCurLevel();
    void BackBtnClick();
    void PauseBtnClick();
    void FreeCoinsClick();
    // The play screen slides away for the shop (true) or back (false).
    void OpenShopAnime(bool IsOpenShop);
    // One recorded action replayed ("MSG_PLAYER_ACT").
    void DoPlayerAct(const puzzle::PlayerAction& action);

    // ---- add bottle, shuffle and faucet (GameLayerPropModes.cpp)
    void AddBtnClick();
    void AddBottle();
    void AddDynamicBottle();
    void ShuffleBtnClick();
    void FaucetBtnClick();
    void ChangeShuffleState(bool active);
    void ChangeFaucetState(bool active);
    std::vector<engine::SceneObject*> GetCanShuffleBottleList() const;
    std::vector<engine::SceneObject*> GetCanFaucetOutBottleList() const;
    std::vector<engine::SceneObject*> GetCanFaucetIntoBottleList() const;
    bool CanShuffle(engine::SceneObject* view) const;
    bool Shuffle(engine::SceneObject* view);
    // A tap on the prop mask: leaves the mode that is on.
    void PropMaskClick();

    // ---- prop faces and video prompts (GameLayerPropFaces.cpp)
    void RefreshPropUI(puzzle::PropType type);
    void RefeshAllProp();
    void RefreshInfinitPropUI();
    void AddInfiniteProp(int buffKey);
    void RemoveInfiniteProp(int buffKey);
    // A granted bubble reward flies to its button: coins to the coin button
    // (the bar then rolls), a prop to its button (refreshed), a buff to its
    // prop's button (the buff then starts). Other rewards fly nothing.
    void PlayMobileReawrdAnime(int key);
    void RefreshAllPropEvent();
    void RefreshOtherPropEvent(puzzle::PropType leaveOut);
    void RefreshPropEvent(puzzle::PropType type);
    void CheckVideo_Time();
    void CoinAnimation();
    // Greys the object's grey filter, and with `children` every one below it.
    static void SetGray(engine::SceneObject* object, bool gray, bool children);
    // The button of a prop: under BottomButtons, else under the prop mask's first child.
    engine::SceneObject* FindPropButton(puzzle::PropType type) const;
    // "mm:ss" of a span in seconds, minutes counted in full (65 min 5 s: "65:05").
    static std::string BuffTimeText(long long seconds);

    // ---- infinite mode (GameLayerInfinite.cpp); nothing outside that mode
    void AddWaterDroplets();
    void RefreshInfiniteLevelScoreUI();
    void RefreshInfiniteLevelStep(bool isUndo);
    void ClearInfiniteLevelStep();
    void RefreshInfiniteLevelWaterDroplets();
    // The lost run: report, loss panel, then back to the mode's home screen.
    // Runs once per run, whoever asks.
    void OninfiniteLevelFailed();

    // ---- play analytics (GameLayerAnalytics.cpp)
    // The attempt bookkeeping of one reported action; other kinds do nothing.
    void EventDataManager(ClickType nowClickType);
    // Attempts at new normal levels, with the ability estimate every fifth.
    void UserAbilitiesTimes();
    // One step of the attempt's record: letters of source, target and colour, units moved.
    void DocumentStepsDetail_TrytoPlay(const std::string& first, const std::string& second,
                                       const std::string& colour, int count);
    // The time of that step, suffixed by its kind.
    void DocumentStepsTime_TrytoPlay(ClickType nowClickType);
    void SendEvent_TrytoPlay();
    void SendEvent_FirstMove();
    void SendEvent_FirstMerge();
    void SendEvent_Global_FirstMove();
    void SendEvent_Global_FirstMerge();
    void SeveFirstDropColor_Level3();
    // The try-to-play event and the first-move and first-merge bookkeeping
    // run for players in the United States off daily levels (or under the test switch).
    static bool RegionalGate();

    // ---- level-end hand-off (GameLayerHandOff.cpp)
    void AnimeLevelComplete(std::function<void()> continuation);
    void CloseCyclicalGame();
    void CloseArenaGame();
    void IntersEndReserveFunctionClick();
    void IntersEndReserveFunction();
    void CheckAnrBoard();
    void ChangeVideoAwardsState(int state);
    // The daily shortcut: the daily screen as a pop-up, else home.
    void CilckToDaily();
    void ChangeFreeGoldCoinsState(int state, int coins, int time, engine::SceneObject* target);
    // The level of this set-up has left for the next screen.
    bool LevelExitTaken() const { return exitTaken_; }
    // The idle guide's bookkeeping of one reported event (from level 13 on).
    void FingerGuideManager(ClickType nowClickType);

  private:
    engine::Handle<engine::SceneObject> mobileRewardTemplate_;
    // Wraps work for later: it runs only while this screen is open.
    template <class F>
    auto Guard(F work) {
        std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> self = weak_from_this();
        return [self, work = std::move(work)](auto&&... args) mutable {
            auto view = self.lock();
            if (!view || static_cast<GameLayer*>(view.get())->closed_) return;
            work(std::forward<decltype(args)>(args)...);
        };
    }
    bool IsOpen() const { return !closed_; }
    GameLayerCtrl* Ctrl() const;
    void SubscribeMessages();
    void BindButtons();
    void LoadArt();
    void SaveLevelAllTime();
    void BindBottleView(engine::SceneObject* view);
    puzzle::BottleCtrl* ViewCtrl(int index) const;
    engine::SceneObject* ViewAt(int index) const;
    int ViewIndex(const engine::SceneObject* view) const;
    void PourAttempt(engine::SceneObject* tapped);
    void RefusePour(engine::SceneObject* tapped);
    void PourFinished(bool completed);
    void CountTap();
    bool FaucetTutorialPending() const;
    // The pour sound for `poured` units; set B for the overwrite groups 40, 43
    // and 46 once their migration is done. Taps and hints pour alike.
    static ClipType PourClip(int poured);
    // The faucet lesson holds the board: only its two bottles take taps.
    bool FaucetLessonRuns() const;
    // Points the finger at the bottle the faucet lesson's first tap must lift.
    void PointAtFaucetLesson();
    void ReportNormalBranch(bool skip, int poolType, int timeRounded, int lastTimeRounded);
    void LevelEndDecision(bool skip);
    // Leaves for the next screen: the first call of a level does, later ones
    // are refused (logged).
    bool TakeExit(const char* by);
    void ExitToNextScreen(const char* by);
    void LeaveAfterInterstitial();
    void HideToolBox();
    void RefreshToolBoxLabels();

    // ---- props: payment and report (GameLayerProps.cpp)
    // Owned, or bought with `coinsNeeded` coins while Monetized, or unlimited.
    bool PropUsable(puzzle::PropType type, int coinsNeeded) const;
    // A prop that is not usable: the shop while Monetized, else a video.
    void ShopOrVideo(play::VIDEO_INDEX index);
    void VideoRequest(play::VIDEO_INDEX index);
    // Takes the price of a used prop; true when an owned one was taken.
    bool Charge(puzzle::PropType type, int price);
    // The use counted, "gga_item" and the grouped prop event.
    void PropReport(puzzle::PropType type, const char* item, bool usedOwned,
                    bool refreshButton = true);
    // "gga_item" with the owned counts and the balance.
    void PropReportEvent(const char* item) const;
    void ShowMessage(const char* key) const;
    void HintPour(int out, int into, int count, bool completed);
    // The full-screen fade, clear and shown: it takes taps while the board slides.
    void ShowClearFade();
    void SlideBack();
    // Video prompt of one prop, by the rules shared by every check.
    void PromptPropVideo(puzzle::PropType type, bool checkButtonShown, bool stopAtMissing,
                         bool& stop);
    engine::SceneObject* NewBottleView(const Prefab& prefab, int index, float y);
    void PlaceNewBottles();

    // The level's lesson: which buttons show, the guide texts, the level-1
    // finger and the forced first use of a prop under the guide mask.
    void Tutorial();
    // The guide mask over the button named `name`, after `delay` seconds.
    void ForceFirstUse(const char* name, float delay);

    // ---- infinite mode (GameLayerInfinite.cpp)
    void InfinitePourFinished();
    void StartRefill();
    void RefillDone();
    void ReportInfiniteLoss();  // GameLayerReport.cpp
    void LeaveInfiniteMode();
    void OpenInfiniteHome();

    bool closed_ = false;
    bool exitTaken_ = false;
    bool reported_ = false;
    bool pourCompleted_ = false;
    bool lossRun_ = false;       // the infinite run's loss has run
    bool refillQueued_ = false;  // the refill after the fifth pour is on its way
    int boardBuild_ = 0;         // board generation, so a stale template load builds nothing
};
