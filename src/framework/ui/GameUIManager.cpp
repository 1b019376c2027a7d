/*
 * Keeps at most one registered view per type and decides which of them are visible, ticked and
 * given the back key. Opening runs a registered factory, loads the view, puts it in the registry
 * and applies the cover rule, which hides views beneath a covering one. Closing comes back through
 * RemoveUI, which unregisters and disposes the view and applies the rule for what remains. The
 * registry changes at once, while the map that Tick walks changes only at the start of a tick,
 * through the add and remove queues. LayerState ties it together: Show and Hide take part in
 * covering, HideAndCache and Close do not.
 */
#include "framework/ui/GameUIManager.h"

#include <algorithm>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/UICtrlBase.h"

namespace GameFrameWork::UIHelper {

namespace {

// Built at the first call, so a type can be registered before any manager exists, whatever the
// order of static initialisation.
std::map<GameUIManager::ViewType, GameUIManager::ViewFactory>& Factories() {
    static std::map<GameUIManager::ViewType, GameUIManager::ViewFactory> factories;
    return factories;
}

// With IsFixed and a style other than Fixed, a view keeps out of the orderings.
bool ExcludedAsFixed(const UICtrlBase& c) {
    return c.IsFixed && c.LayerStyle != LayerType::Fixed;
}

bool Force(const UIViewBase* v) {
    return v->CtrlBase()->HideOtherLayerWhenThisOnTopByForce;
}
bool Cover(const UIViewBase* v) {
    return v->CtrlBase()->HideOtherLayerWhenThisOnTop;
}

// Layer decides first, then order within it: layer 2 order 1 comes before layer 1 order 9. Views
// equal in both keep the order in which the registry map listed them.
void SortTopFirst(std::vector<UIViewBase*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const UIViewBase* a, const UIViewBase* b) {
        if (a->SortingLayer != b->SortingLayer) return a->SortingLayer > b->SortingLayer;
        return a->OrderInLayer > b->OrderInLayer;
    });
}

}  // namespace

// ---------------------------------------------------------------- types and settings

void GameUIManager::Init() {
    // The result of EnsureRoot is not needed here: false only postpones the root to the next
    // caller, such as AddUI.
    UICtrlRegistry::RegisterFrameworkTypes();
    EnsureRoot();
}

bool GameUIManager::EnsureRoot() {
    if (_uiRoot) return true;
    // Asked before the start-up bundle has arrived: not a failure, the root comes later.
    if (rootFailed_ || !AssetHelper::AssetManager::GetInstance()->AssetBundleReady(
                           "frameworkdependencies", "frameworkdependencies"))
        return false;
    rootFailed_ = true;  // one try per bundle: a broken root is reported once
    auto text = AssetHelper::AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
        "frameworkdependencies", "frameworkdependencies", "UIRoot", false);
    if (!text) return false;
    auto tpl = engine::ui::LayoutTemplate::Parse(text->Text(), "frameworkdependencies/UIRoot");
    if (!tpl) return false;
    engine::SceneObject* root = tpl->Instantiate(nullptr);
    if (!root) return false;
    // Reached only when loading, parsing and instantiating all worked. The early returns above
    // leave the flag set, so later calls give up before loading anything.
    rootFailed_ = false;
    _uiRoot = root;
    _viewRoot = root->FindChild("ViewRoot");
    // Only logged: the root still counts as built, and GetUIViewRoot then answers null.
    if (!_viewRoot) engine::Log::Error("GameUIManager: UIRoot has no child ViewRoot");
    root->MarkDontDestroyOnLoad();
    // The screens take the back key in the frame tick, after the panels over them.
    engine::ui::UiSystem::Get().SetScreensRoot(root);
    return true;
}

// Replaces an earlier factory of the same type. The template overload checks IsViewType first, so
// opening by class keeps the factory already there.
void GameUIManager::RegisterViewType(ViewType type, ViewFactory factory) {
    Factories()[type] = std::move(factory);
}

bool GameUIManager::IsViewType(ViewType type) {
    return Factories().count(type) != 0;
}

// ---------------------------------------------------------------- opening

GameUIManager::ViewPtr GameUIManager::Find(ViewType type) const {
    auto it = _allViewDic.find(type);
    return it == _allViewDic.end() ? nullptr : it->second;
}

