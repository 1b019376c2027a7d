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
engine::SceneObject* PersistentRoot();
void WriteManagerLog(std::string_view tag, std::string_view text);
}  // namespace detail

template <class T>
class MonoSingleton : public engine::Component {
  public:
    // Finds or creates the manager. Inside T's own Init this already answers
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
            object->SetParent(detail::PersistentRoot());
        }
        return _instance.Get();
    }
    static T* Instance() { return GetInstance(); }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static void DestroyInstance() {
        if (T* live = _instance.Get()) engine::Destroy(live->Owner());
        _instance.Reset();
    }
    static void ClearDestroy() { DestroyInstance(); }

    virtual void DestroySelf() {
        _instance.Reset();
        engine::Destroy(Owner());
    }
    virtual void Init() {}

    // One line in the engine log, whatever the game log's switch says.
    static void MyLog(std::string_view tag, std::string_view text = {}) {
        detail::WriteManagerLog(tag, text);
    }

  protected:
    // Creation hook. Managers that replace it skip the duplicate check and Init.
    void OnCreate() override {
        T* live = _instance.Get();
        if (live && live->Owner() != Owner()) {
            engine::Destroy(Owner());  // a duplicate; still initialised below
        } else if (!live) {
            _instance = static_cast<T*>(this);
        }
        Init();
    }
    void OnDestroy() override {
        T* live = _instance.Get();
        if (live && live->Owner() == Owner()) _instance.Reset();
    }

  private:
    static inline engine::Handle<T> _instance;
};

}  // namespace GameFrameWork
