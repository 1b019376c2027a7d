// The infinite mode's refill on one bottle: the droplets gather in a row
// above it, then fall one after another into its lowest empty slot, which
// fills up. Every droplet reports its landing, also one that finds no room.

#include <string>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/Extensions.h"
#include "framework/Loom.h"
#include "puzzle/view/BottleCtrl.h"
#include "puzzle/view/WaterDroplet.h"

namespace puzzle {

using engine::SceneObject;
using engine::Vector2;

void BottleCtrl::AddWaterDroplets(const std::vector<WaterDroplet*>& droplets) {
    _WaterDroplets.clear();
    for (WaterDroplet* d : droplets) _WaterDroplets.emplace_back(d);
}

void BottleCtrl::WaterDropletsAnimation() {
    const int n = static_cast<int>(_WaterDroplets.size());
    if (n == 0) return;
    SceneObject* content = Part(BottlePart::Content);
    engine::Handle<BottleCtrl> self(this);
    for (int i = 0; i < n; ++i) {
        // Counted for every entry: each one reports a landing, also one that is gone.
        Neighbours().WaterDropletSent();
        WaterDroplet* droplet = _WaterDroplets[static_cast<size_t>(i)].Get();
        if (!droplet) continue;
        SceneObject* o = droplet->Owner();
        const Vector2 onScreen = engine::ui::WorldPosition(*o);
        o->SetParent(Owner());
        if (content) o->SetSiblingIndex(content->SiblingIndex() + 1);
        o->Transform().anchorMin = o->Transform().anchorMax = {0.5f, 0};
        o->Transform().localScale = engine::Vector3::One();
        engine::ui::SetWorldPosition(*o, onScreen);
        const Vector2 inRow{15.0f * static_cast<float>(i) - 15.0f * static_cast<float>(n - 1) / 2,
                            240};
        engine::tween::LocalMove(o, inRow, 0.5f);
    }
    // When the row has gathered (timed on the bottle, so that a droplet destroyed
    // on its way cannot hold the landings back), a short random pause, then the
    // landings.
    After(0.5f, [self] {
        const float wait = engine::Random::Shared().Range(0.05f, 0.2f);
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            [self] {
                if (BottleCtrl* me = self.Get()) me->WaterDropletsFallDown(0);
            },
            wait);
    });
}

void BottleCtrl::WaterDropletsFallDown(int t) {
    // A droplet that is gone still counts as landed, or the refill would never end.
    while (!_WaterDroplets.empty() && !_WaterDroplets.front()) {
        _WaterDroplets.erase(_WaterDroplets.begin());
        Neighbours().WaterDropletLanded();
    }
    if (_WaterDroplets.empty()) return;
    WaterDroplet* droplet = _WaterDroplets.front().Get();

    int filled = 0;
    SceneObject* landing = nullptr;
    for (int f = SlotCount() - 1; f >= 0; --f) {
        SceneObject* slot = slots_[static_cast<size_t>(f)].object.Get();
        if (!slot) continue;
        if (slot->Transform().sizeDelta.y > 0) {
            ++filled;
        } else {
            landing = slot;
            break;
        }
    }
    SceneObject* o = droplet->Owner();
    const float h = engine::ui::RectSize(*Owner()).y;
    const float dropletHeight = engine::ui::RectSize(*o).y;
    const float y = BaseHeight * static_cast<float>(filled) - h / 2 + dropletHeight / 2;

    engine::Handle<BottleCtrl> self(this);
    engine::Handle<WaterDroplet> handle(droplet);
    engine::Handle<SceneObject> landingHandle(landing);
    engine::tween::LocalMoveY(o, y, 0.25f).OnComplete([self, handle, landingHandle, t] {
        BottleCtrl* me = self.Get();
        if (!me) return;
        me->PlayWaterDropletClip(t);
        const int colorIndex = handle ? handle->ColorIndex : 0;
        std::erase(me->_WaterDroplets, handle);
        if (WaterDroplet* d = handle.Get()) engine::Destroy(d->Owner());
        auto next = [self, t] {
            Neighbours().WaterDropletLanded();
            if (BottleCtrl* again = self.Get()) again->WaterDropletsFallDown(t + 1);
        };
        if (SceneObject* slot = landingHandle.Get())
            me->WaterRiseAnimation(slot, colorIndex, next);
        else
            next();  // no room left: the droplet is used up, the refill goes on
    });
}

void BottleCtrl::WaterRiseAnimation(SceneObject* water, int colorIndex,
                                    std::function<void()> action) {
    if (!water) {
        if (action) action();
        return;
    }
    BottleViewNeighbours& n = Neighbours();
    if (auto* body = water->GetComponent<engine::ui::Image>())
        body->color = n.WaterColorByIndex(colorIndex);
    if (SceneObject* down = water->FindChild("Down"))
        if (auto* image = down->GetComponent<engine::ui::Image>())
            image->color = n.WaterColorByIndex(colorIndex);
    if (SceneObject* surface = water->FindChild("Up")) {
        if (auto* up = surface->GetComponent<engine::ui::Image>())
            up->color = n.SurfaceColorByIndex(colorIndex);
        surface->SetActive(false);
    }
    int index = 0;
    if (!GameFrameWork::Extensions::IntTryParse(water->Name(), index) || index < 0 ||
        index >= static_cast<int>(TierList.size())) {
        if (action) action();  // not a slot: the landing is still reported
        return;
    }
    TierList[static_cast<size_t>(index)].ColorIndex = colorIndex;
    refresh = true;
    engine::Handle<BottleCtrl> self(this);
    engine::Handle<SceneObject> slot(water);
    const float from = static_cast<float>(TierList[static_cast<size_t>(index)].FillAmount);
    engine::tween::Virtual(from, static_cast<float>(FillAmountProportion), 0.125f,
                           [self, index](float v) {
                               if (BottleCtrl* me = self.Get())
                                   me->TierList[static_cast<size_t>(index)].FillAmount =
                                       static_cast<int>(v);
                           })
        .SetTarget(Owner())
        .OnComplete([self, slot, action = std::move(action)] {
            if (BottleCtrl* me = self.Get()) {
                me->refresh = false;
                if (SceneObject* s = slot.Get())
                    if (SceneObject* surface = s->FindChild("Up")) surface->SetActive(true);
                // The full slot is laid out before the next droplet looks for room.
                me->Layout();
            }
            if (action) action();
        });
}

void BottleCtrl::PlayWaterDropletClip(int t) {
    static constexpr int kClips[] = {BottleSound::WaterDrop04, BottleSound::WaterDrop03,
                                     BottleSound::WaterDrop02, BottleSound::WaterDrop01};
    if (t < 0 || t > 3) return;
    Neighbours().PlayWaterDropletClip(kClips[t]);
}

}  // namespace puzzle
