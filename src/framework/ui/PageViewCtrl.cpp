/*
 * Snaps a horizontal scroll view to whole pages. Init spreads the pages evenly over the scroll
 * range 0 to 1, and Update eases the position towards targethorizontal unless a drag is under way.
 * OnEndDrag and pageTo choose that target and broadcast the chosen page. Init has to run first,
 * since it finds the scroll view and fills posList.
 */
#include "framework/ui/PageViewCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Geometry.h"
#include "framework/Messenger.h"
#include "framework/TextFormat.h"
#include "framework/ui/CustomScrollRect.h"

namespace GameFrameWork {

float PageViewCtrl::Position() const {
    return rect ? rect->HorizontalNormalizedPosition() : 0;
}

void PageViewCtrl::Init() {
    rect = Owner()->GetComponent<CustomScrollRect>();
    engine::SceneObject* content = rect ? rect->content.Get() : nullptr;
    PageCount = content ? static_cast<int>(content->ChildCount()) : 0;
    posList.clear();
    // Page positions are divided by PageCount - 1 and the second page is selected below, so fewer
    // than two pages cannot go on. posList then stays empty, and pageTo rejects every index.
    if (PageCount <= 1) {
        engine::Log::Error("Scroll 的content页面 小于两张");
        return;
    }
    engine::SceneObject* view = rect->viewport ? rect->viewport.Get() : Owner();
    const float w = engine::ui::RectSize(*view).x;
    const float v = engine::ui::RectSize(*Owner()).x;
    const float length = w * static_cast<float>(PageCount) - v;
    // Four pages, for example, get 0, 1/3, 2/3 and 1.
    for (int i = 0; i < PageCount; ++i)
        posList.push_back(static_cast<float>(i) / static_cast<float>(PageCount - 1));
    engine::Log::Info(TextFormat::Format(
        "horizontalLength{0} _rectWidth{1}  PageCount{2}",
        {std::to_string(length), std::to_string(length / static_cast<float>(PageCount - 1)),
         std::to_string(PageCount)}));
    curIndex = 1;
    targethorizontal = posList[1];
    rect->SetHorizontalNormalizedPosition(targethorizontal);
}

void PageViewCtrl::Update() {
    if (isDrag || !rect) return;
    const float dt = engine::Time::DeltaTime();
    startTime += dt;
    const float p = Position();
    // The share of the remaining way covered in this frame: with speed 4 and a frame of 0.02 s it
    // is 0.16. The clamp keeps a long frame from overshooting the page.
    const float t = std::clamp(2 * dt * speed, 0.0f, 1.0f);
    rect->SetHorizontalNormalizedPosition(p + (targethorizontal - p) * t);
}

void PageViewCtrl::OnBeginDrag(const engine::ui::PointerEvent& eventData) {
    isRunAnim = false;
    isDrag = true;
    startDragHorizontal = Position();
    Messenger::Broadcast("MSG_HOME_BEGIN_DRAG");
    engine::Log::Warning("dc now OnbenginDarg");
    beginMousePositionX = eventData.position.x;
}

void PageViewCtrl::OnEndDrag(const engine::ui::PointerEvent&) {
    if (posList.empty()) return;
    const float p = Position();
    const float offset = p - startDragHorizontal;
    int best = 0;
    float bestDist = std::fabs(posList[0] - p);
    // Leaning towards the side the drag went to.
    for (size_t i = 1; i < posList.size(); ++i) {
        const float d = std::fabs(posList[i] - p);
        // The bias of 0.45 lets a short drag turn the page. With pages at 0, 0.5 and 1, dragging
        // from 0.5 to 0.6 picks the last, as 0.4 is below 0.1 + 0.45; dragging to 0.4 stays with
        // the first, as 0.1 is not below 0.4 - 0.45.
        if (offset > 0 ? d < bestDist + 0.45f : d < bestDist - 0.45f) {
            best = static_cast<int>(i);
            bestDist = d;
        }
    }
    engine::Log::Info("curIndex" + std::to_string(best));
    targethorizontal = posList[static_cast<size_t>(best)];
    isRunAnim = true;
    startTime = 0;
    isDrag = false;
    Messenger::Broadcast<int>("MSG_REFRESH_SELECT_BTN", best);
}

void PageViewCtrl::pageTo(int index) {
    engine::Log::Info("pageTo......" + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(posList.size())) {
        engine::Log::Warning("PageViewCtrl: no page " + std::to_string(index));
        return;
    }
    curIndex = index;
    targethorizontal = posList[static_cast<size_t>(index)];
    startTime = 0;
    // Lets Update move again, even if a drag was still marked as running.
    isDrag = false;
    Messenger::Broadcast<int>("MSG_REFRESH_SELECT_BTN", index);
}

}  // namespace GameFrameWork
