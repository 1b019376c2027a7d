/*
 * Connects engine code with classes registered by name, in both directions. CallStatic looks a
 * class up and runs its method at once on the caller's thread, turning a std::exception into a
 * logged error and an empty result. The other way, SendMessage only queues a text; the system that
 * Attach adds to a Runtime drains the queue in the Input phase and passes each text to the
 * matching receivers of the named object. Classes, queue and receivers have a lock each, and none
 * is held while a class's method or a receiver runs.
 */
#include "engine/NativeBridge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <shared_mutex>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {

// ---- Values

namespace {

// Reads a bool as 1 or 0 and a whole number if it fits T; other kinds, floats among them, give
// nothing.
template <class T>
std::optional<T> Integral(const NativeValue& value) {
    auto fits = [](auto v) -> std::optional<T> {
        using V = decltype(v);
        if constexpr (std::is_floating_point_v<V>) {
            return std::nullopt;  // a fraction never passes as a whole number
        } else {
            // Widening first lets one comparison serve both integer kinds: 3000000000 held as 64
            // bits gives nothing for a 32-bit T instead of a wrapped number.
            auto wide = static_cast<std::int64_t>(v);
            if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
                return std::nullopt;
            return static_cast<T>(wide);
        }
    };
    if (auto* b = std::get_if<bool>(&value)) return static_cast<T>(*b ? 1 : 0);
    if (auto* i = std::get_if<std::int32_t>(&value)) return fits(*i);
    if (auto* l = std::get_if<std::int64_t>(&value)) return fits(*l);
    return std::nullopt;
}

// Whole numbers are accepted too, rounded where T cannot hold them exactly: 16777217 becomes
// 16777216 as a float. A bool or a text gives nothing.
template <class T>
std::optional<T> Floating(const NativeValue& value) {
    if (auto* f = std::get_if<float>(&value)) return static_cast<T>(*f);
    if (auto* d = std::get_if<double>(&value)) return static_cast<T>(*d);
    if (auto* i = std::get_if<std::int32_t>(&value)) return static_cast<T>(*i);
    if (auto* l = std::get_if<std::int64_t>(&value)) return static_cast<T>(*l);
    return std::nullopt;
}

}  // namespace

template <class T>
std::optional<T> NativeValueAs(const NativeValue& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&value)) return *b;
        // Any whole number other than 0 is true, so 2 is as well; a float gives nothing because
        // Integral turns it down.
        if (auto i = Integral<std::int64_t>(value)) return *i != 0;  // booleans cross as 1/0
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        return Integral<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Floating<T>(value);
    } else {
        // Texts and lists of texts are not converted: the value must hold exactly T.
        if (auto* v = std::get_if<T>(&value)) return *v;
        return std::nullopt;
    }
}

// Throws instead of returning a default, so a method can use its arguments without testing each.
// The index counts from 0 and is checked before the value is read.
template <class T>
T NativeArg(const NativeArgs& args, std::size_t index) {
    if (index >= args.size()) throw NativeCallError("missing argument " + std::to_string(index));
    std::optional<T> value = NativeValueAs<T>(args[index]);
    if (!value) throw NativeCallError("argument " + std::to_string(index) + " of another kind");
    return *value;
}

// The template bodies stand in this source file, so other source files can link only the types
// instantiated here. A new kind needs a line in both groups.
template std::optional<bool> NativeValueAs<bool>(const NativeValue&);
template std::optional<std::int32_t> NativeValueAs<std::int32_t>(const NativeValue&);
template std::optional<std::int64_t> NativeValueAs<std::int64_t>(const NativeValue&);
template std::optional<float> NativeValueAs<float>(const NativeValue&);
template std::optional<double> NativeValueAs<double>(const NativeValue&);
template std::optional<std::string> NativeValueAs<std::string>(const NativeValue&);
template std::optional<NativeStrings> NativeValueAs<NativeStrings>(const NativeValue&);
template bool NativeArg<bool>(const NativeArgs&, std::size_t);
template std::int32_t NativeArg<std::int32_t>(const NativeArgs&, std::size_t);
template std::int64_t NativeArg<std::int64_t>(const NativeArgs&, std::size_t);
template float NativeArg<float>(const NativeArgs&, std::size_t);
template double NativeArg<double>(const NativeArgs&, std::size_t);
template std::string NativeArg<std::string>(const NativeArgs&, std::size_t);
template NativeStrings NativeArg<NativeStrings>(const NativeArgs&, std::size_t);

