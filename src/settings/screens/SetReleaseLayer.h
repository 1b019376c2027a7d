#pragma once
// The settings screen, a pop-up of the home, level-complete and arena home
// screens: the five on/off settings, the language panel, the rank name, the
// level map, the social page, support mail and chat, the privacy and terms
// pages, the privacy settings and the cloud login or logout. Every row is a
// plain button tap with a handler of its own.

#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"
#include "settings/screens/SettingToggles.h"

class SetLanguageCtrl;

class SetReleaseLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class SetReleaseLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;
    Element CloseBt, SetBGMBt, SetClipBt, SetVibrateBt, SetAchromatopsiaBt, SetPlugBt,
        FacebookLoginBt, SetLanguage, TutorialBt, SetRankNameBt, HelpBt, PrivacyPolicy,
        TermsOfService, HelpShift, PrivacyWeb, Login;
    Element GotoMapLayer, CenterArea, TopArea, SetLanguageObj, BGArea;

    void Bind();
    settings::ToggleRows Toggles() const;
    static void RegisterLayoutType();
};

class SetReleaseLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit SetReleaseLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    // The back key closes the language panel when it shows, else the screen.
    void OnBack() override;
    // The close button's work: the screen goes and home re-runs its checks.
    void Close();
    void RefreshBackground();
    void RefreshRemindImg(float duration);
    SetLanguageCtrl* LanguagePanel() const;

    SetReleaseLayerCtrl* _LayerCtrl = nullptr;
    std::string BGImageName = "0";

  private:
    void SetUp();
    void BindRows();
};
