// The pour animation: travel to the target, tilt, pour out unit by unit on
// fixed steps while the target fills from the bottom under a falling stream,
// and return.

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "puzzle/Bottle.h"
#include "puzzle/view/BottleCtrl.h"
#include "puzzle/view/BottleParametersManager.h"

namespace puzzle {

using engine::SceneObject;
using engine::Vector2;
using engine::ui::Image;

namespace {
// Accepts null because a skin may lack any of the parts passed in here.
void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

// ---------------------------------------------------------------- direction and angles

PourDirection BottleCtrl::GetPourDirection(const BottleCtrl* targetBottle) const {
    // The x position is measured from the board's centre, so a target left of it or exactly on it
    // gives UpperLeft, and one to the right UpperRight.
    return targetBottle->Owner()->Transform().anchoredPosition.x <= 0 ? PourDirection::UpperLeft
                                                                      : PourDirection::UpperRight;
}

namespace {

// The angle for the slot index in the table the bottle's shape asks for.
float TableAngle(const puzzle::Bottle& b, int skin, bool start) {
    // The index comes from the model, which has poured already, so it describes this pour and must
    // be read before the model changes again.
    const int index = start ? b.PourOutStartIndex : b.PourOutEndIndex;
    const int slots = static_cast<int>(b.Content.size());
    using P = BottleParametersManager;
    // Dynamic bottles of one to three slots use a table keyed by their size. A dynamic bottle with
    // four slots falls through to the four-slot table, the only one that depends on skin and sink.
    if (b.IsDynamic && slots >= 1 && slots <= 3)
        return start ? P::GetDynamicBottlePourOutStartAngle(index, slots)
                     : P::GetDynamicBottlePourOutEndAngle(index, slots);
    if (slots == 4)
        return start ? P::GetPourOutStartAngle(skin, index, b.IsSink)
                     : P::GetPourOutEndAngle(skin, index, b.IsSink);
    return start ? P::GetShortBottlePourOutStartAngle(index)
                 : P::GetShortBottlePourOutEndAngle(index);
}

// The tables hold the angle for UpperLeft; UpperRight mirrors it. A faucet pour gets 0 for both
// start and end, so that bottle never tilts.
float Signed(float angle, PourDirection d) {
    switch (d) {
        case PourDirection::UpperLeft:
            return angle;
        case PourDirection::UpperRight:
            return -angle;
        default:
            return 0;
    }
}

}  // namespace

// Depends on PourOutDirection, which has to be set first; at rest the result is 0.
float BottleCtrl::GetPourOutStartAngle() const {
    if (!Bottle) return 0;
    return Signed(TableAngle(*Bottle, Neighbours().BottlePrefabIndex(), true), PourOutDirection);
}

float BottleCtrl::GetPourOutEndAngle() const {
    if (!Bottle) return 0;
    return Signed(TableAngle(*Bottle, Neighbours().BottlePrefabIndex(), false), PourOutDirection);
}

// Moves the pivot to the corner or edge the bottle pours over and shifts the position by the same
// offset, so the picture stays put. At scale 1 a 100 by 300 bottle going UpperLeft shifts by (-50,
// 150). BasePosition must be current. Null resets the pivot only; the caller sets the position.
void BottleCtrl::SetTransfromProperty(PourDirection pourDirection) {
    auto& t = Owner()->Transform();
    // The bottle's drawn size: the offsets then match the anchor points that
    // the return moves the pivot to, so nothing jumps at a scale other than 1.
    const Vector2 size = engine::ui::RectSize(*Owner());
    const float hw = size.x / 2 * Scale, hh = size.y / 2 * Scale;
    switch (pourDirection) {
        case PourDirection::Null:
            t.pivot = {0.5f, 0.5f};
            break;
        case PourDirection::UpperLeft:
            t.pivot = {0, 1};
            t.anchoredPosition = BasePosition + Vector2{-hw, hh};
            break;
        case PourDirection::UpperRight:
            t.pivot = {1, 1};
            t.anchoredPosition = BasePosition + Vector2{hw, hh};
            break;
        case PourDirection::MiddleBottom:
            t.pivot = {0.5f, 0};
            t.anchoredPosition = BasePosition + Vector2{0, -hh};
            break;
    }
}

// ---------------------------------------------------------------- travel and arrival

void BottleCtrl::PourAnimation(BottleCtrl* targetBottle, int count, bool faucet,
                               std::function<void()> action) {
    // A pour of nothing leaves the bottle at rest: its caller goes on at once.
    if (!targetBottle || !Bottle || count < 1) {
        if (action) action();
        return;
    }
    // Layout has to run on every fixed step from here until AnastylosisCallback, not just on every
    // 30th call.
    refresh = true;
    if (IsFogOne()) HideDuck();

    CanFirstBottleClick = false;
    CanSecondBottleClick = false;
    // The target can no longer be chosen as a source until PourIntoEnd, but its
    // CanSecondBottleClick is left alone, so further bottles may pour into it meanwhile.
    PourIntoBottle = targetBottle;
    targetBottle->CanFirstBottleClick = false;
    PourOutCallback = std::move(action);
    // Recorded before the pivot changes, since SetTransfromProperty computes its offsets from it.
    BasePosition = Owner()->Transform().anchoredPosition;

    // The direction comes first: both the pivot and the sign of the two angles below follow from
    // it.
    PourOutDirection = faucet ? PourDirection::MiddleBottom : GetPourDirection(targetBottle);
    // This gives up the bottle's place among its siblings; AnastylosisCallback restores it from
    // the model's index.
    Owner()->SetAsLastSibling();
    SetTransfromProperty(PourOutDirection);

    PourOutStartAngle = GetPourOutStartAngle();
    PourOutEndAngle = GetPourOutEndAngle();
    SetActive(Part(BottlePart::ClickImage), false);
    if (IsFogTwo()) {
        FirstColorShow(false, false, false, false, false, false, /*isStartMove=*/true);
        HideDuck();
    }

    engine::Handle<BottleCtrl> self(this);
    RotateAndMoveToTarget(PourOutStartAngle, targetBottle, [self, count] {
        if (BottleCtrl* me = self.Get()) me->ArriveAtTarget(count);
    });
}

// Turn and travel run side by side for the same time, 0.25 / 1.125 or about 0.22 seconds by
// default. The anchored position is that of the pivot, so the pouring corner is what arrives at
// the target's WaterTopPos. The action hangs on the travel alone.
void BottleCtrl::RotateAndMoveToTarget(float rotate, BottleCtrl* targetBottle,
                                       std::function<void()> action) {
    const float seconds = AnimationTime / Speed;
    engine::tween::Rotate(Owner(), rotate, seconds).OnUpdate(RelayoutEachTurn());
    engine::tween::AnchorPos(Owner(), targetBottle->WaterTopPos, seconds)
        .SetEase(engine::tween::Ease::OutQuad)
        .OnComplete(std::move(action));
}

std::function<void()> BottleCtrl::RelayoutEachTurn() {
    // The turn is a tween, run after the fixed step's layout: the bands follow
    // each move at once, or they would lag a frame behind, slanted in the glass.
    engine::Handle<BottleCtrl> self(this);
    return [self] {
        if (BottleCtrl* me = self.Get()) me->Layout();
    };
}

// Lowering CurRealFillAmount is what starts the pour: the next fixed step sees more shown than
// real and begins to drain.
void BottleCtrl::ArriveAtTarget(int count) {
    // The 0.98 makes the tilt finish slightly before the liquid. For one unit, 980 / 56.25 gives
    // 17 tilt steps, while draining 1000 in steps of 56 takes 18. At least one step is kept so the
    // division is valid.
    const double steps = std::floor(count * 0.98 * FillAmountProportion /
                                    (static_cast<double>(Speed) * UnitFillAmount));
    UnitAngle = (PourOutEndAngle - PourOutStartAngle) / static_cast<float>(std::max(1.0, steps));
    CurRealFillAmount -= count * FillAmountProportion;
}

// ---------------------------------------------------------------- the fixed step

void BottleCtrl::FixedUpdate() {
    // Draining runs before the receive check and the layout, so the layout at the end shows the
    // amounts of this same step.
    if (!Bottle) return;
    PourOutFillAmount();
    if (receiving_) {
        // A source is finished when its shown amount has reached its real one. Sources enter the
        // list on their first draining step, after ArriveAtTarget has lowered the real amount, so
        // one that is still travelling is not mistaken for finished.
        std::erase_if(PourIntoBottles, [](const engine::Handle<BottleCtrl>& h) {
            const BottleCtrl* s = h.Get();
            return !s || s->CurShowedFillAmount == s->CurRealFillAmount;
        });
        if (PourIntoBottles.empty()) PourIntoEnd();
    }
    Refresh();
}

// Takes one step's amount from the view's tiers, from the lowest filled one for a faucet and from
// the topmost otherwise. A shortfall passes to one neighbour only, which is enough while a step is
// smaller than a full slot.
void BottleCtrl::DrainTiers(int amount, bool faucet) {
    const int n = static_cast<int>(TierList.size());
    auto tier = [this](int i) -> Tier& { return TierList[static_cast<size_t>(i)]; };
    if (faucet) {
        int i = n - 1;
        while (i >= 0 && tier(i).FillAmount <= 0) --i;
        if (i < 0) return;
        tier(i).FillAmount -= amount;
        if (tier(i).FillAmount < 0) {
            // With 48 left and 56 to take, the tier is cleared and the remaining 8 come from the
            // slot above.
            const int shortfall = -tier(i).FillAmount;
            tier(i) = Tier(0, 0);
            if (i - 1 >= 0 && tier(i - 1).FillAmount > 0) {
                tier(i - 1).FillAmount -= shortfall;
                if (tier(i - 1).FillAmount < 0) tier(i - 1) = Tier(0, 0);
            }
        }
        return;
    }
    int i = 0;
    while (i < n && tier(i).FillAmount <= 0) ++i;
    // Slots emptied beneath the floating unit are skipped as well, so draining goes on with the
    // next liquid below it.
    if (Bottle->IsFloat()) {  // the floating unit on top stays
        ++i;
        while (i < n && tier(i).FillAmount <= 0) ++i;
    }
    if (i >= n) return;
    tier(i).FillAmount -= amount;
    if (tier(i).FillAmount < 0) {
        const int shortfall = -tier(i).FillAmount;
        tier(i) = Tier(0, 0);
        if (i + 1 < n) {
            tier(i + 1).FillAmount -= shortfall;
            if (tier(i + 1).FillAmount < 0) tier(i + 1) = Tier(0, 0);
        }
    }
}

// One fixed step of the source's side. When nothing is left to drain, the shown amount just
// follows the real one and the method ends, which is also the case for a bottle at rest.
void BottleCtrl::PourOutFillAmount() {
    if (CurRealFillAmount >= CurShowedFillAmount) {
        CurShowedFillAmount = CurRealFillAmount;
        return;
    }
    SetActive(Part(BottlePart::Shadow), false);
    const int before = CurShowedFillAmount;
    // The product is truncated: 1.125 * 50 gives 56 units per step.
    const int a = static_cast<int>(Speed * static_cast<float>(UnitFillAmount));
    CurShowedFillAmount -= a;
    const bool faucet = PourOutDirection == PourDirection::MiddleBottom;
    DrainTiers(a, faucet);

    // Turns only while the end angle still lies ahead in the direction of the step, so draining
    // steps after the tilt is complete leave the rotation alone.
    if ((UnitAngle > 0 && PourOutStartAngle < PourOutEndAngle) ||
        (UnitAngle < 0 && PourOutStartAngle > PourOutEndAngle)) {
        float step = UnitAngle;
        // Float steps may stop a hair short of the end: land on it exactly.
        if (std::fabs(PourOutEndAngle - (PourOutStartAngle + step)) < 1e-3f)
            step = PourOutEndAngle - PourOutStartAngle;
        PourOutStartAngle += step;
        Owner()->Transform().localRotation += step;
    }

    // The last step usually overshoots. Pouring 1000, 17 steps take 952 and the 18th takes 56
    // where 48 remain: the shown amount is clamped, and the tier below, which lost 8 and stands at
    // 992, is topped up to 1000 again.
    if (CurRealFillAmount >= CurShowedFillAmount) {
        CurShowedFillAmount = CurRealFillAmount;
        for (Tier& t : TierList)
            if (t.FillAmount > 0 && t.FillAmount < FillAmountProportion)
                t.FillAmount = FillAmountProportion;
    }

    // The source registers before it delivers, so the target knows whom to wait for. If the target
    // is gone, the source still drains to the end and returns.
    if (BottleCtrl* target = PourIntoBottle.Get()) {
        auto& list = target->PourIntoBottles;
        if (std::find(list.begin(), list.end(), engine::Handle<BottleCtrl>(this)) == list.end())
            list.emplace_back(this);
        // The difference is taken after the clamp, so the last step hands over 48, not 56, and the
        // target receives exactly what was poured.
        target->PourInto(before - CurShowedFillAmount, Bottle->PourColorIndex, faucet);
    }

    // Pour finished: the remaining liquid is packed to the bottom with the empty tiers on top.
    // This closes the gap under a floating unit and, after a faucet pour, the gap at the bottom:
    // A, B, C, empty becomes empty, A, B, C.
    if (CurShowedFillAmount == CurRealFillAmount) {
        std::vector<Tier> liquid;
        for (const Tier& t : TierList)
            if (t.FillAmount > 0) liquid.push_back(t);
        std::vector<Tier> rebuilt(TierList.size() - liquid.size(), Tier(0, 0));
        rebuilt.insert(rebuilt.end(), liquid.begin(), liquid.end());
        TierList = std::move(rebuilt);
        PourIntoBottle.Reset();
        // Equal angles also switch off the tilt in later steps, as UnitAngle keeps its old value.
        PourOutStartAngle = 0;
        PourOutEndAngle = 0;
        if (IsFogTwo())
            FirstColorShow();
        else if (IsFogOne())
            RefreshDFUi(/*isPourOutEnd=*/true);
        else
            RefreshNormalUI();
        // The colours are refreshed from the packed tiers before the bottle starts back.
        Anastylosis();
    }
}

// ---------------------------------------------------------------- the target's side

void BottleCtrl::PourInto(int fillAmount, int colorIndex, bool faucetState) {
    CanFirstBottleClick = false;
    refresh = true;
    CurRealFillAmount += fillAmount;
    if (IsFogTwo())
        FirstColorShow(false, false, false, /*isPourInto=*/true);
    else if (IsFogOne())
        RefreshDFUi();
    else
        RefreshNormalUI();

    const int n = static_cast<int>(TierList.size());
    int i = n - 1;
    while (i >= 0 && TierList[static_cast<size_t>(i)].FillAmount >= FillAmountProportion) --i;
    if (i >= 0) {
        Tier& t = TierList[static_cast<size_t>(i)];
        // The lowest open slot is empty and another lies beneath it, so that one holds the
        // floating unit. It moves up one slot and the new liquid takes its place; later steps find
        // that slot partly filled and use the other branch.
        if (Bottle && Bottle->IsFloat() && t.FillAmount == 0 && i != n - 1) {
            // Arriving liquid slides in under the floating unit.
            t = TierList[static_cast<size_t>(i + 1)];
            TierList[static_cast<size_t>(i + 1)] = Tier(colorIndex, fillAmount);
        } else {
            t.ColorIndex = colorIndex;
            t.FillAmount += fillAmount;
            if (IsFogOne() && i < static_cast<int>(Bottle->DFShow.size()))
                Bottle->DFShow[static_cast<size_t>(i)] = true;
            // The excess goes on to the next slot through a second call. From 980, an arriving 56
            // fills the slot and leaves 36; these are subtracted first because the second call
            // adds them again, so the total still rises by 56.
            if (t.FillAmount > FillAmountProportion) {
                const int excess = t.FillAmount - FillAmountProportion;
                t.FillAmount = FillAmountProportion;
                CurRealFillAmount -= excess;
                PourInto(excess, colorIndex, faucetState);
            }
        }
    }
    // After a spill the inner call has already brought the two amounts level, and this part is
    // skipped.
    if (CurShowedFillAmount < CurRealFillAmount) {
        CurShowedFillAmount = CurRealFillAmount;
        UpdateWaveProperty();
    }
    ShowWaterColumn(true, faucetState);
}

// Only one pair of stream pieces is shown at a time, normal or faucet. The flag set here is also
// what makes FixedUpdate watch for the end of the pour.
void BottleCtrl::ShowWaterColumn(bool active, bool faucetState) {
    receiving_ = active;
    SceneObject* top = Part(BottlePart::WaterColumnTop);
    SceneObject* bottom = Part(BottlePart::WaterColumnBottom);
    SceneObject* topFaucet = Part(BottlePart::WaterColumnTopFaucet);
    SceneObject* bottomFaucet = Part(BottlePart::WaterColumnBottomFaucet);
    if (active) {
        const engine::Color color = WaterOf(Bottle ? Bottle->PourColorIndex : 0);
        SceneObject* on[2] = {faucetState ? topFaucet : top, faucetState ? bottomFaucet : bottom};
        SceneObject* off[2] = {faucetState ? top : topFaucet, faucetState ? bottom : bottomFaucet};
        for (SceneObject* o : on) {
            if (!o) continue;
            o->SetActive(true);
            if (auto* image = o->GetComponent<Image>()) image->color = color;
        }
        for (SceneObject* o : off) SetActive(o, false);
    } else {
        for (SceneObject* o : {top, bottom, topFaucet, bottomFaucet}) SetActive(o, false);
    }
    SetActive(Part(BottlePart::Wave), active);
}

void BottleCtrl::UpdateWaveProperty() {
    SceneObject* wave = Part(BottlePart::Wave);
    if (!wave) return;
    const engine::Color color = WaterOf(Bottle ? Bottle->PourColorIndex : 0);
    if (auto* image = wave->GetComponent<Image>()) image->color = color;
    // Puts the wave at the liquid's surface, lowered by 5: 1500 units shown give 80 * 1.5 - 5 =
    // 115. With a floating unit the wave belongs one slot lower, at 35.
    float y = BaseHeight * static_cast<float>(CurShowedFillAmount) /
                  static_cast<float>(FillAmountProportion) -
              5;
    if (Bottle && Bottle->IsFloat()) y -= BaseHeight;
    wave->Transform().anchoredPosition = {0, y};
    if (SceneObject* particle = Part(BottlePart::WaterParticle))
        if (auto* effect = particle->GetComponent<engine::anim::ParticleEffect>())
            effect->color = color;
}

// Runs when the last source has finished. The layout comes first, while refresh is still on; once
// it is off, Refresh acts on every 30th call only and the final amounts could appear late.
void BottleCtrl::PourIntoEnd() {
    Refresh();
    CanFirstBottleClick = true;
    CanSecondBottleClick = true;
    refresh = false;
    ShowWaterColumn(false);

    const int full = FillAmountProportion * static_cast<int>(ImageChildren.size());
    // The model can be complete while another source is still on its way, so the view must show
    // every slot full before the cork drops.
    if (Bottle && Bottle->IsCompleted() && CurShowedFillAmount == full) {
        if (IsFogTwo()) {
            FirstColorShow(false, /*isAllComplete=*/true);
            HideDuck();
        }
        engine::Handle<BottleCtrl> self(this);
        CorkAnimation([self] {
            if (BottleCtrl* me = self.Get()) me->ShowFireWork();
        });
        return;
    }
    if (IsFogTwo()) {
        FirstColorShow(false, false, false, false, false, /*isPourIntoEnd=*/true);
        AddDuck();
    }
    // Colour runs are counted from the top over the slot images. An empty top slot stops the count
    // at 0 and two colours give at least 2, so only a full bottle of one colour yields 1.
    if (!Neighbours().IsOpenInfiniteLevel()) return;
    // The infinite mode clears a bottle that shows four units of one colour.
    int runs = 0;
    engine::Color previous = ColorPalette::Transparent;
    for (const auto& handle : ImageChildren) {
        const Image* image = handle.Get();
        if (!image) break;
        const engine::Color& c = image->color;
        if (c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f) break;
        if (!(c == previous)) ++runs;
        previous = c;
    }
    if (runs != 1 || ImageChildren.size() != 4) return;
    // Only the view is emptied here: tiers, amounts and colours. The model bottle is not touched.
    for (Tier& t : TierList) t = Tier(0, 0);
    CurRealFillAmount = 0;
    CurShowedFillAmount = 0;
    for (int i = 0; i < SlotCount(); ++i)
        Paint(i, ColorPalette::Transparent, ColorPalette::Transparent, ColorPalette::Transparent);
    // Switched on for this one call so that the emptied slots are laid out at once.
    refresh = true;
    Refresh();
    refresh = false;
    ShowFireWork();
}

// ---------------------------------------------------------------- the return

void BottleCtrl::Anastylosis() {
    const PourDirection direction = PourOutDirection;
    if (direction == PourDirection::MiddleBottom) SetActive(Part(BottlePart::Faucet), false);
    const float seconds = AnimationTime / Speed;
    Vector2 anchor = BasePos;
    if (direction == PourDirection::UpperLeft) anchor = LeftTopPos;
    if (direction == PourDirection::UpperRight) anchor = RightTopPos;
    if (direction == PourDirection::MiddleBottom) anchor = MidBottom;

    engine::Handle<BottleCtrl> self(this);
    // Turn and travel end at different times, by default after about 0.28 and 0.22 seconds;
    // whichever comes second brings the counter to 0 and runs the callback.
    anastylosisPending_ = 2;
    auto finished = [self] {
        BottleCtrl* me = self.Get();
        if (me && --me->anastylosisPending_ == 0) me->AnastylosisCallback();
    };
    engine::tween::Rotate(Owner(), 0, seconds * 1.25f)
        .OnUpdate(RelayoutEachTurn())
        .OnComplete(finished);
    engine::tween::AnchorPos(Owner(), anchor, seconds).OnComplete([self, finished] {
        if (BottleCtrl* me = self.Get()) {
            if (me->IsFogTwo()) {
                me->FirstColorShow();
                // The raw pointer is good here because After drops the call when the view is gone.
                // By default the 0.1 seconds outlast the rest of the turn, so the covers appear on
                // an upright bottle.
                me->After(0.1f, [me] { me->AddDuck(); });
            } else if (me->IsFogOne()) {
                me->RefreshDFUi(false, false, /*isBackingOrigin=*/true);
                me->After(0.1f, [me] { me->AddDuck(); });
            } else {
                me->RefreshNormalUI();
            }
        }
        finished();
    });
}

// Puts the bottle at rest. Pivot and position change together, as either one alone would make the
// picture jump.
void BottleCtrl::AnastylosisCallback() {
    refresh = false;
    SetActive(Part(BottlePart::Shadow), true);
    auto& t = Owner()->Transform();
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = BasePos;
    if (Bottle) Owner()->SetSiblingIndex(Bottle->Index);
    CanFirstBottleClick = true;
    CanSecondBottleClick = true;
    PourOutDirection = PourDirection::Null;
    SetActive(Part(BottlePart::ClickImage), true);
    // Taken out and cleared before it runs, with the direction already Null, so the callback may
    // start the next pour on this bottle without its new callback being overwritten.
    std::function<void()> callback = std::move(PourOutCallback);
    PourOutCallback = nullptr;
    if (callback) callback();
}

}  // namespace puzzle
