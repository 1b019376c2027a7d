#pragma once
// The pop-up that sends the player to the arena: the normal-level roads open it
// in place of the next level when the arena refuses a normal level while its
// entrance shows. The arena is off in this build, so nothing opens it.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class ArenaGuideLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ArenaGuideLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Panel, GoToArenaBt;
    // Finds the elements and scales the panel to the device. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class ArenaGuideLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit ArenaGuideLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;
    // Into the arena home while a board is open; otherwise only closes.
    void ClickGoToArena();

    ArenaGuideLayerCtrl* _LayerCtrl = nullptr;
};