// Builds and loads a view without registering it, so on failure the registry stays as it was and
// the local pointer lets go of the half-made view. The caller must call Register on success.
GameUIManager::ViewPtr GameUIManager::Create(ViewType type,
                                             std::shared_ptr<UIOpenViewParamsBase> openParam) {
    auto factory = Factories().find(type);
    if (factory == Factories().end()) {
        engine::Log::Error(std::string("GameUIManager: not a view type: ") + type.name());
        return nullptr;
    }
    ViewPtr view = factory->second(std::move(openParam));
    if (!view || !view->Load()) {
        engine::Log::Error(std::string("GameUIManager: the view could not be opened: ") +
                           (view ? view->ViewName() : std::string(type.name())));
        return nullptr;
    }
    return view;
}

// The view can be found at once through _allViewDic, but is ticked only after the next Tick moves
// it from _allViewAdd to _allViewUpdate. That way a view may open another from its own update
// without changing the map being walked.
void GameUIManager::Register(ViewType type, const ViewPtr& view) {
    _allViewDic[type] = view;
    _allViewAdd[type] = view;
}

GameUIManager::ViewPtr GameUIManager::OpenView(ViewType type,
                                               std::shared_ptr<UIOpenViewParamsBase> openParam) {
    // Raised before anything can fail, so orders may have gaps but never repeat for a later call.
    ++UIOpenOrder;
    if (ViewPtr view = Find(type)) {
        engine::SceneObject* root = view->ViewRoot.Get();
        // A view already on screen is returned as it is: the new parameter is dropped and its
        // order is not raised.
        if (!root || root->ActiveInHierarchy()) return view;
        // Without a new parameter a view brought back keeps the one it had.
        if (openParam) view->SetParam(std::move(openParam));
        view->SetOpenOrder(UIOpenOrder);
        view->OnReDisplay();
        return view;
    }
    ViewPtr view = Create(type, std::move(openParam));
    if (!view) return nullptr;
    // Must come before the cover rule, which ranks only views found in _allViewDic.
    Register(type, view);
    view->SetOpenOrder(UIOpenOrder);
    OpenViewCheckCurBaseProcessLayerOnTop(view.get());
    return view;
}

GameUIManager::ViewPtr GameUIManager::OpenViewAndHideCache(
    ViewType type, std::shared_ptr<UIOpenViewParamsBase> openParam) {
    ++UIOpenOrder;
    ViewPtr view = Find(type);
    if (view) {
        engine::SceneObject* root = view->ViewRoot.Get();
        // The reverse of the test in OpenView: a view already inactive needs no work, while an
        // active one goes on to be hidden below.
        if (!root || !root->ActiveInHierarchy()) return view;
        if (openParam) view->SetParam(std::move(openParam));
    } else {
        view = Create(type, std::move(openParam));
        if (!view) return nullptr;
        Register(type, view);
    }
    view->SetOpenOrder(UIOpenOrder);
    // With this state GetSortViewBase leaves the view out, so the cover rules will not bring it
    // back by themselves; OpenView or ReDisplay has to.
    if (UICtrlBase* ctrl = view->CtrlBase()) ctrl->LayerState = LayerState::HideAndCache;
    if (engine::SceneObject* root = view->ViewRoot.Get()) root->SetActive(false);
    return view;
}

// ---------------------------------------------------------------- queries

GameUIManager::ViewPtr GameUIManager::GetUIView(ViewType type) const {
    if (!IsViewType(type)) return nullptr;
    return Find(type);
}

// ---------------------------------------------------------------- hide, redisplay, close

namespace {
// The view when the registry holds it under its own type.
template <class Map>
UIViewBase* Registered(const Map& registry, UIViewBase* view) {
    // typeid on the dereferenced pointer gives the class of the object itself, so the view must
    // still be alive. Comparing the pointers as well rejects an old view whose type has since been
    // registered again with a new one.
    if (!view) return nullptr;
    auto it = registry.find(std::type_index(typeid(*view)));
    return (it != registry.end() && it->second.get() == view) ? view : nullptr;
}
}  // namespace

