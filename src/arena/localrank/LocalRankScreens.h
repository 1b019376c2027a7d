#pragma once
// The local-rank event's screens: the start screen (the five entrants and the
// target; its button starts the event), the running board (five bars in id
// order; a finished event leads on to the reward box or the over screen), the
// over screen (ends an event the player did not win), the board's reward
// pop-up and the entrance icon. Elements are found by name in the layouts.
//
// Sections: start screen, board and its pop-up, over screen, entrance.

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/MsgBaseComponent.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class Product;
namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

// ---------------------------------------------------------------- start screen

class LocalRankStartLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class LocalRankStartLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Button_Start, Text_Info, TextInfoLevel2, root, Users;
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class LocalRankStartLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* kViewName = "LocalRankStartLayer";
    explicit LocalRankStartLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;
    // Starts the 24-hour event and hands over to the next level.
    void StartClick();

    LocalRankStartLayerCtrl* _Ctrl = nullptr;
};

// ---------------------------------------------------------------- board

// One slot of the reward pop-up.
struct LocalRankSlot {
    engine::Handle<engine::SceneObject> Obj;
    engine::Handle<engine::ui::Image> Image_Slot;
    engine::Handle<engine::ui::Text> Text_Count;
};

// The pop-up listing a rank's bundle, sized to its slots.
class RewardPop : public engine::Component {
  public:
    int MaxCol = 4;
    int MaxRow = 2;
    float mOldX = 120, mOldY = 182;        // background for one slot
    float mOffsetX = 154, mOffsetY = 140;  // per further slot in a line, per further line
    std::vector<LocalRankSlot> RewardSlots;
    engine::Handle<engine::SceneObject> Bg, Slots, Button_CloseMask;

    void OnCreate() override;
    void Hide();
    // Shows coins and the one prop of the bundle; nothing for none or too many kinds.
    void Show(const Product& pack);
};

class LocalRankLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> root, Image_Lock, Button_Close, Button_Start, Text_Info,
        Text_LocalRankTargetLevel1, Text_LocalRankTargetLevel2, Items;
    engine::Handle<RewardPop> rewardPop;
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class LocalRankLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* kViewName = "LocalRankLayer";
    explicit LocalRankLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;
    // Leads a finished event on: the over screen, or the reward box for a winner
    // whose reward is not taken yet.
    void FlinishCheck();
    void Close();
    void GiftClick(int row);

    LocalRankLayerCtrl* _Ctrl = nullptr;
};

// ---------------------------------------------------------------- over screen

class LocalRankOverLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Button_OK, root;
    engine::Handle<engine::ui::Canvas> _canvas;
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class LocalRankOverLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* kViewName = "LocalRankOverLayer";
    explicit LocalRankOverLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;
    // Ends the event without a reward.
    void OkClick();

    LocalRankOverLayerCtrl* _Ctrl = nullptr;
};

// ---------------------------------------------------------------- entrance

// The icon that shows the time left and opens the board; it registers itself
// with the manager, whose clock writes its time text.
class LocalRankEntrance : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> Button_Entrance;
    engine::Handle<engine::ui::Text> Text_Time, Text_RankNum;

    void Start() override;
    void SetTimeText(const std::string& text);
    void OnClick();
    static void RegisterLayoutType();
};
