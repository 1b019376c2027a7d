/*
 * Turns a screen's name into a live layout, binds its controller and carries the view through
 * showing, hiding and closing. Load fetches the template and picks one of two completion paths;
 * both end in FinishBinding, which puts the view on the stack, applies its sorting and runs
 * LoadSuccess. The layout's root and the controller are held as handles and the show state lives
 * on the controller, so the hide, redisplay and sorting methods fetch them anew and skip what is
 * gone.
 */
#include "framework/ui/UIViewBase.h"

#include <algorithm>
#include <cctype>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/StartTrace.h"
#include "engine/ui/Canvas.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/GameUIManager.h"

namespace GameFrameWork::UIHelper {

namespace {

std::string Lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // Searches again from the start after each erase, so "PauseLayer(Clone)(Clone)" comes out as
    // "PauseLayer".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}

GameUIManager* Stack() {
    return GameUIManager::GetInstance();
}

}  // namespace

UIViewBase::UIViewBase(std::string name, std::shared_ptr<UIOpenViewParamsBase> openParam)
    : _viewName(std::move(name)), _openParam(std::move(openParam)) {}

UIViewBase::UIViewBase(std::string name, std::shared_ptr<UIOpenViewParamsBase> openParam,
                       const UICtrlBaseParam& settings)
    : _viewName(std::move(name)), _openParam(std::move(openParam)), settings_(settings) {}

UIViewBase::~UIViewBase() = default;

// True does not mean the view is loaded: a missing template or a refused layout also gives true,
// with IfLoadSuccess still false. False comes from Fail, after the half-built root has been
// destroyed.
bool UIViewBase::Load() {
    std::optional<engine::ui::LayoutTemplate> tpl = LoadView(_viewName);
    // Without a template the view stays unloaded; the asset layer has said why.
    if (!tpl) return true;
    return settings_ ? LoadViewCompleteWithCtrlParam(*tpl, *settings_) : LoadViewComplete(*tpl);
}

std::optional<engine::ui::LayoutTemplate> UIViewBase::LoadView(const std::string& name) {
    // "PauseLayer" is looked up in bundle "pauselayer", while the asset name keeps its capitals.
    const std::string bundle = Lower(name);
    auto text = AssetHelper::AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
        bundle, bundle, name, false);
    if (!text) return std::nullopt;
    return engine::ui::LayoutTemplate::Parse(text->Text(), bundle + "/" + name);
}

// Runs before FinishBinding, so the view has not been put on the stack yet. Both handles are
// cleared so that later calls see an unbound view, and the false result lets callers write return
// Fail(...).
bool UIViewBase::Fail(const std::string& why) {
    engine::Log::Error("UIViewBase " + _viewName + ": " + why);
    if (engine::SceneObject* root = ViewRoot.Get()) engine::Destroy(root);
    ViewRoot.Reset();
    _ctrlBase.Reset();
    return false;
}

bool UIViewBase::LoadViewComplete(const engine::ui::LayoutTemplate& tpl) {
    engine::SceneObject* root = tpl.Instantiate(Stack()->GetUIViewRoot(), true);
    if (!root) return true;  // a refused layout: logged by the loader, the view stays unloaded
    ViewRoot = root;
    UICtrlBase* ctrl = root->GetComponent<UICtrlBase>();
    if (!ctrl) return Fail("the layout's root carries no controller");
    _ctrlBase = ctrl;
    engine::ui::Canvas* canvas = root->GetComponent<engine::ui::Canvas>();
    // FinishBinding uses the canvas without a check, so one has to exist by then.
    if (!canvas) canvas = root->AddComponent<engine::ui::Canvas>();
    ctrl->CtrlCanvas = canvas;
    // weak_from_this is empty until a shared_ptr owns the view, which is why loading cannot happen
    // in the constructor.
    ctrl->LayerUIViewBase = weak_from_this();
    FinishBinding();
    return true;
}

bool UIViewBase::LoadViewCompleteWithCtrlParam(const engine::ui::LayoutTemplate& tpl,
                                               const UICtrlBaseParam& settings) {
    engine::SceneObject* root = tpl.Instantiate(Stack()->GetUIViewRoot(), true);
    if (!root) return true;
    ViewRoot = root;
    UICtrlBase* ctrl = root->GetComponent<UICtrlBase>();
    if (ctrl) {
        // A controller already in the layout keeps its own values: the settings are not applied,
        // and a missing canvas is not added but fails the load below.
        ctrl->CtrlCanvas = root->GetComponent<engine::ui::Canvas>();
    } else {
        // A root named "PauseLayer(Clone)" asks the registry for "PauseLayerCtrl".
        const std::string ctrlName = WithoutClone(root->Name()) + "Ctrl";
        ctrl = UICtrlRegistry::Add(ctrlName, *root);
        if (!ctrl) return Fail("no controller class named " + ctrlName);
        ctrl->ApplySettings(settings);
        engine::ui::Canvas* canvas = root->GetComponent<engine::ui::Canvas>();
        ctrl->CtrlCanvas = canvas ? canvas : root->AddComponent<engine::ui::Canvas>();
        // Every canvas takes pointer hits in this engine: no raycaster to add.
    }
    _ctrlBase = ctrl;
    ctrl->LayerUIViewBase = weak_from_this();
    if (!ctrl->CtrlCanvas) {
        engine::Log::Error("请添加Canvas");
        return Fail("the layout's root has no canvas");
    }
    FinishBinding();
    return true;
}

