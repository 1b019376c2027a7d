#pragma once
// Base of the SDK callback core's two components (the queue VNSDKLoom and the
// receiver VNSDKCallBackHelper): one live instance per type, made on first
// request on an object named after the type, kept across scene loads under the
// root object "VNSDKMonoSingleton" (apart from the managers' root).
//
// Main thread for everything that makes or destroys objects. Once an instance
// exists, GetInstance only reads the store, from any thread.

#include <string>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace VELUNOR::VNSDKFramework {

namespace detail {
// The root "VNSDKMonoSingleton", made and marked to survive scene loads on demand.
engine::SceneObject* VNSDKRoot();
std::string TypeName(const char* mangled);
}  // namespace detail

template <class T>
class VNSDKMonoSingleton : public engine::Component {
  public:
    // The live instance: the stored one, else one the scene holds (left where
    // it stands), else a new one under the root. Init has run when it returns.
    static T* GetInstance() {
        if (T* live = _instance.Get()) return live;
        engine::Runtime* rt = engine::Runtime::Current();
        if (!rt) return nullptr;
        _instance = rt->FindObjectOfType<T>();
        if (!_instance) {
            engine::SceneObject* object = engine::CreateObject(detail::TypeName(typeid(T).name()));
            T* created = object->AddComponent<T>();  // the creation hook runs Init
            _instance = created;
            object->SetParent(detail::VNSDKRoot());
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

    // A duplicate destroys its object; either way the object survives scene
    // loads and Init runs once.
    void OnCreate() override {
        T* live = _instance.Get();
        if (live && live->Owner() != Owner())
            engine::Destroy(Owner());
        else if (!live)
            _instance = static_cast<T*>(this);
        Owner()->MarkDontDestroyOnLoad();
        Init();
    }
    void OnDestroy() override {
        T* live = _instance.Get();
        if (live && live->Owner() == Owner()) _instance.Reset();
    }

  private:
    static inline engine::Handle<T> _instance;
};

}  // namespace VELUNOR::VNSDKFramework
