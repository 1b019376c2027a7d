#pragma once
// Shared names of the asset layer.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/BundleManifest.h"
#include "engine/BundleObjects.h"

namespace GameFrameWork::AssetHelper {

// Completion of a bundle request, on the main thread; takes the bundle's key
// ("file/bundle.ab").
using DelegateLoadComplete = std::function<void(const std::string& abName)>;
// Told the requested bundle's key when it (or a bundle it needs) could not be loaded.
using DelegateLoadFailed = std::function<void(const std::string& abName)>;

struct ABDefine {
    // The name of the manifest object inside the manifest bundle.
    static constexpr std::string_view ASSETBUNDLE_MANIFEST = engine::BundleManifest::kObjectName;
};

// The object as the requested class, or null.
template <class T>
std::shared_ptr<T> AssetCast(std::shared_ptr<engine::AssetObject> object) {
    return std::dynamic_pointer_cast<T>(std::move(object));
}

}  // namespace GameFrameWork::AssetHelper
