#pragma once
// The bubble pop-up: the three bubble reward options side by side. A free
// option is granted at once; the others after a rewarded video of the placement
// "bubble" (up to 15 s of waiting for one). The pick is animated to the middle,
// granted through MobileRewardManager::GetReward, and the pop-up closes. Closing
// without a pick keeps the drawn options for the next opening.
// Main thread only.

#include <array>
#include <memory>
#include <string>

#include "economy/MobileRewardManager.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

// One option on screen.
struct FlyPackOption {
    engine::Handle<engine::SceneObject> gameObject, Button, Text_Title, Text_Info, Image_Icon,
        typeRoot, TransImage_Video, TransImage_Load, TransText_Free;
    FlyPackData data;
    FlyPackType type = FlyPackType::COIN;  // COIN, PROP, or FREE for the buff look
};

class GameFlyPackLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    static constexpr float VideoWaitSeconds = 15;

    // Finds the elements, draws or takes the options, binds the buttons, enters. Once.
    void Init();
    void InitOption(FlyPackOption& option);
    void ScreenAdaptive();
    void EnterAnimation();
    void SetLock(bool isLock);
    void ClickEvent(int Index);
    void ClickWatchVideo();
    void TryLoadingVideo();
    void LoadOver();
    void GetReward();
    void SelectedAnimation(std::function<void()> action);
    void Close();

    void Update() override;
    static void RegisterLayoutType();

    std::array<FlyPackOption, 3> options;
    bool isNeedLoadVideo = false;
    float VideoLoadStartTime = 0;
    int selectedIndex = 0;
    engine::Handle<engine::SceneObject> Panel_Lock, Image_Panel_Lock, screenRoot, root,
        Button_Close, Back, sg;

  private:
    void CloseScreen();
    bool inited_ = false;
    bool granting_ = false;
};

class GameFlyPackLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameFlyPackLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit GameFlyPackLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;

    GameFlyPackLayerCtrl* _GameFlyPackLayerCtrl = nullptr;
};
