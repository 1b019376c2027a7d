#pragma once
// The extra reward notice: at which level the current extra level reward is
// paid. Its one button closes it.

#include <memory>

#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class PopupCtrl;

class ExtraRewardLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class ExtraRewardLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit ExtraRewardLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void OnClick(engine::SceneObject* clicked);

    PopupCtrl* _LayerCtrl = nullptr;
};

// An empty screen with no behaviour of its own; nothing opens it.
class GuideMaskLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GuideMaskLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit GuideMaskLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;

    PopupCtrl* _GuideMaskLayerCtrl = nullptr;
};
