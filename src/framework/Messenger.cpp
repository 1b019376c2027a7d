#include "framework/Messenger.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace GameFrameWork {

// ---------------------------------------------------------------- callbacks

std::string MsgDelegate::KindName() const {
    if (!kind_) return "null";
    return arity_ == 0 ? "MsgCallback" : "MsgCallback`" + std::to_string(arity_);
}

std::string MsgDelegate::Describe() const {
    if (!kind_) return {};
    if (arity_ == 0) return KindName();
    return KindName() + "[" + (argumentNames_ ? argumentNames_() : std::string()) + "]";
}

bool MsgDelegate::SameKind(const MsgDelegate& a, const MsgDelegate& b) {
    if (!a.kind_ || !b.kind_) return a.kind_ == b.kind_;
    return *a.kind_ == *b.kind_;
}

bool operator==(const MsgDelegate& a, const MsgDelegate& b) {
    if (!MsgDelegate::SameKind(a, b) || a.thunk_ != b.thunk_) return false;
    const auto& x = a.binding_;
    const auto& y = b.binding_;
    if (x.callable || y.callable) return x.callable == y.callable;
    if (x.function || y.function) return x.function == y.function;
    const bool sameType = x.objectType && y.objectType ? *x.objectType == *y.objectType
                                                       : x.objectType == y.objectType;
    return x.object == y.object && sameType &&
           std::memcmp(x.method, y.method, MsgDelegate::kMethodSize) == 0;
}

std::string MsgDelegate::DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// ---------------------------------------------------------------- the bus

namespace {

struct Entry {
    // Replaced, never changed in place, so a running broadcast keeps its snapshot.
    std::shared_ptr<const std::vector<MsgDelegate>> chain;

    bool Empty() const { return !chain || chain->empty(); }
    // The chain's kind is that of any of its callbacks; ask only when not empty.
    const MsgDelegate& KindSample() const { return chain->front(); }
};

struct BusState {
    std::map<std::string, Entry, std::less<>> eventTable;
    std::vector<std::string> permanentMessages;
};

BusState& State() {
    static BusState state;
    return state;
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace

void Messenger::Add(std::string_view eventType, const MsgDelegate& callback) {
    auto& table = State().eventTable;
    auto it = table.find(eventType);
    if (it == table.end()) it = table.emplace(std::string(eventType), Entry{}).first;
    Entry& entry = it->second;
    if (!callback) return;  // nothing to add; the name keeps what it had
    if (!entry.Empty() && !MsgDelegate::SameKind(entry.KindSample(), callback)) {
        throw ListenerException(
            "Attempting to add listener with inconsistent signature for event type " +
            std::string(eventType) + ". Current listeners have type " +
            entry.KindSample().KindName() + " and listener being added has type " +
            callback.KindName());
    }
    auto next = std::make_shared<std::vector<MsgDelegate>>();
    if (entry.chain) *next = *entry.chain;
    next->push_back(callback);
    entry.chain = std::move(next);
}

void Messenger::Remove(std::string_view eventType, const MsgDelegate& callback, bool all) {
    auto& table = State().eventTable;
    auto it = table.find(eventType);
    if (it == table.end()) {
        throw ListenerException("Attempting to remove listener for type " + Quoted(eventType) +
                                " but Messenger doesn't know about this event type.");
    }
    Entry& entry = it->second;
    if (entry.Empty()) {
        throw ListenerException("Attempting to remove listener with for event type " +
                                Quoted(eventType) + " but current listener is null.");
    }
    if (!MsgDelegate::SameKind(entry.KindSample(), callback)) {
        throw ListenerException(
            "Attempting to remove listener with inconsistent signature for event type " +
            std::string(eventType) + ". Current listeners have type " +
            entry.KindSample().KindName() + " and listener being removed has type " +
            callback.KindName());
    }
    const auto& chain = *entry.chain;
    auto next = std::make_shared<std::vector<MsgDelegate>>();
    if (all) {
        next->reserve(chain.size());
        std::copy_if(chain.begin(), chain.end(), std::back_inserter(*next),
                     [&](const MsgDelegate& d) { return !(d == callback); });
    } else {
        auto last = std::find(chain.rbegin(), chain.rend(), callback);
        if (last == chain.rend()) return;  // not subscribed: nothing changes
        *next = chain;
        next->erase(next->begin() + (std::distance(last, chain.rend()) - 1));
    }
    if (next->empty()) {
        table.erase(it);
        return;
    }
    entry.chain = std::move(next);
}

std::shared_ptr<const Messenger::Chain> Messenger::Snapshot(std::string_view eventType,
                                                            const std::type_info& kind) {
    auto& table = State().eventTable;
    auto it = table.find(eventType);
    if (it == table.end()) return nullptr;
    const Entry& entry = it->second;
    if (entry.Empty() || !entry.KindSample().Kind() || *entry.KindSample().Kind() != kind) {
        throw BroadcastException("Broadcasting message " + Quoted(eventType) +
                                 " but listeners have a different signature than the "
                                 "broadcaster.");
    }
    return entry.chain;
}

void Messenger::MarkAsPermanent(std::string_view eventType) {
    State().permanentMessages.emplace_back(eventType);
}

void Messenger::Cleanup() {
    auto& state = State();
    for (auto it = state.eventTable.begin(); it != state.eventTable.end();) {
        const auto& keep = state.permanentMessages;
        if (std::find(keep.begin(), keep.end(), it->first) == keep.end()) {
            it = state.eventTable.erase(it);
        } else {
            ++it;
        }
    }
}

void Messenger::PrintEventTable() {
    engine::Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
    for (const auto& [name, entry] : State().eventTable) {
        engine::Log::Info("\t\t\t" + name + "\t\t" +
                          (entry.Empty() ? std::string() : entry.KindSample().Describe()));
    }
    engine::Log::Info("\n");
}

int Messenger::ListenerCount(std::string_view eventType) {
    const auto& table = State().eventTable;
    auto it = table.find(eventType);
    if (it == table.end() || !it->second.chain) return 0;
    return static_cast<int>(it->second.chain->size());
}

bool Messenger::HasEntry(std::string_view eventType) {
    return State().eventTable.contains(eventType);
}

// ---------------------------------------------------------------- MessengerHelper

void MessengerHelper::OnCreate() {
    Owner()->MarkDontDestroyOnLoad();
}

}  // namespace GameFrameWork
