#pragma once
// Base of everything the scene owns (scene objects and components), and the
// checked weak handle that everything else holds instead of a raw pointer.

#include <cassert>
#include <memory>

namespace engine {

// Shared between an object and the handles to it; the object clears `target`
// when it dies, so every handle reads as absent from then on.
struct LifeToken {
    void* target = nullptr;
};

class Object {
  public:
    Object() : life_(std::make_shared<LifeToken>()) { life_->target = this; }
    virtual ~Object() { life_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<LifeToken>& Life() const { return life_; }

  private:
    friend class Runtime;
    friend class SceneObject;
    std::shared_ptr<LifeToken> life_;
    bool destroyPending_ = false;
};

// A weak, checked reference to a scene object or component: `Get()` is null once
// the target has been destroyed. Copying never allocates.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) token_ = static_cast<const Object*>(target)->Life();
    }

    T* Get() const { return (token_ && token_->target) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an absent handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

  private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
