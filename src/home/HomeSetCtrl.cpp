/*
 * Runs the settings page embedded in the home screen. Init finds the rows by path, fills in their
 * labels and binds the taps, in that order and once only; Refresh later updates what may have
 * changed while the page was away. The row behaviour comes from shared functions in the settings
 * namespace, and the toggles flip their values in PlayerSavedSetManager and then redraw.
 */
#include "home/HomeSetCtrl.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/SetLanguageLayer.h"
#include "settings/screens/SettingRows.h"
#include "shell/openview/OpenViewManager.h"

namespace {

// Relative to the owner and joined to each row's path, so moving the list in the scene needs a
// change only here.
constexpr const char* kContent = "CenterArea/Scroll View/Viewport/Content/";

void OnTap(const engine::Handle<engine::SceneObject>& element, std::function<void()> action) {
    // A row that is missing or has no button is passed over, so a layout without it still binds
    // the rest. Listeners are added, not replaced: binding twice would run an action twice per
    // tap.
    if (engine::SceneObject* e = element.Get())
        if (auto* button = e->GetComponent<engine::ui::Button>())
            button->onClick.AddListener(std::move(action));
}

}  // namespace

void HomeSetCtrl::FindButtons() {
    // Each path is paired with the address of the member it fills. The five toggles name a child
    // inside their row; the other entries name the row itself.
    const std::pair<const char*, Element*> paths[] = {
        {"SetBGM/SetBGM", &SetBGMBt},
        {"SetClip/SetClip", &SetClipBt},
        {"SetVibrate/SetVibrate", &SetVibrateBt},
        {"SetAchromatopsia/SetAchromatopsia", &SetAchromatopsiaBt},
        {"SetPlug/SetPlug", &SetPlugBt},
        {"FacebookLogin", &FacebookBt},
        {"SetLanguage", &SetLanguageBt},
        {"SetRankName", &SetRankNameBt},
        {"Email", &EmailBt},
        {"HelpShift", &HelpShift},
        {"Map", &MapBt},
        {"Login", &LoginBt},
        {"PrivacyPolicy", &PrivacyPolicy},
        {"TermsOfService", &TermsOfService},
        {"PrivacyWeb", &PrivacyWeb},
    };
    for (const auto& [path, slot] : paths)
        *slot = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(),
                                                                   std::string(kContent) + path);
}

settings::ToggleRows HomeSetCtrl::Toggles() const {
    // The values are matched by position, so this order must follow ToggleRows and not the path
    // table above.
    return {SetAchromatopsiaBt.Get(), SetPlugBt.Get(), SetBGMBt.Get(), SetClipBt.Get(),
            SetVibrateBt.Get()};
}

void HomeSetCtrl::Init() {
    // Keeps a repeated Init from adding a second set of listeners; with two, one tap on a toggle
    // would flip it and flip it back.
    if (inited_) return;
    inited_ = true;
    // Has to come first: the calls after it read the handles it fills.
    FindButtons();
    settings::SetUpSocialRow(FacebookBt.Get());
    settings::SetUpRankNameRow(SetRankNameBt.Get());
    settings::SetUpLoginLabel(LoginBt.Get());
    RefreshRemindImg(0);
    BindRows();
}

void HomeSetCtrl::Refresh() {
    // Duration 0 here, against 0.25 after a tap.
    RefreshRemindImg(0);
    settings::SetUpLoginLabel(LoginBt.Get());
    // The row disappears once the follow screen's flag is set, and returns if the flag is cleared.
    if (engine::SceneObject* row = FacebookBt.Get())
        row->SetActive(!GameFrameWork::GameDef::IsClickedShowFollowFbLayer);
}

void HomeSetCtrl::RefreshRemindImg(float duration) {
    settings::RefreshRemindImg(Toggles(), duration);
}

void HomeSetCtrl::BindRows() {
    PlayerSavedSetManager* set = PlayerSavedSetManager::GetInstance();
    const std::pair<const Element*, void (PlayerSavedSetManager::*)()> toggles[] = {
        {&SetBGMBt, &PlayerSavedSetManager::SetBGM},
        {&SetClipBt, &PlayerSavedSetManager::SetClip},
        {&SetVibrateBt, &PlayerSavedSetManager::SetVibrate},
        {&SetAchromatopsiaBt, &PlayerSavedSetManager::SetAchromatopsia},
        {&SetPlugBt, &PlayerSavedSetManager::SetPlug},
    };
    for (const auto& [element, flip] : toggles)
        OnTap(*element, [this, set, flip] {
            // The sound is asked for before the flip, so it is played under the old setting, also
            // when the tap changes the clip setting itself. The redraw comes last because it has
            // to show the new value. The listener holds a plain pointer to this control, which
            // must outlive the taps.
            AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
            (set->*flip)();
            RefreshRemindImg(0.25f);
        });
    OnTap(FacebookBt, settings::OnSocial);
    OnTap(SetLanguageBt, [] { OpenViewManager::OpenLayer<SetLanguageLayer>("setlanguagelayer"); });
    OnTap(SetRankNameBt, settings::OnRankName);
    OnTap(EmailBt, settings::OnEmail);
    OnTap(MapBt, settings::OnMap);
    OnTap(PrivacyPolicy, settings::OnPrivacyPolicy);
    OnTap(TermsOfService, settings::OnTermsOfService);
    OnTap(HelpShift, settings::OnHelpShift);
    OnTap(PrivacyWeb, settings::OnPrivacyWeb);
    OnTap(LoginBt, settings::OnLogin);
}
