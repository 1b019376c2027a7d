/*
 * Tracks whether a component is enabled, pairs its OnEnable and OnDisable calls, and hands its
 * routines to the current runtime, which files them under this component.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::Name() const {
    return owner_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (IsDestroyPending()) return;
    try {
        if (enabled && owner_->ActiveInHierarchy() && !enableNotified_) {
            // Set before the hook runs, so a nested SetEnabled cannot enter OnEnable twice, and a
            // hook that throws still gets its OnDisable later.
            enableNotified_ = true;
            OnEnable();
        } else if (!enabled && enableNotified_) {
            enableNotified_ = false;
            OnDisable();
        }
    } catch (const std::exception& e) {
        Log::Exception(std::string("exception in OnEnable/OnDisable on ") + Name() + ": " +
                       e.what());
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    Runtime* rt = Runtime::Current();
    // On refusal the routine, taken by value, dies with this call and the caller gets a default
    // id.
    if (!rt || IsDestroyPending() || !routine.Valid()) return {};
    return rt->AddRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Runtime* rt = Runtime::Current()) rt->StopRoutine(this, id);
}

void Component::StopAllRoutines() {
    if (Runtime* rt = Runtime::Current()) rt->StopRoutines(this);
}

}  // namespace engine
