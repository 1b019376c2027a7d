/*
 * Runs the naming pop-up: once the layout is loaded, the layer binds its controls, prefills the
 * current name, marks the first icon and hooks up the buttons. Icon clicks only change the
 * selection kept in the layer, and nothing is submitted until the confirm button sends name and
 * icon to the arena manager. What follows an accepted name depends on whether the pop-up was
 * opened for a first naming, which is decided once during loading.
 */
#include "arena/screens/ArenaSetNameLayer.h"

#include <utility>

#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/bridge/VNSDK.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::SceneObjectHelper;

namespace {

// Accepts a null parent and an index past the end, so calls can be nested without checks between
// them.
engine::SceneObject* ChildAt(engine::SceneObject* o, size_t i) {
    return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}

void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

void ArenaSetNameLayerCtrl::Bind() {
    // Lookup and scaling happen once per controller; later calls return at once.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    struct {
        const char* name;
        engine::Handle<engine::SceneObject>* element;
    } table[] = {{"CenterArea", &CenterArea},     {"ChangeButton", &ChangeButton},
                 {"CancelButton", &CancelButton}, {"SetNameInput", &SetNameInput},
                 {"WarnInfoObj", &WarnInfoObj},   {"HeadIconsRoot", &HeadIconsRoot}};
    for (auto& e : table) {
        *e.element = SceneObjectHelper::FindTheChildNode(root, e.name);
        // A missing part is logged but does not stop the binding, so users of these handles have
        // to check them.
        if (!*e.element) engine::Log::Error(std::string("ArenaSetNameLayerCtrl: no ") + e.name);
    }
    if (engine::SceneObject* centre = CenterArea.Get())
        centre->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void ArenaSetNameLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ArenaSetNameLayerCtrl>(
        "ArenaSetNameLayerCtrl");
}

ArenaSetNameLayer::ArenaSetNameLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase("ArenaSetNameLayer", std::move(p)) {}

void ArenaSetNameLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<ArenaSetNameLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("ArenaSetNameLayer: the layout has no ArenaSetNameLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    ArenaSetNameLayerCtrl* c = _LayerCtrl;
    AnimeManager::InAnime(c->CenterArea.Get());
    const auto& player = ArenaManager::GetInstance()->Player;
    // A player without a name must choose one: the cancel button is hidden, and ClickSetName later
    // takes the first-naming path.
    if (!player || player->Name.empty()) {
        Show(c->CancelButton.Get(), false);
        isForceSetName = true;
    } else if (engine::SceneObject* input = c->SetNameInput.Get()) {
        if (auto* field = input->GetComponent<engine::ui::InputField>())
            field->SetTextWithoutNotify(player->Name);
    }
    if (LocalizationManager::GetInstance()->CurLanguage == 3)
        if (engine::SceneObject* warn = c->WarnInfoObj.Get())
            if (auto* text = warn->GetComponent<engine::ui::Text>()) text->fontSize = 26;

    // The listeners hold the layer weakly, so they do not keep it alive, and a click that arrives
    // after its end does nothing.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<ArenaSetNameLayer>(weak.lock()); };
    engine::SceneObject* icons = c->HeadIconsRoot.Get();
    // tmpIconId is still 0 here and serves as a child index, so the first icon gets the mark, in
    // line with IconName starting as "1".
    Show(ChildAt(ChildAt(icons, static_cast<size_t>(tmpIconId)), 1), true);
    for (size_t i = 0; icons && i < icons->ChildCount(); ++i) {
        int n = 0;
        GameFrameWork::Extensions::IntTryParse(icons->Child(i)->Name(), n);
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            ChildAt(icons->Child(i), 0),
            [self, n](engine::SceneObject*) {
                if (auto layer = self()) layer->ClickIcon(n);
            },
            1, true);
    }
    for (engine::SceneObject* button : {c->ChangeButton.Get(), c->CancelButton.Get()})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            button,
            [self](engine::SceneObject* clicked) {
                if (auto layer = self()) layer->OnClick(clicked);
            },
            1, true);
}

// Buttons are told apart by object name, so these strings have to stay equal to the names Bind
// looks up.
void ArenaSetNameLayer::OnClick(engine::SceneObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    if (name == "ChangeButton")
        ClickSetName();
    else if (name == "CancelButton")
        OpenViewManager::CloseArenaSetNameLayer();
    else
        engine::Log::Error("Arena Set Name Layer 点击错误，错误obj为： " + name);
}

void ArenaSetNameLayer::ClickIcon(int n) {
    if (n == tmpIconId || !_LayerCtrl) return;
    engine::SceneObject* icons = _LayerCtrl->HeadIconsRoot.Get();
    // Icon 3 is child 2. The test for n >= 1 comes before the cast, since a negative number would
    // become a huge index.
    engine::SceneObject* icon = n >= 1 ? ChildAt(icons, static_cast<size_t>(n - 1)) : nullptr;
    if (!icon) {
        engine::Log::Error("Arena Set Name Layer: no icon " + std::to_string(n));
        return;
    }
    // Changed only after the icon was found, so an unknown number leaves the old selection intact.
    tmpIconId = n;
    // All marks are cleared before the new one is set, which keeps exactly one icon marked
    // whatever was selected before.
    for (size_t i = 0; i < icons->ChildCount(); ++i) Show(ChildAt(icons->Child(i), 1), false);
    // The child's name, not n, is what gets submitted, so the icons' names have to follow their
    // order.
    IconName = icon->Name();
    Show(ChildAt(icon, 1), true);
}

void ArenaSetNameLayer::ClickSetName() {
    ArenaManager* arena = ArenaManager::GetInstance();
    // A missing control or input field counts as empty text, which still goes through the word
    // check below.
    engine::SceneObject* input = _LayerCtrl ? _LayerCtrl->SetNameInput.Get() : nullptr;
    auto* field = input ? input->GetComponent<engine::ui::InputField>() : nullptr;
    const std::string text = field ? field->GetText() : std::string();
    engine::Log::Info("input name: " + text + "  icon: " + IconName + " FormerName：" +
                      (arena->Player ? arena->Player->FormerName : ""));
    // The change is requested only when the word check passes; the && keeps a rejected text from
    // reaching ModifyNameOrHead.
    if (arena->WordCanBeUsed(text) && arena->ModifyNameOrHead(text, IconName, false)) {
        if (isForceSetName) {
            // Joining comes before the rank screen is opened. Without a network, or when the
            // entrance may not be shown, the end message is sent instead of opening that screen.
            arena->TryJoinLeaderboard();
            if (VELUNOR::Tools::Wrapper::VNSDK::isNetworkConnected() != 0 &&
                arena->CanShowLBEntrance)
                OpenViewManager::OpenArenaRankLayer();
            else
                Messenger::Broadcast(GameDef::MSG_ARENA_RANK_FSM_END);
        } else {
            Messenger::Broadcast(GameDef::MSG_ARENA_SETNAME_END);
        }
        OpenViewManager::CloseArenaSetNameLayer();
        return;
    }
    // Reached on refusal only. The pop-up stays open, so the player can try another name.
    Messenger::Broadcast<std::string>(GameDef::MGS_BROADCAST_MESSAGE,
                                      LocalizationManager::GetInstance()->GetText("b23"));
}
