#pragma once
// The language choice, twice with one behaviour: the language screen (its own
// pop-up, opened from the home settings panel) and the language panel, a
// hidden part of the settings screen shown in place.

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"
#include "settings/screens/LanguageList.h"

class SetLanguageLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class SetLanguageLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;
    Element root, CloseBt, Content, BaseBtObj;

    void Bind();
    static void RegisterLayoutType();
};

class SetLanguageLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit SetLanguageLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    void LoadSuccess() override;
    // The back key does what the close button does.
    void OnBack() override;
    void OnClick(engine::SceneObject* element);

    SetLanguageLayerCtrl* _LayerCtrl = nullptr;
    settings::LanguageList list;
};

// The settings screen's panel: builds its list the first time it is shown.
class SetLanguageCtrl : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> CloseBt, Content, BaseBtObj;
    settings::LanguageList list;

    void Show();
    void Hide();
    void OnClick(engine::SceneObject* element);
};
