#pragma once
// The rating prompt: one to five stars. Three or fewer lead to a support mail,
// four or five to the game's store page; either marks the game as reviewed so
// the prompt never comes back. "Next time" closes it without that mark. The
// first accepted tap locks the others out.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class ReviewLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ReviewLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> infoBox, star, nextBtn;
    void Bind();
    static void RegisterLayoutType();
};

class ReviewLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit ReviewLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;
    void OnClick(engine::SceneObject* element);

    ReviewLayerCtrl* _LayerCtrl = nullptr;
    bool BtnLock = true;

  private:
    void Rate(int stars);
};
