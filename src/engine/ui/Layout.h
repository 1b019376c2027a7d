#pragma once
// Layouts: scene subtrees described as JSON node trees (the format is in
// LayoutFormat.md). A node has a name, an active flag, its rect transform
// values, components with their fields, and children; instantiating a layout
// builds the scene objects under a parent, with the node names the code looks
// up. Text that is not a valid layout is logged and refused as a whole: nothing
// is built from it.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// The fields of one component entry, for component factories. Reading a field
// of the wrong type records an error, which makes the whole layout refused.
class LayoutFields {
  public:
    bool Has(std::string_view key) const;
    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    Vector2 Vec2(std::string_view key, Vector2 fallback) const;
    Vector3 Vec3(std::string_view key, Vector3 fallback) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with values 0..1.
    Color ColorValue(std::string_view key, Color fallback) const;
    std::vector<std::string> Strings(std::string_view key) const;
    // A number or an array of numbers, as a list (empty when absent or wrong).
    std::vector<float> Numbers(std::string_view key) const;
    // The index of the field's name in `names`; an unknown name is an error.
    int Enum(std::string_view key, std::initializer_list<std::string_view> names,
             int fallback) const;
    // The field as JSON text ("" when absent), for nested data of custom components.
    std::string Json(std::string_view key) const;
    // Resolves the field's node path once the whole layout is built: "A/B" from this
    // node, "/A/B" from the layout's root, "" or "." for this node. A path that
    // names no node is an error.
    void Reference(std::string_view key, std::function<void(SceneObject*)> assign) const;
    // Records an error for this component.
    void Error(std::string_view message) const;

  private:
    friend class LayoutBuilder;
    LayoutFields(const void* json, void* builder, SceneObject* node)
        : json_(json), builder_(builder), node_(node) {}
    const void* json_;
    void* builder_;
    SceneObject* node_;
};

// Adds a component described by `fields` to `node`.
using LayoutComponentFactory = std::function<void(SceneObject& node, const LayoutFields& fields)>;

// A parsed layout, instantiated any number of times.
class LayoutTemplate {
  public:
    // Null (logged with `source`) when `json` is not JSON or its root is not a node.
    static std::optional<LayoutTemplate> Parse(std::string_view json, std::string_view source);

    // Builds the tree as the last child of `parent` (null: a scene root). The root is
    // named after its node, with "(Clone)" appended when `cloneSuffix`. Null when a
    // node or field is invalid (logged; nothing stays in the scene).
    SceneObject* Instantiate(SceneObject* parent, bool cloneSuffix = false) const;
    const std::string& Source() const { return source_; }
    // The root node's name.
    std::string RootName() const;

  private:
    std::shared_ptr<const void> json_;  // the parsed document
    std::string source_;
};

// Parses and instantiates in one go.
SceneObject* InstantiateLayout(std::string_view json, SceneObject* parent,
                               std::string_view source = "layout", bool cloneSuffix = false);

// Teaches the loader a component type (replacing one of the same name). The
// engine's own types are known from the start.
void RegisterLayoutComponent(std::string type, LayoutComponentFactory factory);

class Text;
class ScrollView;
// The fields of the built-in Text and ScrollView, for components built on them.
void ReadTextFields(Text& text, const LayoutFields& fields);
void ReadScrollViewFields(ScrollView& view, const LayoutFields& fields);

}  // namespace engine::ui
