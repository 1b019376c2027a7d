#pragma once
// A component: behaviour attached to one scene object, called by the runtime.
//
// Hook order for one component: OnCreate (inside AddComponent), OnEnable (when
// it becomes active and enabled), Start (before its first frame, fixed step or
// update), then FixedUpdate / Update / LateUpdate every step and frame, and
// OnDisable + OnDestroy when it is destroyed at the end of a frame.

#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Runtime;

class Component : public Object {
  public:
    ~Component() override;

    // The scene object this component is attached to; owned by it, outlives it.
    SceneObject* Owner() const { return owner_; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component: it runs at once up to its first
    // wait, then once per frame. Ignored (and destroyed) when the component is
    // being destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Hooks. Exceptions thrown by a hook are logged and do not stop the frame.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    long long registryIndex_ = -1;
};

}  // namespace engine
