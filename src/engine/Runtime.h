#pragma once
// The frame loop. One Runtime is the running engine: it owns the scene, reads
// time from its Clock and runs a frame in this order:
//   1. time: frame delta (capped, scaled), frame count
//   2. systems of phase Input (native callbacks, pointer events)
//   3. Start of components that have not started yet
//   4. fixed steps at 50 Hz for the accumulated game time (FixedUpdate)
//   5. Update, then systems of phase Update (queues that run after the hooks)
//   6. routines
//   7. LateUpdate, then systems of phase Late (tweens, animation stand-ins)
//   8. destruction asked for during the frame
//   9. systems of phase Render
// An idle frame allocates nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class SceneObject;

enum class FramePhase { Input, Update, Late, Render };

// Engine services that tick once per frame (tween engine, audio, bridge queue...).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void Tick(FramePhase phase) = 0;
};

struct RuntimeDef {
    std::shared_ptr<Clock> clock;    // default: a SystemClock
    std::string persistentDataPath;  // default: "./data"
    std::string bundlePath;          // folder of the packed asset bundles
    std::string resourcesPath;       // folder of the built-in resources (plain files)
    int screenWidth = 1080;
    int screenHeight = 1920;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
};

struct TimeState {
    double deltaTime = 0;          // scaled game time of this frame
    double unscaledDeltaTime = 0;  // real time of this frame (capped)
    double time = 0;               // scaled game time since start
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double realtimeSinceStartup = 0;
    double timeScale = 1;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Runtime {
  public:
    explicit Runtime(RuntimeDef def = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The running engine; null when none is up.
    static Runtime* Current() { return current_; }

    // Runs one frame with the time the clock has moved since the last one.
    void Frame();
    // For a ManualClock: advances it by `dt` and runs one frame.
    void Step(double dt);
    // Steps `frames` frames of `dt` each.
    void Run(int frames, double dt);
    // Steps frames of `dt` until `seconds` of clock time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0);

    const TimeState& Time() const { return time_; }
    void SetTimeScale(double scale) { time_.timeScale = scale; }
    Clock& GetClock() const { return *clock_; }
    // The ManualClock behind this runtime, or null.
    ManualClock* GetManualClock() const;

    const RuntimeDef& Def() const { return def_; }

    // Scene roots in creation order; the scene owns them.
    size_t RootCount() const { return roots_.size(); }
    SceneObject* Root(size_t i) const { return roots_[i].get(); }
    // First active object with that name, searched breadth-first from the roots;
    // a name with "/" is a path from a root ("Root/Canvas/Web").
    SceneObject* FindObject(std::string_view name) const;
    // First live component of class T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && IsFindable(c)) return t;
        return nullptr;
    }
    // Destroys every root that is not marked to survive scene loads.
    void ClearScene();

    void AddSystem(FrameSystem* system);  // must outlive the runtime or be removed
    void RemoveSystem(FrameSystem* system);

    // An engine service owned by this runtime (T: a FrameSystem constructible from
    // Runtime&): made and added as a system on first use, ticked in creation order,
    // destroyed after the scene has been torn down.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T* raw = owned.get();
        services_.push_back(std::move(owned));
        AddSystem(raw);
        return *raw;
    }
    // The service of type T, or null when none was made yet.
    template <class T>
    T* FindService() const {
        static_assert(std::is_base_of_v<FrameSystem, T>);
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Application-level events, forwarded to every live component.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    // Sends OnApplicationQuit to every component; idempotent.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

  private:
    friend class SceneObject;
    friend class Component;
    friend SceneObject* CreateObject(std::string name, SceneObject* parent);
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);
    friend struct NextFrame;
    friend struct WaitSeconds;
    friend struct WaitRealSeconds;
    friend struct WaitUntil;

    struct RoutineEntry {
        Component* owner;
        Routine::Handle root;
        unsigned long long id;
        bool dead;
    };

    static bool IsFindable(const Component* c);
    void Register(Component* c);
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* object);
    void RequestDestroy(SceneObject* object);
    void RequestDestroy(Component* component);
    void DestroyPending();
    void DestroyNow(Component* component);
    void DestroyTree(SceneObject* object);
    void StartPending();
    void TickRoutines();
    void ForEachLive(void (*call)(Component*, void*), void* context);
    RoutineId AddRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineId id);
    void StopRoutines(Component* owner);
    void ReleaseDeadRoutines();

    static Runtime* current_;
    RuntimeDef def_;
    std::shared_ptr<Clock> clock_;
    TimeState time_;
    double lastReal_ = 0;
    double fixedAccumulator_ = 0;
    double startReal_ = 0;
    bool quitRequested_ = false;
    bool quitSent_ = false;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    size_t deadComponents_ = 0;
    // Handles, because destroying one pending object may take others with it.
    std::vector<Handle<SceneObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    std::vector<RoutineEntry> routines_;
    unsigned long long nextRoutineId_ = 1;
    bool routinesDirty_ = false;
    int routineTickDepth_ = 0;
    std::vector<FrameSystem*> systems_;
    std::vector<std::unique_ptr<FrameSystem>> services_;
};

}  // namespace engine
