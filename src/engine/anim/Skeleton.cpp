/*
 * Keeps playback time for named animations and particle effects and raises their events, without
 * posing or drawing anything. Update feeds frame time into Advance, which fires timed events,
 * completes passes and starts queued animations. Listeners run in the middle of this and may
 * change the animation, so the code compares current_ again after invoking them. The layout
 * factories at the end build both components from layout fields.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

#include "engine/ui/Layout.h"

namespace engine::anim {

namespace {
// CurrentAnimation returns a reference, so the empty name needs an object that outlives the call.
const std::string kNone;
}

// --- skeleton ---------------------------------------------------------------------------

void SkeletonAnimation::DefineAnimation(AnimationDef def) {
    // Negative durations become 0, and events are sorted so that FireEvents raises them in time
    // order.
    def.duration = std::max(0.0f, def.duration);
    std::sort(def.events.begin(), def.events.end(),
              [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Copied before the table changes, since current_ can no longer be read once push_back has
    // moved the entries.
    std::string playing = current_ ? current_->name : std::string();
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const AnimationDef& a) { return a.name == def.name; });
    if (it != animations_.end())
        *it = std::move(def);
    else
        animations_.push_back(std::move(def));
    // The table may have moved: point at the playing entry again.
    if (current_) current_ = Find(playing);
}

const AnimationDef* SkeletonAnimation::Find(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return Find(name) != nullptr;
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
    const AnimationDef* a = Find(name);
    return a ? a->duration : 0;
}

const std::string& SkeletonAnimation::CurrentAnimation() const {
    return current_ ? current_->name : kNone;
}

bool SkeletonAnimation::IsPlaying() const {
    // A finished one-shot keeps current_ set to hold its last pose, yet does not count as playing.
    return current_ && (loop_ || time_ < current_->duration);
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
    // Looked up before anything is touched, so an unknown name leaves the current animation and
    // its queue as they were.
    const AnimationDef* def = Find(name);
    if (!def) {
        Log::Error("skeleton " + (Owner() ? Owner()->Name() : std::string()) + ": no animation \"" +
                   std::string(name) + "\"");
        return false;
    }
    queue_.clear();
    // Ending first gives listeners the old animation's onEnd before the new one's onStart.
    End();
    Begin(def, loop);
    return true;
}

bool SkeletonAnimation::AddAnimation(std::string_view name, bool loop, float delay) {
    if (!Find(name)) {
        Log::Error("skeleton " + (Owner() ? Owner()->Name() : std::string()) + ": no animation \"" +
                   std::string(name) + "\"");
        return false;
    }
    // With nothing playing there is no end to wait for, so the animation starts at once and the
    // delay is not used.
    if (!current_) {
        Begin(Find(name), loop);
        return true;
    }
    // The delay may not be negative, because a negative waitAfterEnd_ means that the countdown has
    // not begun.
    queue_.push_back({std::string(name), loop, std::max(0.0f, delay)});
    return true;
}

void SkeletonAnimation::ClearTracks() {
    queue_.clear();
    End();
}

void SkeletonAnimation::Begin(const AnimationDef* def, bool loop) {
    current_ = def;
    loop_ = loop;
    time_ = 0;
    passes_ = 0;
    waitAfterEnd_ = -1;
    // A copy, because an onStart listener may define animations and move the table that def points
    // into.
    std::string name = def->name;
    onStart.Invoke(name);
    FireEvents(-1, 0);  // events placed at the very start
}

void SkeletonAnimation::End() {
    if (!current_) return;
    std::string name = current_->name;
    // Cleared before onEnd, so listeners find no current animation and may start another.
    current_ = nullptr;
    onEnd.Invoke(name);
}

void SkeletonAnimation::FireEvents(float from, float to) {
    if (!current_) return;
    const AnimationDef* def = current_;
    for (const auto& e : def->events) {
        // The range leaves out `from` and includes `to`, so an event on a frame boundary fires
        // once: at 0.5 it belongs to the step 0 to 0.5, not to 0.5 to 1. Passing -1 as `from` lets
        // events at 0 through.
        if (e.time > from && e.time <= to) {
            std::string anim = def->name, event = e.name;
            onEvent.Invoke(anim, event);
            if (current_ != def) return;  // a listener changed the animation
        }
    }
}

void SkeletonAnimation::OnEnable() {
    // Enabling the object again does not restart the animation. While startAnimation is empty the
    // flag stays unset, so fields filled in after AddComponent still count at a later enable.
    if (startedOnce_ || startAnimation.empty()) return;
    startedOnce_ = true;
    SetAnimation(startAnimation, startLoop);
}

void SkeletonAnimation::Update() {
    float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Advance(dt * timeScale);
}

// Spends `seconds` piece by piece, so a long frame can cross several animations. With a one-shot
// of 1 s, a queued delay of 0.5 s and a call with 2 s, the first takes 1, the wait 0.5, and the
// next animation starts with the remaining 0.5. The guard bounds the passes when short loops or
// listeners would keep this going.
void SkeletonAnimation::Advance(float seconds) {
    int guard = 0;
    while (current_ && seconds > 0 && guard++ < 10000) {
        const AnimationDef* def = current_;
        float d = def->duration;
        if (time_ >= d && !loop_) {
            // Holding the last pose: count down to a queued animation.
            if (queue_.empty()) return;
            // The countdown takes its delay from the front entry once and then carries on over
            // later frames until it reaches 0.
            if (waitAfterEnd_ < 0) waitAfterEnd_ = queue_.front().delay;
            float use = std::min(seconds, waitAfterEnd_);
            waitAfterEnd_ -= use;
            seconds -= use;
            if (waitAfterEnd_ > 0) return;
            Queued next = queue_.front();
            queue_.erase(queue_.begin());
            // The entry was copied and removed before this, so listeners of onEnd and onStart see
            // a queue without it.
            End();
            Begin(Find(next.name), next.loop);
            continue;
        }
        // Stops at the end of the pass; whatever is left of `seconds` goes to the next turn of the
        // loop.
        float to = std::min(d, time_ + seconds);
        float used = to - time_;
        FireEvents(time_, to);
        // A listener has switched animations, so time_ now belongs to the new one and must not be
        // overwritten.
        if (current_ != def) return;
        time_ = to;
        seconds -= used;
        if (time_ >= d) {
            ++passes_;
            std::string name = def->name;
            onComplete.Invoke(name);
            if (current_ != def) return;
            if (loop_) {
                // A loop hands over at the end of a pass, and only to a front entry without delay.
                if (!queue_.empty() && queue_.front().delay <= 0) {
                    Queued next = queue_.front();
                    queue_.erase(queue_.begin());
                    End();
                    Begin(Find(next.name), next.loop);
                    continue;
                }
                time_ = 0;
                if (d <= 0) return;  // an empty looping animation completes once a frame
                // The new pass starts at 0, which the range of the next step leaves out, so events
                // at 0 are raised here.
                FireEvents(-1, 0);
            }
        }
        // A looping step that used no time would repeat without progress, so the call ends.
        if (used <= 0 && loop_) return;
    }
}

// Copies settings and the animation table but not the playback state: current_ points into this
// component's own table and would be wrong in the copy.
Component* SkeletonAnimation::CopyTo(SceneObject& copy) const {
    auto* s = copy.AddComponent<SkeletonAnimation>();
    s->skeleton = skeleton;
    s->skin = skin;
    s->timeScale = timeScale;
    s->unscaledTime = unscaledTime;
    s->startAnimation = startAnimation;
    s->startLoop = startLoop;
    s->animations_ = animations_;
    return s;
}

// --- particles -----------------------------------------------------------------------------

void ParticleEffect::Play(bool withChildren) {
    playing_ = true;
    time_ = 0;
    if (!withChildren || !Owner()) return;
    std::vector<ParticleEffect*> below;
    // Collects effects at any depth, inactive ones included. The list contains this effect as
    // well, hence the test below, and the others are played without children because they are
    // already in it.
    Owner()->GetComponentsInChildren(below, true);
    for (ParticleEffect* p : below)
        if (p != this) p->Play(false);
}

void ParticleEffect::Stop(bool withChildren) {
    if (playing_) {
        // Cleared before onStopped, so a listener may call Play again. An effect that is not
        // playing raises nothing.
        playing_ = false;
        onStopped.Invoke();
    }
    if (!withChildren || !Owner()) return;
    std::vector<ParticleEffect*> below;
    Owner()->GetComponentsInChildren(below, true);
    for (ParticleEffect* p : below)
        if (p != this) p->Stop(false);
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play(false);
}

void ParticleEffect::OnDisable() {
    // Disabling ends the effect quietly, without onStopped.
    playing_ = false;
}

void ParticleEffect::Update() {
    Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleEffect::Advance(float seconds) {
    if (!playing_) return;
    time_ += seconds;
    // The delay counts as part of the run: startDelay 0.5 and duration 1 stop it at 1.5 seconds. A
    // looping effect runs until Stop or a disable.
    if (!loop && time_ >= startDelay + duration) {
        playing_ = false;
        onStopped.Invoke();
    }
}

Component* ParticleEffect::CopyTo(SceneObject& copy) const {
    auto* p = copy.AddComponent<ParticleEffect>();
    p->duration = duration;
    p->loop = loop;
    p->playOnEnable = playOnEnable;
    p->startDelay = startDelay;
    p->unscaledTime = unscaledTime;
    p->color = color;
    return p;
}

}  // namespace engine::anim

// --- layouts ---------------------------------------------------------------------------------

namespace engine::ui {

// Adds the factories for "Skeleton" and "Particles" to the map. Faults in the layout data are
// reported through f.Error, and the component stays on the object with whatever could be read.
void RegisterAnimLayoutComponents(std::map<std::string, LayoutComponentFactory, std::less<>>& m) {
    m["Skeleton"] = [](SceneObject& o, const LayoutFields& f) {
        auto* s = o.AddComponent<anim::SkeletonAnimation>();
        s->skeleton = f.String("skeleton");
        s->skin = f.String("skin");
        s->timeScale = f.Float("timeScale", 1);
        s->unscaledTime = f.Bool("unscaledTime", false);
        s->startAnimation = f.String("animation");
        s->startLoop = f.Bool("loop", false);
        // "animations": {"name": seconds} or {"name": {"duration": s, "events": {"ev": t}}}
        std::string raw = f.Json("animations");
        if (raw.empty()) return;
        // Parsing with exceptions off turns malformed text into a discarded value, which is not an
        // object and so gets the same error as a wrong type.
        auto table = nlohmann::json::parse(raw, nullptr, false);
        if (!table.is_object()) {
            f.Error("field \"animations\" must be an object of name -> seconds");
            return;
        }
        for (auto& [name, value] : table.items()) {
            anim::AnimationDef def;
            def.name = name;
            // The short form: {"idle": 2} defines a 2 second animation without events.
            if (value.is_number()) {
                def.duration = value.get<float>();
            } else if (value.is_object() && value.contains("duration") &&
                       value["duration"].is_number()) {
                def.duration = value["duration"].get<float>();
                if (value.contains("events")) {
                    if (!value["events"].is_object()) {
                        f.Error("animation \"" + name + "\": \"events\" must map names to seconds");
                        // Events of the wrong shape drop the whole animation, whereas a single
                        // event without a number is left out alone.
                        continue;
                    }
                    for (auto& [ev, at] : value["events"].items()) {
                        if (!at.is_number()) {
                            f.Error("animation \"" + name + "\": event \"" + ev +
                                    "\" needs a time");
                            continue;
                        }
                        def.events.push_back({ev, at.get<float>()});
                    }
                }
            } else {
                f.Error("animation \"" + name + "\" needs a duration in seconds");
                continue;
            }
            // Tested here because DefineAnimation would turn a negative duration into 0 without a
            // word.
            if (def.duration < 0) {
                f.Error("animation \"" + name + "\" has a negative duration");
                continue;
            }
            s->DefineAnimation(std::move(def));
        }
        // Checked after the table is filled, so a start animation whose own entry was rejected is
        // reported too.
        if (!s->startAnimation.empty() && !s->HasAnimation(s->startAnimation))
            f.Error("start animation \"" + s->startAnimation + "\" is not in \"animations\"");
    };
    m["Particles"] = [](SceneObject& o, const LayoutFields& f) {
        auto* p = o.AddComponent<anim::ParticleEffect>();
        p->duration = f.Float("duration", 1);
        p->loop = f.Bool("loop", false);
        p->playOnEnable = f.Bool("playOnEnable", true);
        p->startDelay = f.Float("startDelay", 0);
        p->unscaledTime = f.Bool("unscaledTime", false);
        // The effect's present colour serves as the default when the layout gives none.
        p->color = f.ColorValue("color", p->color);
    };
}

}  // namespace engine::ui
