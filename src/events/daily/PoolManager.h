#pragma once
// Hidden copies of scene objects kept by name for reuse: a screen takes a copy
// with GetObj and hands it back with PushObj instead of destroying it.
//
// Ownership: the scene owns every object; the pool only holds checked handles,
// so an object destroyed while pooled is skipped, never handed out.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {
class SceneObject;
}

class PoolManager {
  public:
    using Callback = std::function<void(engine::SceneObject*)>;

    // The one pool, made on first use.
    static PoolManager* GetInstance();

    // The first pooled object of `objectName`, or a new copy named `objectName`
    // of the layout `objectName` of the bundle (null, logged, when the bundle
    // has none); activated, handed to `callback`, returned. A new copy stands at
    // the scene's root. The suffix and the last flag do not change the result.
    engine::SceneObject* GetObj(std::string_view fileName, std::string_view bundleName,
                                const std::string& objectName, bool ifCache,
                                std::string_view suffix = {}, bool ifUseBundleName = false,
                                const Callback& callback = nullptr);
    // Hides `obj` and keeps it under `name`.
    void PushObj(const std::string& name, engine::SceneObject* obj);
    // Forgets every list; the objects themselves stay where they are.
    void ClearPool();
    // Pooled objects of `name` that still exist.
    size_t Count(const std::string& name) const;

  private:
    std::map<std::string, std::vector<engine::Handle<engine::SceneObject>>, std::less<>> poolDic;
};
