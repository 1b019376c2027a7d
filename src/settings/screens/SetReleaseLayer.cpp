/*
 * Finds the settings screen's elements by name, fills the rows, and ties each button to its
 * action. LoadSuccess fixes the order: Bind fills the handles, the message listeners are added,
 * SetUp draws the first state, and BindRows attaches the taps. After that, changes reach the
 * screen by two ways: a toggle tap flips its setting and redraws the rows, and broadcast messages
 * refresh the background, the rows or the login label. The language panel lives inside this screen
 * and is reached through LanguagePanel, which may return null.
 */
#include "settings/screens/SetReleaseLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/SetLanguageLayer.h"
#include "settings/screens/SettingRows.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::MsgCallback;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

void Click() {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
}

// A missing element or one without a Button is skipped silently, so a layout may leave out rows
// without breaking the others.
void OnTap(const engine::Handle<engine::SceneObject>& element, std::function<void()> action) {
    if (engine::SceneObject* e = element.Get())
        if (auto* button = e->GetComponent<engine::ui::Button>())
            button->onClick.AddListener(std::move(action));
}

}  // namespace

// ---------------------------------------------------------------- controller

void SetReleaseLayerCtrl::Bind() {
    // The layout name and the member often differ, as with "SetBGM" and SetBGMBt or "MapLayer" and
    // GotoMapLayer, so renaming a layout node means changing its string here.
    const std::pair<const char*, Element*> names[] = {
        {"CloseBt", &CloseBt},
        {"SetBGM", &SetBGMBt},
        {"SetClip", &SetClipBt},
        {"SetVibrate", &SetVibrateBt},
        {"SetAchromatopsia", &SetAchromatopsiaBt},
        {"SetPlug", &SetPlugBt},
        {"FacebookLogin", &FacebookLoginBt},
        {"SetLanguage", &SetLanguage},
        {"Tutorial", &TutorialBt},
        {"SetRankName", &SetRankNameBt},
        {"Help", &HelpBt},
        {"PrivacyPolicy", &PrivacyPolicy},
        {"TermsOfService", &TermsOfService},
        {"HelpShift", &HelpShift},
        {"PrivacyWeb", &PrivacyWeb},
        {"Login", &Login},
        {"MapLayer", &GotoMapLayer},
        {"CenterArea", &CenterArea},
        {"TopArea", &TopArea},
        {"SetLanguageObj", &SetLanguageObj},
        {"BGArea", &BGArea},
    };
    for (const auto& [name, slot] : names)
        *slot = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
    // The panel's component is added here when the layout has not attached one. LanguagePanel
    // relies on it, so this has to happen before SetUp and the taps use the panel.
    if (engine::SceneObject* panel = SetLanguageObj.Get())
        if (!panel->GetComponent<SetLanguageCtrl>()) panel->AddComponent<SetLanguageCtrl>();
    GameDef* def = GameDef::GetInstance();
    // The shift is relative: a second Bind on the same objects would move the top area down by
    // another 100.
    if (engine::SceneObject* top = TopArea.Get();
        top && def->DeviceScreen == GameDef::ScreenType::FullScreen)
        top->Transform().anchoredPosition.y -= 100;
    const engine::Vector3 scale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    engine::SceneObject* languageBox = nullptr;
    // The panel's box is its third child, found by position, so reordering the panel's children in
    // the layout would scale the wrong one. The count check guards Child(2).
    if (engine::SceneObject* panel = SetLanguageObj.Get(); panel && panel->ChildCount() > 2)
        languageBox = panel->Child(2);
    for (engine::SceneObject* o : {TopArea.Get(), CenterArea.Get(), CloseBt.Get(), languageBox})
        if (o) o->Transform().localScale = scale;
}

settings::ToggleRows SetReleaseLayerCtrl::Toggles() const {
    // The rows are matched by position, and this order differs from the order in which the members
    // are declared.
    return {SetAchromatopsiaBt.Get(), SetPlugBt.Get(), SetBGMBt.Get(), SetClipBt.Get(),
            SetVibrateBt.Get()};
}

void SetReleaseLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<SetReleaseLayerCtrl>("SetReleaseLayerCtrl");
}

