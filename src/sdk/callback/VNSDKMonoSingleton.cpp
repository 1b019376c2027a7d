/*
 * Supplies the scene object "VNSDKMonoSingleton" and the type-name text, which it leaves to the
 * framework's ShortTypeName.
 */
#include "sdk/callback/VNSDKMonoSingleton.h"

#include "framework/MonoSingleton.h"

namespace VELUNOR::VNSDKFramework::detail {

engine::SceneObject* VNSDKRoot() {
    engine::Runtime* rt = engine::Runtime::Current();
    // A child object of this name does not count; a new top-level one is made instead.
    if (engine::SceneObject* root = rt->FindObject("VNSDKMonoSingleton"); root && !root->Parent())
        return root;
    engine::SceneObject* root = engine::CreateObject("VNSDKMonoSingleton");
    root->MarkDontDestroyOnLoad();
    return root;
}

std::string TypeName(const char* mangled) {
    return GameFrameWork::detail::ShortTypeName(mangled);
}

}  // namespace VELUNOR::VNSDKFramework::detail
