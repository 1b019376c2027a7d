#pragma once
// The pop-up in which the player picks the name and head icon they show on the
// arena boards. A first naming (no name yet) has no cancel and ends only with
// an accepted name. The arena is off in this build: its manager refuses every
// name, so a confirmation always ends with the refusal notice.

#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class ArenaSetNameLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ArenaSetNameLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    // HeadIconsRoot's children are the icons, named "1", "2" ...; each has its
    // button as child 0 and its selection mark as child 1.
    engine::Handle<engine::SceneObject> CenterArea, ChangeButton, CancelButton, SetNameInput,
        WarnInfoObj, HeadIconsRoot;
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class ArenaSetNameLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit ArenaSetNameLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;

    void OnClick(engine::SceneObject* clicked);
    // Moves the selection to icon `n` (1-based); the same icon again changes nothing.
    void ClickIcon(int n);
    void ClickSetName();

    ArenaSetNameLayerCtrl* _LayerCtrl = nullptr;
    int tmpIconId = 0;
    std::string IconName = "1";
    bool isForceSetName = false;
};
