#pragma once
// The global registry of bundles that some group has started to load: one
// loader per key, shared by every group that needs the bundle, and a count of
// those groups. The bundle is unloaded when the last of them lets go, so a
// dependency shared by two screens stays while either is open.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace GameFrameWork::AssetHelper {

class SingleABLoader;

class LoadedBundleRegistry {
  public:
    std::shared_ptr<SingleABLoader> Find(const std::string& key) const;
    // Registers a new loader, held by one group.
    void Add(const std::string& key, std::shared_ptr<SingleABLoader> loader);
    // One more group holds the registered loader; false when `loader` is not it.
    bool AddReference(const std::string& key, const SingleABLoader* loader);
    // A group lets go of `loader`. The last release unloads the bundle (with
    // its objects when `unloadAllLoadedObjects`) or stops its unfinished load.
    // Nothing happens when `loader` is no longer the registered one.
    void Release(const std::string& key, const SingleABLoader* loader, bool unloadAllLoadedObjects);
    // Drops the entry of `loader` (it unloaded itself or failed), whatever its count.
    void Forget(const std::string& key, const SingleABLoader* loader);

    int ReferenceCount(const std::string& key) const;
    size_t Count() const { return entries_.size(); }
    std::vector<std::string> Keys() const;

  private:
    struct Entry {
        std::shared_ptr<SingleABLoader> loader;
        int references = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace GameFrameWork::AssetHelper
