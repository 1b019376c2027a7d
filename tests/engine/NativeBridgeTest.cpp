/*
 * Exercises the native bridge in both directions. Outgoing calls look up a method table registered
 * under a class name and convert the result to the type the caller asks for, or give that type's
 * default on failure. Incoming messages, sent from any thread, wait in a queue until a frame step
 * of the attached runtime hands them to the receiver matching the object name and message name.
 * Registration and queue are reached through static functions, so each fixture undoes its own
 * set-up.
 */
#include "engine/NativeBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/SceneObject.h"
#include "support/TestRuntime.h"

using engine::NativeArg;
using engine::NativeArgs;
using engine::NativeBridge;
using engine::NativeValue;

namespace {

constexpr const char* kClass = "com.example.test.Echo";

class BridgeCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        auto table = std::make_shared<engine::NativeMethodTable>();
        table->Add("Add", [](const NativeArgs& a) -> NativeValue {
            return NativeArg<std::int32_t>(a, 0) + NativeArg<std::int32_t>(a, 1);
        });
        table->Add("Join", [](const NativeArgs& a) -> NativeValue {
            return NativeArg<std::string>(a, 0) + "|" + NativeArg<std::string>(a, 1);
        });
        table->Add("IsOn", [](const NativeArgs& a) -> NativeValue {
            return static_cast<std::int32_t>(NativeArg<bool>(a, 0) ? 1 : 0);
        });
        // 2^40 is 1,099,511,627,776, beyond 32 bits, so it comes back whole only when asked for as
        // a 64-bit integer.
        table->Add("Big", [](const NativeArgs&) -> NativeValue { return std::int64_t{1} << 40; });
        table->Add("Nothing", [](const NativeArgs&) -> NativeValue { return {}; });
        NativeBridge::RegisterClass(kClass, table);
    }
    void TearDown() override { NativeBridge::UnregisterClass(kClass); }
};

TEST_F(BridgeCalls, PassesOrderedArgumentsAndAnswersTypedResults) {
    EXPECT_EQ(NativeBridge::Call<int>(kClass, "Add", 2, 40), 42);
    // A string literal and a std::string both reach the method as std::string.
    EXPECT_EQ(NativeBridge::Call<std::string>(kClass, "Join", "a", std::string("b")), "a|b");
    // Booleans cross as integers both ways.
    EXPECT_TRUE(NativeBridge::Call<bool>(kClass, "IsOn", true));
    EXPECT_FALSE(NativeBridge::Call<bool>(kClass, "IsOn", false));
    EXPECT_EQ(NativeBridge::Call<std::int64_t>(kClass, "Big"), std::int64_t{1} << 40);
    NativeBridge::Call(kClass, "Nothing");
}

TEST_F(BridgeCalls, FailuresAnswerTheDefault) {
    // A missing class, an unknown method, a wrong argument kind, a result that does not fit.
    EXPECT_EQ(NativeBridge::Call<int>("com.example.Missing", "Add", 1, 2), 0);
    // The untyped call answers an empty result on failure, which tells it apart from a real 0; the
    // typed form cannot.
    EXPECT_FALSE(NativeBridge::CallStatic("com.example.Missing", "Add", {}).has_value());
    EXPECT_EQ(NativeBridge::Call<int>(kClass, "NoSuchMethod"), 0);
    EXPECT_EQ(NativeBridge::Call<int>(kClass, "Add", "x", 2), 0);
    EXPECT_EQ(NativeBridge::Call<int>(kClass, "Big"), 0);
    // The sum is the integer 3; asked for as a string it gives the empty default, not "3".
    EXPECT_EQ(NativeBridge::Call<std::string>(kClass, "Add", 1, 2), "");
}

// Keeps the texts in order of arrival and the thread of the latest one. The vector has no lock, so
// it relies on callbacks running on one thread.
struct Listener : engine::Component {
    std::vector<std::string> heard;
    std::thread::id thread;
    void OnCreate() override {
        NativeBridge::AddReceiver(this, "OnEvent", [this](const std::string& text) {
            heard.push_back(text);
            thread = std::this_thread::get_id();
        });
    }
};

