#pragma once
// A node of the scene tree: a name, an active flag, a parent, ordered children
// (their order is the drawing order) and components. The scene owns the roots,
// every object owns its children and its components.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// Placement of a UI node inside its parent's rectangle, in reference units
// (y grows upwards, as in the layouts).
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale = Vector3::One();
    float localRotation = 0;  // degrees about the view axis, counter-clockwise
    float localZ = 0;
};

class SceneObject;
SceneObject* CreateObject(std::string name, SceneObject* parent);

class SceneObject : public Object {
  public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable on every component whose effective state changes.
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    // Moves this object under `parent` (null: to the scene root) as its last child.
    void SetParent(SceneObject* parent);
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t index) const { return children_[index].get(); }
    // Direct child by name, or null.
    SceneObject* FindChild(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Adds a component; its OnCreate runs before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return components_[i].get(); }

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    // Kept when the scene is cleared (the persistent root of the managers).
    bool DontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void MarkDontDestroyOnLoad() { dontDestroyOnLoad_ = true; }

  private:
    friend class Runtime;
    friend SceneObject* CreateObject(std::string name, SceneObject* parent);
    void Attach(std::unique_ptr<Component> component);
    void NotifyActivation(bool wasActive);

    std::string name_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform transform_;
};

// Creates a scene object under `parent` (null: at the scene root) in the running engine.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
// Destroys at the end of the current frame; absent from then on.
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine
