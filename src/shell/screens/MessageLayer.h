#pragma once
// A confirmation dialog: one localised text, an accept button that runs the
// caller's action and a close button that leaves everything as it was.

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class MessageLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {
  public:
    std::string languageKey;
    std::function<void()> action;  // may be empty
};

class MessageLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Panel, Content, CloseBtn, AccpetBtn;
    // Finds the elements; the panel never grows above its design size.
    void Bind();
    static void RegisterLayoutType();
};

class MessageLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit MessageLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;
    void OnClick(engine::SceneObject* element);

    MessageLayerCtrl* _LayerCtrl = nullptr;
    std::function<void()> messageAction;
    std::string LanguageKey;
};