// ---- Method tables

void NativeMethodTable::Add(std::string name, Method method) {
    methods_.emplace_back(std::move(name), std::move(method));
}

// Takes the first entry with that name, so of two methods added under one name the earlier
// answers. Nothing here locks methods_: fill the table before threads share it.
NativeValue NativeMethodTable::Call(std::string_view method, const NativeArgs& args) {
    for (const auto& [name, fn] : methods_)
        if (name == method) return fn(args);
    throw NativeCallError("no method " + std::string(method));
}

// ---- The bridge's shared state

namespace {

struct ClassEntry {
    std::string name;
    std::shared_ptr<NativeClass> nativeClass;
};

struct QueuedCallback {
    std::string objectName;
    std::string method;
    std::string text;
};

// The owner is kept as a handle so that an entry whose component is gone can be recognised and
// dropped.
struct ReceiverEntry {
    Handle<Component> owner;
    std::string method;
    NativeBridge::Receiver receiver;
};

// Acts in one phase only, so receivers run at a fixed point of the frame. Queued messages wait
// until a runtime ticks this or DrainCallbacks is called directly.
class BridgeSystem : public FrameSystem {
  public:
    void Tick(FramePhase phase) override {
        if (phase == FramePhase::Input) NativeBridge::DrainCallbacks();
    }
};

struct BridgeState {
    std::shared_mutex classLock;  // guards classes
    std::vector<ClassEntry> classes;

    std::mutex queueLock;  // guards queue
    std::vector<QueuedCallback> queue;
    std::vector<QueuedCallback> draining;  // main thread only; kept to reuse its storage

    std::mutex receiverLock;  // guards receivers
    std::vector<ReceiverEntry> receivers;