// Needs a live controller, root and canvas; both completion paths see to that before calling.
void UIViewBase::FinishBinding() {
    UICtrlBase* ctrl = _ctrlBase.Get();
    engine::SceneObject* root = ViewRoot.Get();
    ctrl->CtrlCanvas->overrideSorting = true;
    Stack()->AddUI(*this);
    // Follows AddUI so that the canvas receives the OrderInLayer the view holds once it is on the
    // stack.
    SortLayer();
    if (ctrl->LayerState == LayerState::Hide || ctrl->LayerState == LayerState::HideAndCache)
        root->SetActive(false);
    // Set before LoadSuccess, so ActiveSelf can already be true while the screen sets itself up.
    IfLoadSuccess = true;
    LoadSuccess();
    if (engine::StartTrace::Enabled()) engine::StartTrace::Mark(_viewName + " open");
}

// Takes the layer from the controller's priority again, so a call after SetSortingLayer replaces
// the value set there.
void UIViewBase::SortLayer() {
    UICtrlBase* ctrl = _ctrlBase.Get();
    if (!ctrl) return;
    SortingLayer = static_cast<int>(ctrl->CLayerPriority);
    if (engine::ui::Canvas* canvas = ctrl->CtrlCanvas.Get()) {
        canvas->sortingLayer = SortingLayer;
        canvas->sortingOrder = OrderInLayer;
    }
}

void UIViewBase::SetOpenOrder(int order) {
    // Kept even when there is no canvas yet; SortLayer passes it on after binding.
    OrderInLayer = order;
    if (UICtrlBase* ctrl = _ctrlBase.Get())
        if (engine::ui::Canvas* canvas = ctrl->CtrlCanvas.Get()) canvas->sortingOrder = order;
}

void UIViewBase::SetSortingLayer(int layer) {
    SortingLayer = layer;
    if (UICtrlBase* ctrl = _ctrlBase.Get())
        if (engine::ui::Canvas* canvas = ctrl->CtrlCanvas.Get()) canvas->sortingLayer = layer;
}

void UIViewBase::SetParam(std::shared_ptr<UIOpenViewParamsBase> openParam) {
    _openParam = std::move(openParam);
}

void UIViewBase::HideAs(UIHelper::LayerState state) {
    UICtrlBase* ctrl = _ctrlBase.Get();
    // Repeating the same state does nothing, so the hide callback runs once per change; going from
    // Hide to HideAndCache still counts as a change.
    if (!ctrl || ctrl->LayerState == state) return;
    ctrl->LayerState = state;
    if (engine::SceneObject* root = ViewRoot.Get()) root->SetActive(false);
    // Comes after the state and the root have changed, so the stack's check meets a view that is
    // already hidden.
    Stack()->CheckCurBaseProcessLayerOnTopExclude(this);
    ViewHideCallback();
}

void UIViewBase::OnHideAndCache() {
    HideAs(LayerState::HideAndCache);
}

void UIViewBase::OnHide() {
    HideAs(LayerState::Hide);
}

void UIViewBase::OnReDisplay() {
    UICtrlBase* ctrl = _ctrlBase.Get();
    if (!ctrl) return;
    ctrl->LayerState = LayerState::Show;
    if (engine::SceneObject* root = ViewRoot.Get()) root->SetActive(true);
    Stack()->CheckCurBaseProcessLayerOnTop(this);
}

void UIViewBase::OnClose() {
    if (engine::StartTrace::Enabled()) engine::StartTrace::Mark(_viewName + " closed");
    Stack()->RemoveUI(this);
}

// The same removal as OnClose, without the trace mark.
void UIViewBase::OnBack() {
    Stack()->RemoveUI(this);
}

// Destroys the layout only; taking the view off the stack is RemoveUI's part.
void UIViewBase::Dispose() {
    if (engine::SceneObject* root = ViewRoot.Get()) engine::Destroy(root);
}

bool UIViewBase::ActiveSelf() const {
    const engine::SceneObject* root = ViewRoot.Get();
    const UICtrlBase* ctrl = _ctrlBase.Get();
    return root && IfLoadSuccess && root->ActiveSelf() && ctrl &&
           ctrl->LayerState == LayerState::Show;
}

void UIViewBase::ViewShowCallback() {
    // The check belongs to a running store; a screen shown before it is up skips it.
    if (UserFileData::HasInstance()) UserFileData::GetInstance()->CheckOutData("Open " + _viewName);
}

void UIViewBase::ViewHideCallback() {
    if (UserFileData::HasInstance())
        UserFileData::GetInstance()->CheckOutData("Close " + _viewName);
}

}  // namespace GameFrameWork::UIHelper
