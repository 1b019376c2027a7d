#pragma once
// The reward box: the one pop-up that shows the rewards of every reward source
// and flies them to their bars. A source writes who it is into
// GameDef::MyRewardBoxType (and, for some, the small box's start into GameDef),
// then opens the box through OpenViewManager::OpenGeneralRewardBoxLayer. At load
// the box pulls the source's list from the source's own manager and walks five
// steps: cells, move-in, open, collect (on the player's tap) and close, which
// tells the source.
//
// The source is copied at load: an opener that writes MyRewardBoxType while a
// box is open does not change who this box tells. Only the festival's check
// board changes the copy (an error gift becomes a festival opening).
//
// Every flight keeps one flag; the box closes on the first fixed step after
// every flight it started has ended. A list with nothing to show closes on the
// first fixed step and still tells its source.
//
// Sections: controller, reward model, view (load, cells, move-ins, open,
// collect, close).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/NeedRewardData.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ReawrdBoxType.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"
#include "shell/AnimeManager.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class Image;
}
class GameFestivalUnit;

class GeneralRewardBoxLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// ---------------------------------------------------------------- controller

// The screen's elements, found by name in the layout "GeneralRewardBoxLayer".
class GeneralRewardBoxLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Box = engine::Handle<engine::anim::SkeletonAnimation>;
    using Obj = engine::Handle<engine::SceneObject>;

    Box DcBoxAnime, RankBoxAnime, TanksGivingBoxAnime, DeepLinkBoxAnime, FestivalGen2BoxAnime,
        CyclicalBoxAnime, ArenaBoxAnime, ExtraRewardBoxAnime;
    Obj FestivalGen2BoxObj, FestivalGen2SkinItemObj;
    engine::Handle<engine::ui::Image> BgImage;
    Obj RewardPanel;
    Obj DCFirework, RankFirework, ThinksGivingFirework, FestivalGen2FireworK, DeepLinkFireworK,
        CyclicalFireworK, ArenaFireworK, ExtraRewardFireworK;
    Obj TopToCollectBt, CollectBt, RewardList, BaseItem, BaseSkinItem, OpenRankBoxBt;
    Obj FestivalRewardCheckBoard_Gen2, FestivalRewardBoard_Confirm_Bt_Gen2;
    Obj TargetObj;
    // The move-in's growth: rises past full size, settles at 1.
    AnimeManager::Curve RewardBoxCurve;

    // Finds the elements; scales the panel and the check board to the screen
    // and hides the panel. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

// ---------------------------------------------------------------- view

class GeneralRewardBoxLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    // One reward as the box shows it: its name ("coins", "Tube_Skin" ...) and its
    // count as text (a skin's index for a bottle skin, a medal's number for "metal").
    struct Reward {
        std::string name;
        std::string count;
    };

    explicit GeneralRewardBoxLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void LogicFixedUpdate() override;

    // The tap on either collect button: starts the flights once the cells are up.
    void OnClick(engine::SceneObject* tapped);
    // The tap on the rank box's button: opens the rank box from the tap.
    void OpenRankRewardBoxOnClick(engine::SceneObject* tapped);
    // The bus message "Open" of the thanksgiving box's opening animation.
    void EventOpenThanksGivingBox();
    // The tap on the festival check board's confirm.
    void ConfirmErrorGift(engine::SceneObject* tapped);

    // Where the open step puts cell i: local (x, y) in RewardList, `delay` seconds
    // after the open, moved in `moveTime`.
    struct Place {
        float x, y, delay, moveTime;
    };
    enum class Placing { Rows, Festival, DeepLink, Thanksgiving };
    // The places of n cells; `skin` when a bottle-skin cell stands last, `medal`
    // when a festival medal is among them. More than four stand in rows of four.
    static std::vector<Place> Places(Placing placing, int n, bool skin, bool medal);
    // The move-in's path from p0 to p2: ten points of the quadratic Bezier whose
    // control point is the midpoint moved 150 left and 150 up, then p2.
    static std::vector<engine::Vector3> ArcPath(engine::Vector3 p0, engine::Vector3 p2);
    // When flight k sets off after the tap: 0, 0.3, then 0.6 s for the rest.
    static float FlightDelay(size_t k);

    GeneralRewardBoxLayerCtrl* _LayerCtrl = nullptr;
    // The source this opening tells, copied at load.
    ReawrdBoxType Source = ReawrdBoxType::None;
    std::vector<Reward> Rewards;
    // The cell of each reward (absent for a reward shown without one).
    std::vector<engine::Handle<engine::SceneObject>> Cells;
    engine::Vector3 FullScale{1, 1, 1};
    int ReawrdTypeNum = 0;
    // One flag per flight, 1 once it has ended.
    std::vector<int> AnimeDone;
    std::shared_ptr<engine::Sprite> ItemSprite;
    std::shared_ptr<GameFestivalUnit> festival;
    // The lists as each source hands them, pulled at load.
    NeedRewardData RankData, ThanksGivingData, FestivalGen2Data;
    std::vector<std::string> DeepLinkNameList;
    std::vector<int> DeepLinkNumList;
    // The recurring festival's or the arena's rewards by kind name, in the order shown.
    std::vector<std::pair<std::string, int>> RewardDic;
    int RewardCount = 0;
    std::vector<std::string> RewardNameList, RewardCountList;
    std::vector<std::string> ExtraNameList, ExtraCountList;
    bool IsHaveTuebSkin = false;  // a bottle-skin cell was built
    bool IsHaveMetal_gen2 = false;
    bool IsErrorGift_gen2 = false;
    // The collect button has grown: a tap starts the collect.
    bool CanCollect = false;
    bool Collecting = false;
    bool Opened = false;
    bool Revealed = false;
    bool Closed = false;
    // The last move-in's path (local points of the screen root).
    std::vector<engine::Vector3> Path;

  private:
    // Pulls the source's list and runs its cells step.
    void LoadRewards();
    // The recurring festival's and the arena's lists from RewardDic: the kinds
    // with a count other than 0 (`least` 0) or of at least `least`.
    void CountRewards(int least);
    void DecodeRewardData_DeepLink();
    // Cells steps: each keeps the list it shows and builds one cell per reward.
    void InitReward(int rewardNum, const std::vector<std::string>& rewardNameArr,
                    const std::vector<std::string>& rewardNumArr,
                    engine::anim::SkeletonAnimation* box, int BoxType);
    void InitReward_FestivalGen2(int rewardNum, const std::vector<std::string>& rewardNameArr,
                                 const std::vector<std::string>& rewardNumArr);
    void InitReward_DeepLink(const std::vector<std::string>& rewardNameArr,
                             const std::vector<int>& rewardNumArr);
    void InitReward_Cyclical(int rewardNum, const std::vector<std::string>& rewardNameArr,
                             const std::vector<std::string>& rewardNumArr);
    void InitReward_Arena(int rewardNum, const std::vector<std::string>& rewardNameArr,
                          const std::vector<std::string>& rewardNumArr);
    void InitReward_Extra(int rewardNum, const std::vector<std::string>& rewardNameArr,
                          const std::vector<std::string>& rewardNumArr,
                          engine::anim::SkeletonAnimation* AnimeBox);
    void InitReward_Free(const std::string& rewardName, int rewardNum);
    void BuildCells();
    void BuildFestivalSingle();
    engine::SceneObject* NewCell(const Reward& reward);
    std::shared_ptr<engine::Sprite> Picture(const Reward& reward) const;
    using MoveDone = std::function<void()>;
    // Move-ins: each runs `done` (the source's open step) when its box has arrived.
    void StartMoveIn();
    void EnlargeMoveReawrdBox(engine::SceneObject* RewardBox, MoveDone done);
    void RankRewardBoxEnter(engine::anim::SkeletonAnimation* RewardBox, MoveDone done);
    void ThanksGivingBoxEnter(engine::anim::SkeletonAnimation* RewardBox, int Type, MoveDone done);
    void EnterBox(engine::anim::SkeletonAnimation* box, const std::string& entrance, MoveDone done);
    void EnlargeMoveReawrdBox_FestivalGen2(MoveDone done);
    void EnlargeMoveReawrdBox_DeepLink(MoveDone done);
    void EnlargeMoveReawrdBox_Cyclical(MoveDone done);
    void EnlargeMoveReawrdBox_Arena(MoveDone done);
    void EnlargeMoveReawrdBox_Extra(MoveDone done, engine::anim::SkeletonAnimation* AnimeBox);
    // The arc from the start to TargetObj (festival, deep link, cyclical, arena, extra).
    void ArcMoveIn(engine::SceneObject* box, engine::Vector3 pos, engine::Vector3 scale,
                   engine::SceneObject* inner, MoveDone done);
    // Open steps, once per opening.
    void Open();
    void OpenDcRewardBox();
    void OpenRankRewardBox();
    void OpenThanksGivingBox();
    void OpenFestivalGen2Box();
    void OpenRewardBox_DeepLink();
    void OpenCyclicalBox();
    void OpenRewardBox_Arena();
    void OpenRewardBox_Extra();
    void OpenRowsBox(engine::anim::SkeletonAnimation* box, engine::SceneObject* firework);
    void OpenRewardBox_Free();
    void OpenBoxRoute(engine::anim::SkeletonAnimation* box, engine::SceneObject* firework,
                      const char* animation, bool hideBox);
    void Reveal(Placing placing, bool outBack);
    void GrowButton(engine::SceneObject* button, float seconds);
    // The shared fly step of every source: flight k from cell k at 0, 0.3, then 0.6 s;
    // the kinds, targets and start objects follow the source.
    void CollectItem();
    void Fly(size_t k);
    void Landed(size_t k);
    void Close();
    void Vibrate();

    engine::anim::SkeletonAnimation* BoxOf(ReawrdBoxType source) const;
    engine::SceneObject* FireworkOf(ReawrdBoxType source) const;
    bool SingleFestival() const;
};
