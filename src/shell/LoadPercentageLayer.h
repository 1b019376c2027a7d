#pragma once
// The full-screen loading screen between the game's large screens. Opened with
// a purpose (AnimeManager::NowLoadType), it loads a queue of bundles while its
// bar runs, waits for the bundles its purpose needs, a time gate (cold loads:
// the bar reaching full at one length per 7 s; later loads: 1 s) and the remote
// test-group configuration, then opens or redisplays the next screen, fades or
// finishes the bar and closes itself.
//
// Sections: parameter and controller, queue entries, the view.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"
#include "shell/FadeLoadType.h"

namespace engine::ui {
class Slider;
class Text;
class Image;
}  // namespace engine::ui

class LoadPercentageLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The screen's elements, found by name in the layout.
class LoadPercentageLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> LogoImg;
    // The later-load overlay: an image, an opacity group, and an animated figure
    // as its first child.
    engine::Handle<engine::SceneObject> LodingObj;
    engine::Handle<engine::SceneObject> PercentageObj;
    engine::Handle<engine::ui::Slider> PrgSlider;
    engine::Handle<engine::ui::Text> PercentageTxt;
    // Background image; its first child is an extra decoration.
    engine::Handle<engine::SceneObject> BGArea;
    // The localised "loading" text with animated dots.
    engine::Handle<engine::SceneObject> LoadingIconObj;

    // Finds the elements and scales the logo, percentage and loading text by the
    // screen width (min(width, 1080) / 1080). Idempotent.
    void Bind();
    bool IsBound() const { return bound_; }

    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

// One entry of the load queue.
struct LoadItem {
    std::string FileName;    // bundle folder
    std::string BundleName;  // bundle name (the file is the name plus ".ab")
    std::function<void(const std::string&)> Callback;  // may be empty
};

class LoadPercentageLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit LoadPercentageLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // Seconds a bar length takes.
    static constexpr float SecondsPerBar = 7;

    void LoadSuccess() override;
    void LogicUpdate() override;
    void LogicFixedUpdate() override;

    // Longest wait for the next screen to show before this screen uncovers it anyway.
    static constexpr float SecondsToShowNext = 1;

    // Restarts the start-up watchdog (at every queue arrival).
    void SetEmergencyMailTimer();

    LoadPercentageLayerCtrl* _LayerCtrl = nullptr;
    std::array<bool, 2> HomeAssetLoadDone{};       // home, shop
    bool GameAssetLoadDone = false;                // play screen
    std::array<bool, 2> ArenaHomeAssetLoadDone{};  // arena home, arena rank
    std::array<bool, 4> ColdStartAssetLoadDone{};  // home, shop, arena home, arena rank
    bool LimitLoadTimeFlag = false;                // the time gate is open
    float LimitLoadTime = 1;
    int LoadDotCount = 1;
    float LimitDotSwitch = 0.1f;
    bool LimitDotSwitchFlag = false;
    bool ShouldCloseThisLayer = false;
    std::function<void()> CloseAction;
    // The close action has started: the next screen is (or is about to be) up and
    // this screen only finishes its bar or fade. It serves no further load.
    bool HandedOver = false;
    std::vector<LoadItem> LoadItems;
    int AssetTotal = 0;
    int AssetLoaded = 0;

  private:
    void Init();
    void RefreshBackground();
    void SetLoadQueue();
    void LoadHomeLayerAsset();
    void LoadGameLayerAsset();
    void LoadAssets();
    void RefreshProgress();
    void SwitchLoadStyle();
    void CheckLoadState();
    void UpdataLoadDot();
    void CheckShouldClose();

    // Close actions by purpose.
    void Arm(std::function<void()> action);
    void CloseLoadSyncData();
    void CloseLaterHome();
    void CloseColdHome();
    void CloseGame();
    void CloseArenaHome();
    void CloseFakeLoad();
    void CloseColdStart();

    // Building blocks of the close actions.
    void Fade(std::function<void()> done);
    void FinishBar(std::function<void()> done);
    static void LogClose();
    // Runs `action` after `seconds` of game time unless the screen has gone.
    void After(float seconds, std::function<void()> action);
    // Runs `action` once the screen `view` shows (at once when it does), so that
    // no frame uncovers a screen still being set up (the board waits for its
    // bottles' bundle); after SecondsToShowNext it runs anyway.
    void WhenShown(const char* view, std::function<void()> action);
    std::weak_ptr<LoadPercentageLayer> Weak();

    bool requesting_ = false;  // the queue is being requested
    struct ShowWait {
        std::string view;
        std::function<void()> action;
        float waited = 0;
    };
    std::vector<ShowWait> showWaits_;
    engine::tween::Tween barTween_;
};
