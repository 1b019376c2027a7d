#pragma once
// The bridge to native classes. The game calls a native class's static methods
// by class name and method name with ordered arguments; native code calls back
// by scene-object name, method name and one text, from any thread, and the
// callback runs on the main thread at the next drain (once per frame, phase
// Input, once the bridge is attached to the runtime).
//
// Native classes are registered by name (src/native/ registers the desktop
// stand-ins). A class that is not registered answers nothing, as on a platform
// without it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Runtime;

using NativeStrings = std::vector<std::string>;
// One argument or result. std::monostate: no value (a method without a result).
using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                                 std::string, NativeStrings>;
using NativeArgs = std::vector<NativeValue>;

// Thrown by a native class for an unknown method or arguments it cannot take.
class NativeCallError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A native class. Calls may come from any thread; implementations guard their state.
class NativeClass {
  public:
    virtual ~NativeClass() = default;
    // Runs `method` with `args`; throws NativeCallError when it cannot.
    virtual NativeValue Call(std::string_view method, const NativeArgs& args) = 0;
};

// A native class made of a table of methods, filled before it is registered.
class NativeMethodTable : public NativeClass {
  public:
    using Method = std::function<NativeValue(const NativeArgs&)>;
    void Add(std::string name, Method method);
    NativeValue Call(std::string_view method, const NativeArgs& args) override;

  private:
    std::vector<std::pair<std::string, Method>> methods_;
};

// Argument `index` of `args` as T (numbers convert when the value fits);
// throws NativeCallError when it is missing or of another kind.
template <class T>
T NativeArg(const NativeArgs& args, std::size_t index);

// A value as T, or nothing when it is of another kind (numbers convert when they fit).
template <class T>
std::optional<T> NativeValueAs(const NativeValue& value);

class NativeBridge {
  public:
    // ---- Native classes. Any thread.
    // Registers (or replaces) the class answering calls to `className`.
    static void RegisterClass(std::string className, std::shared_ptr<NativeClass> nativeClass);
    static void UnregisterClass(std::string_view className);
    static bool HasClass(std::string_view className);
    // The class answering calls to `className`, or null. Its Call throws
    // NativeCallError, for callers that let native errors reach their own callers.
    static std::shared_ptr<NativeClass> FindClass(std::string_view className);

    // Calls `method` of `className`. Nothing when the class is missing, or when
    // the call fails (logged as an error).
    static std::optional<NativeValue> CallStatic(std::string_view className,
                                                 std::string_view method, NativeArgs args);

    // Typed form: R{} when there is no class, the call fails, or the result is
    // of another kind (logged).
    template <class R = void, class... A>
    static R Call(std::string_view className, std::string_view method, A&&... args) {
        NativeArgs list;
        list.reserve(sizeof...(A));
        (list.emplace_back(ToValue(std::forward<A>(args))), ...);
        std::optional<NativeValue> result = CallStatic(className, method, std::move(list));
        if constexpr (std::is_void_v<R>) {
            return;
        } else {
            if (!result) return R{};
            if (std::optional<R> typed = NativeValueAs<R>(*result)) return *typed;
            ReportResultKind(className, method);
            return R{};
        }
    }

    // ---- Callbacks from native code.
    using Receiver = std::function<void(const std::string& text)>;

    // Any thread. Queues `method` with `text` for the scene object `objectName`.
    static void SendMessage(std::string objectName, std::string method, std::string text);
    // Main thread. `owner` receives `method` when a callback names its scene
    // object; the receiver dies with the component.
    static void AddReceiver(Component* owner, std::string method, Receiver receiver);
    static void RemoveReceivers(Component* owner);
    // Main thread. Runs the callbacks queued before this call, in order, outside
    // the queue's lock; answers how many were taken. Callbacks queued while it
    // runs wait for the next drain. A callback whose object or receiver is
    // missing is logged and dropped.
    static std::size_t DrainCallbacks();
    static std::size_t PendingCallbacks();
    // Drains the callback queue once per frame of `runtime`, in phase Input.
    static void Attach(Runtime& runtime);
    static void Detach(Runtime& runtime);
    // Drops queued callbacks and receivers (a new runtime, a test).
    static void ClearCallbacks();

  private:
    template <class T>
    static NativeValue ToValue(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>) {
            return NativeValue(value);
        } else if constexpr (std::is_same_v<D, std::int64_t> || std::is_same_v<D, long long>) {
            return NativeValue(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<D>) {
            return NativeValue(static_cast<std::int32_t>(value));
        } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
            return NativeValue(value);
        } else if constexpr (std::is_same_v<D, NativeStrings>) {
            return NativeValue(std::forward<T>(value));
        } else {
            return NativeValue(std::string(std::forward<T>(value)));
        }
    }
    static void ReportResultKind(std::string_view className, std::string_view method);
};

}  // namespace engine
