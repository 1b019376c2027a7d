// Play screen: bottle templates, the board of bottle views, its layout and
// refreshes, stable identities, and the origin positions for the shop slide.

#include <cmath>
#include <filesystem>

#include "engine/Application.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Layout.h"
#include "framework/GameDef.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "levels/RemoteBottleManager.h"
#include "play/BoardLayout.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "remote/MonetizeManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"

using GameFrameWork::AssetHelper::AssetManager;

namespace {

// Serves as asset group, as directory name below the bundle path and as prefix of the source names
// given to the parser, so the three have to agree.
constexpr const char* kBottleGroup = "bottle";

// Gives null both for a missing text and for one that does not parse, so callers need a single
// test. The result is shared and const: all bottles of a kind are built from the same template.
GameLayer::Prefab ParseTemplate(const std::shared_ptr<engine::TextAsset>& text,
                                const std::string& source) {
    if (!text) return nullptr;
    auto tpl = engine::ui::LayoutTemplate::Parse(text->Text(), source);
    if (!tpl) return nullptr;
    return std::make_shared<const engine::ui::LayoutTemplate>(std::move(*tpl));
}

// The template `asset` of the bottle bundle `bundle`, taken once it has loaded;
// the bundle is released right after unless more templates are to be taken
// from it, the template stays.
GameLayer::Prefab TakeTemplate(const std::string& bundle, const std::string& asset,
                               bool release = true) {
    auto* assets = AssetManager::GetInstance();
    // The text is held by its own pointer, so it can still be parsed after the bundle is disposed
    // of on the next line.
    auto text = assets->LoadObject<engine::TextAsset>(kBottleGroup, bundle, asset, false);
    if (release) assets->DisposeAssetBundle(kBottleGroup, bundle, false);
    auto prefab = ParseTemplate(text, std::string(kBottleGroup) + "/" + bundle + "/" + asset);
    if (!prefab) engine::Log::Error("GameLayer: no bottle template " + bundle + "/" + asset);
    return prefab;
}

// Only the requested bundle's own completion (a request also reports each
// dependency it loaded).
template <class F>
auto WhenLoaded(std::string bundle, F f) {
    // The key is built right away and kept by value, because the completion may come long after
    // the caller's string is gone.
    return [key = AssetManager::BundleKey(kBottleGroup, bundle),
            f = std::move(f)](const std::string& loaded) mutable {
        if (loaded == key) f(loaded);
    };
}

// The body whose size drives the layout: the "Body" child, or the bottle's own
// rectangle for a skin without one.
engine::SceneObject* BodyOf(engine::SceneObject* view) {
    // Null comes back only for a null view, so a caller with a live view always gets a rectangle
    // to measure.
    if (!view) return nullptr;
    engine::SceneObject* body = view->FindChild("Body");
    return body ? body : view;
}

// Whether the bottle bundle was shipped: a mode's templates that are missing
// fall back to the skin's own template instead of leaving the board unbuilt.
bool Shipped(const std::string& bundle) {
    // With an error code the check does not throw on a file system error; such a bundle simply
    // counts as missing.
    std::error_code ec;
    const bool found = std::filesystem::exists(
        std::filesystem::path(engine::Application::BundlePath()) / kBottleGroup / (bundle + ".ab"),
        ec);
    if (!found) engine::Log::Error("GameLayer: bottle bundle " + bundle + " is missing");
    return found;
}

// The bottle skin the player has on (the state "3"), kept as the level manager's.
int SkinInUse() {
    // Besides returning the index this stores it in the level manager. The first "3" wins, so the
    // states "1", "3", "0" give 1; if no skin has that state, the index kept so far stays in
    // force.
    LevelManager* lm = LevelManager::GetInstance();
    if (PlayerSavedSetManager::HasInstance()) {
        const auto& skins = PlayerSavedSetManager::Instance()->DefaultTubeSkinState;
        for (size_t i = 0; i < skins.size(); ++i)
            if (skins[i] == "3") {
                lm->BottlePrefabIndex = static_cast<int>(i);
                break;
            }
    }
    return lm->BottlePrefabIndex;
}

// Growing bottles are drawn only while monetisation is removed, from their shipped bundle.
bool GrowingBottlesDrawn() {
    // The flag is tested first, so the error about a missing bundle is logged only when growing
    // bottles would be drawn at all.
    return MonetizeManager::GetInstance()->IsRemoveMonetiza && Shipped("dynamic");
}

}  // namespace

