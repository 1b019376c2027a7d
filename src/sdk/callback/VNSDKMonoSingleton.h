#pragma once
// Base of the SDK callback core's two components (the queue VNSDKLoom and the
// receiver VNSDKCallBackHelper): the framework's one-instance component, kept
// under its own root object "VNSDKMonoSingleton" (apart from the managers'
// root); an instance the scene already held is also kept across scene loads.

#include "framework/MonoSingleton.h"

namespace VELUNOR::VNSDKFramework {

struct VNSDKPlace {
    static constexpr const char* kRoot = "VNSDKMonoSingleton";
    static constexpr bool kKeepFound = true;
};

template <class T>
using VNSDKMonoSingleton = GameFrameWork::SingletonComponent<T, VNSDKPlace>;

}  // namespace VELUNOR::VNSDKFramework
