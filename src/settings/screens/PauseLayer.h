#pragma once
// The pause screen over the play screen: the five on/off settings, back to the
// level, the way home (which abandons the level, once), the level map, the
// shop and a support mail. It tells the play screen's widgets by message what
// happened: state 4 when it has loaded, 5 when it closes back to the level,
// -1 when the player goes home.

#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"
#include "settings/screens/SettingToggles.h"

class PauseLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The screen's elements, found by name in the layout.
class PauseLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;
    Element CloseBt, SetBGMBt, SetClipBt, SetVibrateBt, SetAchromatopsiaBt, SetPlugBt, BackGameBt,
        ShareGameBt, HelpBt, GotoShopBt, GotoMapBt, GotoHomeBt;
    Element CenterArea, DownArea, BGArea, AnimeBox;

    void Bind();
    // The toggle rows in drawing order.
    settings::ToggleRows Toggles() const;
    static void RegisterLayoutType();
};

class PauseLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit PauseLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    // The back key goes back to the level.
    void OnBack() override { Close(); }
    // Dispatches a tap by the element's name.
    void OnClick(engine::SceneObject* element);
    // Back to the level.
    void Close();
    // Abandons the level for the home screen; later calls do nothing.
    void GoHome();
    void RefreshRemindImg(float duration);

    PauseLayerCtrl* _LayerCtrl = nullptr;
    bool gotohome = false;

  private:
    void EntryAnimation();
    void BindButtons();
};
