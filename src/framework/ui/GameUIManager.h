#pragma once
// The screen stack: owns the open views (at most one per view type), builds
// the UI root from the framework bundle, orders views for drawing, hides the
// views under a view that asks to cover them and shows them again when it
// goes, drives the views' per-frame and fixed-step logic and hands the back
// key to the topmost view. Main thread only.
//
//   auto pause = GameUIManager::GetInstance()->OpenView<PauseLayer>();
//   GameUIManager::GetInstance()->CloseView<PauseLayer>();
//
// Contents: types and settings, opening, queries, hide / redisplay / close,
// the cover rules and orderings, the ticks.

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/MonoSingleton.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine {
class SceneObject;
}

namespace GameFrameWork::UIHelper {

class GameUIManager : public MonoSingleton<GameUIManager> {
  public:
    using ViewType = std::type_index;
    using ViewPtr = std::shared_ptr<UIViewBase>;
    // Makes a view of one class with the open parameter (not yet loaded).
    using ViewFactory = std::function<ViewPtr(std::shared_ptr<UIOpenViewParamsBase>)>;

    // Reference resolution of the root canvas, for the next Init.
    static inline engine::Vector2 ScreenResolution{1080, 1920};
    // Open counter: starts at 1 and is raised by every open call, so the first
    // view opened gets order 2.
    int UIOpenOrder = 1;

    // Builds the root from "UIRoot" of the bundle "frameworkdependencies"; until
    // that bundle has loaded (a manager made early) the root is built at the
    // first need after it, and views are placed at the top of the scene tree.
    void Init() override;
    static void SetScreenResolution(float x, float y) { ScreenResolution = {x, y}; }

    // ---- view types
    // T is built from a std::shared_ptr<UIOpenViewParamsBase>. Opening by class
    // registers the class on the way; a screen with a `static void RegisterTypes()`
    // (where it registers its controller class for layouts) has it run first.
    template <class T>
    static void RegisterViewType() {
        if (IsViewType(typeid(T))) return;
        if constexpr (requires { T::RegisterTypes(); }) T::RegisterTypes();
        RegisterViewType(typeid(T), [](std::shared_ptr<UIOpenViewParamsBase> p) -> ViewPtr {
            return std::make_shared<T>(std::move(p));
        });
    }
    static void RegisterViewType(ViewType type, ViewFactory factory);
    static bool IsViewType(ViewType type);

    // ---- opening
    // The registered view of that type (brought back and raised when it was
    // hidden), or a new one. Null when the type is unknown or its layout could
    // not be bound (nothing is registered then).
    ViewPtr OpenView(ViewType type, std::shared_ptr<UIOpenViewParamsBase> openParam = nullptr);
    template <class T>
    std::shared_ptr<T> OpenView(std::shared_ptr<UIOpenViewParamsBase> openParam = nullptr) {
        RegisterViewType<T>();
        return std::dynamic_pointer_cast<T>(OpenView(typeid(T), std::move(openParam)));
    }
    // Registers the view hidden and cached, without cover rule or callback.
    ViewPtr OpenViewAndHideCache(ViewType type,
                                 std::shared_ptr<UIOpenViewParamsBase> openParam = nullptr);
    template <class T>
    std::shared_ptr<T> OpenViewAndHideCache(
        std::shared_ptr<UIOpenViewParamsBase> openParam = nullptr) {
        RegisterViewType<T>();
        return std::dynamic_pointer_cast<T>(OpenViewAndHideCache(typeid(T), std::move(openParam)));
    }

    // ---- queries
    ViewPtr GetUIView(ViewType type) const;
    template <class T>
    std::shared_ptr<T> GetUIView() const {
        return std::dynamic_pointer_cast<T>(GetUIView(typeid(T)));
    }
    bool IsExist(ViewType type) const { return GetUIView(type) != nullptr; }
    template <class T>
    bool IsExist() const {
        return IsExist(typeid(T));
    }
    engine::SceneObject* GetUIViewRoot() {
        EnsureRoot();
        return _viewRoot.Get();
    }
    const std::map<ViewType, ViewPtr>& GetAllViewDic() const { return _allViewDic; }

    // ---- hide, redisplay, close (nothing when the view is absent or not registered)
    void HideView(UIViewBase* view);
    void HideView(ViewType type);
    void HideViewAndCache(UIViewBase* view);
    void HideViewAndCache(ViewType type);
    void ReDisplay(UIViewBase* view);
    void ReDisplay(ViewType type);
    // True when a view was found.
    bool CloseView(UIViewBase* view);
    bool CloseView(ViewType type);
    template <class T>
    bool CloseView() {
        return CloseView(typeid(T));
    }
    void CloseAllView();
    // Hides and caches every active view but those of the spared types.
    void HideAndCacheAllView(const std::vector<ViewType>* spare = nullptr);
    // Shows again the views of the last HideAndCacheAllView.
    void RedisplayAllView();

    // ---- called by the view base
    // Places a freshly loaded view under the view root.
    void AddUI(UIViewBase& view);
    // Unregisters and destroys the view, then runs the cover rule for closing.
    void RemoveUI(UIViewBase* view);

    // ---- cover rules and orderings
    void OpenViewCheckCurBaseProcessLayerOnTop(UIViewBase* view);
    void CheckCurBaseProcessLayerOnTop(UIViewBase* view);
    void CheckCurBaseProcessLayerOnTopExclude(UIViewBase* view);
    // Views that take part in the cover rules for `reference`, top first.
    std::vector<UIViewBase*> GetSortViewBase(const UIViewBase* reference) const;
    // Shown views, top first, for the back key.
    std::vector<UIViewBase*> GetSortViewBaseBack() const;
    // The topmost shown view when it takes the back key; else null.
    UIViewBase* CheckTopLayerCanKeyBack() const;

  protected:
    void Update() override { Tick(false); }
    void FixedUpdate() override { Tick(true); }

  private:
    struct Removed {
        ViewType type;
        ViewPtr view;  // kept alive until the next tick
    };
    ViewPtr Find(ViewType type) const;
    ViewPtr Create(ViewType type, std::shared_ptr<UIOpenViewParamsBase> openParam);
    void Register(ViewType type, const ViewPtr& view);
    bool IsRemoved(const UIViewBase* view) const;
    void CoverOnTop(UIViewBase* view, bool redisplay);
    void Show(UIViewBase* view);
    void Hide(UIViewBase* view);
    void Tick(bool fixedStep);

    // Builds the root once its bundle is there; answers whether a root exists.
    bool EnsureRoot();
    bool rootFailed_ = false;
    engine::Handle<engine::SceneObject> _uiRoot;
    engine::Handle<engine::SceneObject> _viewRoot;
    std::map<ViewType, ViewPtr> _allViewDic;
    std::map<ViewType, ViewPtr> _allViewAdd;
    std::map<ViewType, ViewPtr> _allViewUpdate;
    std::vector<Removed> _allViewRemove;
    std::vector<ViewPtr> _curHideAndCacheAllView;
};

}  // namespace GameFrameWork::UIHelper