    // Lives as long as the state, so the address given to a runtime in Attach stays valid.
    BridgeSystem system;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

}  // namespace

void NativeBridge::RegisterClass(std::string className, std::shared_ptr<NativeClass> nativeClass) {
    BridgeState& s = State();
    std::unique_lock lock(s.classLock);
    for (auto& entry : s.classes) {
        if (entry.name == className) {
            // Replacing keeps one entry per name. A CallStatic already running holds its own
            // shared pointer, so the old class lives until that call returns.
            entry.nativeClass = std::move(nativeClass);
            return;
        }
    }
    s.classes.push_back({std::move(className), std::move(nativeClass)});
}

void NativeBridge::UnregisterClass(std::string_view className) {
    BridgeState& s = State();
    std::unique_lock lock(s.classLock);
    std::erase_if(s.classes, [&](const ClassEntry& e) { return e.name == className; });
}

// The answer holds only for the moment of asking: another thread may unregister the class before
// the next call.
bool NativeBridge::HasClass(std::string_view className) {
    BridgeState& s = State();
    std::shared_lock lock(s.classLock);
    return std::any_of(s.classes.begin(), s.classes.end(),
                       [&](const ClassEntry& e) { return e.name == className; });
}

std::shared_ptr<NativeClass> NativeBridge::FindClass(std::string_view className) {
    BridgeState& s = State();
    std::shared_lock lock(s.classLock);
    for (const auto& entry : s.classes)
        if (entry.name == className) return entry.nativeClass;
    return nullptr;
}

// An empty result means that the class is unknown or the call threw; only the second is logged.
std::optional<NativeValue> NativeBridge::CallStatic(std::string_view className,
                                                    std::string_view method, NativeArgs args) {
    std::shared_ptr<NativeClass> target = FindClass(className);
    if (!target) return std::nullopt;
    try {
        return target->Call(method, args);  // outside the lock: a call may call back in
    } catch (const std::exception& e) {
        Log::Error("NativeBridge: " + std::string(className) + "." + std::string(method) +
                   " failed: " + e.what());
        return std::nullopt;
    }
}

void NativeBridge::ReportResultKind(std::string_view className, std::string_view method) {
    Log::Error("NativeBridge: " + std::string(className) + "." + std::string(method) +
               " answered a value of another kind");
}

// ---- Callbacks

void NativeBridge::SendMessage(std::string objectName, std::string method, std::string text) {
    BridgeState& s = State();
    std::lock_guard lock(s.queueLock);
    s.queue.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void NativeBridge::AddReceiver(Component* owner, std::string method, Receiver receiver) {
    // Turning away an empty receiver here means the drain can call each stored one without a test.
    // The same method may be added more than once, and each entry then gets the text.
    if (!owner || !receiver) return;
    BridgeState& s = State();
    std::lock_guard lock(s.receiverLock);
    s.receivers.push_back({Handle<Component>(owner), std::move(method), std::move(receiver)});
}

void NativeBridge::RemoveReceivers(Component* owner) {
    BridgeState& s = State();
    std::lock_guard lock(s.receiverLock);
    std::erase_if(s.receivers, [&](const ReceiverEntry& r) {
        Component* live = r.owner.Get();
        // Entries whose component is already gone are cleared along with the owner's.
        return !live || live == owner;
    });
}

std::size_t NativeBridge::DrainCallbacks() {
    BridgeState& s = State();
    {
        std::lock_guard lock(s.queueLock);
        if (s.queue.empty()) return 0;
        // The swap keeps the lock short and gives the queue the emptied storage of the last drain.
        // What a receiver sends from now on waits for the next drain: with 3 messages taken and 1
        // sent meanwhile, this returns 3 and leaves 1 pending.
        s.draining.swap(s.queue);
    }
    // Messages that find no object or no receiver are counted too.
    std::size_t count = s.draining.size();
    Runtime* runtime = Runtime::Current();
    std::vector<Receiver> targets;
    for (QueuedCallback& cb : s.draining) {
        // Looked up anew for each message, as the receivers of an earlier one may have changed the
        // scene. Without a current runtime, each message ends in the warning.
        SceneObject* object = runtime ? runtime->FindObject(cb.objectName) : nullptr;
        if (!object) {
            Log::Warning("NativeBridge: no object \"" + cb.objectName + "\" for " + cb.method);
            continue;
        }
        targets.clear();
        {
            std::lock_guard lock(s.receiverLock);
            // Dead owners have to go first, because the loop below follows each remaining handle
            // to its component.
            std::erase_if(s.receivers, [](const ReceiverEntry& r) { return !r.owner; });
            for (const ReceiverEntry& r : s.receivers)
                if (r.method == cb.method && r.owner->Owner() == object)
                    targets.push_back(r.receiver);
        }
        if (targets.empty()) {
            Log::Warning("NativeBridge: \"" + cb.objectName + "\" has no receiver for " +
                         cb.method);
            continue;
        }
        // Runs on copies with the lock released, so a receiver may call AddReceiver or
        // RemoveReceivers; std::mutex cannot be locked twice by one thread.
        for (const Receiver& receiver : targets) {
            try {
                receiver(cb.text);
            } catch (const std::exception& e) {
                Log::Error("NativeBridge: " + cb.objectName + "." + cb.method +
                           " threw: " + e.what());
            }
        }
    }
    // clear keeps the capacity, which the next swap hands to the queue.
    s.draining.clear();
    return count;
}

// Messages already taken by a running drain are not counted.
std::size_t NativeBridge::PendingCallbacks() {
    BridgeState& s = State();
    std::lock_guard lock(s.queueLock);
    return s.queue.size();
}

void NativeBridge::Attach(Runtime& runtime) {
    runtime.AddSystem(&State().system);
}

// Passes the same address as Attach, which is what identifies the system to the runtime.
void NativeBridge::Detach(Runtime& runtime) {
    runtime.RemoveSystem(&State().system);
}

// Takes the two locks one after the other, never together, so no lock order arises. Registered
// classes stay.
void NativeBridge::ClearCallbacks() {
    BridgeState& s = State();
    {
        std::lock_guard lock(s.queueLock);
        s.queue.clear();
    }
    std::lock_guard lock(s.receiverLock);
    s.receivers.clear();
}

}  // namespace engine
