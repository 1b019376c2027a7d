/*
 * Sends a line to stderr when the console threshold lets it through, then to the subscribers, all
 * from one process-wide state. Write holds the mutex only to take a snapshot of that state, so a
 * listener may itself log, subscribe or unsubscribe. Subscribe and Unsubscribe leave the published
 * list untouched and swap in a changed copy, so a Write under way keeps reading its own list.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
    int id;
    Log::Listener listener;
};
using SubscriberList = std::vector<Subscriber>;

struct LogState {
    std::mutex mutex;
    // Copy-on-write, so writing a line takes the lock only to copy a pointer.
    std::shared_ptr<const SubscriberList> subscribers = std::make_shared<SubscriberList>();
    int nextId = 1;
    LogType consoleLowest = LogType::Warning;
    bool consoleEnabled = true;

    LogState() {
        const char* env = std::getenv("FLASKWISE_LOG");
        // An unset or unknown value behaves as "warn", because none of the tests below changes the
        // defaults then.
        std::string level = env ? env : "warn";
        if (level == "all") consoleLowest = LogType::Log;
        if (level == "error") consoleLowest = LogType::Error;
        if (level == "none") consoleEnabled = false;
    }
};

LogState& State() {
    // Built at first use, so logging already works while other static objects are being
    // constructed.
    static LogState state;
    return state;
}

// Log < Warning < Error/Assert/Exception, whatever the enum's declared order.
int Severity(LogType t) {
    switch (t) {
        case LogType::Log:
            return 0;
        case LogType::Warning:
            return 1;
        default:
            // Error, Assert and Exception rank the same, so a threshold of Error lets all three
            // through.
            return 2;
    }
}

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Assert:
            return "assert: ";
        case LogType::Exception:
            return "exception: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    std::shared_ptr<const SubscriberList> subs;
    bool toConsole;
    {
        std::lock_guard lock(s.mutex);
        subs = s.subscribers;
        toConsole = s.consoleEnabled && Severity(type) >= Severity(s.consoleLowest);
    }
    if (toConsole) {
        // The precision bounds the print because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()),
                     message.data());
    }
    // A listener unsubscribed by another thread during this loop may still receive the line.
    for (const Subscriber& sub : *subs) sub.listener(message, stackTrace, type);
}

int Log::Subscribe(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<SubscriberList>(*s.subscribers);
    // Ids count up and are not handed out again after Unsubscribe, so an old id does not remove a
    // newer listener.
    int id = s.nextId++;
    next->push_back({id, std::move(listener)});
    s.subscribers = std::move(next);
    return id;
}

void Log::Unsubscribe(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<SubscriberList>();
    for (const Subscriber& sub : *s.subscribers)
        if (sub.id != id) next->push_back(sub);
    s.subscribers = std::move(next);
}

bool Log::WouldWrite(LogType type) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Subscribers get lines of every type, so a single one makes the answer true whatever the
    // console prints.
    return !s.subscribers->empty() ||
           (s.consoleEnabled && Severity(type) >= Severity(s.consoleLowest));
}

void Log::SetConsoleLevel(LogType lowest) {
    std::lock_guard lock(State().mutex);
    State().consoleLowest = lowest;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

}  // namespace engine