// ---------------------------------------------------------------- view

SetReleaseLayer::SetReleaseLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("SetReleaseLayer", std::move(param)) {
    engine::Log::Info("set release layer 构造");
}

SetLanguageCtrl* SetReleaseLayer::LanguagePanel() const {
    engine::SceneObject* panel = _LayerCtrl ? _LayerCtrl->SetLanguageObj.Get() : nullptr;
    // Null covers three cases: the controller is not bound yet, the layout has no panel, or the
    // panel has no component. Callers test for it.
    return panel ? panel->GetComponent<SetLanguageCtrl>() : nullptr;
}

void SetReleaseLayer::Close() {
    Click();
    // The close request goes out before the two home messages, so their listeners run after it.
    OpenViewManager::CloseSetReleaseLayer();
    GameFrameWork::Messenger::Broadcast(GameDef::MSG_HOME_FREE_COIN_CHECK);
    GameFrameWork::Messenger::Broadcast(GameDef::MSG_HOME_DAILY_CHECK);
}

void SetReleaseLayer::OnBack() {
    SetLanguageCtrl* panel = LanguagePanel();
    // With the panel open, the first back press hides it and the second closes the screen. Without
    // a panel the screen closes directly.
    if (panel && panel->Owner()->ActiveSelf())
        panel->Hide();
    else
        Close();
}

void SetReleaseLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<SetReleaseLayerCtrl>();
    // Nothing is bound on a type mismatch, so the later steps can use the controller without
    // testing it.
    if (!_LayerCtrl) {
        engine::Log::Error("SetReleaseLayer: the layout's controller is not a SetReleaseLayerCtrl");
        return;
    }
    SetReleaseLayerCtrl* c = _LayerCtrl;
    c->Bind();
    // Kept as a named lambda because two messages share it: the data sync and the closing of the
    // follow layer.
    auto refreshRows = [this, c] { settings::SetUpSocialRow(c->FacebookLoginBt.Get()); };
    // The listeners hold this and the controller as raw pointers, so they must not outlive either.
    // Registering them on the controller ties them to it and not to the view.
    c->AddListener(GameDef::MSG_SWITCH_BG, MsgCallback<>([this] { RefreshBackground(); }));
    c->AddListener(GameDef::MSG_SWITCH_LANGUAGE, MsgCallback<>([this] { RefreshRemindImg(0); }));
    c->AddListener(GameDef::MSG_SYNC_REFRESH_DATA, MsgCallback<>([this, c, refreshRows] {
                       RefreshRemindImg(0);
                       settings::SetUpLoginLabel(c->Login.Get());
                       refreshRows();
                   }));
    c->AddListener(GameDef::MSG_CLOSE_FOLLOW_FB_LAYER, MsgCallback<>(refreshRows));
    // SetUp and BindRows both dereference _LayerCtrl unchecked, so they may only run after the
    // test above.
    SetUp();
    BindRows();
}

void SetReleaseLayer::SetUp() {
    SetReleaseLayerCtrl* c = _LayerCtrl;
    settings::SetUpSocialRow(c->FacebookLoginBt.Get());
    settings::SetUpRankNameRow(c->SetRankNameBt.Get());
    settings::SetUpLoginLabel(c->Login.Get());
    // The panel starts hidden whatever the layout says, otherwise the first back press would go to
    // it.
    if (SetLanguageCtrl* panel = LanguagePanel()) panel->Hide();
    RefreshBackground();
    RefreshRemindImg(0);
    if (engine::SceneObject* centre = c->CenterArea.Get()) AnimeManager::InAnime(centre);
    // Replaces the device scale that Bind gave the close button, so the button ends up at scale
    // one; this works only because SetUp runs after Bind.
    if (engine::SceneObject* close = c->CloseBt.Get())
        close->Transform().localScale = engine::Vector3::One();
}

