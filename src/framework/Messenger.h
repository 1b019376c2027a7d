#pragma once
// The process-wide message bus. Listeners subscribe a callback to a message
// name; anyone may broadcast the name with zero to three typed arguments. All
// callbacks of one name share one exact kind (MsgCallback<Args...>, argument
// types included); a subscription, removal or broadcast of another kind throws.
// Main thread only; other threads go through the main-thread queue.
//
// Sections: callbacks, the bus, MessengerHelper.

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace GameFrameWork {

// ---------------------------------------------------------------- callbacks

// A callback of any kind, compared by what it is bound to: the same object and
// member function, the same free function, or (for a callable such as a
// lambda) the same wrapped callable, that is a copy of the same callback.
// Bound to an engine object, it is skipped once that object has been destroyed.
class MsgDelegate {
  public:
    MsgDelegate() = default;

    // The kind, MsgCallback<Args...>; null for an empty delegate.
    const std::type_info* Kind() const { return kind_; }
    // "MsgCallback", or for arguments "MsgCallback`N".
    std::string KindName() const;
    // The kind with its argument types, for the bus's table print.
    std::string Describe() const;
    bool IsEmpty() const { return thunk_ == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }

    friend bool operator==(const MsgDelegate& a, const MsgDelegate& b);
    static bool SameKind(const MsgDelegate& a, const MsgDelegate& b);

  protected:
    friend class Messenger;

    // Calls with the arguments of its kind; the caller has checked the kind.
    template <class... Args>
    void InvokeAs(std::type_identity_t<Args>... args) const {
        if (binding_.life && binding_.life->target == nullptr) return;  // its object is gone
        using Thunk = void (*)(const MsgDelegate&, Args...);
        reinterpret_cast<Thunk>(thunk_)(*this, std::forward<Args>(args)...);
    }

    using AnyFunction = void (*)();
    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    const std::type_info* kind_ = nullptr;
    int arity_ = 0;
    std::string (*argumentNames_)() = nullptr;
    AnyFunction thunk_ = nullptr;

    // What it is bound to.
    struct Binding {
        void* object = nullptr;
        const std::type_info* objectType = nullptr;
        alignas(void*) unsigned char method[kMethodSize] = {};
        AnyFunction function = nullptr;
        std::shared_ptr<void> callable;
        std::shared_ptr<engine::LifeToken> life;
    };
    Binding binding_;

    static const Binding& BindingOf(const MsgDelegate& d) { return d.binding_; }
    static std::string DemangledName(const std::type_info& type);
};

template <class... Args>
class MsgCallback : public MsgDelegate {
  public:
    // An empty callback of this kind.
    MsgCallback() { SetKind(); }

    // A free function.
    MsgCallback(void (*function)(Args...)) {  // NOLINT: implicit, like a delegate
        SetKind();
        if (!function) return;
        binding_.function = reinterpret_cast<AnyFunction>(function);
        thunk_ = reinterpret_cast<AnyFunction>(&FunctionThunk);
    }

    // A member function of an object; the object must outlive the subscription
    // unless it is an engine object (then the call is skipped once it is gone).
    template <class T>
    MsgCallback(T* object, void (T::*method)(Args...)) {
        SetKind();
        Bind(object, method, &MethodThunk<T, void (T::*)(Args...)>);
    }
    template <class T>
    MsgCallback(const T* object, void (T::*method)(Args...) const) {
        SetKind();
        Bind(const_cast<T*>(object), method, &MethodThunk<const T, void (T::*)(Args...) const>);
    }

    // Any other callable, such as a lambda; equal only to copies of itself.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> &&
             !std::is_convertible_v<std::decay_t<F>, void (*)(Args...)> &&
             !std::is_base_of_v<MsgDelegate, std::decay_t<F>>) explicit MsgCallback(F&& callable) {
        SetKind();
        binding_.callable =
            std::make_shared<std::function<void(Args...)>>(std::forward<F>(callable));
        thunk_ = reinterpret_cast<AnyFunction>(&CallableThunk);
    }

    void operator()(std::type_identity_t<Args>... args) const {
        if (!IsEmpty()) InvokeAs<Args...>(std::forward<Args>(args)...);
    }

  private:
    void SetKind() {
        kind_ = &typeid(MsgCallback);
        arity_ = static_cast<int>(sizeof...(Args));
        argumentNames_ = &ArgumentNames;
    }

    template <class T, class M>
    void Bind(T* object, M method, void (*thunk)(const MsgDelegate&, Args...)) {
        static_assert(sizeof(M) <= kMethodSize, "member function pointer too large");
        if (!object || !method) return;
        binding_.object = object;
        binding_.objectType = &typeid(T);
        std::memcpy(binding_.method, &method, sizeof(M));
        thunk_ = reinterpret_cast<AnyFunction>(thunk);
        if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<T>>) {
            binding_.life = static_cast<const engine::Object*>(object)->Life();
        }
    }

    static void FunctionThunk(const MsgDelegate& d, Args... args) {
        reinterpret_cast<void (*)(Args...)>(BindingOf(d).function)(std::forward<Args>(args)...);
    }
    template <class T, class M>
    static void MethodThunk(const MsgDelegate& d, Args... args) {
        M method;
        std::memcpy(&method, BindingOf(d).method, sizeof(M));
        (static_cast<T*>(BindingOf(d).object)->*method)(std::forward<Args>(args)...);
    }
    static void CallableThunk(const MsgDelegate& d, Args... args) {
        (*static_cast<std::function<void(Args...)>*>(BindingOf(d).callable.get()))(
            std::forward<Args>(args)...);
    }
    static std::string ArgumentNames() {
        std::string names;
        ((names += (names.empty() ? "" : ","), names += DemangledName(typeid(Args))), ...);
        return names;
    }
};

