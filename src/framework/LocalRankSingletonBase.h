#pragma once
// The two small singleton bases of the events' plain data classes (festival
// configuration and data, local rank tools and data):
//
// - LocalRankSingletonBase<T>: a plain object made on first use with T's
//   parameterless constructor; no scene object, no Init; it lives until the
//   process ends.
// - LocalRankSingletonBaseMono<T>: its component twin: on first use a scene
//   object named by T's namespace-qualified name, kept across scene loads,
//   with a T component. No root, no duplicate check, no Init.
//
// Main thread only; neither locks.

#include <memory>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {

template <class T>
class LocalRankSingletonBase {
  public:
    static T* GetInstance() {
        if (!instance) instance = std::make_unique<T>();
        return instance.get();
    }
    static T* Instance() { return GetInstance(); }

  private:
    static inline std::unique_ptr<T> instance;  // owned here until the process ends
};

template <class T>
class LocalRankSingletonBaseMono : public engine::Component {
  public:
    // Null without a running engine; a destroyed instance reads as absent.
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        if (!engine::Runtime::Current()) return nullptr;
        engine::SceneObject* object = engine::CreateObject(detail::FullTypeName(typeid(T).name()));
        object->MarkDontDestroyOnLoad();
        instance = object->AddComponent<T>();  // owned by its scene object
        return instance.Get();
    }

  private:
    static inline engine::Handle<T> instance;
};

}  // namespace GameFrameWork