// ---------------------------------------------------------------- templates

void GameLayer::PreloadBottles() {
    // Only starts the loads ahead of time and stores no template; InitBottlePrefab still asks for
    // each one it needs.
    if (GrowingBottlesDrawn())
        AssetManager::GetInstance()->LoadAssetBundle(kBottleGroup, "dynamic");
    RemoteBottleManager::GetInstance()->GetBottleTemplate(SkinInUse(), nullptr);
}

void GameLayer::InitBottlePrefab(std::function<void()> callback) {
    // Works as a chain that calls itself again: a pass finds the first thing missing, requests it
    // and returns, and the completion starts the next pass. The callback runs once the level's
    // templates are there, which may be within this very call when they are kept from before.
    // Without a level it does not run.
    LevelManager* lm = LevelManager::GetInstance();
    const puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    // 1. growing bottles
    if (GrowingBottlesDrawn()) {
        // One empty slot of the four is enough to request the bundle; slots already filled are
        // left alone when it arrives.
        bool missing = false;
        for (const auto& p : DynamicBottlePrefab) missing |= !p;
        if (missing) {
            AssetManager::GetInstance()->LoadAssetBundle(
                kBottleGroup, "dynamic",
                WhenLoaded("dynamic", Guard([this, callback](const std::string&) mutable {
                               // Slot i takes the asset "dynamic_" plus i + 1, so slot 0 holds
                               // "dynamic_1". The bundle is released with the last slot, because
                               // the earlier ones still read from it.
                               for (int i = 0; i < 4; ++i)
                                   if (!DynamicBottlePrefab[i])
                                       DynamicBottlePrefab[i] = TakeTemplate(
                                           "dynamic", "dynamic_" + std::to_string(i + 1), i == 3);
                               for (const auto& p : DynamicBottlePrefab)
                                   if (!p)
                                       return;  // the chain stops: no growing bottle can be drawn
                               // All four slots are filled at this point, so the next pass skips
                               // this step and cannot circle here.
                               InitBottlePrefab(callback);
                           })));
            return;
        }
    }
    // 2. fog effects: the chain waits for them; a fog level whose effects cannot
    //    be had is still drawn (the bottle view draws fog without them)
    if ((level->IsAllDF || level->IsDF) && !fogEffectsAsked_ &&
        !AssetManager::GetInstance()->AssetBundleLoaded("effect", "effect")) {
        // Raised before the request, so the next pass moves on even if the bundle did not load.
        // Otherwise a failing load would be requested again and again.
        fogEffectsAsked_ = true;
        auto goOn = Guard([this, callback](const std::string&) { InitBottlePrefab(callback); });
        // The same continuation is handed over twice: behind the key test for this bundle's
        // completion, and bare as the last argument, so that the chain goes on either way.
        AssetManager::GetInstance()->LoadAssetBundle(
            "effect", "effect",
            [goOn,
             key = AssetManager::BundleKey("effect", "effect")](const std::string& loaded) mutable {
                if (loaded == key) goOn(loaded);
            },
            goOn);
        return;
    }
    // 3. the bottle templates by the level's modes
    if (level->HasMode(puzzle::GameMode::Capacity) && Shipped("short0") && Shipped("short1")) {
        // Capacity is tried before Label and Label before the plain skin, the same order
        // TemplateFor uses. The two have to stay in step, or a board would be built from a
        // template that was not loaded for it.
        if (ShortBottlePrefab0 && ShortBottlePrefab1) {
            callback();
            return;
        }
        // Requests only the missing halves. The two answers may come in either order.
        for (int which = 0; which < 2; ++which) {
            Prefab& slot = which == 0 ? ShortBottlePrefab0 : ShortBottlePrefab1;
            if (slot) continue;
            const std::string name = which == 0 ? "short0" : "short1";
            AssetManager::GetInstance()->LoadAssetBundle(
                kBottleGroup, name,
                WhenLoaded(name, Guard([this, name, which, callback](const std::string&) {
                               Prefab& s = which == 0 ? ShortBottlePrefab0 : ShortBottlePrefab1;
                               if (s)
                                   return;  // both requests answered: the callback ran once already
                               s = TakeTemplate(name, name);
                               // The first answer finds the other slot empty and does nothing
                               // more; the second finds both filled and runs the callback. A
                               // template that failed to parse leaves its slot empty, and then the
                               // callback does not run.
                               if (ShortBottlePrefab0 && ShortBottlePrefab1) callback();
                           })));
        }
        return;
    }
    if (level->HasMode(puzzle::GameMode::Label) && Shipped("label")) {
        // One template serves the whole label board, so a single load is enough and later levels
        // with this mode reuse it.
        if (LabelBottlePrefab) {
            callback();
            return;
        }
        AssetManager::GetInstance()->LoadAssetBundle(
            kBottleGroup, "label", WhenLoaded("label", Guard([this, callback](const std::string&) {
                                                  LabelBottlePrefab =
                                                      TakeTemplate("label", "label");
                                                  if (LabelBottlePrefab) callback();
                                              })));
        return;
    }
    // A template kept from before is used without comparing it with the skin now in use;
    // RefreshBottle therefore drops it before asking again.
    if (NormalBottlePrefab) {
        callback();
        return;
    }
    const int skin = SkinInUse();
    // The answer names the skin that was really delivered as `drawn`, which can differ from the
    // one asked for.
    RemoteBottleManager::GetInstance()->GetBottleTemplate(
        skin, Guard([this, skin, callback](std::shared_ptr<engine::TextAsset> text, int drawn) {
            NormalBottlePrefab = ParseTemplate(text, "bottle/" + std::to_string(drawn));
            if (!NormalBottlePrefab) {
                engine::Log::Error("GameLayer: no bottle template for skin " +
                                   std::to_string(skin));
                return;
            }
            // A skin drawn as skin 0 pours as skin 0: the angles go with the look.
            LevelManager::GetInstance()->BottlePrefabIndex = drawn;
            callback();
        }));
}