void GameUIManager::HideView(UIViewBase* view) {
    if (UIViewBase* v = Registered(_allViewDic, view)) v->OnHide();
}
void GameUIManager::HideView(ViewType type) {
    if (ViewPtr v = Find(type)) v->OnHide();
}
void GameUIManager::HideViewAndCache(UIViewBase* view) {
    if (UIViewBase* v = Registered(_allViewDic, view)) v->OnHideAndCache();
}
void GameUIManager::HideViewAndCache(ViewType type) {
    if (ViewPtr v = Find(type)) v->OnHideAndCache();
}
void GameUIManager::ReDisplay(UIViewBase* view) {
    if (UIViewBase* v = Registered(_allViewDic, view)) v->OnReDisplay();
}
void GameUIManager::ReDisplay(ViewType type) {
    if (ViewPtr v = Find(type)) v->OnReDisplay();
}
bool GameUIManager::CloseView(UIViewBase* view) {
    UIViewBase* v = Registered(_allViewDic, view);
    if (!v) return false;
    v->OnClose();
    return true;
}
bool GameUIManager::CloseView(ViewType type) {
    // The shared pointer holds the view while OnClose runs, even if that removes it from the
    // registry.
    ViewPtr v = Find(type);
    if (!v) return false;
    v->OnClose();
    return true;
}

void GameUIManager::CloseAllView() {
    // Types are copied first because closing erases from _allViewDic, which would break a loop
    // over it. Each is looked up again, since closing one view may already have closed another.
    std::vector<ViewType> types;
    for (const auto& [type, view] : _allViewDic) types.push_back(type);
    for (ViewType type : types)
        if (ViewPtr v = Find(type)) v->OnClose();
}

void GameUIManager::HideAndCacheAllView(const std::vector<ViewType>* spare) {
    // Only the latest call can be undone: views hidden by an earlier call are forgotten here.
    _curHideAndCacheAllView.clear();
    // A copy, so that a hide callback may open or close views without disturbing the loop.
    std::vector<ViewPtr> views;
    for (const auto& [type, view] : _allViewDic) views.push_back(view);
    for (const ViewPtr& view : views) {
        if (!view->ActiveSelf()) continue;
        bool spared = false;
        if (spare)
            for (ViewType t : *spare)
                if (Find(t) == view) spared = true;
        if (spared) continue;
        view->CtrlBase()->LayerState = LayerState::HideAndCache;
        view->ViewRoot->SetActive(false);
        view->ViewHideCallback();
        _curHideAndCacheAllView.push_back(view);
    }
}

void GameUIManager::RedisplayAllView() {
    // The shared pointers keep the listed views valid even if they have left the registry since;
    // one without a controller is skipped.
    for (const ViewPtr& view : _curHideAndCacheAllView) {
        UICtrlBase* ctrl = view->CtrlBase();
        if (!ctrl) continue;
        ctrl->LayerState = LayerState::Show;
        if (engine::SceneObject* root = view->ViewRoot.Get()) root->SetActive(true);
        view->ViewShowCallback();
    }
}

// ---------------------------------------------------------------- called by the view base

void GameUIManager::AddUI(UIViewBase& view) {
    engine::SceneObject* root = view.ViewRoot.Get();
    if (!root) return;
    // Tried again here because the bundle may have arrived after Init.
    EnsureRoot();
    root->SetParent(_viewRoot.Get());
    // Without a UI root the screen sits at the top of the scene, placed on the
    // canvas by its own anchors.
    if (root->Parent())
        engine::ui::SetLocalPosition(*root, {0, 0});
    else
        root->Transform().anchoredPosition = {0, 0};
    // Set after the parent, since these values are relative to it.
    root->Transform().localZ = 0;
    root->Transform().localScale = engine::Vector3::One();
    root->Transform().localRotation = 0;
    std::string name = root->Name();
    static constexpr std::string_view kClone = "(Clone)";
    // Repeats until no marker is left: "Shop(Clone)(Clone)" becomes "Shop(Clone)", then "Shop".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    root->SetName(std::move(name));
}

