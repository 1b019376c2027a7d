#pragma once
// The invitation to follow the game's social page. Following opens the page
// through the SDK and, while the coin economy is on, pays 100 coins with a coin
// flight; either answer closes it and broadcasts "MSG_CLOSE_FOLLOW_FB_LAYER".
// "FollowFaceBook" is stored true exactly while the invitation waits.

#include <memory>

#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class PopupCtrl;

class FollowFBLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class FollowFBLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr int Coins = 100;

    explicit FollowFBLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void Init();
    void OnClick(engine::SceneObject* clicked);
    void GotoFollowFB();
    void Close();

    PopupCtrl* _LayerCtrl = nullptr;
};
