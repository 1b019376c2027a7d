#pragma once
// The video bubble: after an interval it either crosses the screen in a slow
// wave or pops out of a bottle and waits beside the board; a tap opens the
// bubble-reward screen. Its behaviour follows the player's test group (33 to
// 37); any other group leaves it off. One routine wakes once per second while
// the bubble is on and not paused; it and every movement die with the widget.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Events.h"

namespace engine::anim {
class SkeletonAnimation;
}

// Groups 34, 35 and 37 may drag it; 35 and 37 let it home back to its height
// first, 37 with a damped vertical pull.
class VideoBubble : public engine::Component,
                    public engine::ui::BeginDragHandler,
                    public engine::ui::DragHandler,
                    public engine::ui::EndDragHandler {
  public:
    static constexpr int DelayTime = 40;
    static constexpr int WaveTime = 40;
    // The mode a group starts in: 33 bubbling (1), 34 to 37 the wave (2), else off (0).
    static int BaseMode(int group);
    // Seconds between bubbles by the coin balance (120 to 210); 1 s the first
    // time on level 30, once per player ("VideoBubbleShowed").
    static int IntervalTime();

    engine::Handle<engine::SceneObject> TimeText, Particle;
    // The bubble's skeletal animation (its own or a child's); found at placing.
    engine::Handle<engine::anim::SkeletonAnimation> Anim;
    engine::Vector2 BasePos{};
    float CountDown = -1;
    float Range = 50;
    int BubbleMode = 0;  // 0 idle, 1 bubbling, 2 wave, 3 bubbled and waiting
    int TouchState = 0;
    bool Paused = false;

    void Init();
    void Stop();
    void Pause();
    void Resume();
    void HideParticle();
    void ShowParticle();
    bool Showing() const;
    void OnClick();
    // One second of the count-down routine.
    void Tick();
    void OnBeginDrag(const engine::ui::PointerEvent& e) override;
    void OnDrag(const engine::ui::PointerEvent& e) override;
    void OnEndDrag(const engine::ui::PointerEvent& e) override;
    // The bubble's place under the pointer, as the group's drag allows.
    engine::Vector2 DragPosition(engine::Vector2 pointerLocal) const;

    static void RegisterLayoutType();

  protected:
    void OnEnable() override;

  private:
    engine::Routine CountDownRoutine();
    void ClearMovement();
    void StartWave();
    void StartBubbling();
    // Bubbling's steps: the bubble grows to full size, then flies beside the board.
    void Emerge();
    void FlyAside();
    void RefreshText();
    void Place();
    bool placed_ = false;
    int animStart_ = 0, animComplete_ = 0;  // this widget's handlers on `Anim`; 0 none
    engine::RoutineId routine_{};
};