void GameUIManager::RemoveUI(UIViewBase* view) {
    if (!view) return;
    // Erasing the registry entry could drop the last reference, so the view is held from here on.
    // It must be owned by a shared_ptr for this to work.
    ViewPtr keep = view->shared_from_this();
    const ViewType type(typeid(*view));
    // Only this view's own entry: a newer view of the type stays registered and driven.
    if (Registered(_allViewDic, view)) _allViewDic.erase(type);
    // Queued before Dispose, so a Tick in progress already skips the view through IsRemoved. The
    // entry also keeps it alive until the next tick, for code still running inside it.
    _allViewRemove.push_back({type, keep});
    view->Dispose();
    if (UICtrlBase* ctrl = view->CtrlBase()) {
        // Read before the state is overwritten with Close. A view that was hidden covered nothing,
        // so its going changes nothing for the others.
        const bool wasShown =
            ctrl->LayerState != LayerState::Hide && ctrl->LayerState != LayerState::HideAndCache;
        ctrl->LayerState = LayerState::Close;
        if (wasShown) CheckCurBaseProcessLayerOnTopExclude(view);
    }
}

// ---------------------------------------------------------------- cover rules and orderings

std::vector<UIViewBase*> GameUIManager::GetSortViewBase(const UIViewBase* reference) const {
    std::vector<UIViewBase*> list;
    for (const auto& [type, view] : _allViewDic) {
        const UICtrlBase* c = view->CtrlBase();
        if (!c || ExcludedAsFixed(*c)) continue;
        // Hide stays in because such a view was covered and may have to come back; cached and
        // closed views are out.
        if (c->LayerState != LayerState::Show && c->LayerState != LayerState::Hide) continue;
        list.push_back(view.get());
    }
    const UICtrlBase* rc = reference ? reference->CtrlBase() : nullptr;
    // A reference of style Def is ranked against views of all styles, any other only against its
    // own. A Fixed reference, for instance, sees only Fixed views.
    if (rc && rc->LayerStyle != LayerType::Def) {
        const LayerType style = rc->LayerStyle;
        std::erase_if(list,
                      [style](const UIViewBase* v) { return v->CtrlBase()->LayerStyle != style; });
    }
    SortTopFirst(list);
    return list;
}

std::vector<UIViewBase*> GameUIManager::GetSortViewBaseBack() const {
    std::vector<UIViewBase*> list;
    for (const auto& [type, view] : _allViewDic) {
        const UICtrlBase* c = view->CtrlBase();
        if (!c || ExcludedAsFixed(*c) || c->LayerState != LayerState::Show) continue;
        list.push_back(view.get());
    }
    SortTopFirst(list);
    return list;
}

UIViewBase* GameUIManager::CheckTopLayerCanKeyBack() const {
    std::vector<UIViewBase*> list = GetSortViewBaseBack();
    // Only the topmost view is asked. If it refuses the key, no view beneath gets it.
    if (list.empty() || !list.front()->CtrlBase()->IsCanKeyBack) return nullptr;
    return list.front();
}

void GameUIManager::Show(UIViewBase* view) {
    if (engine::SceneObject* root = view->ViewRoot.Get()) root->SetActive(true);
    // State before callback, so the callback already sees the view as shown.
    view->CtrlBase()->LayerState = LayerState::Show;
    view->ViewShowCallback();
}

void GameUIManager::Hide(UIViewBase* view) {
    if (engine::SceneObject* root = view->ViewRoot.Get()) root->SetActive(false);
    // Hide rather than HideAndCache, so GetSortViewBase still lists the view and a later rule can
    // show it again.
    view->CtrlBase()->LayerState = LayerState::Hide;
    view->ViewHideCallback();
}

// Finds the topmost view with the same kind of cover flag, shows it and hides the active views
// under it. Take C with order 4 and no flag, B with order 3 that covers, and A with order 2: B is
// shown, A is hidden and C is left alone. The force flag wins when a view has both.
void GameUIManager::CoverOnTop(UIViewBase* view, bool redisplay) {
    const UICtrlBase* ctrl = view->CtrlBase();
    const bool force = ctrl->HideOtherLayerWhenThisOnTopByForce;
    if (!force && !ctrl->HideOtherLayerWhenThisOnTop) {
        // A view that covers nothing hides nobody; it only gets its show callback.
        if (ctrl->LayerState == LayerState::Show) view->ViewShowCallback();
        return;
    }
    std::vector<UIViewBase*> list = GetSortViewBase(view);
    size_t t = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (force ? Force(list[i]) : Cover(list[i])) {
            t = i;
            UIViewBase* top = list[i];
            if (!redisplay) {
                Show(top);
            } else {
                if (engine::SceneObject* root = top->ViewRoot.Get()) root->SetActive(true);
                top->CtrlBase()->LayerState = LayerState::Show;
                // On a redisplay, a view that always shows gets no second show callback.
                if (!top->CtrlBase()->AlwaysShow) top->ViewShowCallback();
            }
            break;
        }
    }
    for (size_t i = t + 1; i < list.size(); ++i) {
        UIViewBase* below = list[i];
        // Already inactive views keep their state and get no second hide callback.
        if (!below->ActiveSelf()) continue;
        // The force rule spares nobody; the cover rule spares views that always show.
        if (!force && below->CtrlBase()->AlwaysShow) continue;
        Hide(below);
    }
}

