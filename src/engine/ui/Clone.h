#pragma once
// Copies of live scene subtrees (templates, effect copies, list items), with the
// settings of every component that knows how to copy itself.

#include <string>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Original -> copy, for references that point inside the copied subtree.
class CopyMap {
  public:
    // The copy of an object inside the copied subtree; the original itself when outside.
    SceneObject* Map(SceneObject* original) const;
    Component* MapComponent(Component* original) const;
    template <class T>
    T* Map(T* original) const {
        return static_cast<T*>(MapComponent(original));
    }

  private:
    friend SceneObject* Instantiate(const SceneObject&, SceneObject*, const std::string*);
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

// Mixed into components that Instantiate can copy. Components without it are not copied.
class Copyable {
  public:
    virtual ~Copyable() = default;
    // Adds a component with this one's settings to `copy` and returns it.
    virtual Component* CopyTo(SceneObject& copy) const = 0;
    // Called on the copy once the whole subtree exists: re-point inner references.
    virtual void RemapCopy(const CopyMap& /*map*/) {}
};

// What a UI component is to drawing and hit tests, known without a cast per kind.
enum class UiRole {
    Other,
    Canvas,
    Group,
    Mask,
    Image,
    Text,
    LayoutGroup,
    SizeFitter,
    LayoutElement
};

// Base of the UI components that drawing and hit tests look at. They are known
// by address, so a walk over the scene finds them without a cast per component.
class UiComponent : public Component, public Copyable {
  public:
    ~UiComponent() override;
    UiRole Role() const { return role_; }
    // The UI component behind `c`, or null for any other component.
    static UiComponent* Of(const Component* c);

  protected:
    explicit UiComponent(UiRole role);

  private:
    UiRole role_;
};

// Deep copy of `original` (objects, active flags, transforms, copyable components)
// as the last child of `parent` (null: a scene root). The copy is named `name`, or
// the original's name followed by "(Clone)". Components are enabled only after
// every setting is in place, so their OnEnable sees the copied values.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent,
                         const std::string* name = nullptr);

}  // namespace engine::ui
