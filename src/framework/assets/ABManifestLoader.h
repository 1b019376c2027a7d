#pragma once
// Reads the bundle folder's manifest once: the manifest bundle "ab_local"
// inside the folder (stored plain), whose text asset "AssetBundleManifest"
// lists every bundle and its dependencies. Owned by the bundle manager.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BundleManifest.h"
#include "engine/Routine.h"

namespace GameFrameWork::AssetHelper {

class ABManifestLoader {
  public:
    // The bundle manager's manifest loader; null when there is no bundle manager.
    static ABManifestLoader* GetInstance();

    explicit ABManifestLoader(std::string manifestPath);

    // Reads the manifest in the next frame; run on a component. It ends early
    // when the loader is gone.
    static engine::Routine LoadMainifestFileLocal(std::weak_ptr<ABManifestLoader> loader);
    // Reads it at once.
    void LoadNow();

    // The manifest; null (and an information line) before it has loaded or when it failed.
    const engine::BundleManifest* GetABManifest() const;
    // Every bundle the key needs, deepest first; nullopt without a manifest or for an empty key.
    std::optional<std::vector<std::string>> RetrivalDependce(std::string_view key) const;

    bool IsLoadFinish() const { return _IsLoadFinish; }
    bool HasFailed() const { return failed_; }
    const std::string& ManifestPath() const { return _StrManifestPath; }
    void Dispose();

  private:
    std::optional<engine::BundleManifest> _ManifestObj;
    std::string _StrManifestPath;
    bool _IsLoadFinish = false;
    bool failed_ = false;
};

}  // namespace GameFrameWork::AssetHelper