void SetReleaseLayer::RefreshBackground() {
    engine::SceneObject* bg = _LayerCtrl ? _LayerCtrl->BGArea.Get() : nullptr;
    if (!bg) return;
    auto* image = bg->GetComponent<engine::ui::Image>();
    if (!image) return;
    // Theme "0" stands when no skin is marked as in use. The first one in use wins: if only index
    // 2 is in use, the theme becomes "2".
    std::string theme = "0";
    const auto& states = PlayerSavedSetManager::GetInstance()->DefaultBgSkinState;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == PlayerSavedSetManager::STATE_USING) {
            theme = std::to_string(i);
            break;
        }
    // Touches at most the first two children of the background, which are shown with theme "0"
    // only.
    auto decorations = [bg](bool on) {
        for (size_t i = 0; i < 2 && i < bg->ChildCount(); ++i) bg->Child(i)->SetActive(on);
    };
    auto load = [image](const std::string& name) {
        auto sprite = AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas(
            "background", "background", "background", name, true);
        // The old sprite reference is cleared before the result is tested, so a failed load leaves
        // it empty. For name "3" a successful load gives "background/background.ab:3".
        image->sprite.clear();
        if (sprite) image->sprite.append("background/background.ab:").append(name);
    };
    // The default theme is loaded on every refresh. BGImageName starts as "0", so it can't tell
    // whether the default picture has been loaded yet. Any other theme is loaded only when it
    // differs from the last one or when the sprite is empty, which also retries after a failed
    // load.
    if (theme == "0") {
        decorations(true);
        load("0");
        BGImageName = theme;
    } else if (theme != BGImageName || image->sprite.empty()) {
        decorations(false);
        load(theme);
        BGImageName = theme;
    }
}

void SetReleaseLayer::RefreshRemindImg(float duration) {
    // Does nothing until the controller is there. Opening the screen and the messages pass 0, a
    // toggle tap passes 0.25.
    if (_LayerCtrl) settings::RefreshRemindImg(_LayerCtrl->Toggles(), duration);
}

void SetReleaseLayer::BindRows() {
    SetReleaseLayerCtrl* c = _LayerCtrl;
    PlayerSavedSetManager* set = PlayerSavedSetManager::GetInstance();
    OnTap(c->CloseBt, [this] { Close(); });
    // Pairs each toggle with the member function that flips its setting, so one handler body
    // serves all five.
    const std::pair<const engine::Handle<engine::SceneObject>*, void (PlayerSavedSetManager::*)()>
        toggles[] = {
            {&c->SetBGMBt, &PlayerSavedSetManager::SetBGM},
            {&c->SetClipBt, &PlayerSavedSetManager::SetClip},
            {&c->SetVibrateBt, &PlayerSavedSetManager::SetVibrate},
            {&c->SetAchromatopsiaBt, &PlayerSavedSetManager::SetAchromatopsia},
            {&c->SetPlugBt, &PlayerSavedSetManager::SetPlug},
        };
    // The lambda copies the member pointer, because the table is local and gone by the time a tap
    // arrives. The setting is flipped before the rows are refreshed, so the redraw comes after the
    // change.
    for (const auto& [element, flip] : toggles)
        OnTap(*element, [this, set, flip] {
            Click();
            (set->*flip)();
            RefreshRemindImg(0.25f);
        });
    // These rows use free functions that need nothing from this view, so no click sound is played
    // on this side; the language row below plays its own.
    OnTap(c->FacebookLoginBt, settings::OnSocial);
    OnTap(c->SetLanguage, [this] {
        engine::Log::Info("打开语言设置界面");
        Click();
        // The panel is looked up at tap time, and the tap only plays the sound and logs when there
        // is none.
        if (SetLanguageCtrl* panel = LanguagePanel()) panel->Show();
    });
    OnTap(c->TutorialBt, [] {});
    OnTap(c->SetRankNameBt, settings::OnRankName);
    OnTap(c->HelpBt, settings::OnEmail);
    OnTap(c->GotoMapLayer, settings::OnMap);
    OnTap(c->PrivacyPolicy, settings::OnPrivacyPolicy);
    OnTap(c->TermsOfService, settings::OnTermsOfService);
    OnTap(c->HelpShift, settings::OnHelpShift);
    OnTap(c->PrivacyWeb, settings::OnPrivacyWeb);
    OnTap(c->Login, settings::OnLogin);
}