void GameLayer::RefreshBottle() {
    // Emptying the slot first is what makes InitBottlePrefab request the current skin; with the
    // old template in place it would call back at once with the old look.
    NormalBottlePrefab.reset();
    InitBottlePrefab(Guard([this] {
        // The level is looked up again because the template may arrive later, when the level has
        // changed or is gone.
        if (LevelManager::GetInstance()->CurLevel)
            InitBottleList(LevelManager::GetInstance()->CurLevel.get());
    }));
}

// ---------------------------------------------------------------- board

void GameLayer::InitBottleList(puzzle::Level* level) {
    // Rebuilds the board from nothing: old views are destroyed, one view is made per bottle, then
    // numbers and positions are assigned. BottleList and BottleCtrlList share their index with the
    // level's own bottle list, and the other methods rely on that.
    GameLayerCtrl* c = Ctrl();
    if (!c || !level) return;
    if (!NormalBottlePrefab && !ShortBottlePrefab0 && !ShortBottlePrefab1 && !LabelBottlePrefab)
        return;
    // The views are destroyed while the handles still point to them; clearing the lists first
    // would leave the old bottles on screen.
    for (auto& view : BottleList)
        if (engine::SceneObject* v = view.Get()) engine::Destroy(v);
    BottleList.clear();
    BottleCtrlList.clear();
    engine::SceneObject* container = c->BottleList.Get();
    LevelManager* lm = LevelManager::GetInstance();
    const bool dynamic = level->HasMode(puzzle::GameMode::Dynamic);
    const int count = static_cast<int>(level->BottleList.size());
    for (int i = 0; i < count; ++i) {
        puzzle::Bottle* bottle = level->BottleList[static_cast<size_t>(i)].get();
        Prefab chosen = TemplateFor(*level, *bottle);
        if (!chosen) {
            engine::Log::Error("GameLayer: bottle " + std::to_string(i) + " has no template");
            return;
        }
        const bool measure = chosen != ShortBottlePrefab1 || !PrefabTemplate;
        // PrefabTemplate is the kind of bottle whose body size becomes PrefabBody. Bottles made
        // from ShortBottlePrefab1 do not replace it, so on a capacity board the size comes from
        // the four-slot bottle.
        if (chosen != ShortBottlePrefab1) PrefabTemplate = chosen;
        // On a dynamic level the last bottle is the growing one, and AddCount picks its stage: 2
        // uses slot 1, which is "dynamic_2". The range test has to come before the subscript, and
        // an empty slot keeps the ordinary template.
        if (dynamic && i == count - 1 && lm->AddCount >= 1 && lm->AddCount <= 4 &&
            DynamicBottlePrefab[lm->AddCount - 1])
            chosen = DynamicBottlePrefab[lm->AddCount - 1];
        puzzle::BottleCtrl* ctrl = puzzle::BottleCtrl::InstantiateBottle(*chosen, container);
        if (!ctrl) return;
        engine::SceneObject* view = ctrl->Owner();
        // A bottle switched to a growing template no longer equals PrefabTemplate, so its
        // different size does not enter PrefabBody.
        if (measure && chosen == PrefabTemplate)
            if (engine::SceneObject* body = BodyOf(view)) PrefabBody = body->Transform().sizeDelta;
        BottleList.emplace_back(view);
        // -1 means "not numbered yet"; RefreshBottlesAbsoIndex below fills it in.
        ctrl->AbsoIndex = -1;
        ctrl->Init(std::to_string(i), bottle, WaveObject.Get(), false, false);
        ctrl->AddDuck();
        BottleCtrlList.emplace_back(ctrl);
        BindBottleView(view);
    }
    // Numbers and layout come after the loop because both need the complete list: the layout takes
    // the heights of all bottles at once. A fresh board is placed without animation.
    RefreshBottlesAbsoIndex();
    RefreshBottlesPosition(false);
    InitGuideImage();
}

