/*
 * Drives the frame loop: advances time, runs component hooks and frame systems in a fixed order,
 * resumes routines and destroys what was asked to go. Components sit in one registry in the order
 * they were registered, and the hooks walk it by index because a hook may add to it while it runs.
 * Destruction has two steps: a request only marks and queues, and the end of the frame runs the
 * closing hooks and frees the memory. Registry slots and routines are likewise marked dead first
 * and compacted later, so that loops in progress keep valid indexes.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/SceneObject.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

const Clock& ActiveClock() {
    static const SystemClock systemClock;
    if (Runtime* rt = Runtime::Current()) return rt->GetClock();
    return systemClock;
}

namespace {

// Runs one hook and logs whatever it throws, so a failing component does not stop the frame or the
// hooks of the others.
template <class F>
void Guard(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string("exception in ") + hook + " of " +
                           (c->Owner() ? c->Owner()->Name() : std::string("?")) + ": " + e.what(),
                       {});
    } catch (...) {
        Log::Exception(std::string("unknown exception in ") + hook, {});
    }
}

}  // namespace

Runtime::Runtime(RuntimeDef def) : def_(std::move(def)) {
    assert(!current_ && "only one engine runtime at a time");
    clock_ = def_.clock ? def_.clock : std::make_shared<SystemClock>();
    if (def_.persistentDataPath.empty()) def_.persistentDataPath = "data";
    time_.fixedDeltaTime = def_.fixedDeltaTime;
    lastReal_ = startReal_ = clock_->RealSeconds();
    current_ = this;
    // Native callbacks reach the main thread through every running engine.
    NativeBridge::Attach(*this);
}

Runtime::~Runtime() {
    // Tear the scene down with its hooks while the runtime is still current.
    for (auto& root : roots_)
        if (root) DestroyTree(root.get());
    roots_.clear();
    // DestroyNow only marked the routines of the destroyed components as dead; their coroutine
    // frames are freed here.
    for (auto& r : routines_)
        if (r.root) r.root.destroy();
    routines_.clear();
    // Services last, newest first, while the runtime is still current.
    systems_.clear();
    while (!services_.empty()) services_.pop_back();
    current_ = nullptr;
}

ManualClock* Runtime::GetManualClock() const {
    return dynamic_cast<ManualClock*>(clock_.get());
}

void Runtime::Step(double dt) {
    ManualClock* manual = GetManualClock();
    assert(manual && "Step needs a ManualClock");
    manual->Advance(dt);
    Frame();
}

void Runtime::Run(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::RunFor(double seconds, double dt) {
    // The small allowance keeps rounding from adding a frame: ten steps of 0.1 from zero sum to
    // slightly under 1.0 and would otherwise be followed by an eleventh.
    double end = clock_->RealSeconds() + seconds - 1e-9;
    while (clock_->RealSeconds() < end) Step(dt);
}

bool Runtime::IsFindable(const Component* c) {
    return c && !c->IsDestroyPending() && c->Owner() && c->Owner()->ActiveInHierarchy();
}

void Runtime::Frame() {
    double now = clock_->RealSeconds();
    double dt = std::max(0.0, now - lastReal_);
    lastReal_ = now;
    // After a long stall the game advances by at most maximumDeltaTime, which also limits the
    // fixed steps below; realtimeSinceStartup still follows the clock in full.
    time_.unscaledDeltaTime = std::min(dt, def_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = now - startReal_;
    ++time_.frameCount;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick(FramePhase::Input);
    // Comes after the Input systems and before the update hooks, so a component that is active by
    // now gets Start before its first FixedUpdate or Update.
    StartPending();

    fixedAccumulator_ += time_.deltaTime;
    const double frameDelta = time_.deltaTime;
    // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried over to the
    // next frame. The allowance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;  // as the hooks expect inside a fixed step
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && c->started_ && !c->IsDestroyPending() && c->IsActiveAndEnabled())
                Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    // A component added by a hook in this loop is visited but not yet started, so its first Update
    // waits for the next frame's StartPending.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->IsDestroyPending() && c->IsActiveAndEnabled())
            Guard(c, "Update", [c] { c->Update(); });
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick(FramePhase::Update);

    TickRoutines();

    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->IsDestroyPending() && c->IsActiveAndEnabled())
            Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick(FramePhase::Late);

    // Objects asked to go during the hooks and routines above stay in memory until here; the
    // Render systems run after they have been freed.
    DestroyPending();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick(FramePhase::Render);
}

void Runtime::StartPending() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && !c->IsDestroyPending() && c->IsActiveAndEnabled()) {
            // Set before the hook runs, so a Start that throws is not tried again every frame.
            c->started_ = true;
            Guard(c, "Start", [c] { c->Start(); });
        }
    }
}

// The stored index lets DestroyNow empty the slot without a search; DestroyPending renumbers it
// when it closes gaps.
void Runtime::Register(Component* c) {
    c->registryIndex_ = static_cast<long long>(components_.size());
    components_.push_back(c);
}

void Runtime::AdoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Runtime::DetachRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [object](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// Objects that are inactive or about to be destroyed are skipped with everything beneath them. A
// path follows only the first matching root: if a later part is missing there, no other root of
// that name is tried.
SceneObject* Runtime::FindObject(std::string_view name) const {
    // "Root/Canvas/Web": a root of that name, then each child by name.
    if (const size_t slash = name.find('/'); slash != std::string_view::npos) {
        SceneObject* node = nullptr;
        for (const auto& r : roots_)
            if (r && r->ActiveSelf() && !r->IsDestroyPending() &&
                r->Name() == name.substr(0, slash)) {
                node = r.get();
                break;
            }
        std::string_view rest = name.substr(slash + 1);
        while (node && !rest.empty()) {
            const size_t next = rest.find('/');
            node = node->FindChild(rest.substr(0, next));
            if (node && (!node->ActiveSelf() || node->IsDestroyPending())) node = nullptr;
            // For "Root/Canvas/Web" the rest goes from "Canvas/Web" to "Web" to empty, which ends
            // the loop with the node at Web.
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        return node;
    }
    // Breadth-first, so a root wins over a deeper object of the same name.
    std::vector<const SceneObject*> level;
    for (const auto& r : roots_)
        if (r && r->ActiveSelf() && !r->IsDestroyPending()) level.push_back(r.get());
    while (!level.empty()) {
        std::vector<const SceneObject*> next;
        for (const SceneObject* o : level) {
            if (o->Name() == name) return const_cast<SceneObject*>(o);
            for (size_t i = 0; i < o->ChildCount(); ++i) {
                const SceneObject* c = o->Child(i);
                if (c->ActiveSelf() && !c->IsDestroyPending()) next.push_back(c);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

void Runtime::ClearScene() {
    for (auto& r : roots_)
        if (r && !r->DontDestroyOnLoad()) RequestDestroy(r.get());
}

void Runtime::AddSystem(FrameSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Runtime::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// Unlike the frame hooks, this also reaches components that are disabled or not yet started; only
// empty slots and components pending destruction are passed over.
void Runtime::ForEachLive(void (*call)(Component*, void*), void* context) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->IsDestroyPending()) call(c, context);
    }
}

void Runtime::SendPause(bool paused) {
    ForEachLive(
        [](Component* c, void* ctx) {
            bool p = *static_cast<bool*>(ctx);
            Guard(c, "OnApplicationPause", [c, p] { c->OnApplicationPause(p); });
        },
        &paused);
}

void Runtime::SendFocus(bool focused) {
    ForEachLive(
        [](Component* c, void* ctx) {
            bool f = *static_cast<bool*>(ctx);
            Guard(c, "OnApplicationFocus", [c, f] { c->OnApplicationFocus(f); });
        },
        &focused);
}

void Runtime::Quit() {
    quitRequested_ = true;
    if (quitSent_) return;
    // Set before the hooks run, so a hook that calls Quit again does not send them twice.
    quitSent_ = true;
    ForEachLive(
        [](Component* c, void*) { Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); },
        nullptr);
}

// --- destruction -----------------------------------------------------------

void Runtime::RequestDestroy(SceneObject* object) {
    // This also keeps a child from being queued again when an ancestor is already going.
    if (object->destroyPending_) return;
    // The whole subtree reads as going from now on.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_) c->destroyPending_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    pendingObjects_.push_back(object);
}

void Runtime::RequestDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    pendingComponents_.push_back(component);
}

// Runs the closing hooks but frees nothing; the caller lets go of the component afterwards.
// OnDisable comes first, and only for a component still marked as notified of being enabled, then
// OnDestroy, then the end of its routines.
void Runtime::DestroyNow(Component* c) {
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    StopRoutines(c);
    if (c->registryIndex_ >= 0 && static_cast<size_t>(c->registryIndex_) < components_.size() &&
        components_[static_cast<size_t>(c->registryIndex_)] == c) {
        // The slot is emptied instead of erased, so loops over the registry keep their indexes;
        // DestroyPending closes the gap later.
        components_[static_cast<size_t>(c->registryIndex_)] = nullptr;
        ++deadComponents_;
    }
}

void Runtime::DestroyTree(SceneObject* object) {
    for (auto& c : object->components_) DestroyNow(c.get());
    for (auto& ch : object->children_) DestroyTree(ch.get());
}

void Runtime::DestroyPending() {
    // Destruction hooks may ask for more destruction; go until nothing is left.
    // Indexes, because a hook may append to the list being walked.
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        for (size_t i = 0; i < pendingComponents_.size(); ++i) {
            Component* c = pendingComponents_[i].Get();
            if (!c) continue;  // went with an object destroyed before it
            DestroyNow(c);
            auto& list = c->owner_->components_;
            // The owner's list holds the component, so this erase deletes it, and handles to it
            // read as absent from then on.
            list.erase(std::find_if(list.begin(), list.end(),
                                    [c](const auto& u) { return u.get() == c; }));
        }
        pendingComponents_.clear();
        for (size_t i = 0; i < pendingObjects_.size(); ++i) {
            SceneObject* o = pendingObjects_[i].Get();
            if (!o) continue;  // went with an ancestor
            DestroyTree(o);
            if (o->parent_) {
                auto& s = o->parent_->children_;
                s.erase(
                    std::find_if(s.begin(), s.end(), [o](const auto& u) { return u.get() == o; }));
            } else {
                DetachRoot(o);  // the returned owner deletes it here
            }
        }
        pendingObjects_.clear();
    }
    // Closes the gaps and keeps the order: slots A, empty, C become A, C, and the index stored in
    // C goes from 2 to 1.
    if (deadComponents_ > 0) {
        size_t w = 0;
        for (size_t r = 0; r < components_.size(); ++r) {
            if (!components_[r]) continue;
            components_[r]->registryIndex_ = static_cast<long long>(w);
            components_[w++] = components_[r];
        }
        components_.resize(w);
        deadComponents_ = 0;
    }
    ReleaseDeadRoutines();
}

// --- routines ----------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrows the current exception to learn its type. Returning normally lets the routine end as
    // done, so a routine awaiting it goes on as after a normal end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("exception in routine: ") + e.what(), {});
    } catch (...) {
        Log::Exception("unknown exception in routine", {});
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Frame;
    // A wait asked for in frame 7 is ready in frame 8, when TickRoutines finds a higher count.
    h.promise().frame = Runtime::Current()->time_.frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    h.promise().until = Runtime::Current()->time_.time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = Runtime::Current()->time_.realtimeSinceStartup + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Condition;
    h.promise().conditionContext = context;
    h.promise().condition = call;
}

RoutineId Runtime::AddRoutine(Component* owner, Routine routine) {
    unsigned long long id = nextRoutineId_++;
    Routine::Handle h = routine.Release();
    routines_.push_back({owner, h, id, false});
    // While the depth is above zero ReleaseDeadRoutines frees nothing, so a routine that is
    // stopped during its own run keeps its coroutine frame until it has suspended.
    ++routineTickDepth_;
    h.resume();  // runs up to its first wait, as callers expect
    --routineTickDepth_;
    if (h.done()) {
        // Found again by id, because the routine may have started others while it ran and so moved
        // the vector's storage.
        for (auto& r : routines_)
            if (r.id == id) r.dead = true;
        routinesDirty_ = true;
    }
    return {id};
}

void Runtime::StopRoutine(Component* owner, RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id.value && r.owner == owner && !r.dead) {
            r.dead = true;
            routinesDirty_ = true;
        }
}

void Runtime::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner && !r.dead) {
            r.dead = true;
            routinesDirty_ = true;
        }
}

void Runtime::ReleaseDeadRoutines() {
    if (!routinesDirty_ || routineTickDepth_ > 0) return;
    routinesDirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < routines_.size(); ++r) {
        if (routines_[r].dead) {
            // Destroying the outermost frame runs the destructors of the Routine objects it holds,
            // which frees the children it awaits.
            routines_[r].root.destroy();
            continue;
        }
        routines_[w++] = routines_[r];
    }
    routines_.resize(w);
}

void Runtime::TickRoutines() {
    ++routineTickDepth_;
    const size_t count = routines_.size();  // routines started now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) continue;
        Component* owner = routines_[i].owner;
        // Routines of an inactive object stand still but keep their place. Waits in seconds still
        // run out meanwhile, because `until` is a point in time and not a remainder.
        if (owner->IsDestroyPending() || !owner->Owner()->ActiveInHierarchy()) continue;
        // Only the innermost awaited routine has a wait to test. If A awaits B and B waits for a
        // frame, B is resumed here; when B ends, its FinalAwaiter continues A within the same
        // resume call.
        Routine::Handle leaf = routines_[i].root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        auto& p = leaf.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None:
                ready = true;
                break;
            case WaitKind::Frame:
                ready = time_.frameCount > p.frame;
                break;
            case WaitKind::GameSeconds:
                ready = time_.time + 1e-9 >= p.until;
                break;
            case WaitKind::RealSeconds:
                ready = time_.realtimeSinceStartup + 1e-9 >= p.until;
                break;
            case WaitKind::Condition:
                try {
                    ready = !p.condition || p.condition(p.conditionContext);
                } catch (const std::exception& e) {
                    Log::Exception(std::string("exception in routine condition: ") + e.what(), {});
                    // A condition that throws a standard exception ends the wait, so the error is
                    // not logged again on every frame.
                    ready = true;
                }
                break;
        }
        if (!ready) continue;
        // Cleared before resuming, because the routine records its next wait while it runs.
        p.wait = WaitKind::None;
        p.condition = nullptr;
        p.conditionContext = nullptr;
        leaf.resume();
        // Asks the root, not the leaf: a finished child only hands control back to its awaiter.
        // The entry is indexed afresh, since the resumed routine may have grown the vector.
        if (routines_[i].root.done()) {
            routines_[i].dead = true;
            routinesDirty_ = true;
        }
    }
    --routineTickDepth_;
    ReleaseDeadRoutines();
}

}  // namespace engine
