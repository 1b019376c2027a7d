#pragma once
// Stand-ins for skeletal animation and particle effects. The art is not played;
// what the game relies on is: named animations that last their configured
// durations, loop or hold, raise start, complete, end and named events at their
// configured times, and report their state.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Signal.h"

namespace engine::anim {

struct AnimationEvent {
    std::string name;
    float time = 0;  // seconds from the animation's start
};

struct AnimationDef {
    std::string name;
    float duration = 1;  // seconds of one pass
    std::vector<AnimationEvent> events;
};

// Plays one animation at a time, with a queue of animations to follow.
class SkeletonAnimation : public Component, public ui::Copyable {
  public:
    std::string skeleton;  // name of the skeleton art, for whoever draws it
    std::string skin;
    float timeScale = 1;
    bool unscaledTime = false;
    std::string startAnimation;  // played when the component is first enabled
    bool startLoop = false;

    // Raised with the animation's name; onEvent also with the event's name.
    ui::Signal<const std::string&> onStart;
    ui::Signal<const std::string&> onComplete;  // at the end of every pass
    ui::Signal<const std::string&> onEnd;       // when replaced or cleared
    ui::Signal<const std::string&, const std::string&> onEvent;

    // Adds or replaces an animation of the table.
    void DefineAnimation(AnimationDef def);
    bool HasAnimation(std::string_view name) const;
    // Seconds of one pass; 0 when unknown.
    float AnimationDuration(std::string_view name) const;

    // Plays `name` at once, replacing the current one and the queue. False (logged)
    // when the table has no such animation; nothing changes then.
    bool SetAnimation(std::string_view name, bool loop);
    // Plays `name` after the current one ends (its pass for a looping one), `delay`
    // seconds later; at once when nothing plays.
    bool AddAnimation(std::string_view name, bool loop, float delay = 0);
    // Stops everything (raising onEnd for what played).
    void ClearTracks();
    void SetSkin(std::string name) { skin = std::move(name); }

    // An animation is set and (loops or has not reached its end).
    bool IsPlaying() const;
    // A non-looping animation has reached its end and holds its last pose.
    bool IsComplete() const { return current_ && !loop_ && time_ >= current_->duration; }
    // Name of the animation on the track ("" when none).
    const std::string& CurrentAnimation() const;
    bool CurrentLoops() const { return loop_; }
    float TrackTime() const { return time_; }
    int CompletedPasses() const { return passes_; }

    void OnEnable() override;
    void Update() override;
    // Advances the track by `seconds` (Update does this with the frame time).
    void Advance(float seconds);
    Component* CopyTo(SceneObject& copy) const override;

  private:
    struct Queued {
        std::string name;
        bool loop;
        float delay;
    };
    const AnimationDef* Find(std::string_view name) const;
    void Begin(const AnimationDef* def, bool loop);
    void End();
    void FireEvents(float from, float to);

    std::vector<AnimationDef> animations_;
    const AnimationDef* current_ = nullptr;
    bool loop_ = false;
    float time_ = 0;  // within the present pass
    int passes_ = 0;
    std::vector<Queued> queue_;
    float waitAfterEnd_ = -1;  // counts the delay before the next queued animation
    bool startedOnce_ = false;
};

// A particle effect: plays for its duration (or until stopped when it loops).
class ParticleEffect : public Component, public ui::Copyable {
  public:
    float duration = 1;
    bool loop = false;
    bool playOnEnable = true;
    float startDelay = 0;
    bool unscaledTime = false;
    Color color{1, 1, 1, 1};  // the start colour of the particles
    ui::Signal<> onStopped;   // when a one-shot ends or Stop is called while playing

    // Starts from the beginning; with children, every effect below plays too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Seconds since Play, delay included.
    float Time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Advance(float seconds);
    Component* CopyTo(SceneObject& copy) const override;

  private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine::anim
