/*
 * Sizes and places UI children in two walks over the scene's roots. The first goes from the leaves
 * up and lets fitters resize their objects to what their group needs, so a parent measures
 * children whose sizes are settled. The second goes from the roots down and lets groups place
 * their children, so a nested group works in the rectangle its parent has just given it. Measuring
 * and placing use the same tests for which children count, and positions are worked out from the
 * parent's top-left corner with y down before being turned into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

namespace {

// The enabled component of `role` on `o`, found without casts.
UiComponent* FindRole(const SceneObject* o, UiRole role) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        // Disabled components are passed over, so a disabled LayoutElement neither sets sizes nor
        // keeps its child out of the layout. If several match, the first in component order is
        // used.
        if (c->IsDestroyPending() || !c->Enabled()) continue;
        if (UiComponent* u = UiComponent::Of(c); u && u->Role() == role) return u;
    }
    return nullptr;
}

// The cast relies on the role alone, so no other class may pass UiRole::LayoutElement to its base.
const LayoutElement* ElementOf(const SceneObject* o) {
    return static_cast<const LayoutElement*>(FindRole(o, UiRole::LayoutElement));
}

// PreferredSize and Arrange both go through this test; if they counted different children, a
// fitted rectangle would not match its content.
bool TakesPart(const SceneObject* child) {
    if (!child->ActiveSelf() || child->IsDestroyPending()) return false;
    const LayoutElement* e = ElementOf(child);
    return !(e && e->ignoreLayout);
}

// Each axis is overridden on its own: a 50 by 20 child with preferredWidth 80 and no
// preferredHeight gives 80 by 20. A nested group is not asked for its needs here; they show only
// once a SizeFitter has resized the child.
Vector2 Preferred(const SceneObject* child) {
    Vector2 size = RectSize(*child);
    if (const LayoutElement* e = ElementOf(child)) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

// The child's weight when spare room is shared out. Zero, negative and absent settings all weigh
// 1, so unset children share equally.
float Flexible(const SceneObject* child, bool vertical) {
    if (const LayoutElement* e = ElementOf(child)) {
        float f = vertical ? e->flexibleHeight : e->flexibleWidth;
        if (f > 0) return f;
    }
    return 1;
}

// Horizontal (0, 0.5, 1) and vertical-from-top (0, 0.5, 1) factors of an alignment.
float AlignX(TextAnchor a) {
    // LowerCenter is 7: 7 % 3 = 1 gives 0.5 across, and 7 / 3 = 2 gives 1 from the top.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AlignYFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// Puts a child's rectangle at (x, y) from the parent's top-left, x right, y down.
void Put(SceneObject* child, float x, float y, Vector2 size) {
    RectTransform& t = child->Transform();
    // With both anchors on the same point, sizeDelta is the full size. Any stretching set on the
    // child before is lost.
    t.anchorMin = t.anchorMax = Vector2{0, 1};
    t.sizeDelta = size;
    // The anchored position is that of the pivot, with y up, hence the negated y. A 100 by 40
    // child at (10, 20) with a centred pivot goes to (60, -40).
    t.anchoredPosition = {x + size.x * t.pivot.x, -y - size.y * (1 - t.pivot.y)};
}

}  // namespace

// Fields are copied by name, so a new setting must be added here too or copies will fall back to
// its default.
Component* LayoutElement::CopyTo(SceneObject& copy) const {
    auto* e = copy.AddComponent<LayoutElement>();
    e->ignoreLayout = ignoreLayout;
    e->preferredWidth = preferredWidth;
    e->preferredHeight = preferredHeight;
    e->flexibleWidth = flexibleWidth;
    e->flexibleHeight = flexibleHeight;
    return e;
}

// --- rows and columns ----------------------------------------------------------

Vector2 LinearLayout::PreferredSize() const {
    float along = 0, across = 0;
    int n = 0;
    for (size_t i = 0; i < Owner()->ChildCount(); ++i) {
        const SceneObject* c = Owner()->Child(i);
        if (!TakesPart(c)) continue;
        Vector2 p = Preferred(c);
        along += vertical_ ? p.y : p.x;
        across = std::max(across, vertical_ ? p.x : p.y);
        ++n;
    }
    // Gaps lie only between children: three of width 50 with spacing 10 need 150 + 20 = 170.
    // Without children just the padding is left.
    if (n > 1) along += spacing * static_cast<float>(n - 1);
    float padAlong = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
    float padAcross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
    return vertical_ ? Vector2{across + padAcross, along + padAlong}
                     : Vector2{along + padAlong, across + padAcross};
}

// Widths and heights are first renamed to along and across the direction, so one body serves rows
// and columns. One pass over the children adds up their needs, and a second places them.
void LinearLayout::Arrange() {
    SceneObject* owner = Owner();
    Vector2 own = RectSize(*owner);
    float availW = own.x - padding.left - padding.right;
    float availH = own.y - padding.top - padding.bottom;
    float availAlong = vertical_ ? availH : availW;
    float availAcross = vertical_ ? availW : availH;
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    float total = 0, flexSum = 0;
    int n = 0;
    for (size_t i = 0; i < owner->ChildCount(); ++i) {
        const SceneObject* c = owner->Child(i);
        if (!TakesPart(c)) continue;
        Vector2 p = Preferred(c);
        total += vertical_ ? p.y : p.x;
        flexSum += Flexible(c, vertical_);
        ++n;
    }
    if (n == 0) return;
    total += spacing * static_cast<float>(n - 1);
    float spare = std::max(0.0f, availAlong - total);
    // Room is spread only when the group both controls and expands the main axis. In 300 units,
    // two children of 50 with spacing 10 leave 190 spare; equal weights add 95 to each, and 145 +
    // 10 + 145 fills the row.
    bool spread = controlAlong && expandAlong && spare > 0 && flexSum > 0;
    float used = spread ? availAlong : total;
    float align = vertical_ ? AlignYFromTop(childAlignment) : AlignX(childAlignment);
    float alignAcross = vertical_ ? AlignX(childAlignment) : AlignYFromTop(childAlignment);
    float pos = (vertical_ ? padding.top : padding.left) + (availAlong - used) * align;
    // Children that do not fit start at the leading edge. Otherwise centring 140 units in 100
    // would begin 20 before the padding.
    if (!spread && availAlong < used) pos = vertical_ ? padding.top : padding.left;

    for (size_t k = 0; k < owner->ChildCount(); ++k) {
        // Only the order is reversed; padding and alignment still apply from the same edge.
        size_t i = reverseArrangement ? owner->ChildCount() - 1 - k : k;
        SceneObject* c = owner->Child(i);
        if (!TakesPart(c)) continue;
        Vector2 present = RectSize(*c);
        Vector2 p = Preferred(c);
        float sizeAlong =
            controlAlong ? (vertical_ ? p.y : p.x) : (vertical_ ? present.y : present.x);
        if (spread) sizeAlong += spare * Flexible(c, vertical_) / flexSum;
        float sizeAcross = vertical_ ? present.x : present.y;
        // An uncontrolled child keeps its present size across. A controlled one fills the
        // available room when expanding, else it takes its preferred size.
        if (controlAcross) sizeAcross = expandAcross ? availAcross : (vertical_ ? p.x : p.y);
        float across =
            (vertical_ ? padding.left : padding.top) + (availAcross - sizeAcross) * alignAcross;
        if (vertical_)
            Put(c, across, pos, {sizeAcross, sizeAlong});
        else
            Put(c, pos, across, {sizeAlong, sizeAcross});
        pos += sizeAlong + spacing;
    }
}

// The direction is not copied, since the target's constructor has fixed it.
void LinearLayout::CopyLinear(LinearLayout& to) const {
    CopyBase(to);
    to.spacing = spacing;
    to.childControlWidth = childControlWidth;
    to.childControlHeight = childControlHeight;
    to.childForceExpandWidth = childForceExpandWidth;
    to.childForceExpandHeight = childForceExpandHeight;
    to.reverseArrangement = reverseArrangement;
}

Component* HorizontalLayout::CopyTo(SceneObject& copy) const {
    auto* l = copy.AddComponent<HorizontalLayout>();
    CopyLinear(*l);
    return l;
}

Component* VerticalLayout::CopyTo(SceneObject& copy) const {
    auto* l = copy.AddComponent<VerticalLayout>();
    CopyLinear(*l);
    return l;
}

// --- grid ----------------------------------------------------------------------

void GridLayout::Grid(int count, int& columns, int& rows) const {
    // A count below 1 is raised to 1 because it divides below. Adding k - 1 rounds up: 7 children
    // in 3 columns need (7 + 2) / 3 = 3 rows.
    int k = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = k;
        rows = (count + k - 1) / k;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = k;
        columns = (count + k - 1) / k;
    } else {
        Vector2 own = RectSize(*Owner());
        float avail = own.x - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // A row of c cells has c - 1 gaps, so one gap is added to the width before dividing: 320
        // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps a
        // quotient just under a whole number, through float rounding, from losing a column.
        columns =
            step > 0 ? std::max(1, static_cast<int>(std::floor((avail + spacing.x) / step + 1e-3f)))
                     : 1;
        // Columns beyond the number of children would widen the block and throw off its alignment.
        columns = std::min(columns, std::max(1, count));
        rows = (count + columns - 1) / columns;
    }
    // Both results are at least 1, even for no children, so Arrange can divide by them.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
}

Vector2 GridLayout::PreferredSize() const {
    int n = 0;
    for (size_t i = 0; i < Owner()->ChildCount(); ++i) n += TakesPart(Owner()->Child(i)) ? 1 : 0;
    int columns = 1, rows = 1;
    Grid(n, columns, rows);
    // Grid reports one row for an empty grid; zero makes the height just the padding.
    if (n == 0) rows = 0;
    auto span = [](int cells, float cell, float gap) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap
                         : 0.0f;
    };
    return {padding.left + padding.right + span(columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayout::Arrange() {
    SceneObject* owner = Owner();
    int n = 0;
    for (size_t i = 0; i < owner->ChildCount(); ++i) n += TakesPart(owner->Child(i)) ? 1 : 0;
    if (n == 0) return;
    int columns = 1, rows = 1;
    Grid(n, columns, rows);
    if (startAxis == GridAxis::Vertical && constraint == GridConstraint::Flexible) {
        // Filling columns first still uses the width to decide how many columns fit.
        rows = (n + columns - 1) / columns;
    }
    Vector2 own = RectSize(*owner);
    float usedW =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    float usedH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // Alignment moves the block as a whole, not a partly filled last line. With 400 available and
    // 320 used, centring starts it at 40.
    float x0 =
        padding.left + (own.x - padding.left - padding.right - usedW) * AlignX(childAlignment);
    float y0 = padding.top +
               (own.y - padding.top - padding.bottom - usedH) * AlignYFromTop(childAlignment);
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    int index = 0;
    for (size_t i = 0; i < owner->ChildCount(); ++i) {
        SceneObject* c = owner->Child(i);
        if (!TakesPart(c)) continue;
        // With 3 columns and 2 rows, child 3 lands in column 0, row 1 when filling horizontally,
        // and in column 1, row 1 when filling vertically.
        int col = startAxis == GridAxis::Horizontal ? index % columns : index / rows;
        int row = startAxis == GridAxis::Horizontal ? index / columns : index % rows;
        // Put measures from the top-left, so other start corners are reached by mirroring the cell
        // index: column 0 of 3 becomes 2.
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        Put(c, x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
            y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
        // Counts placed children only, so a skipped child leaves no empty cell.
        ++index;
    }
}

Component* GridLayout::CopyTo(SceneObject& copy) const {
    auto* g = copy.AddComponent<GridLayout>();
    CopyBase(*g);
    g->cellSize = cellSize;
    g->spacing = spacing;
    g->startCorner = startCorner;
    g->startAxis = startAxis;
    g->constraint = constraint;
    g->constraintCount = constraintCount;
    return g;
}

// --- fitter and rebuild --------------------------------------------------------------

void SizeFitter::Fit() {
    // The group must be on the same object; without an enabled one the rectangle stays as it is.
    auto* group = static_cast<LayoutGroup*>(FindRole(Owner(), UiRole::LayoutGroup));
    if (!group) return;
    Vector2 want = group->PreferredSize();
    Vector2 size = RectSize(*Owner());
    // The wanted size is measured before anything changes, so a flexible grid's height follows
    // from the width it had on entry. An unconstrained axis is written back unchanged.
    if (horizontalFit == FitMode::PreferredSize) size.x = want.x;
    if (verticalFit == FitMode::PreferredSize) size.y = want.y;
    SetRectSize(*Owner(), size);
}

Component* SizeFitter::CopyTo(SceneObject& copy) const {
    auto* f = copy.AddComponent<SizeFitter>();
    f->horizontalFit = horizontalFit;
    f->verticalFit = verticalFit;
    return f;
}

namespace {

// Children come first because a parent's group reads their rectangles when measuring. An inactive
// object ends the walk for its whole subtree.
void FitTree(SceneObject* o) {
    if (!o->ActiveSelf() || o->IsDestroyPending()) return;
    for (size_t i = 0; i < o->ChildCount(); ++i) FitTree(o->Child(i));
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        UiComponent* u = UiComponent::Of(o->ComponentAt(i));
        if (u && u->Role() == UiRole::SizeFitter && u->Enabled() && !u->IsDestroyPending())
            static_cast<SizeFitter*>(u)->Fit();
    }
}

// The object's own group runs before the descent, since it may resize the children whose groups
// run next.
void ArrangeTree(SceneObject* o) {
    if (!o->ActiveSelf() || o->IsDestroyPending()) return;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        UiComponent* u = UiComponent::Of(o->ComponentAt(i));
        if (u && u->Role() == UiRole::LayoutGroup && u->Enabled() && !u->IsDestroyPending())
            static_cast<LayoutGroup*>(u)->Arrange();
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) ArrangeTree(o->Child(i));
}

}  // namespace

void RebuildLayouts() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    // All fitting is finished before any arranging starts. Sizes that Arrange changes are not
    // fitted again in this call; fitters see them at the next one.
    for (size_t i = 0; i < rt->RootCount(); ++i) FitTree(rt->Root(i));
    for (size_t i = 0; i < rt->RootCount(); ++i) ArrangeTree(rt->Root(i));
}

}  // namespace engine::ui