class BridgeCallbacks : public ::testing::Test {
  protected:
    // The runtime is a member, so it is built before this body and destroyed after the
    // destructor's, and both Attach and Detach get a live one.
    BridgeCallbacks() { NativeBridge::Attach(rt.Rt()); }
    ~BridgeCallbacks() override {
        NativeBridge::Detach(rt.Rt());
        // Messages a test leaves queued must not reach the next test's objects.
        NativeBridge::ClearCallbacks();
    }
    testsupport::TestRuntime rt;
};

TEST_F(BridgeCallbacks, CallbacksFromOtherThreadsRunOnTheMainThreadInOrder) {
    Listener* listener = engine::CreateObject("SdkListener")->AddComponent<Listener>();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                NativeBridge::SendMessage("SdkListener", "OnEvent",
                                          std::to_string(t) + ":" + std::to_string(i));
        });
    }
    // Joining first makes the checks below exact: all 4 * 250 = 1000 messages are queued by then.
    for (auto& s : senders) s.join();
    EXPECT_TRUE(listener->heard.empty());  // nothing runs before the frame
    EXPECT_EQ(NativeBridge::PendingCallbacks(), static_cast<size_t>(kThreads * kPerThread));

    rt.Step();
    ASSERT_EQ(listener->heard.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(listener->thread, std::this_thread::get_id());
    // Each sender's messages keep their order.
    std::vector<int> next(kThreads, 0);
    // Senders may interleave freely: "0:0", "1:0", "0:1" passes, but "0:1" before "0:0" fails, as
    // next[0] is still 0.
    for (const std::string& text : listener->heard) {
        int t = std::stoi(text.substr(0, text.find(':')));
        int i = std::stoi(text.substr(text.find(':') + 1));
        EXPECT_EQ(i, next[t]++);
    }
    EXPECT_EQ(NativeBridge::PendingCallbacks(), 0u);
}

TEST_F(BridgeCallbacks, CallbackQueuedDuringADrainWaitsForTheNextFrame) {
    auto* object = engine::CreateObject("Chain");
    auto* listener = object->AddComponent<Listener>();
    int relays = 0;
    // A second receiver on the same component, under another message name; it queues a new message
    // while the queue is being emptied.
    NativeBridge::AddReceiver(listener, "Relay", [&](const std::string&) {
        ++relays;
        NativeBridge::SendMessage("Chain", "OnEvent", "second");
    });
    NativeBridge::SendMessage("Chain", "Relay", "first");
    rt.Step();
    EXPECT_EQ(relays, 1);
    EXPECT_TRUE(listener->heard.empty());
    rt.Step();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"second"});
}

TEST_F(BridgeCallbacks, MissingObjectsAndDeadReceiversAreDropped) {
    auto* object = engine::CreateObject("Gone");
    auto* listener = object->AddComponent<Listener>();
    auto* other = engine::CreateObject("Other")->AddComponent<Listener>();
    NativeBridge::SendMessage("Nobody", "OnEvent", "lost");
    // Here the object exists but has no receiver under that message name; above, the object itself
    // is absent.
    NativeBridge::SendMessage("Other", "Unheard", "lost");
    NativeBridge::SendMessage("Other", "OnEvent", "kept");
    rt.Step();
    EXPECT_EQ(other->heard, std::vector<std::string>{"kept"});
    EXPECT_TRUE(listener->heard.empty());

    // Only the component is destroyed, so its pointer must not be used from here on.
    engine::Destroy(listener);
    rt.Step();
    // The object outlives its receiver: the callback is dropped, and nothing crashes.
    NativeBridge::SendMessage("Gone", "OnEvent", "late");
    rt.Step();
    // An undeliverable message leaves the queue; it is not kept for a later frame.
    EXPECT_EQ(NativeBridge::PendingCallbacks(), 0u);
    EXPECT_EQ(other->heard.size(), 1u);
}

}  // namespace