void GameUIManager::OpenViewCheckCurBaseProcessLayerOnTop(UIViewBase* view) {
    if (!view || !view->CtrlBase()) {
        engine::Log::Error("vBase = " + (view ? view->ViewName() : std::string("null")));
        return;
    }
    CoverOnTop(view, false);
}

void GameUIManager::CheckCurBaseProcessLayerOnTop(UIViewBase* view) {
    if (!view || !view->CtrlBase()) return;
    CoverOnTop(view, true);
}

void GameUIManager::CheckCurBaseProcessLayerOnTopExclude(UIViewBase* view) {
    if (!view || !view->CtrlBase()) return;
    const UICtrlBase* ctrl = view->CtrlBase();
    if (ctrl->HideOtherLayerWhenThisOnTopByForce) {
        std::vector<UIViewBase*> list = GetSortViewBase(view);
        // RemoveUI has already unregistered the view; this serves a caller whose view is still
        // listed.
        std::erase(list, view);
        for (UIViewBase* v : list) {
            const bool notBelow =
                v->SortingLayer > view->SortingLayer ||
                (v->SortingLayer == view->SortingLayer && v->OrderInLayer >= view->OrderInLayer);
            // The list is top first, so a view at or above the closing one ends the loop at once.
            // Closing order 5 shows hidden views 4 and 3 again, but with a view of order 6 left
            // nothing is shown.
            if (notBelow) break;
            if (!v->ActiveSelf()) Show(v);
        }
    } else if (ctrl->HideOtherLayerWhenThisOnTop) {
        std::vector<UIViewBase*> list = GetSortViewBase(view);
        std::erase(list, view);
        size_t t = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            // The next covering view from the top takes over, and the loop after this hides the
            // active views under it.
            if (Cover(list[i])) {
                t = i;
                Show(list[i]);
                break;
            }
        }
        for (size_t i = t + 1; i < list.size(); ++i)
            if (list[i]->ActiveSelf() && !list[i]->CtrlBase()->AlwaysShow) Hide(list[i]);
    }
}

// ---------------------------------------------------------------- ticks

bool GameUIManager::IsRemoved(const UIViewBase* view) const {
    for (const Removed& r : _allViewRemove)
        if (r.view.get() == view) return true;
    return false;
}

void GameUIManager::Tick(bool fixedStep) {
    if (!_allViewAdd.empty()) {
        // Additions go before removals: a view opened and closed between two ticks is in both
        // queues and must end up outside the map.
        for (auto& [type, view] : _allViewAdd) _allViewUpdate[type] = view;
        _allViewAdd.clear();
    }
    if (!_allViewRemove.empty()) {
        for (const Removed& r : _allViewRemove) {
            auto it = _allViewUpdate.find(r.type);
            // The entry may already hold a newer view of the same type, which has to stay.
            if (it != _allViewUpdate.end() && it->second == r.view) _allViewUpdate.erase(it);
        }
        _allViewRemove.clear();
    }
    for (auto& [type, view] : _allViewUpdate) {
        // A view closed by another one earlier in this loop is still in the map, so it is skipped
        // here.
        if (IsRemoved(view.get()) || !view->ActiveSelf()) continue;
        if (fixedStep)
            view->LogicFixedUpdate();
        else
            view->LogicUpdate();
    }
    // Handled in the frame tick only, because fixed steps may run several times or not at all in a
    // frame. The views' logic has run by now, so the top view is the one they left.
    if (!fixedStep && engine::ui::UiSystem::Get().BackKeyDown())
        if (UIViewBase* top = CheckTopLayerCanKeyBack()) top->OnBack();
}

}  // namespace GameFrameWork::UIHelper
