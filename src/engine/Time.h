#pragma once
// Read-only view of the running engine's time, for hooks that need it.

#include "engine/Runtime.h"

namespace engine::Time {

inline const TimeState& State() {
    return Runtime::Current()->Time();
}
// Scaled seconds of this frame (the fixed step inside FixedUpdate).
inline float DeltaTime() {
    return static_cast<float>(State().deltaTime);
}
inline float UnscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
inline float FixedDeltaTime() {
    return static_cast<float>(State().fixedDeltaTime);
}
inline double GameTime() {
    return State().time;
}
inline double RealtimeSinceStartup() {
    return State().realtimeSinceStartup;
}
inline long long FrameCount() {
    return State().frameCount;
}
inline double TimeScale() {
    return State().timeScale;
}

}  // namespace engine::Time
