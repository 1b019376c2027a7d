/*
 * Shows the average frame rate over a short interval of real time in a label of its own. OnCreate
 * also sets the application's target to 60 and builds the canvas and label; Start opens the first
 * interval, and Update counts frames until it is over. The label is reached through a handle, so
 * counting goes on if it is gone.
 */
#include "framework/ui/FrameRate.h"

#include <charconv>
#include <limits>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/Extensions.h"

namespace GameFrameWork {

void FrameRate::OnCreate() {
    engine::Application::targetFrameRate = 60;
    // Drawn over everything: its own screen-wide canvas at the top sorting order.
    engine::SceneObject* o = engine::CreateObject("FPS");
    // The canvas is created without a parent, so it does not share the owner's lifetime: it needs
    // the same mark here and its own destruction in OnDestroy.
    if (Owner()->DontDestroyOnLoad()) o->MarkDontDestroyOnLoad();
    engine::RectTransform& area = o->Transform();
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    canvas_ = o;
    auto* canvas = o->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = std::numeric_limits<int>::max();
    canvas->sortingOrder = std::numeric_limits<int>::max();
    engine::SceneObject* t = engine::CreateObject("Label", o);
    engine::RectTransform& r = t->Transform();
    // Anchors and pivot share the top left corner, so the position below puts the label 100 units
    // under the top edge.
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
    r.anchoredPosition = {0, -100};
    r.sizeDelta = {100, 100};
    auto* text = t->AddComponent<engine::ui::Text>();
    text->fontSize = 50;
    text->wrap = false;
    text->raycastTarget = false;
    text->text = "FPS: 0";
    label_ = text;
}

void FrameRate::OnDestroy() {
    if (engine::SceneObject* o = canvas_.Get()) engine::Destroy(o);
}

void FrameRate::Start() {
    m_LastUpdateShowTime = engine::Time::RealtimeSinceStartup();
}

void FrameRate::Update() {
    ++m_FrameUpdate;
    const double now = engine::Time::RealtimeSinceStartup();
    const double elapsed = now - m_LastUpdateShowTime;
    // The second test keeps the division below from a zero interval even when the update interval
    // is 0.
    if (elapsed < m_UpdateShowDeltaTime || elapsed <= 0) return;
    // For example, 30 frames in 0.5 s give 60.
    m_FPS = static_cast<float>(m_FrameUpdate / elapsed);
    m_FrameUpdate = 0;
    m_LastUpdateShowTime = now;
    if (engine::ui::Text* t = label_.Get()) {
        // Rewritten in place: the label's text keeps its storage between updates.
        char buffer[32];
        // to_chars writes no terminator, so `end` marks where the number stops; 32 characters are
        // enough for any float in this shortest form.
        auto end = std::to_chars(buffer, buffer + sizeof buffer, m_FPS).ptr;
        t->text.assign("FPS: ");
        t->text.append(buffer, end);
    }
}

}  // namespace GameFrameWork
