#pragma once
// Base of every manager: created on first use, kept under one persistent root
// object "MonoSingleton", duplicates removed, Init run on creation.
//
//   class Loom : public MonoSingleton<Loom> { void Init() override; ... };
//   Loom::Instance()->QueueOnMainThread(...);

#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace GameFrameWork {

namespace detail {
// The short class name of a type (no namespace), for the manager's scene object.
std::string ShortTypeName(const char* mangled);
// The namespace-qualified class name of a type.
std::string FullTypeName(const char* mangled);
// The top-level object `name`, made and marked to survive scene loads on demand.
engine::SceneObject* PersistentRoot(const char* name);
void WriteManagerLog(std::string_view tag, std::string_view text);
}  // namespace detail

// One live component of type T, made on first request on an object named after
// the type under the persistent root `Place::kRoot`; a duplicate destroys its
// object; Init runs on creation. `Place::kKeepFound` also keeps an instance the
// scene already held across scene loads. Main thread for everything that makes
// or destroys objects; once an instance exists GetInstance only reads the store.
template <class T, class Place>
class SingletonComponent : public engine::Component {
  public:
    // Finds or creates the instance. Inside T's own Init this already answers
    // the instance being initialised.
    static T* GetInstance() {
        if (T* live = _instance.Get()) return live;
        engine::Runtime* rt = engine::Runtime::Current();
        if (!rt) return nullptr;
        _instance = rt->FindObjectOfType<T>();
        if (!_instance) {
            engine::SceneObject* object =
                engine::CreateObject(detail::ShortTypeName(typeid(T).name()));
            T* created = object->AddComponent<T>();  // its creation hook runs Init
            _instance = created;
            object->SetParent(detail::PersistentRoot(Place::kRoot));
        }
        return _instance.Get();
    }
    static T* Instance() { return GetInstance(); }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // Destroys the stored instance's object at the end of the frame; the store empties now.
    static void DestroyInstance() {
        if (T* live = _instance.Get()) engine::Destroy(live->Owner());
        _instance.Reset();
    }
    static void ClearDestroy() { DestroyInstance(); }

    // Empties the store, also when this is not the stored instance, and destroys this object.
    virtual void DestroySelf() {
        _instance.Reset();
        engine::Destroy(Owner());
    }

  protected:
    virtual void Init() {}

    // Creation hook. Subclasses that replace it skip the duplicate check and Init.
    void OnCreate() override {
        T* live = _instance.Get();
        if (live && live->Owner() != Owner()) {
            engine::Destroy(Owner());  // a duplicate; still initialised below
        } else if (!live) {
            _instance = static_cast<T*>(this);
        }
        if constexpr (Place::kKeepFound) Owner()->MarkDontDestroyOnLoad();
        Init();
    }
    void OnDestroy() override {
        T* live = _instance.Get();
        if (live && live->Owner() == Owner()) _instance.Reset();
    }

  private:
    static inline engine::Handle<T> _instance;
};

struct ManagersPlace {
    static constexpr const char* kRoot = "MonoSingleton";
    static constexpr bool kKeepFound = false;
};

template <class T>
class MonoSingleton : public SingletonComponent<T, ManagersPlace> {
  public:
    void Init() override {}

    // One line in the engine log, whatever the game log's switch says.
    static void MyLog(std::string_view tag, std::string_view text = {}) {
        detail::WriteManagerLog(tag, text);
    }
};

}  // namespace GameFrameWork
