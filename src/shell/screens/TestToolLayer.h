#pragma once
// The developer test panel: forces test groups, jumps to levels, hands out
// props, coins and skins, resets the spin wheel's day, shows the test-group
// state, deletes downloaded content, replays recorded levels and fires a few
// events and screens by hand. Every action acts at once on the live game and
// its stored data. Opened by the broadcast layer's developer button, only with
// the developer setting on.

#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Toggle;
}

class TestToolLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class TestToolLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Buttons;  // its direct children are the test buttons
    engine::Handle<engine::SceneObject> CloseBtn;
    engine::Handle<engine::SceneObject> RemoteGroup;
    engine::Handle<engine::SceneObject> SkipLevel;
    engine::Handle<engine::ui::Toggle> RewardVideoState;
    engine::Handle<engine::SceneObject> ABTestDetail;  // the test-group detail panel
    engine::Handle<engine::SceneObject> Active;        // the replay form

    // Finds the elements and hides the replay form. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class TestToolLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit TestToolLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    // Only a log line: the store's repair check is not run for this panel.
    void ViewShowCallback() override;
    // The one click handler, by the clicked object's name.
    void OnClick(engine::SceneObject* clicked);
    // The detail panel's text: groups, levels, level table, rule keys, country.
    std::string RefeshParameterStatus();
    // The first non-zero test group, in the order the panel shows them; 0 when none.
    int GroupKeyDown2Up() const;
    // The level source's name.
    std::string CheckGameModel() const;
    // Stores 0 under every colour-group key but the last, which gets `n`.
    int SetFirebaseKey(int n);
    // Starts a level replay from the replay form, on the play screen only.
    void InitActives();

    TestToolLayerCtrl* _LayerCtrl = nullptr;

  private:
    void HandOutProps();
    void ForceSpinDay();
    void ToggleDetail();
    void DeleteDownloads();
};