GameLayer::Prefab GameLayer::TemplateFor(const puzzle::Level& level,
                                         const puzzle::Bottle& bottle) const {
    // Bottles with exactly four places use the first short template, all other sizes the second.
    // If either is absent, the choice falls through to the label template and then to the normal
    // one, which may be null, so the caller has to test the result.
    if (level.HasMode(puzzle::GameMode::Capacity) && ShortBottlePrefab0 && ShortBottlePrefab1)
        return bottle.Content.size() == 4 ? ShortBottlePrefab0 : ShortBottlePrefab1;
    if (level.HasMode(puzzle::GameMode::Label) && LabelBottlePrefab) return LabelBottlePrefab;
    return NormalBottlePrefab;
}

void GameLayer::BindBottleView(engine::SceneObject* view) {
    // The listener passes on the clicked view, not an index, so the binding stays valid when
    // positions in the list change.
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        view, [this](engine::SceneObject* v) { OnBottleClick(v); }, 0, false);
}

// Accepts any index, including the -1 that ViewIndex gives for an unknown view, and answers null
// outside the list or when the view is gone.
puzzle::BottleCtrl* GameLayer::ViewCtrl(int index) const {
    if (index < 0 || index >= static_cast<int>(BottleCtrlList.size())) return nullptr;
    return BottleCtrlList[static_cast<size_t>(index)].Get();
}

engine::SceneObject* GameLayer::ViewAt(int index) const {
    if (index < 0 || index >= static_cast<int>(BottleList.size())) return nullptr;
    return BottleList[static_cast<size_t>(index)].Get();
}

// Expects a real view: null would compare equal to an entry whose object no longer exists. An
// unknown view gives -1.
int GameLayer::ViewIndex(const engine::SceneObject* view) const {
    for (size_t i = 0; i < BottleList.size(); ++i)
        if (BottleList[i].Get() == view) return static_cast<int>(i);
    return -1;
}

bool GameLayer::RefreshBottlesPosition(bool animate) {
    std::vector<float> heights;
    heights.reserve(BottleList.size());
    // Every entry adds a height, with PrefabBody's as stand-by for a lost view. Skipping one would
    // shift all later slots against the lists.
    for (const auto& view : BottleList) {
        engine::SceneObject* body = BodyOf(view.Get());
        heights.push_back(body ? body->Transform().sizeDelta.y : PrefabBody.y);
    }
    auto* def = GameFrameWork::GameDef::GetInstance();
    // Falls back to 1080 when the real size is not set, so that the layout never works with a zero
    // width.
    const float width = def->realSize.x > 0 ? def->realSize.x : 1080.0f;
    const play::BoardLayout layout = play::LayoutBoard(PrefabBody, heights, width);
    bool moved = false;
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        puzzle::BottleCtrl* ctrl = BottleCtrlList[i].Get();
        engine::SceneObject* view = BottleList[i].Get();
        if (!ctrl || !view) continue;
        // Scale and stream room are set even for a bottle that stays in place, since a change in
        // the number of bottles can alter both.
        ctrl->SetScale(layout.scale);
        ctrl->SetStreamRoom(layout.slots[i].roomAbove);
        const engine::Vector2 to = layout.slots[i].position;
        const engine::Vector2 at = view->Transform().anchoredPosition;
        const float dx = at.x - to.x, dy = at.y - to.y;
        // Compares squared distances, so the limit is 0.00001 units. Bottles already in place are
        // not sent on a new move, and the return value tells whether at least one was.
        if (dx * dx + dy * dy >= 1e-10f) {
            ctrl->SetPosition(to, animate, layout.slots[i].lastOfRow);
            moved = true;
        }
        view->Transform().localRotation = 0;
    }
    return moved;
}

