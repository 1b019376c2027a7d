#pragma once
// A confirmation dialog: one localised text, an accept button that runs the
// caller's action and then closes, and a close button that drops the action.
// Without an action it is a plain notice: one "OK" button, no close button.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIDefine.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Text;
}

class MessageLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {
  public:
    std::string languageKey;       // the message's localisation key
    std::function<void()> action;  // what the accept button does; may be empty
    // The sorting layer in place of the screen's own, when set: a notice the
    // player must read first lies over every screen, and over the tutorial's
    // finger and mask, and takes the taps first.
    std::optional<GameFrameWork::UIHelper::LayerPriority> layer;
};

class MessageLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Panel;
    engine::Handle<engine::ui::Text> Content;
    engine::Handle<engine::SceneObject> CloseBtn;
    engine::Handle<engine::SceneObject> AccpetBtn;

    // Finds the elements and scales the panel to the screen. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class MessageLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit MessageLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    // "AccpetBtn" runs the action, if any, and closes; "CloseBtn" only closes.
    void OnClick(engine::SceneObject* clicked);

    MessageLayerCtrl* _LayerCtrl = nullptr;
    std::function<void()> messageAction;
    std::string LanguageKey;
};
