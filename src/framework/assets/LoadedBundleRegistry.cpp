/*
 * Keeps one loader per bundle key together with a count of the groups that hold it. A group looks
 * a key up, then either adds a new loader, which starts at one reference, or adds a reference to
 * the loader it found. AddReference, Release and Forget compare the loader pointer as well as the
 * key, so a holder of a replaced loader cannot disturb the newer one under the same key.
 */
#include "framework/assets/LoadedBundleRegistry.h"

#include <algorithm>

#include "framework/assets/SingleABLoader.h"

namespace GameFrameWork::AssetHelper {

std::shared_ptr<SingleABLoader> LoadedBundleRegistry::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.loader;
}

void LoadedBundleRegistry::Add(const std::string& key, std::shared_ptr<SingleABLoader> loader) {
    entries_[key] = Entry{std::move(loader), 1};
}

bool LoadedBundleRegistry::AddReference(const std::string& key, const SingleABLoader* loader) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.loader.get() != loader) return false;
    ++it->second.references;
    return true;
}

void LoadedBundleRegistry::Release(const std::string& key, const SingleABLoader* loader,
                                   bool unloadAllLoadedObjects) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.loader.get() != loader) return;
    if (--it->second.references > 0) return;
    // The local pointer keeps the loader alive once its entry is erased; without it the calls
    // below could run on a destroyed object.
    std::shared_ptr<SingleABLoader> last = std::move(it->second.loader);
    entries_.erase(it);  // before unloading, which asks to forget it again
    if (last->IsLoaded()) {
        if (unloadAllLoadedObjects)
            last->DisposeALL();
        else
            last->Dispose();
    } else {
        last->Cancel();
    }
}

void LoadedBundleRegistry::Forget(const std::string& key, const SingleABLoader* loader) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.loader.get() == loader) entries_.erase(it);
}

int LoadedBundleRegistry::ReferenceCount(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? 0 : it->second.references;
}

std::vector<std::string> LoadedBundleRegistry::Keys() const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : entries_) out.push_back(key);
    // The map has no fixed order, so sorting gives callers a stable list.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace GameFrameWork::AssetHelper