void GameLayer::RefreshBottleList(puzzle::Level* level) {
    if (!level) return;
    // Refreshes the existing views from the level's data without rebuilding them. The double bound
    // covers the time when the level and the board differ in length.
    for (size_t i = 0; i < level->BottleList.size() && i < BottleCtrlList.size(); ++i) {
        puzzle::BottleCtrl* ctrl = BottleCtrlList[i].Get();
        // A bottle that currently refuses either click is passed over and keeps what it shows.
        if (ctrl && ctrl->CanFirstBottleClick && ctrl->CanSecondBottleClick)
            ctrl->Init(std::to_string(i), level->BottleList[i].get(), WaveObject.Get(), false,
                       true);
    }
}

void GameLayer::RefreshBottlesAbsoIndex() {
    // The next free number is the count of bottles already numbered, which holds as long as those
    // run from 0 without gaps. With 0 to 11 given, a new bottle gets 12; after a rebuild all are
    // -1 and get 0, 1, 2 in list order. Numbers once given are not changed.
    int next = 0;
    for (const auto& h : BottleCtrlList)
        if (const puzzle::BottleCtrl* b = h.Get(); b && b->AbsoIndex >= 0) ++next;
    for (const auto& h : BottleCtrlList)
        if (puzzle::BottleCtrl* b = h.Get(); b && b->AbsoIndex == -1) b->AbsoIndex = next++;
}

void GameLayer::RefreshBottlesDFUI() {
    const puzzle::Level* level = LevelManager::GetInstance()->CurLevel.get();
    if (!level) return;
    for (const auto& h : BottleCtrlList) {
        puzzle::BottleCtrl* b = h.Get();
        if (!b) continue;
        // The two fog flags are tested separately, so a level with both gets both refreshes; the
        // duck is renewed whatever the flags say.
        if (level->IsDF) b->RefreshDFUi(false, false, false);
        if (level->IsAllDF) b->FirstColorShow();
        b->AddDuck();
    }
}

void GameLayer::LayOutPropBar() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    // Without a PropManager the list stays empty, and the bar is still laid out with it.
    std::vector<int> props;
    if (PropManager::HasInstance())
        for (auto p : PropManager::Instance()->AvailableProps) props.push_back(static_cast<int>(p));
    c->ResetBottomButtonsPos(props);
}

void GameLayer::SaveOriginPos() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    // An element that does not exist is stored as the zero position.
    auto world = [](const GameLayerCtrl::Element& e) -> engine::Vector3 {
        if (const engine::SceneObject* o = e.Get()) {
            const engine::Vector2 p = engine::ui::WorldPosition(*o);
            return {p.x, p.y, 0};
        }
        return {};
    };
    // Emptied first, so repeated calls do not pile up entries. The positions follow the order of
    // the bar's children, and without a bar the list stays empty.
    AnimeManager::Ani_buttoms_Pos.clear();
    if (engine::SceneObject* bar = c->BottomButtons.Get())
        for (size_t i = 0; i < bar->ChildCount(); ++i) {
            const engine::Vector2 p = engine::ui::WorldPosition(*bar->Child(i));
            AnimeManager::Ani_buttoms_Pos.push_back({p.x, p.y, 0});
        }
    // Taken as the elements stand at this moment, so this has to run while they are at rest;
    // during a slide it would record a point on the way as the origin.
    AnimeManager::Ani_PauseBtn_Pos = world(c->PauseBtn);
    AnimeManager::Ani_CoinBoard_Pos = world(c->CoinBoard);
    AnimeManager::Ani_ResetBtn_Pos = world(c->ResetBtn);
    AnimeManager::Ani_BottleList_Pos = world(c->BottleList);
}
