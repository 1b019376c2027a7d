#pragma once
// The home page's settings panel (while monetisation is removed): the rows of
// the settings screen found by path below the panel, the language row opening
// the language screen instead of a panel in place.

#include "engine/Component.h"
#include "engine/Object.h"
#include "settings/screens/SettingToggles.h"

class HomeSetCtrl : public engine::Component {
  public:
    using Element = engine::Handle<engine::SceneObject>;
    Element SetBGMBt, SetClipBt, SetVibrateBt, SetAchromatopsiaBt, SetPlugBt, FacebookBt,
        SetLanguageBt, SetRankNameBt, EmailBt, PrivacyPolicy, TermsOfService, HelpShift, PrivacyWeb,
        LoginBt, MapBt;

    // Once, when the home page is built: finds the rows, sets them up, binds them.
    void Init();
    // After a sync or the follow page: toggles at once, login label, social row.
    void Refresh();
    void RefreshRemindImg(float duration);
    settings::ToggleRows Toggles() const;

  private:
    void FindButtons();
    void BindRows();
    bool inited_ = false;
};