template <class... A>
MsgCallback(void (*)(A...)) -> MsgCallback<A...>;
template <class T, class... A>
MsgCallback(T*, void (T::*)(A...)) -> MsgCallback<A...>;
template <class T, class... A>
MsgCallback(const T*, void (T::*)(A...) const) -> MsgCallback<A...>;

// ---------------------------------------------------------------- the bus

class Messenger {
  public:
    // Subscription and removal errors.
    class ListenerException : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    // Broadcast errors.
    class BroadcastException : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // Appends the callback to the name's chain; the same callback may be added
    // more than once and is then called once per addition. An empty callback
    // only makes sure the name has an entry.
    template <class... Args>
    static void AddListener(std::string_view eventType, const MsgCallback<Args...>& callback) {
        Add(eventType, callback);
    }
    // Removes the callback's last occurrence; the name goes once its chain is empty.
    template <class... Args>
    static void RemoveListener(std::string_view eventType, const MsgCallback<Args...>& callback) {
        Remove(eventType, callback, false);
    }
    // The untyped form: removes every occurrence.
    static void RemoveListener(std::string_view eventType, const MsgDelegate& callback) {
        Remove(eventType, callback, true);
    }

    // Calls every callback of the name, in subscription order, with the
    // arguments; the chain in effect when the broadcast starts is the one
    // called. A name nobody listens to is no error. The argument types are
    // written out (Broadcast<int>("MSG_X", 5)), so they match the listeners' kind.
    template <class... Args>
    static void Broadcast(std::string_view eventType, std::type_identity_t<Args>... args) {
        auto chain = Snapshot(eventType, typeid(MsgCallback<Args...>));
        if (!chain) return;
        for (const MsgDelegate& callback : *chain) callback.InvokeAs<Args...>(args...);
    }

    static void MarkAsPermanent(std::string_view eventType);
    // Removes every name that is not marked permanent.
    static void Cleanup();
    static void PrintEventTable();

    // Number of callbacks under the name (0 when it has no entry).
    static int ListenerCount(std::string_view eventType);
    static bool HasEntry(std::string_view eventType);

  private:
    using Chain = std::vector<MsgDelegate>;
    static void Add(std::string_view eventType, const MsgDelegate& callback);
    static void Remove(std::string_view eventType, const MsgDelegate& callback, bool all);
    static std::shared_ptr<const Chain> Snapshot(std::string_view eventType,
                                                 const std::type_info& kind);
};

// ---------------------------------------------------------------- MessengerHelper

// Keeps its scene object across scene loads; nothing else.
class MessengerHelper : public engine::Component {
  public:
    void OnCreate() override;
};

}  // namespace GameFrameWork
