/*
 * Plays tweens: a TweenCore holds the settings and state of one, TweenSystem's list owns it, and a
 * Tween handle refers to it weakly. Tick advances the listed cores once per frame through
 * GotoPosition, which turns a position in seconds into delay, pass and time within the pass, and
 * fires the callbacks. ApplyAt then eases that time and hands it to a value plug, a value callback
 * or a sequence. A sequence drives its parts through the same GotoPosition, and its entries own
 * them once nested. Killing sets a flag, and the core leaves the list at the end of a Tick.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Log.h"

namespace engine::tween {

// --- values ------------------------------------------------------------------------

namespace {

float Add(float a, float b) {
    return a + b;
}
float Sub(float a, float b) {
    return a - b;
}
float Scale(float a, float s) {
    return a * s;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
Vector2 Scale(Vector2 a, float s) {
    return a * s;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
Vector3 Scale(Vector3 a, float s) {
    return a * s;
}
// Channels are not clamped here, so an ease that overshoots 0..1 can carry a colour past its end
// value.
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color Scale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

}  // namespace

// Reads and writes the tweened value.
class ValuePlug {
  public:
    // TweenCore destroys its plug through this base class, so the destructor has to be virtual.
    virtual ~ValuePlug() = default;
    // Takes the start (and end) values from the present value.
    virtual void Capture(bool relative, bool from) = 0;
    // Writes start + (end - start) * (increments + eased).
    virtual void Apply(float eased, int increments) = 0;
};

namespace {

template <class T>
class Plug final : public ValuePlug {
  public:
    Plug(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), given_(end) {}
    // With a present value of 10 and a given value of 5, a plain tween runs 10 to 5 and a relative
    // one 10 to 15. `from` swaps the two ends, giving 5 to 10 and 15 to 10.
    void Capture(bool relative, bool from) override {
        T now = get_ ? get_() : T{};
        T other = relative ? Add(now, given_) : given_;
        start_ = from ? other : now;
        end_ = from ? now : other;
    }
    // Whole increments are added before scaling: from 0 to 10, increments 2 and eased 0.5 write
    // 25.
    void Apply(float eased, int increments) override {
        T diff = Sub(end_, start_);
        if (set_) set_(Add(start_, Scale(diff, static_cast<float>(increments) + eased)));
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_, start_{}, end_{};
};

}  // namespace

// --- the tween itself -----------------------------------------------------------------

struct SequenceEntry {
    // Seconds from the start of a sequence pass, not counting the sequence's own delay.
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
};

struct TweenCore {
    // settings
    double delay = 0;
    // Length of one pass without the delay; for a sequence it grows as parts are added.
    double duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;
    bool unscaled = false;
    double timeScale = 1;
    bool autoKill = true;
    bool relative = false;
    bool from = false;
    std::string id;
    const void* target = nullptr;
    std::shared_ptr<LifeToken> targetLife;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::unique_ptr<ValuePlug> plug;
    std::function<void(float)> onValue;  // plugless value tweens
    // sequence
    bool isSequence = false;
    std::vector<SequenceEntry> entries;
    // Start of the tween last appended, inserted or prepended, which is where Join places its own.
    double lastStart = 0;
    double seqPrev = -1;  // local time of the last move within the pass; -1: pass not begun
    int seqLoop = 0;
    // state
    double position = 0;
    // Passes already reported through OnStepComplete; lowered again when the position moves back
    // to an earlier pass.
    int completedLoops = 0;
    // Kept apart from `started` because From captures the values before the tween starts.
    bool captured = false;
    bool started = false;
    bool complete = false;
    // A flag rather than a removal, so raw pointers and list indices in use further up the call
    // stack stay valid until the Tick ends.
    bool killed = false;
    bool playing = true;
    // Set once a sequence entry owns this tween; Tick and the queries by target or id then pass it
    // over.
    bool nested = false;
};

namespace {

// Exceptions derived from std::exception end in the log, so a throwing callback does not stop the
// remaining tweens of the frame.
void Fire(const std::function<void()>& f, const char* what) {
    if (!f) return;
    try {
        std::function<void()> keep = f;  // survives the callback replacing itself
        keep();
    } catch (const std::exception& e) {
        Log::Exception(std::string("exception in tween ") + what + ": " + e.what());
    }
}

// A tween without a life token has no target to lose and counts as alive. With one, an object that
// is gone or waiting for destruction counts as dead.
bool TargetDead(const TweenCore& t) {
    if (!t.targetLife) return false;
    auto* o = static_cast<Object*>(t.targetLife->target);
    return !o || o->IsDestroyPending();
}

double PassDuration(const TweenCore& t) {
    return t.duration;
}

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops make 7. Endless tweens give
// infinity, which the clamp in GotoPosition accepts as an open end.
double Total(const TweenCore& t) {
    if (t.loops < 0) return std::numeric_limits<double>::infinity();
    return t.delay + PassDuration(t) * t.loops;
}

// The result is not clamped, so curves may overshoot. A curve that throws falls back to linear
// progress for that call.
float Eased(const TweenCore& t, double u) {
    float f = static_cast<float>(u);
    if (t.curve) {
        try {
            return t.curve(f);
        } catch (const std::exception& e) {
            Log::Exception(std::string("exception in a tween curve: ") + e.what());
            return f;
        }
    }
    return Evaluate(t.ease, f);
}

void GotoPosition(TweenCore& t, double pos);

void SequenceGoto(TweenCore& s, double local, int loop) {
    if (loop != s.seqLoop) {
        // Yoyo passes continue from where the last one ended, so nothing is rewound for them.
        // Other loop types rewind the parts last to first, so a value shared by two parts ends at
        // the start value of the earlier one.
        bool restart = s.loopType != LoopType::Yoyo;
        s.seqLoop = loop;
        if (restart) {
            // A new pass: every part back to its start, then forward again.
            for (size_t i = s.entries.size(); i-- > 0;)
                if (auto& tw = s.entries[i].tween; tw && tw->started) GotoPosition(*tw, 0);
            // Below any entry's start, so callbacks placed at time 0 fire again in the new pass.
            s.seqPrev = -1;
        }
    }
    if (local >= s.seqPrev) {
        double prev = s.seqPrev;
        for (size_t i = 0; i < s.entries.size(); ++i) {
            SequenceEntry& e = s.entries[i];
            if (e.callback) {
                // Fires for starts after the previous time and up to the present one. Moving from
                // 0.4 to 0.6 fires a callback at 0.5 or 0.6, and the next move does not repeat it.
                // The branch for moving backwards fires no sequence callbacks.
                if (prev < e.start && e.start <= local) Fire(e.callback, "sequence callback");
            } else if (e.tween && (local >= e.start || e.tween->started)) {
                // A part that has started is still moved after its end, so a long frame lands it
                // exactly there: start 1, total 2 and local 5 clamp to 2. In this forward branch,
                // of two parts writing the same value the later entry wins.
                GotoPosition(*e.tween, std::clamp(local - e.start, 0.0, Total(*e.tween)));
            }
            // A callback or a part's own callbacks may have killed the sequence; the remaining
            // entries must then stay as they are.
            if (s.killed) return;
        }
    } else {
        for (size_t i = s.entries.size(); i-- > 0;) {
            SequenceEntry& e = s.entries[i];
            if (e.tween && e.tween->started)
                GotoPosition(*e.tween, std::clamp(local - e.start, 0.0, Total(*e.tween)));
            if (s.killed) return;
        }
    }
    s.seqPrev = local;
}

// Shows pass `loop` at `inPass` seconds into it.
void ApplyAt(TweenCore& t, int loop, double inPass) {
    double d = PassDuration(t);
    // Odd yoyo passes mirror time before the ease is applied, so the way back retraces the way
    // out: a quarter into pass 1 shows the value at 0.75.
    bool backward = t.loopType == LoopType::Yoyo && loop % 2 == 1;
    // A pass without length counts as finished, which also avoids a division by zero.
    double u = d > 0 ? inPass / d : 1;
    if (backward) u = 1 - u;
    float e = Eased(t, std::clamp(u, 0.0, 1.0));
    if (t.plug) {
        t.plug->Apply(e, t.loopType == LoopType::Incremental ? loop : 0);
    } else if (t.onValue) {
        try {
            t.onValue(e);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("exception in a tween value callback: ") + ex.what());
        }
    } else if (t.isSequence) {
        // The eased value is the sequence's clock, so an ease on a sequence bends the timing of
        // its parts.
        SequenceGoto(t, static_cast<double>(e) * d, loop);
    }
}

// Runs at the first move past the delay, so a tween that follows another starts from the value the
// other left. Values captured early by From are kept.
void Startup(TweenCore& t) {
    if (t.plug && !t.captured) {
        t.plug->Capture(t.relative, t.from);
        t.captured = true;
    }
}

// Moves a tween to `pos` seconds, delay included, in either direction. Tick, Goto, completion and
// sequences all come through here. Callbacks may kill the tween, hence the check of `killed` after
// them. The playing flag is not consulted, so a paused tween can still be moved.
void GotoPosition(TweenCore& t, double pos) {
    if (t.killed) return;
    if (TargetDead(t)) {
        t.killed = true;  // silently: its callbacks may belong to what died
        return;
    }
    double total = Total(t);
    pos = std::clamp(pos, 0.0, total);
    double old = t.position;
    t.position = pos;
    double d = PassDuration(t);
    if (pos < t.delay) {
        // Shows the start values again. `started` stays set, so a replay neither captures new
        // values nor fires OnStart again.
        if (t.started && pos < old) ApplyAt(t, 0, 0);  // rewound into the delay
        t.completedLoops = 0;
        t.complete = false;
        return;
    }
    if (!t.started) {
        t.started = true;
        // Values are captured before OnStart, so changes that callback makes to the property do
        // not move the start value.
        Startup(t);
        Fire(t.onStart, "OnStart");
        if (t.killed) return;
    }
    double local = pos - t.delay;
    int loop = 0;
    double inPass = d;
    // Without length there is no pass to compute, so the last one is taken at its end. DelayedCall
    // takes this way.
    if (d <= 0) {
        loop = t.loops < 0 ? 0 : std::max(0, t.loops - 1);
    } else {
        double passes = std::floor(local / d);
        // The cap keeps the cast to int in range when passes are tiny or the position is huge.
        loop = passes > 1e9 ? 1000000000 : static_cast<int>(passes);
        inPass = local - loop * d;
        // The exact end belongs to the last pass, not to the start of another. With duration 2 and
        // 3 loops, local 5 is pass 2 at 1 second, while local 6 would be pass 3 and becomes pass 2
        // at 2 seconds.
        if (t.loops >= 0 && loop >= t.loops) {
            loop = t.loops - 1;
            inPass = d;
        }
    }
    if (loop < t.completedLoops) t.completedLoops = loop;  // played backwards by a sequence
    int guard = 0;
    while (t.completedLoops < loop) {
        // Passes skipped by a long step are shown at their end and reported one by one. Going from
        // 0 to 2.5 with duration 1 finishes passes 0 and 1, then shows pass 2 halfway.
        ApplyAt(t, t.completedLoops, d);
        ++t.completedLoops;
        Fire(t.onStepComplete, "OnStepComplete");
        if (t.killed) return;
        if (++guard > 100000) {  // a huge step over tiny passes: jump ahead
            t.completedLoops = loop;
            break;
        }
    }
    ApplyAt(t, loop, inPass);
    if (t.killed) return;
    Fire(t.onUpdate, "OnUpdate");
    if (t.killed) return;
    if (t.loops >= 0 && pos >= total) {
        // The last pass is reported here, since the loop above stops before it. The flag keeps a
        // repeated move to the end from firing OnComplete twice; moving back clears it.
        if (!t.complete) {
            t.complete = true;
            t.completedLoops = t.loops;
            Fire(t.onStepComplete, "OnStepComplete");
            if (t.killed) return;
            Fire(t.onComplete, "OnComplete");
        }
    } else {
        t.complete = false;
    }
}

void KillCore(TweenCore& t, bool complete) {
    if (t.killed) return;
    if (complete && !t.complete && !TargetDead(t)) {
        if (t.loops >= 0) {
            t.playing = true;
            GotoPosition(t, Total(t));
        } else {
            // An endless tween has no final position, so it is shown at the end of its present
            // pass and reported as complete.
            Startup(t);
            ApplyAt(t, t.completedLoops, PassDuration(t));
            Fire(t.onComplete, "OnComplete");
        }
    }
    // A callback fired while completing may have killed the tween and run OnKill already.
    if (t.killed) return;
    // Set before OnKill, so a Kill from inside that callback returns at once.
    t.killed = true;
    Fire(t.onKill, "OnKill");
}

TweenSystem* System() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<TweenSystem>() : nullptr;
}

std::shared_ptr<TweenCore> NewCore() {
    auto core = std::make_shared<TweenCore>();
    // The default ease is copied at creation; changing it later leaves existing tweens alone.
    if (TweenSystem* s = System()) core->ease = s->defaultEase;
    return core;
}

void Retime(TweenCore& s) {
    double end = 0;
    // The duration only grows, so appended intervals survive. A part's length is read when an
    // entry is added; a delay set on the part afterwards does not extend the sequence by itself.
    for (auto& e : s.entries) end = std::max(end, e.start + (e.tween ? Total(*e.tween) : 0.0));
    s.duration = std::max(s.duration, end);
}

}  // namespace

Tween Make(std::shared_ptr<TweenCore> core) {
    // Made before the core is moved into the list. Without a system nothing else owns the core, so
    // it dies on return and the handle is inactive.
    Tween handle{std::weak_ptr<TweenCore>(core)};
    if (TweenSystem* s = System()) {
        s->tweens_.push_back(std::move(core));
    } else {
        Log::Error("tween made without a running engine; it will not play");
    }
    return handle;
}

// --- handle ------------------------------------------------------------------------

TweenCore* Tween::Live() const {
    auto p = core_.lock();
    // The system keeps the core alive; a handle never extends its life.
    return p && !p->killed ? p.get() : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}
bool Tween::IsPlaying() const {
    TweenCore* c = Live();
    return c && c->playing && !c->complete;
}
// Asks the core even when killed, so callbacks fired as the tween ends still get a true answer.
// The queries below do the same.
bool Tween::IsComplete() const {
    auto p = core_.lock();
    return p && p->complete;
}
float Tween::Duration(bool includeLoops) const {
    auto p = core_.lock();
    if (!p) return 0;
    double d = includeLoops ? Total(*p) : PassDuration(*p);
    // Endless tweens report the largest float. The length with loops includes the delay; the
    // length of one pass does not.
    return std::isinf(d) ? std::numeric_limits<float>::max() : static_cast<float>(d);
}
float Tween::Elapsed() const {
    auto p = core_.lock();
    return p ? static_cast<float>(p->position) : 0;
}
int Tween::CompletedLoops() const {
    auto p = core_.lock();
    return p ? p->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Live()) {
        c->ease = ease;
        // Eased prefers a curve over the named ease, so an old curve would hide the new setting.
        c->curve = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenCore* c = Live()) c->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Live()) c->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Live()) {
        // Any negative count means endless, and 0 is raised to one pass.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Live()) c->id = std::move(id);
    return *this;
}
Tween& Tween::SetId(long long id) {
    return SetId(std::to_string(id));
}
Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* c = Live()) {
        // The pointer is the key for finding tweens by target; the life token tells whether the
        // object still exists.
        c->target = target;
        c->targetLife = target ? target->Life() : nullptr;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenCore* c = Live()) c->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    if (TweenCore* c = Live()) c->timeScale = std::max(0.0f, scale);
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Read when the values are captured, so it has to be set before From, which captures at once.
    if (TweenCore* c = Live()) c->relative = relative;
    return *this;
}
// Captures and writes the start value immediately, without waiting for the delay: a property at 10
// tweened to 0 jumps to 0 and later runs to 10. Has no effect on a tween that has started or has
// no value plug.
Tween& Tween::From() {
    if (TweenCore* c = Live(); c && c->plug && !c->started) {
        c->from = true;
        c->plug->Capture(c->relative, true);
        c->captured = true;
        c->plug->Apply(Eased(*c, 0), 0);
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Live()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> f) {
    if (TweenCore* c = Live()) c->onStart = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (TweenCore* c = Live()) c->onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    if (TweenCore* c = Live()) c->onStepComplete = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (TweenCore* c = Live()) c->onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
    if (TweenCore* c = Live()) c->onKill = std::move(f);
    return *this;
}

namespace {

// Takes `child` into sequence `s` at `at`; false (logged) when it cannot be nested.
bool Nest(TweenCore* s, const Tween& child, std::shared_ptr<TweenCore>& out,
          const std::weak_ptr<TweenCore>& childCore) {
    if (!s || !s->isSequence) {
        Log::Error("tween: only a sequence takes other tweens");
        return false;
    }
    // This strong reference goes into the entry and keeps the child alive after Tick drops it from
    // the system's list.
    out = childCore.lock();
    if (!out || out->killed || out->nested || out.get() == s || !child.IsActive()) {
        Log::Error("tween: a tween that is gone or already nested cannot join a sequence");
        return false;
    }
    // An infinite length would leave the sequence without an end and push later parts out of
    // reach.
    if (out->loops < 0) {
        Log::Warning("tween: an endless tween inside a sequence plays once");
        out->loops = 1;
    }
    // From here the sequence sets the child's position directly, so the child's own pause state,
    // time scale and unscaled setting play no part.
    out->nested = true;
    out->playing = true;
    return true;
}

}  // namespace

Tween& Tween::Append(Tween t) {
    TweenCore* s = Live();
    std::shared_ptr<TweenCore> child;
    if (!Nest(s, t, child, t.core_)) return *this;
    // After appending 2 and then 3 seconds the starts are 0 and 2, and a Join now would start at
    // 2.
    s->lastStart = s->duration;
    s->entries.push_back({s->duration, child, nullptr});
    Retime(*s);
    return *this;
}

Tween& Tween::Join(Tween t) {
    TweenCore* s = Live();
    std::shared_ptr<TweenCore> child;
    if (!Nest(s, t, child, t.core_)) return *this;
    s->entries.push_back({s->lastStart, child, nullptr});
    Retime(*s);
    return *this;
}

Tween& Tween::Insert(float at, Tween t) {
    TweenCore* s = Live();
    std::shared_ptr<TweenCore> child;
    if (!Nest(s, t, child, t.core_)) return *this;
    s->lastStart = std::max(0.0f, at);
    s->entries.push_back({s->lastStart, child, nullptr});
    Retime(*s);
    return *this;
}

Tween& Tween::Prepend(Tween t) {
    TweenCore* s = Live();
    std::shared_ptr<TweenCore> child;
    if (!Nest(s, t, child, t.core_)) return *this;
    // Existing entries move back by the child's whole length, delay and loops included.
    double shift = Total(*child);
    for (auto& e : s->entries) e.start += shift;
    s->duration += shift;
    s->lastStart = 0;
    s->entries.insert(s->entries.begin(), {0, child, nullptr});
    Retime(*s);
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    // Adds no entry; the longer duration alone moves the start of what is appended next.
    if (TweenCore* s = Live(); s && s->isSequence) s->duration += std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::PrependInterval(float seconds) {
    if (TweenCore* s = Live(); s && s->isSequence) {
        double shift = std::max(0.0f, seconds);
        for (auto& e : s->entries) e.start += shift;
        s->duration += shift;
        s->lastStart += shift;
    }
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> f) {
    // lastStart stays unchanged, so a Join after a callback still goes beside the last tween.
    if (TweenCore* s = Live(); s && s->isSequence)
        s->entries.push_back({s->duration, nullptr, std::move(f)});
    return *this;
}

Tween& Tween::InsertCallback(float at, std::function<void()> f) {
    if (TweenCore* s = Live(); s && s->isSequence) {
        s->entries.push_back({std::max(0.0f, at), nullptr, std::move(f)});
        // The duration must reach the callback's time, or the sequence would end before it fires.
        s->duration = std::max(s->duration, static_cast<double>(std::max(0.0f, at)));
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* c = Live()) KillCore(*c, complete);
}

void Tween::Complete() {
    TweenCore* c = Live();
    if (!c || c->complete) return;
    // With auto-kill, completion goes through KillCore, so OnKill follows OnComplete. An endless
    // tween without auto-kill is left as it is.
    if (c->autoKill) {
        KillCore(*c, true);
    } else if (c->loops >= 0) {
        GotoPosition(*c, Total(*c));
    }
}

void Tween::Pause() {
    if (TweenCore* c = Live()) c->playing = false;
}

void Tween::Play() {
    if (TweenCore* c = Live()) c->playing = true;
}

void Tween::Restart() {
    TweenCore* c = Live();
    if (!c) return;
    // Writes the start values back first. The resets below are still needed, because a tween of
    // zero length counts as complete even at position 0.
    if (c->started) GotoPosition(*c, 0);
    c->position = 0;
    c->completedLoops = 0;
    c->complete = false;
    c->seqPrev = -1;
    c->seqLoop = 0;
    c->playing = true;
}

void Tween::Goto(float seconds) {
    if (TweenCore* c = Live()) GotoPosition(*c, std::max(0.0f, seconds));
}

// --- creation --------------------------------------------------------------------------

Tween Sequence() {
    auto core = NewCore();
    core->isSequence = true;
    // Keeps the default ease from bending the timing of the parts.
    core->ease = Ease::Linear;
    return Make(std::move(core));
}

namespace {

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = NewCore();
    core->duration = std::max(0.0f, duration);
    core->plug = std::make_unique<Plug<T>>(std::move(get), std::move(set), end);
    return Make(std::move(core));
}

}  // namespace

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
         float duration) {
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
         float duration) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration);
}

Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    auto core = NewCore();
    core->duration = std::max(0.0f, duration);
    // Both ends are fixed at creation, unlike To, which reads its start value when the tween
    // starts.
    core->onValue = [from, to, f = std::move(onValue)](float e) {
        if (f) f(from + (to - from) * e);
    };
    return Make(std::move(core));
}

Tween DelayedCall(float delay, std::function<void()> f, bool unscaled) {
    auto core = NewCore();
    core->ease = Ease::Linear;
    core->delay = std::max(0.0f, delay);
    core->unscaled = unscaled;
    // With no duration the tween completes as soon as the delay is over. The function sits in the
    // OnComplete slot, so setting OnComplete on the returned handle replaces it, and completing
    // early runs it at once.
    core->onComplete = std::move(f);
    return Make(std::move(core));
}

// --- kill and queries ----------------------------------------------------------------------

struct SystemAccess {
    // Runs `act` on every live top-level tween that `match` accepts; returns how many.
    template <class Match, class Act>
    static int ForEach(Match match, Act act) {
        Runtime* rt = Runtime::Current();
        TweenSystem* s = rt ? rt->FindService<TweenSystem>() : nullptr;
        if (!s) return 0;
        int n = 0;
        // Tweens made by callbacks during the walk are not visited. They may also reallocate the
        // list, hence the index and the copied pointer instead of iterators.
        const size_t count = s->tweens_.size();
        for (size_t i = 0; i < count && i < s->tweens_.size(); ++i) {
            std::shared_ptr<TweenCore> t = s->tweens_[i];
            if (t->killed || t->nested || TargetDead(*t) || !match(*t)) continue;
            act(*t);
            ++n;
        }
        return n;
    }
};

namespace {

auto ByTarget(const Object* target) {
    // A null target matches nothing, so tweens without a target are not swept up by it.
    return [target](const TweenCore& t) { return target && t.target == target; };
}
auto ById(std::string_view id) {
    // Holds a view of the id, so the predicate must not outlive the caller's string; ForEach uses
    // it up within the call.
    return [id](const TweenCore& t) { return !t.id.empty() && t.id == id; };
}
void CompleteCore(TweenCore& t) {
    if (t.complete) return;
    if (t.autoKill) {
        KillCore(t, true);
    } else if (t.loops >= 0) {
        GotoPosition(t, Total(t));
    }
}

}  // namespace

int Kill(const Object* target, bool complete) {
    return SystemAccess::ForEach(ByTarget(target),
                                 [complete](TweenCore& t) { KillCore(t, complete); });
}
int Kill(std::string_view id, bool complete) {
    return SystemAccess::ForEach(ById(id), [complete](TweenCore& t) { KillCore(t, complete); });
}
int KillAll(bool complete) {
    return SystemAccess::ForEach([](const TweenCore&) { return true; },
                                 [complete](TweenCore& t) { KillCore(t, complete); });
}
// Counts the tweens matched, including those already complete and endless ones left running.
int Complete(const Object* target) {
    return SystemAccess::ForEach(ByTarget(target), CompleteCore);
}
int Complete(std::string_view id) {
    return SystemAccess::ForEach(ById(id), CompleteCore);
}
int Pause(const Object* target) {
    return SystemAccess::ForEach(ByTarget(target), [](TweenCore& t) { t.playing = false; });
}
int Play(const Object* target) {
    return SystemAccess::ForEach(ByTarget(target), [](TweenCore& t) { t.playing = true; });
}
// Paused tweens count too, as do completed ones kept by SetAutoKill(false).
bool IsTweening(const Object* target) {
    return SystemAccess::ForEach(ByTarget(target), [](TweenCore&) {}) > 0;
}
bool IsTweening(std::string_view id) {
    return SystemAccess::ForEach(ById(id), [](TweenCore&) {}) > 0;
}

// --- system ------------------------------------------------------------------------------

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {
    tweens_.reserve(64);
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() {
    Runtime* rt = Runtime::Current();
    assert(rt && "the tween system needs a running engine");
    return rt->Service<TweenSystem>();
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto& t : tweens_) n += (!t->killed && !t->nested && !TargetDead(*t)) ? 1 : 0;
    return n;
}

void TweenSystem::Tick(FramePhase phase) {
    // Acts in one phase, so tweens advance once per frame rather than once per phase.
    if (phase != FramePhase::Late) return;
    const TimeState& time = runtime_.Time();
    // Tweens made during this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the core in reach if a callback adds tweens and the list reallocates.
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed || t->nested) continue;
        if (TargetDead(*t)) {
            t->killed = true;
            continue;
        }
        if (!t->playing || t->complete) continue;
        // Unscaled tweens skip the system's time scale but keep their own. A delta of 0.02 with
        // system scale 0.5 and tween scale 2 moves a scaled tween by 0.02.
        double dt = t->unscaled ? time.unscaledDeltaTime : time.deltaTime * timeScale;
        GotoPosition(*t, t->position + dt * t->timeScale);
        // A callback may have killed the tween during the move, with OnKill already fired, so this
        // must not fire it again.
        if (t->complete && t->autoKill && !t->killed) {
            t->killed = true;
            Fire(t->onKill, "OnKill");
        }
    }
    // Erasing waits until the loop is done, so its indices stay valid. Nested tweens leave the
    // list as well, since their sequence entry owns them.
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

}  // namespace engine::tween
