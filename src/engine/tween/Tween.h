#pragma once
// The tween engine: values that move over time (tweeners) and timelines of
// them (sequences), with eases, delays, loops, ids, targets and callbacks.
//
//   tween::AnchorPos(bottle, {0, 64}, 0.1f).SetEase(tween::Ease::OutQuad)
//       .OnComplete([this] { Landed(); });
//
// Ownership: the TweenSystem (a runtime service, ticked in the Late phase)
// owns every tween; a `Tween` is a weak handle that does nothing once the tween
// is gone. A tween with a target dies silently (no callbacks) when its target is
// destroyed. Start values are read when a tween starts (after its delay).
//
// Contents: LoopType, Tween (settings, callbacks, sequences, control),
// creation, kill and queries, TweenSystem.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType {
    Restart,      // every pass from the start
    Yoyo,         // forth and back
    Incremental,  // every pass continues from where the last one ended
};

struct TweenCore;
class TweenSystem;

class Tween {
  public:
    Tween() = default;

    // Alive: made, not killed, not yet removed after completing.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one pass, or of all passes with the delay (infinite loops: a huge number).
    float Duration(bool includeLoops = true) const;
    // Seconds played, delay included.
    float Elapsed() const;
    int CompletedLoops() const;

    // --- settings (each returns the handle, for chaining) ---
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // loops: number of passes, -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    Tween& SetId(long long id);
    // Ties the tween to an object: killed by target, dies with it.
    Tween& SetTarget(const Object* target);
    // Plays on real time: the runtime's time scale does not apply.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTimeScale(float scale);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the present one; jumps to the given value at once.
    Tween& From();
    // Kept after completing (to be restarted) when false.
    Tween& SetAutoKill(bool autoKill);

    // --- callbacks ---
    Tween& OnStart(std::function<void()> f);         // when the delay is over, once
    Tween& OnUpdate(std::function<void()> f);        // after every move
    Tween& OnStepComplete(std::function<void()> f);  // at the end of every pass
    Tween& OnComplete(std::function<void()> f);      // at the end of the last pass
    Tween& OnKill(std::function<void()> f);          // when killed or removed (not on target death)

    // --- sequences (on a tween made by Sequence()) ---
    // The added tween then belongs to this sequence and is no longer played on its own.
    Tween& Append(Tween t);
    Tween& Join(Tween t);  // starts with the last appended or joined one
    Tween& Insert(float at, Tween t);
    Tween& Prepend(Tween t);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(std::function<void()> f);
    Tween& InsertCallback(float at, std::function<void()> f);

    // --- control ---
    // Stops it; with `complete`, first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void Restart();
    // Jumps to `seconds` (delay included), firing what lies between.
    void Goto(float seconds);

    bool operator==(const Tween& o) const {
        return !core_.owner_before(o.core_) && !o.core_.owner_before(core_);
    }

  private:
    friend class TweenSystem;
    friend Tween Make(std::shared_ptr<TweenCore> core);
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    TweenCore* Live() const;
    std::weak_ptr<TweenCore> core_;
};

// --- creation ------------------------------------------------------------------

Tween Sequence();
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
         float duration);
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
         float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// A value from `from` to `to`, handed to `onValue` on every move.
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `f` after `delay` seconds.
Tween DelayedCall(float delay, std::function<void()> f, bool unscaled = false);

// --- kill and queries (top-level tweens; sequences count, their parts do not) ---

int Kill(const Object* target, bool complete = false);
int Kill(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
int Complete(const Object* target);
int Complete(std::string_view id);
int Pause(const Object* target);
int Play(const Object* target);
bool IsTweening(const Object* target);
bool IsTweening(std::string_view id);

class TweenSystem : public FrameSystem {
  public:
    explicit TweenSystem(Runtime& runtime);
    ~TweenSystem() override;
    // The tween system of the running engine (made on first use).
    static TweenSystem& Get();

    float timeScale = 1;               // on top of the runtime's, for scaled tweens
    Ease defaultEase = Ease::OutQuad;  // of new tweeners; sequences default to Linear

    // Tweens alive at the top level.
    int ActiveCount() const;
    void Tick(FramePhase phase) override;

  private:
    friend Tween Make(std::shared_ptr<TweenCore> core);
    friend struct SystemAccess;
    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool ticking_ = false;
};

}  // namespace engine::tween
