#pragma once
// The seasonal festival's own screen: a first panel with the current target's
// bar, reward, countdown and collect button, and a second panel with the whole
// target path. It rolls the bar from the points shown last time, hands a
// reached target to the reward box, and closes with an animation that tells
// the waiting chains ("MSG_CLOSE_FESTICVAL_GEN2").

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class GameFestivalUnit;
class InitOnStart_Festival;
class FestivalGen2RewardDetailCtrl;
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class FestivalGen2LayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class FestivalGen2LayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    void Bind();
    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> Bg, FirPanel, PrgSliderRoot, CloseBtn, OpenSecPanelBtn,
        CollectBtn, TimePanel, DescribePanel, RewardIcon, RewardBtn, SecPanel, SecBenchmark,
        SecItem, SecScrollRect, SecScrollRectContent, SecTimePanel, SecCloseBtn;
    engine::Handle<engine::ui::Slider> PrgSlider;
    engine::Handle<engine::ui::Text> PrgText, DescribeText, Text_Time, SecCText_Time, CollectText;
};

class FestivalGen2Layer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "festivalgen2layer";
    explicit FestivalGen2Layer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void OnClick(engine::SceneObject* element);
    void InitReward();
    // Rolls the bar from the points shown last time; `nextAnime` once it stands.
    void InitProgress(std::function<void()> nextAnime);
    void CollectReward();
    void RefreshDataAfterCollectReward();
    // Toggles the first panel's reward pop-up for target `index`.
    void OpenDetailPanel(int index);
    void OpenSecondPanel();
    void CloseSecondPanel();
    void Close();

    FestivalGen2LayerCtrl* _LayerCtrl = nullptr;  // lives as long as ViewRoot
    bool isOpenDetail = false;
    engine::Handle<FestivalGen2RewardDetailCtrl> detailCtrl;  // under RewardIcon
    GameFestivalUnit* FestivalGen2Data = nullptr;             // owned by the festival manager
    bool IsCanCollectReward = false;
    bool IsNowCollectReward = false;
    bool IsNowClose = false;
    int CurRewardCount = 0;

  private:
    void LoadResource();
    void EntryAnimation();
    void ButtonAni(engine::SceneObject* element, float delay);
    // The card's words as the festival stands and the points shown last time:
    // what its first frame shows, before any bar moves.
    void ShowTexts();
    void SetTexts(int buttonText, int describeText, const std::string& argument = {});
    void ShowPoints(int points, int target);
    void GrowFrom08(engine::SceneObject* panel);
    void CloseDetail();
    engine::Handle<InitOnStart_Festival> path_;  // on SecScrollRect, with its RecycleList
};
