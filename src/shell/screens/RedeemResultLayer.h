#pragma once
// The redeem result screen: tells the player whether a reward link or redeem
// code worked and, if not, why. The managers have granted and recorded the
// result when they accepted it; this screen only shows it. Its collect button
// opens the reward box with the redeem-code manager's rewards.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIViewBase.h"
#include "puzzle/GameMode.h"
#include "shell/screens/RedeemResultLayerParam.h"

namespace engine::ui {
class Text;
}

class RedeemResultLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Panel;
    engine::Handle<engine::SceneObject> Success;
    engine::Handle<engine::SceneObject> Failed;
    engine::Handle<engine::ui::Text> Tips_Success;
    engine::Handle<engine::ui::Text> Title_Failed;
    engine::Handle<engine::ui::Text> Tips_Failed;
    engine::Handle<engine::SceneObject> CloseBtn;
    engine::Handle<engine::SceneObject> CollectBtn;

    // Finds the elements and fits the panel's width to the screen. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class RedeemResultLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit RedeemResultLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // The title and tips keys that word a failure code.
    static std::pair<const char*, const char*> FailureKeys(int code);

    void LoadSuccess() override;
    // "CloseBtn" (opens the store page first for code 10) and "CollectBtn"; both close.
    void OnClick(engine::SceneObject* clicked);

    RedeemResultLayerCtrl* _LayerCtrl = nullptr;
    std::string _deeplinkIdStr;
    std::string _redeemCodeStr;
    bool _success = true;
    int _code = 0;
    std::map<puzzle::PropType, int> _awardDict;

  private:
    void Show();
};
