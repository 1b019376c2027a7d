// The bottle view: binding to the template, drawing from the model, the slot
// layout for any tilt, placement, lifting, label bars, cork and completion.

#include "puzzle/view/BottleCtrl.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/Loom.h"
#include "framework/Mydebug.h"
#include "framework/ui/SceneObjectHelper.h"
#include "puzzle/Bottle.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleParametersManager.h"
#include "puzzle/view/WaterDroplet.h"

namespace puzzle {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Image;
using GameFrameWork::SceneObjectHelper;

namespace {

// Bind looks up part i by the name at index i, so the names must stand in the order of the
// BottlePart enum.
constexpr const char* kPartNames[] = {"Cork",
                                      "Content",
                                      "Wave",
                                      "WaterColumnTop",
                                      "WaterColumnBottom",
                                      "WaterColumnTopFaucet",
                                      "WaterColumnBottomFaucet",
                                      "FireWork",
                                      "WaterParticle",
                                      "Shadow",
                                      "ClickImage",
                                      "Faucet",
                                      "Duck",
                                      "IceCube",
                                      "Baffle",
                                      "Baffle1"};
// This catches a missing or surplus name, but two swapped names would still compile and bind the
// wrong objects.
static_assert(std::size(kPartNames) == static_cast<size_t>(BottlePart::Count));

// The slot is created on first use and holds an object from then on, because SetNeighbours puts a
// default one in place of null. Callers can therefore dereference it unchecked.
std::unique_ptr<BottleViewNeighbours>& NeighboursSlot() {
    static std::unique_ptr<BottleViewNeighbours> slot = std::make_unique<BottleViewNeighbours>();
    return slot;
}

void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Null passes through, so a part lookup can be handed in directly and only the resulting image
// needs a check.
Image* ImageOf(SceneObject* o) {
    return o ? o->GetComponent<Image>() : nullptr;
}

// The colour channels count as well as alpha: opaque black (0, 0, 0, 1) sums to 1 and is not
// transparent, and neither is white with alpha 0, which sums to 3.
bool Transparent(const Color& c) {
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

// Each field's current value serves as its own fallback, so a layout that leaves a setting out
// keeps the component's default.
void ReadSettings(BottleCtrl& c, const engine::ui::LayoutFields& f) {
    c.Speed = f.Float("Speed", c.Speed);
    c.AnimationTime = f.Float("AnimationTime", c.AnimationTime);
    c.UnitFillAmount = f.Int("UnitFillAmount", c.UnitFillAmount);
    c.FillAmountProportion = f.Int("FillAmountProportion", c.FillAmountProportion);
    c.BaseHeight = f.Float("BaseHeight", c.BaseHeight);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void BottleCtrl::RegisterLayoutTypes() {
    // InstantiateBottle comes through here for each bottle; the flag makes the registration happen
    // once, even with several threads calling.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::ui::RegisterLayoutComponent("BottleCtrl",
                                            [](SceneObject& o, const engine::ui::LayoutFields& f) {
                                                ReadSettings(*o.AddComponent<BottleCtrl>(), f);
                                            });
        engine::ui::RegisterLayoutComponent(
            "WaterDroplet", [](SceneObject& o, const engine::ui::LayoutFields& f) {
                o.AddComponent<WaterDroplet>()->ColorIndex = f.Int("ColorIndex", 0);
            });
    });
}

BottleCtrl* BottleCtrl::InstantiateBottle(const engine::ui::LayoutTemplate& tpl,
                                          SceneObject* board) {
    // Registration comes before instantiation, so that a template naming BottleCtrl or
    // WaterDroplet finds them registered.
    RegisterLayoutTypes();
    SceneObject* root = tpl.Instantiate(board);
    if (!root) return nullptr;
    // A template that carries its own controller keeps the settings read from the layout;
    // otherwise one with default settings is added. Either way the bottle still needs Init before
    // it shows a model.
    if (auto* ctrl = root->GetComponent<BottleCtrl>()) return ctrl;
    return root->AddComponent<BottleCtrl>();
}

void BottleCtrl::SetNeighbours(std::unique_ptr<BottleViewNeighbours> neighbours) {
    // Passing null restores the default neighbours. The previous object is destroyed here, so a
    // reference obtained earlier from Neighbours() must not be kept across this call.
    NeighboursSlot() =
        neighbours ? std::move(neighbours) : std::make_unique<BottleViewNeighbours>();
}

BottleViewNeighbours& BottleCtrl::Neighbours() {
    return *NeighboursSlot();
}

// Only the layout settings are carried over. Parts, slots and the model belong to the original's
// objects, so the copy has to find its own parts and be given its own Init.
engine::Component* BottleCtrl::CopyTo(SceneObject& copy) const {
    auto* c = copy.AddComponent<BottleCtrl>();
    c->Speed = Speed;
    c->AnimationTime = AnimationTime;
    c->UnitFillAmount = UnitFillAmount;
    c->FillAmountProportion = FillAmountProportion;
    c->BaseHeight = BaseHeight;
    return c;
}

void BottleCtrl::Bind() {
    if (bound_) return;
    // The flag is set before the work because Part, used below for the cork, calls Bind again;
    // setting it last would recurse without end.
    bound_ = true;
    for (int i = 0; i < static_cast<int>(BottlePart::Count); ++i)
        parts_[i] = SceneObjectHelper::FindTheChildNode(Owner(), kPartNames[i]);
    // The rest position is recorded before CorkAnimation can move the cork, since that animation
    // starts from it and returns to it.
    if (SceneObject* cork = Part(BottlePart::Cork)) corkRest_ = cork->Transform().anchoredPosition;
}

// Binding happens on first use, so callers need no set-up call. The result is null when the
// template lacks the part.
SceneObject* BottleCtrl::Part(BottlePart part) {
    Bind();
    return parts_[static_cast<int>(part)].Get();
}

bool BottleCtrl::IsFogOne() const {
    return Bottle && Bottle->Level && Bottle->Level->IsDF;
}
bool BottleCtrl::IsFogTwo() const {
    return Bottle && Bottle->Level && Bottle->Level->IsAllDF;
}

void BottleCtrl::After(float seconds, std::function<void()> f) {
    // The delayed call holds a handle instead of a bare pointer, so f is skipped if the bottle has
    // gone by the time the delay ends.
    engine::Handle<BottleCtrl> self(this);
    engine::tween::DelayedCall(seconds, [self, f = std::move(f)] {
        if (self) f();
    }).SetTarget(Owner());
}

// ---------------------------------------------------------------- colours

void BottleCtrl::RefreshColorList() {
    WaterColorList = Neighbours().WaterColorList();
    SurfaceColorList = Neighbours().SurfaceColorList();
}

// A negative index or one past the end of the list gives Transparent, so a palette that is too
// short hides a unit instead of reading out of bounds.
Color BottleCtrl::WaterOf(int c) const {
    return c >= 0 && c < static_cast<int>(WaterColorList.size())
               ? WaterColorList[static_cast<size_t>(c)]
               : ColorPalette::Transparent;
}

Color BottleCtrl::SurfaceOf(int c) const {
    return c >= 0 && c < static_cast<int>(SurfaceColorList.size())
               ? SurfaceColorList[static_cast<size_t>(c)]
               : ColorPalette::Transparent;
}

// The index counts entries of slots_, which can differ from the model's index if Init had to skip
// a missing template slot.
void BottleCtrl::Paint(int i, Color body, Color up, Color down) {
    Slot& s = slots_[static_cast<size_t>(i)];
    for (auto [image, color] : {std::pair{s.body.Get(), body}, std::pair{s.up.Get(), up},
                                std::pair{s.down.Get(), down}}) {
        if (!image) continue;
        engine::tween::Kill(image);  // a running fade would paint over this
        image->color = color;
    }
}

// The lower cap takes the body colour; only the upper cap has a surface colour of its own.
void BottleCtrl::PaintReal(int i) {
    const int c = TierList[static_cast<size_t>(i)].ColorIndex;
    Paint(i, WaterOf(c), SurfaceOf(c), WaterOf(c));
}

void BottleCtrl::PaintCover(int i, float fadeSeconds) {
    const Color water = Neighbours().LabelWater();
    const Color surface = Neighbours().LabelSurface();
    // Without a fade the cover goes through Paint, which also stops a fade still running. With
    // one, each image present starts from the colour it has now.
    if (fadeSeconds <= 0) {
        Paint(i, water, surface, water);
        return;
    }
    Slot& s = slots_[static_cast<size_t>(i)];
    for (auto [image, color] : {std::pair{s.body.Get(), water}, std::pair{s.up.Get(), surface},
                                std::pair{s.down.Get(), water}})
        if (image) ColorGradualChangeAinma(image, color, fadeSeconds);
}

void BottleCtrl::ColorGradualChangeAinma(Image* imgObj, Color newColor, float time) {
    if (!imgObj) return;
    // An earlier fade on the same image must end first, or both would write its colour on each
    // frame.
    engine::tween::Kill(imgObj);
    engine::tween::ColorTo(imgObj, newColor, time);
}

void BottleCtrl::RefreshNormalUI() {
    // Real colours go on regardless of fog, so this uncovers hidden units too. The double bound
    // keeps both lists in range should their lengths differ.
    for (int i = 0; i < SlotCount() && i < static_cast<int>(TierList.size()); ++i) PaintReal(i);
}

// The search runs from the top slot down and reads what is drawn, not the model: a covered unit
// yields the cover's colour, and a fading one an in-between shade. Transparent means no visible
// unit was found.
Color BottleCtrl::GetFirstColor() const {
    for (const auto& image : ImageChildren)
        if (const Image* i = image.Get(); i && !Transparent(i->color)) return i->color;
    return ColorPalette::Transparent;
}

Color BottleCtrl::GetLastColor() const {
    for (auto it = ImageChildren.rbegin(); it != ImageChildren.rend(); ++it)
        if (const Image* i = it->Get(); i && !Transparent(i->color)) return i->color;
    return ColorPalette::Transparent;
}

// ---------------------------------------------------------------- drawing

void BottleCtrl::SetSprite(BottlePart part, BoardSprite role) {
    Image* image = ImageOf(Part(part));
    if (!image) return;
    std::string name = Neighbours().BoardSpriteName(role);
    // An empty name means there is no replacement, and the template's own sprite stays.
    if (!name.empty()) image->sprite = std::move(name);
}

// Init can be repeated on the same view: the slot lists are cleared and rebuilt from the model,
// while the wave copy and the label bars made earlier are reused. A null bottle leaves a view
// without slots, which Layout skips.
void BottleCtrl::Init(const std::string& name, puzzle::Bottle* bottle, const SceneObject* wave,
                      bool isAdd, bool isUndo) {
    Bind();
    Bottle = bottle;
    Owner()->SetName(name);
    SceneObject* content = Part(BottlePart::Content);

    // The wave is copied only when neither the template nor an earlier Init supplied one, so
    // repeated calls do not pile up copies.
    if (wave && !Part(BottlePart::Wave) && content) {
        const std::string waveName = "Wave";
        SceneObject* copy = engine::ui::Instantiate(*wave, content, &waveName);
        copy->SetActive(false);
        copy->Transform().localScale = {1.4f, 1.4f, 1.4f};
        // Bind has already run and will not search again, so the new wave and its particle child
        // are entered in parts_ by hand.
        parts_[static_cast<int>(BottlePart::Wave)] = copy;
        parts_[static_cast<int>(BottlePart::WaterParticle)] =
            SceneObjectHelper::FindTheChildNode(copy, "shuizhu");
    }

    SetActive(Part(BottlePart::FireWork), false);
    // A bottle that is already complete gets its cork at once, without the drop that CorkAnimation
    // plays.
    SetActive(Part(BottlePart::Cork),
              bottle && bottle->IsCompleted() && Neighbours().CorkSettingOn());

    SetSprite(BottlePart::Faucet, BoardSprite::Faucet);
    SetSprite(BottlePart::Baffle, BoardSprite::Baffle);
    SetSprite(BottlePart::Baffle1, BoardSprite::Baffle);
    SetSprite(BottlePart::Duck, BoardSprite::Duck);
    SetSprite(BottlePart::IceCube, BoardSprite::IceCube);
    SetSprite(BottlePart::WaterColumnTop, BoardSprite::ColumnTop);
    SetSprite(BottlePart::WaterColumnBottom, BoardSprite::ColumnBottom);
    SetSprite(BottlePart::WaterColumnTopFaucet, BoardSprite::Faucet4);
    SetSprite(BottlePart::WaterColumnBottomFaucet, BoardSprite::Faucet4);
    SetActive(Part(BottlePart::Faucet), false);
    // The two baffle parts stay hidden because they serve as patterns: ShowBaffle clones them for
    // each label.
    SetActive(Part(BottlePart::Baffle), false);
    SetActive(Part(BottlePart::Baffle1), false);
    SetActive(Part(BottlePart::Duck), bottle && bottle->IsFloat());
    SetActive(Part(BottlePart::IceCube), bottle && bottle->IsSink);

    ShowWaterColumn(false);

    // The lists are emptied before the early return below, so that a view given no bottle keeps
    // nothing from its previous one.
    PourIntoBottles.clear();
    Children.clear();
    ImageChildren.clear();
    slots_.clear();
    TierList.clear();
    CurRealFillAmount = 0;
    CurShowedFillAmount = 0;
    // The palettes must be loaded before the slot loop, because PaintReal looks its colours up in
    // them.
    RefreshColorList();
    if (!bottle || !content) return;

    const std::string surfaceSprite = Neighbours().BoardSpriteName(BoardSprite::Surface);
    const int n = static_cast<int>(bottle->Content.size());
    for (int i = 0; i < n; ++i) {
        SceneObject* slot = content->FindChild(std::to_string(i));
        if (!slot) {
            engine::Log::Error("BottleCtrl: the bottle template has no slot " + std::to_string(i));
            // Skipping adds nothing to slots_ or TierList, so the two stay equal in length, as
            // Layout requires.
            continue;
        }
        slot->SetActive(true);
        Slot s{slot, ImageOf(slot), ImageOf(slot->FindChild("Up")),
               ImageOf(slot->FindChild("Down"))};
        if (Image* body = s.body.Get()) body->SetFillAmount(1);
        if (!surfaceSprite.empty())
            for (Image* cap : {s.up.Get(), s.down.Get()})
                if (cap) cap->sprite = surfaceSprite;
        slots_.push_back(s);
        Children.emplace_back(slot);
        ImageChildren.push_back(s.body);

        const int c = bottle->Content[static_cast<size_t>(i)];
        const bool fog = IsFogOne() || IsFogTwo();
        const bool shown =
            i < static_cast<int>(bottle->DFShow.size()) && bottle->DFShow[static_cast<size_t>(i)];
        // A coloured unit starts full, with FillAmountProportion as its amount; an empty slot
        // holds 0 but still takes an entry.
        TierList.emplace_back(c >= 1 ? Tier(c, FillAmountProportion) : Tier(0, 0));
        // Painting uses the position in slots_, since i runs ahead of it once a slot has been
        // skipped.
        const int slotIndex = static_cast<int>(slots_.size()) - 1;
        // Under IsFogOne the top slot shows its colour without being marked in DFShow. With
        // content {3, 5} and nothing marked, colour 3 is painted and 5 is covered; under IsFogTwo
        // alone both are covered.
        if (c == 0 || !fog || (i == 0 && IsFogOne()) || shown)
            PaintReal(slotIndex);
        else
            PaintCover(slotIndex, 0);
        slot->Transform().sizeDelta.y = c >= 1 ? BaseHeight : 0;
        if (c >= 1) CurRealFillAmount += FillAmountProportion;
    }
    // Template slots beyond the model's (a short bottle) stay out of sight.
    for (int i = n; SceneObject* extra = content->FindChild(std::to_string(i)); ++i)
        extra->SetActive(false);
    // Shown and real amounts start equal, so the bottle begins at rest. Three coloured units give
    // 3 * FillAmountProportion in both.
    CurShowedFillAmount = CurRealFillAmount;

    for (int index : bottle->LabelIndexList) ShowBaffle(index);

    // Fog is applied once all slots exist and are painted. If both fog flags are set, an undo
    // follows the IsFogTwo branch while an add follows the IsFogOne branch; with isUndo and isAdd
    // together, both blocks run.
    if (IsFogOne() || IsFogTwo()) {
        if (isUndo) {
            if (IsFogTwo()) {
                FirstColorShow();
                AddDuck();
            } else {
                RefreshDFUi();
            }
        } else {
            AddDuck();
        }
        if (isAdd) {
            if (IsFogOne()) {
                RefreshDFUi();
            } else {
                FirstColorShow();
                AddDuck();
            }
        }
    }

    // The flag forces a layout now; otherwise Refresh might only advance its counter and leave the
    // new slots without their places.
    refresh = true;
    Refresh();
    refresh = false;
}

// ---------------------------------------------------------------- slot layout

void BottleCtrl::Refresh() {
    // Unforced calls are thinned out: 29 only count and the 30th lays out. While refresh is set
    // each call lays out and restarts the count, so set it whenever the tilt or the amounts are
    // changing.
    if (!refresh) {
        if (refreshInterval == 29) {
            refreshInterval = 0;
            Layout();
        } else {
            ++refreshInterval;
        }
        return;
    }
    refreshInterval = 0;
    Layout();
}

namespace {

// The area of the rectangle [x0, x1] x [y0, y1] lying at or below the level `s`
// measured along `up` (a unit vector): the liquid a tilted bottle holds up to s.
float AreaBelow(float x0, float x1, float y0, float y1, Vector2 up, float s) {
    // The corners go round the rectangle in order; the edge walk and the area sum below both
    // depend on that.
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Each of the four edges adds at most its start corner and one crossing, so eight places are
    // enough.
    Vector2 kept[8];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = corners[i], q = corners[(i + 1) % 4];
        const float dp = s - (p.x * up.x + p.y * up.y), dq = s - (q.x * up.x + q.y * up.y);
        if (dp >= 0) kept[n++] = p;
        if ((dp >= 0) != (dq >= 0)) {
            // The two ends lie on opposite sides of the level, so the divisor cannot be zero. With
            // dp = 3 and dq = -1 the crossing is at t = 0.75 of the edge.
            const float t = dp / (dp - dq);
            kept[n++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        }
    }
    // This is the shoelace sum over the kept polygon. With nothing kept the loop does not run and
    // the area is 0; the absolute value makes the winding direction irrelevant.
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = kept[i], q = kept[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return std::fabs(area) / 2;
}

// The level below which the rectangle holds `area`.
float LevelHolding(float x0, float x1, float y0, float y1, Vector2 up, float area) {
    // The corners' lowest and highest heights along `up` bracket the answer for the search below.
    float lo = 1e9f, hi = -1e9f;
    for (Vector2 p : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}}) {
        const float s = p.x * up.x + p.y * up.y;
        lo = std::fmin(lo, s);
        hi = std::fmax(hi, s);
    }
    // Amounts outside the glass's range clamp to its lowest or highest corner, so an overfull
    // bottle gets a level at the rim and not beyond.
    if (area <= 0) return lo;
    if (area >= (x1 - x0) * (y1 - y0)) return hi;
    // The held area grows with the level, so halving the bracket closes in on it. In an upright
    // glass 100 wide and 400 high, area 10000 gives 200 (too much), then 100, and the result
    // settles at 100.
    for (int i = 0; i < 32; ++i) {
        const float mid = (lo + hi) / 2;
        (AreaBelow(x0, x1, y0, y1, up, mid) < area ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

// Every unit is a level band across the glass: the bands keep their volume at
// any tilt (each unit holds BaseHeight of the upright glass), turn against the
// bottle so their surfaces stay level, and are cut to the glass by Content's mask.
void BottleCtrl::Layout() {
    SceneObject* content = Part(BottlePart::Content);
    if (!Bottle || !content || slots_.empty() || TierList.size() != slots_.size()) return;

    float theta = std::remainder(Owner()->Transform().localRotation, 360.0f);  // [-180, 180]
    // Both half turns become +180: a rotation of 540 comes out of remainder as -180 and is folded
    // here.
    if (theta <= -180) theta += 360;
    // Tiny leftover tilts count as upright, so the exact comparison with 0 for bandWidth picks the
    // plain glass width.
    if (std::fabs(theta) < 0.5f) theta = 0;
    LastEulerAngle = theta;
    const float rad = theta * std::numbers::pi_v<float> / 180;
    // At 90 degrees this is (1, 0): the glass's right wall faces up.
    const Vector2 up{std::sin(rad), std::cos(rad)};  // world up, in the glass's own space
    const float w = engine::ui::RectSize(*content).x;
    const float height = engine::ui::RectSize(*content).y;
    // Upright, a band is the glass's width; tilted, long enough to cross it anywhere.
    const float bandWidth = theta == 0 ? w : std::sqrt(w * w + height * height) * 1.1f;
    const bool sink = Bottle->IsSink;
    const bool floating = Bottle->IsFloat();
    SceneObject* duck = Part(BottlePart::Duck);
    // This is the area of one step of FillAmount. With w = 100, BaseHeight = 80 and a proportion
    // of 10 it is 800, so a full unit covers 8000, the same as 100 x 80 upright. The proportion
    // must not be 0.
    const float unitArea = w * BaseHeight / static_cast<float>(FillAmountProportion);

    const int n = SlotCount();
    float floor = 0;  // bottom of the liquid that moves (above an ice-bound unit)
    float volume = 0;
    float level = LevelHolding(-w / 2, w / 2, floor, height, up, 0);  // the running surface
    const Vector2 middle{0, height / 2};
    // Slots are stacked from the last, which is the bottom, upwards; each band starts at the level
    // where the one below it ended.
    for (int f = n - 1; f >= 0; --f) {
        const bool bottom = f == n - 1;
        SceneObject* slot = slots_[static_cast<size_t>(f)].object.Get();
        if (!slot) continue;
        auto& t = slot->Transform();
        const int fill = TierList[static_cast<size_t>(f)].FillAmount;
        // Anchoring at Content's bottom centre matches the coordinates used for the area, with x
        // from -w/2 to w/2 and y from 0.
        t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0};
        float d = 0;
        float width = bandWidth;
        if (sink && bottom) {
            // The ice-bound unit stays put in the glass.
            d = BaseHeight * static_cast<float>(fill) / static_cast<float>(FillAmountProportion);
            t.localRotation = 0;
            t.anchoredPosition = {0, 0};
            width = w;
            // The floor rises to the top of the bound unit and the running level restarts there,
            // so the other units share only the glass above it. Its amount is left out of volume
            // for the same reason.
            floor = d;
            level = LevelHolding(-w / 2, w / 2, floor, height, up, 0);
            // Siblings placed last are drawn in front: the bound unit covers tilted bands that
            // cross it, and the ice then covers the unit.
            slot->SetAsLastSibling();
            if (SceneObject* ice = Part(BottlePart::IceCube)) ice->SetAsLastSibling();
        } else {
            // The level is found from the total volume so far, not from each unit alone, because a
            // tilted glass does not widen evenly. An empty slot adds nothing and gets depth 0, as
            // does liquid beyond the glass's capacity.
            volume += unitArea * static_cast<float>(fill);
            const float top = LevelHolding(-w / 2, w / 2, floor, height, up, volume);
            d = std::fmax(0.0f, top - level);
            // The band's lower edge lies on the level line, centred across the glass.
            const float along = level - (middle.x * up.x + middle.y * up.y);
            // Turning back by the bottle's own angle cancels the tilt, which keeps the band level
            // on screen.
            t.localRotation = -theta;
            // Upright, `along` is level - height / 2, so the y here comes out as exactly the
            // level.
            t.anchoredPosition = {middle.x + up.x * along, middle.y + up.y * along};
            level = top;
        }
        t.sizeDelta = {width, d};

        // Only the unit with nothing above it carries the surface. The bottom slot of an empty
        // bottle passes this test as well, hence the extra check on fill wherever it is used.
        const bool topOfLiquid = f == 0 || TierList[static_cast<size_t>(f - 1)].FillAmount <= 0;
        if (Image* surface = slots_[static_cast<size_t>(f)].up.Get()) {
            constexpr float kSurface = 8;
            surface->Owner()->Transform().sizeDelta = {width, kSurface};
            engine::ui::SetLocalPosition(*surface->Owner(), {0, d - kSurface / 2});
            surface->Owner()->SetActive(topOfLiquid && fill > 0);
        }
        if (Image* down = slots_[static_cast<size_t>(f)].down.Get()) {
            // Only a place to hang the floating unit's mark: bands need no bottom cap.
            down->Owner()->Transform().sizeDelta = {width, 0};
            engine::ui::SetLocalPosition(*down->Owner(), {0, 0});
            down->Owner()->SetActive(true);
        }
        if (floating && duck && fill > 0 && topOfLiquid) {
            if (Image* down = slots_[static_cast<size_t>(f)].down.Get()) {
                // The duck hangs from the top unit's lower cap, so it follows that band and shares
                // its level rotation. It is moved only when another unit has become the top one.
                if (duck->Parent() != down->Owner()) duck->SetParent(down->Owner());
                engine::ui::SetLocalPosition(*duck, {0, d / 2});
                duck->Transform().localRotation = 0;
                duck->SetActive(true);
            }
        }
    }
}

// ---------------------------------------------------------------- placement

void BottleCtrl::SetScale(float scale) {
    // Scale takes the final value at once while the drawn size takes 0.25 s to reach it. The
    // anchor points are not recomputed here; they pick the new scale up at the next
    // UpdateAnchorPoints.
    Scale = scale;
    const auto& s = Owner()->Transform().localScale;
    if (s.x != scale || s.y != scale) engine::tween::ScaleTo(Owner(), scale, 0.25f);
}

void BottleCtrl::SetStreamRoom(float room) {
    const float h = engine::ui::RectSize(*Owner()).y, s = Scale;
    for (BottlePart part : {BottlePart::WaterColumnTop, BottlePart::WaterColumnTopFaucet}) {
        SceneObject* column = Part(part);
        if (!column) continue;
        const float a = column->Transform().anchoredPosition.y;
        const float c = engine::ui::RectSize(*column).y;
        // The piece starts at a and rises c (times k) in the bottle's own units.
        float k = 1;
        // Dividing by the scale turns room into the bottle's own units. With room 100, s 0.5, h
        // 400, a 300 and c 600, k = (200 + 400 - 300) / 600 = 0.5. Without positive room the
        // column keeps its full length.
        if (room > 0 && c > 0 && s > 0) k = std::clamp((room / s + h - a) / c, 0.0f, 1.0f);
        column->Transform().localScale.y = k;
    }
    // WaterTopPos depends on the column's stretch, so it has to be worked out again after the
    // change.
    UpdateAnchorPoints(BasePos);
}

void BottleCtrl::UpdateAnchorPoints(Vector2 pos) {
    const Vector2 size = engine::ui::RectSize(*Owner());
    const float w = size.x, h = size.y, s = Scale;
    BasePos = pos;
    MidBottom = {pos.x, pos.y - h / 2 * s};
    // MidTop is not the rim but the centre of the lifted bottle, one unit height above its resting
    // place; MoveUp travels to it.
    MidTop = {pos.x, pos.y + BaseHeight * s};
    LeftTopPos = {pos.x - w / 2 * s, pos.y + h / 2 * s};
    RightTopPos = {pos.x + w / 2 * s, pos.y + h / 2 * s};
    if (SceneObject* column = Part(BottlePart::WaterColumnTop)) {
        const float a = column->Transform().anchoredPosition.y;
        const float c = engine::ui::RectSize(*column).y;
        const float k = column->Transform().localScale.y;
        // The column's end is measured from the bottle's bottom edge. With the numbers h 400, a
        // 300, c 600, k 0.5 and s 0.5 it lies at pos.y - 100 + 150 + 150, which is 200 above the
        // centre.
        WaterTopPos = {pos.x, pos.y - h / 2 * s + a * s + c * k * s};
    } else {
        WaterTopPos = {pos.x, pos.y + h / 2 * s};
    }
}

void BottleCtrl::SetPosition(Vector2 pos, bool animation, bool ease) {
    // The anchor points jump to the destination before the bottle moves, so code that reads them
    // during the move already sees the final place.
    UpdateAnchorPoints(pos);

    const Vector2 now = Owner()->Transform().anchoredPosition;
    const Vector2 delta = now - pos;
    if (!animation || delta.x * delta.x + delta.y * delta.y < 1e-10f) {
        Owner()->Transform().anchoredPosition = pos;
        return;
    }
    // InAnimation stays set until the completion callback clears it, after any fog update. The
    // immediate path above does not touch it.
    InAnimation = true;
    engine::Handle<BottleCtrl> self(this);
    auto move = engine::tween::AnchorPos(Owner(), pos, ease ? 0.3f : 0.2f);
    // The eased move takes 0.45 s in all with its delay, the linear one 0.2 s.
    if (ease)
        move.SetDelay(0.15f).SetEase(engine::tween::Ease::OutCubic);
    else
        move.SetEase(engine::tween::Ease::Linear);
    move.OnComplete([self] {
        BottleCtrl* me = self.Get();
        if (!me) return;
        if (me->IsFogTwo()) {
            me->FirstColorShow(false, false, /*isNoPourInto=*/true);
            me->AddDuck();
        }
        me->InAnimation = false;
    });
}

void BottleCtrl::MoveUp() {
    // The opposite tween is stopped first, as both drive the same y and would pull against each
    // other.
    DownTweener.Kill();
    UpTweener = engine::tween::AnchorPosY(Owner(), MidTop.y, 0.1f);
    UpTweener.SetEase(engine::tween::Ease::OutQuad);
    if (IsFogTwo()) {
        FirstColorShow(/*isFirstBottle=*/true);
        AddDuck();
    }
    if (Bottle) Bottle->UpMyMaxDate();
}

void BottleCtrl::MoveDown() {
    UpTweener.Kill();
    // The bottle returns to BasePos, so a position set while it was lifted is where it comes down.
    DownTweener = engine::tween::AnchorPosY(Owner(), BasePos.y, 0.1f);
    DownTweener.SetEase(engine::tween::Ease::OutQuad);
    if (IsFogTwo()) {
        FirstColorShow(false, false, /*isNoPourInto=*/true);
        AddDuck();
    }
}

// ---------------------------------------------------------------- labels, cork, completion

void BottleCtrl::ShowBaffle(int index) {
    if (index < 0) return;
    GameFrameWork::Mydebug::Log(Owner()->Name() + " show baffle " + std::to_string(index));
    SceneObject* baffle = Part(BottlePart::Baffle);
    if (!baffle) return;
    SceneObject* bar = BaffleDic[index].Get();
    // Bars are kept per label index: showing the same label again reuses its bar, and a new one is
    // cloned only when none exists.
    if (!bar) {
        bar = engine::ui::Instantiate(*baffle, baffle->Parent());
        BaffleDic[index] = bar;
    }
    SceneObject* piece = nullptr;
    if (SceneObject* baffle1 = Part(BottlePart::Baffle1)) {
        piece = Baffle1Dic[index].Get();
        if (!piece) {
            piece = engine::ui::Instantiate(*baffle1, baffle->Parent());
            // As first sibling the second piece is drawn behind the bar and the liquid beside it.
            piece->SetAsFirstSibling();
            Baffle1Dic[index] = piece;
        }
    }
    const int n = Bottle ? static_cast<int>(Bottle->Content.size()) : SlotCount();
    // Indices count from the top, so n - index units lie at or below the labelled one and the
    // bar's centre sits half a bar under that unit's upper edge. With n = 4, index 1, BaseHeight
    // 80 and a bar 20 high, y is 240 - 10 = 230 plus the correction.
    const float y = BaseHeight * static_cast<float>(n - index) - engine::ui::RectSize(*bar).y / 2 +
                    static_cast<float>(BottleParametersManager::GetBafflePositionCorrectValue());
    bar->SetActive(true);
    bar->Transform().anchoredPosition = {0, y};
    if (piece) {
        piece->SetActive(true);
        piece->Transform().anchoredPosition = {0, y + 50};
    }
}

void BottleCtrl::ShowFireWork() {
    SceneObject* fireWork = Part(BottlePart::FireWork);
    if (!fireWork) return;
    Neighbours().PlayClip(BottleSound::Water_Full);
    Neighbours().PlayVibrate(50, 1);
    fireWork->SetActive(true);
    // The effect is hidden two seconds later, when the bottle may already be gone; the handle then
    // yields null and nothing happens.
    engine::Handle<SceneObject> handle(fireWork);
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [handle] {
            if (SceneObject* o = handle.Get()) o->SetActive(false);
        },
        2.0f);
}

void BottleCtrl::CorkAnimation(std::function<void()> action) {
    SceneObject* cork = Part(BottlePart::Cork);
    if (!Neighbours().CorkSettingOn() || !cork) {
        // The action runs at once when no cork will be shown, so a caller that waits for it to
        // continue is not left hanging.
        if (action) action();
        return;
    }
    engine::tween::Kill(cork);
    // The start is taken from the recorded rest position rather than the current one, so a repeat
    // during a drop does not push the cork higher.
    cork->Transform().anchoredPosition = {corkRest_.x, corkRest_.y + 200};
    Image* image = ImageOf(cork);
    if (image) {
        engine::tween::Kill(image);
        image->SetFillAmount(0);
    }
    cork->SetActive(true);
    if (image) engine::tween::FillTo(image, 1, 0.15f);
    // The action waits for the 0.25 s drop, by which time the 0.15 s fill has finished and the
    // cork is fully drawn.
    engine::tween::AnchorPosY(cork, corkRest_.y, 0.25f).OnComplete([action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace puzzle
