#pragma once
// The leaderboard event's rank screens. RankLayer shows the running event:
// every row with rank, medal, head, name, score and a reward preview, the
// player's own row pinned at the bottom while it is out of view, and a
// countdown. RankLayer2 shows the ended event: it first claims the result
// through the SDK (6 s at most), then the final list, the player's rank and
// reward and a claim button leading to a claim screen.
//
// Both fill a ScrollContent under "ScrollView" from the template row.

#include <functional>
#include <optional>

#include "arena/leaderboard/BaseUI.h"
#include "arena/leaderboard/LeaderboardRecords.h"
#include "arena/leaderboard/ScrollContent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace engine::ui {
class Text;
}

namespace MyLeaderboard {

// What the two rank screens share: layout, rows, pinned row, preview, countdown.
class RankLayerBase : public BaseUI {
  public:
    void onInitializeItem(engine::SceneObject* row, int index);
    void onValueChange(const ScrollRows& rows, engine::Vector2 position);
    void RewardBoxEvent(engine::SceneObject* box, const RewardItem& range);
    void ShowBoxPanel(engine::Vector2 position, const RewardItem& range);
    void HideBoxPanel();
    void HideBoxFunc();
    void UpBtnEvent();
    void DownBtnEvent();
    void OutAction(std::function<void()> action);

    ScrollContent* List() const { return scrollContent.Get(); }
    engine::SceneObject* MyItemObject() const { return myItemObj.Get(); }
    int MyRankShown() const { return myRank; }

  protected:
    // The parts both InitUI do; `close` is the close button's handler.
    void InitCommon();
    void ScreenAdaptive(bool second);
    void EnterAction();
    void ReadTables();
    // Steps 3 to 6 of showing the data: pinned row, list, row entry.
    void ShowRows();
    // The countdown and the scroll buttons, once per frame.
    void TickCommon(bool second);
    virtual float HideBoxSeconds() const = 0;

    RewardItems mRewards;
    RankItems mItems;
    std::optional<RankItem> myItem;
    int myRank = 1;
    engine::Handle<ScrollContent> scrollContent;
    std::string defaultHead;  // the row template's head sprite
    engine::Handle<engine::SceneObject> root;
    engine::Vector3 rootSc = engine::Vector3::One();
    engine::Handle<engine::SceneObject> myItemObj;
    engine::Vector2 myItemStartPos;
    engine::Handle<engine::SceneObject> upBtnObj, downBtnObj;
    float _scrollTime = 0;
    engine::Handle<engine::SceneObject> boxPanelTra;
    bool isBoxPanelOpen = false;
    float timer = 1;
    engine::Handle<engine::SceneObject> countdownTime;
    engine::Handle<engine::ui::Text> countdownTimeTxt;
    engine::Handle<engine::SceneObject> loaddingObj;
    bool isGetDataSuc = false;
    float lastChangeValue = 1;
    engine::Handle<engine::SceneObject> top;
    float BoxPanelLow = 0;
};

class RankLayer : public RankLayerBase, public engine::ui::BackKeyHandler {
  public:
    void CloseFunc();
    void HintFunc();
    // The back key closes the screen while nothing lies over it: the rules it
    // opens over itself take the key first.
    void OnBackKey() override {
        if (CanClick) CloseFunc();
    }
    bool RankAnswered() const { return isGetDataSuc; }

  protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    float HideBoxSeconds() const override { return 0.1f; }

  private:
    void InitUI();
    void ShowUIByGetData();
};

class RankLayer2 : public RankLayerBase {
  public:
    void CloseFunc();
    void ClaimFunc();
    // The tip rising for 2 s under this screen, then `action`.
    void LockTip(const std::string& text, std::function<void()> action);
    bool Waiting() const { return startCallback; }

  protected:
    void Start() override;
    void Update() override;
    float HideBoxSeconds() const override { return 0.2f; }

  private:
    void InitUI();
    void ShowUIByGetData();

    std::optional<RewardItem> myRewardItem;
    int rewardIndex = 0;
    engine::Handle<engine::SceneObject> claimObj;
    bool startCallback = false;
    float callbackTime = 0;
    bool canShowUIAfterGetData = true;
};

}  // namespace MyLeaderboard
