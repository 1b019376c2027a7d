/*
 * Lends scene objects by name and takes them back for reuse. GetObj removes a handle from poolDic
 * before lending its object, and PushObj adds one back. The lists are keyed by object name alone;
 * the bundle matters only when a copy has to be built.
 */
#include "events/daily/PoolManager.h"

#include <memory>
#include <optional>

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"
#include "framework/assets/AssetManager.h"

PoolManager* PoolManager::GetInstance() {
    static PoolManager pool;
    return &pool;
}

engine::SceneObject* PoolManager::GetObj(std::string_view fileName, std::string_view bundleName,
                                         const std::string& objectName, bool ifCache,
                                         std::string_view suffix, bool ifUseBundleName,
                                         const Callback& callback) {
    engine::SceneObject* obj = nullptr;
    if (auto it = poolDic.find(objectName); it != poolDic.end()) {
        auto& list = it->second;
        // Dead handles are dropped on the way to a live one: from [dead, A, B] the loop returns A
        // and leaves [B].
        while (!list.empty() && !obj) {
            obj = list.front().Get();
            list.erase(list.begin());
        }
    }
    if (!obj) {
        auto text =
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
                fileName, bundleName, objectName, ifCache, suffix, ifUseBundleName);
        auto tpl = text ? engine::ui::LayoutTemplate::Parse(
                              text->Text(), std::string(bundleName) + "/" + objectName)
                        : std::nullopt;
        obj = tpl ? tpl->Instantiate(nullptr) : nullptr;
        // A missing text, a failed parse and a failed instantiation all end here, before the
        // callback, which therefore never receives null.
        if (!obj) {
            engine::Log::Error("PoolManager: no object " + objectName + " in " +
                               std::string(bundleName));
            return nullptr;
        }
        obj->SetName(objectName);
    }
    obj->SetActive(true);
    if (callback) callback(obj);
    return obj;
}

void PoolManager::PushObj(const std::string& name, engine::SceneObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    auto& list = poolDic[name];
    for (const auto& h : list)
        if (h.Get() == obj) return;  // already kept: a second push must not hand it out twice
    list.emplace_back(obj);
}

void PoolManager::ClearPool() {
    // Drops handles only, so pooled objects stay hidden in the scene.
    poolDic.clear();
}

size_t PoolManager::Count(const std::string& name) const {
    auto it = poolDic.find(name);
    if (it == poolDic.end()) return 0;
    size_t n = 0;
    // Dead handles are left out of the count but stay in the list.
    for (const auto& h : it->second) n += h.Get() ? 1 : 0;
    return n;
}
