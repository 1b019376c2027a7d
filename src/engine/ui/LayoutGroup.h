#pragma once
// Automatic placement of children: horizontal and vertical rows, grids, and a
// size fitter that makes a rectangle as big as its layout's content (the usual
// content of a scroll view). The UI system applies them once per frame, before
// pointer events and before drawing; RebuildLayouts applies them on demand.
//
// Laid-out children get anchors and pivot-respecting positions from their
// parent's top-left corner. Inactive children and those whose LayoutElement
// says ignoreLayout are left alone.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child settings for layouts. A negative preferred size means "use the
// child's present size".
class LayoutElement : public UiComponent {
  public:
    LayoutElement() : UiComponent(UiRole::LayoutElement) {}
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;  // > 0: takes a share of the spare room when expanding
    float flexibleHeight = -1;
    Component* CopyTo(SceneObject& copy) const override;
};

class LayoutGroup : public UiComponent {
  public:
    LayoutGroup() : UiComponent(UiRole::LayoutGroup) {}
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places (and, where asked, sizes) the children in this object's rectangle.
    virtual void Arrange() = 0;
    // The size this layout needs for its children.
    virtual Vector2 PreferredSize() const = 0;

  protected:
    void CopyBase(LayoutGroup& to) const {
        to.padding = padding;
        to.childAlignment = childAlignment;
    }
};

// A row (horizontal) or a column (vertical).
class LinearLayout : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;  // sizes children along the axes it controls
    bool childControlHeight = false;
    bool childForceExpandWidth = true;  // spreads spare room over controlled children
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void Arrange() override;
    Vector2 PreferredSize() const override;

  protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}
    void CopyLinear(LinearLayout& to) const;

  private:
    bool vertical_;
};

class HorizontalLayout : public LinearLayout {
  public:
    HorizontalLayout() : LinearLayout(false) {}
    Component* CopyTo(SceneObject& copy) const override;
};

class VerticalLayout : public LinearLayout {
  public:
    VerticalLayout() : LinearLayout(true) {}
    Component* CopyTo(SceneObject& copy) const override;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled along startAxis from startCorner.
class GridLayout : public LayoutGroup {
  public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    Vector2 PreferredSize() const override;
    Component* CopyTo(SceneObject& copy) const override;

  private:
    void Grid(int count, int& columns, int& rows) const;
};

enum class FitMode { Unconstrained, PreferredSize };

// Resizes its own rectangle to its layout group's preferred size.
class SizeFitter : public UiComponent {
  public:
    SizeFitter() : UiComponent(UiRole::SizeFitter) {}
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    Component* CopyTo(SceneObject& copy) const override;
};

// Applies every size fitter (deepest first) and layout group (outermost first)
// of the active scene.
void RebuildLayouts();

}  // namespace engine::ui
