/*
 * Drives the infinite mode's home screen from layout binding to its delayed close. LoadSuccess
 * binds the controller, fills in the best score, hooks up the three buttons and paints the
 * background. A press goes through OnClick to Exit or Play; both set LevelManager's mode flags
 * before they open or load another screen, then end in CloseLater. That close is queued on the
 * main thread, so the view lives on for CloseDelay after the press. `pressed_` and `closed_` guard
 * this gap: the first blocks a second press, the second stops work on a view that has already
 * closed.
 */
#include "shell/screens/InfiniteModeHomeLayer.h"

#include <algorithm>

#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::UIHelper::GameUIManager;

namespace {

// HasInstance is tested before Instance, so a missing UI manager simply reads as "no such view".
template <class T>
bool ViewExists() {
    return GameUIManager::HasInstance() && GameUIManager::Instance()->GetUIView<T>() != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- controller

void InfiniteModeHomeLayerCtrl::Bind() {
    // The shift of TopArea below is relative to its current position, so a second run would move
    // it by another 100 units.
    if (bound_) return;
    bound_ = true;
    auto find = [this](const char* name) {
        // A missing element is logged and returned as null; its handle then stays empty, which is
        // why the code below tests elements before it touches them.
        engine::SceneObject* o = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
        if (!o) engine::Log::Error(std::string("InfiniteModeHomeLayerCtrl: no ") + name);
        return o;
    };
    if (engine::SceneObject* o = find("Background"))
        Background = o->GetComponent<engine::ui::Image>();
    TopArea = find("TopArea");
    LogoImage = find("LogoImage");
    BottomButtons = find("BottomButtons");
    if (engine::SceneObject* o = find("BestScore"))
        BestScore = o->GetComponentInChildren<engine::ui::Text>(true);
    ExitBt = find("ExitBt");
    ContinueGameBt = find("ContinueGameBt");
    StartGameBt = find("StartGameBt");

    // The areas keep the design's proportions on narrow screens, never grow.
    GameDef* def = GameDef::GetInstance();
    const float design = GameDef::ResolutionWidth;
    // An unset width (0 or less) counts as the design width and gives a scale of 1. Half the
    // design width gives 0.5; twice the design width is capped by the min and gives 1 again.
    const float width = def->realSize.x > 0 ? def->realSize.x : design;
    const float s = std::min(width, design) / design;
    if (engine::SceneObject* top = TopArea.Get()) {
        if (def->DeviceScreen == GameDef::ScreenType::FullScreen)
            top->Transform().anchoredPosition.y -= 100;
        top->Transform().localScale = {s, s, s};
    }
    for (const auto* area : {&LogoImage, &BottomButtons})
        if (engine::SceneObject* o = area->Get()) o->Transform().localScale = {s, s, s};
}

void InfiniteModeHomeLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<InfiniteModeHomeLayerCtrl>(
        "InfiniteModeHomeLayerCtrl");
}

// ---------------------------------------------------------------- view

InfiniteModeHomeLayer::InfiniteModeHomeLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("InfiniteModeHomeLayer", std::move(param)) {}

// Bind must come before anything that reads the controller's handles. When the layout has no
// controller, the method returns before it registers a listener or a button, and `_LayerCtrl`
// stays null, which RefreshBackground checks for.
void InfiniteModeHomeLayer::LoadSuccess() {
    UIViewBase::LoadSuccess();
    _LayerCtrl = CtrlAs<InfiniteModeHomeLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("InfiniteModeHomeLayer: the layout has no InfiniteModeHomeLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    // The saved run counts as present when its string is not empty, so a key that was never
    // written and one holding an empty value both hide ContinueGameBt.
    const bool stored = !GameFrameWork::UserFileData::GetInstance()
                             ->GetStringForKey("InfiniteLevelConfig", "")
                             .empty();
    if (engine::SceneObject* resume = _LayerCtrl->ContinueGameBt.Get()) resume->SetActive(stored);
    if (engine::ui::Text* best = _LayerCtrl->BestScore.Get())
        best->text = std::to_string(LevelManager::GetInstance()->InfiniteLevelBestScore());

    // The callbacks hold the view weakly: they may be called after it is gone, and then do
    // nothing. A strong pointer here would let a registered callback keep the closed view alive.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    _LayerCtrl->AddListener(
        "MSG_SWITCH_BG", GameFrameWork::MsgCallback<>([weak] {
            if (auto self = std::static_pointer_cast<InfiniteModeHomeLayer>(weak.lock()))
                self->RefreshBackground(nullptr);
        }));
    auto click = [weak](engine::SceneObject* clicked) {
        if (auto self = std::static_pointer_cast<InfiniteModeHomeLayer>(weak.lock()))
            self->OnClick(clicked);
    };
    // OnClick plays the click sound itself.
    for (const auto* button :
         {&_LayerCtrl->ExitBt, &_LayerCtrl->ContinueGameBt, &_LayerCtrl->StartGameBt})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(button->Get(), click, 1, false);
    RefreshBackground(nullptr);
}

void InfiniteModeHomeLayer::OnClose() {
    // Set before the base class closes the view, so that OnClick and a pending CloseLater already
    // see it as closed.
    closed_ = true;
    UIViewBase::OnClose();
}

void InfiniteModeHomeLayer::RefreshBackground(const std::function<void()>& action) {
    if (!_LayerCtrl) return;
    std::string name = "0";
    if (PlayerSavedSetManager::HasInstance()) {
        const auto& states = PlayerSavedSetManager::Instance()->DefaultBgSkinState;
        // The position of the first "3" is the skin in use and also the sprite's name: states
        // {"1", "3", "0"} give index 1 and sprite "1". With no "3", the name stays "0" and
        // BackgroundSpirteIndex keeps its earlier value.
        auto inUse = std::find(states.begin(), states.end(), "3");
        if (inUse != states.end()) {
            const int index = static_cast<int>(inUse - states.begin());
            LevelManager::GetInstance()->BackgroundSpirteIndex = index;
            name = std::to_string(index);
        }
    }
    engine::ui::Image* background = _LayerCtrl->Background.Get();
    if (background && background->Owner()->ChildCount() > 0)
        background->Owner()->Child(0)->SetActive(false);
    // BackgroundSpirteName starts as "0", so comparing names alone would skip the first load of
    // skin 0; that name is therefore loaded on each refresh. Other skins load only on a change or
    // when no sprite is set.
    if (background && (name == "0" || name != BackgroundSpirteName || background->sprite.empty())) {
        auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
        // Without the background bundle the layout's flat colour stays.
        if (assets->AssetBundleLoaded("background", "background") &&
            assets->LoadSpriteFromSpriteAtlas("background", "background", "background", name,
                                              false))
            background->sprite = name;
    }
    // Runs before the new name is stored, so during `action` BackgroundSpirteName still holds the
    // previous skin.
    if (action) action();
    BackgroundSpirteName = name;
}

void InfiniteModeHomeLayer::OnClick(engine::SceneObject* clicked) {
    if (!clicked || closed_) return;
    const std::string& name = clicked->Name();
    // Checked before `pressed_` is set, so an object with another name cannot use up the one press
    // the screen takes.
    if (name != "ExitBt" && name != "ContinueGameBt" && name != "StartGameBt") return;
    // The screen closes 0.3 s after a press; presses meanwhile would repeat
    // its steps (a second loading screen, a second close).
    if (pressed_) return;
    // Nothing sets this back to false; a view that has taken a press is on its way out.
    pressed_ = true;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (name == "ExitBt")
        Exit();
    else
        Play(name == "ContinueGameBt");
}

void InfiniteModeHomeLayer::Exit() {
    LevelManager* lm = LevelManager::GetInstance();
    lm->SetIsOpenInfiniteLevel(false);
    lm->SetIsInfiniteLevelContinue(false);
    // A value other than 1, 2 or 3 opens nothing, and the screen just closes over whatever lies
    // beneath.
    switch (lm->InfiniteHomeLayerBackTo) {
        case 3:
            // Shows the settlement screen that was hidden for the mode.
            GameUIManager::GetInstance()->OpenView<SettlementBetaLayer>();
            break;
        case 2:
            if (DailyChallengeManager::HasInstance())
                DailyChallengeManager::Instance()->IsOpenDaliyLevel = false;
            OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
            break;
        case 1:
            // An existing home view is opened again directly; without one, home has to go through
            // the loading screen.
            if (ViewExists<HomeGuideBarLayer>())
                OpenViewManager::OpenHomeLayer(false);
            else
                OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
            break;
        default:
            break;
    }
    // Reset only after the switch has read it, so a return target serves one exit. Play leaves it
    // as it is.
    lm->InfiniteHomeLayerBackTo = 0;
    CloseLater(nullptr);
}

void InfiniteModeHomeLayer::Play(bool resume) {
    // The other modes' flags are cleared and this mode's are set before the loading screen opens,
    // so the play screen finds one consistent choice. A manager that does not exist has no flag to
    // clear.
    if (CyclicalFestivalManager::HasInstance())
        CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel = false;
    if (DailyChallengeManager::HasInstance())
        DailyChallengeManager::Instance()->IsOpenDaliyLevel = false;
    if (ArenaManager::HasInstance()) ArenaManager::Instance()->IsOpenArenaLevel = false;
    LevelManager* lm = LevelManager::GetInstance();
    lm->SetIsOpenInfiniteLevel(true);
    lm->SetIsInfiniteLevelContinue(resume);
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadGame);
    if (lm->InfiniteHomeLayerBackTo == 3)
        GameUIManager::GetInstance()->HideView(typeid(SettlementBetaLayer));
    // Which views exist is asked when the callback runs, not now, since they may come or go during
    // the delay.
    CloseLater([] {
        if (ViewExists<HomeGuideBarLayer>()) OpenViewManager::CloseHomeLayer();
        if (ViewExists<SettlementBetaLayer>())
            GameUIManager::GetInstance()->HideView(typeid(SettlementBetaLayer));
    });
}

void InfiniteModeHomeLayer::CloseLater(std::function<void()> then) {
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak, then = std::move(then)] {
            // The locked pointer keeps the object alive to the end of the callback, although the
            // view is closed in the middle of it. `then` runs after that close.
            auto self = std::static_pointer_cast<InfiniteModeHomeLayer>(weak.lock());
            // Closed meanwhile (the whole stack went): the delay dies with it.
            if (!self || self->closed_) return;
            OpenViewManager::CloseInfinitModeHomeLayer();
            if (then) then();
        },
        CloseDelay);
}
