#include "framework/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/MsgBaseComponent.h"
#include "support/TestRuntime.h"

using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::MsgDelegate;

namespace {

// Records every call in order, so tests see who was called and with what.
struct Recorder {
    std::vector<std::string>* log;
    std::string tag;
    void OnNone() { log->push_back(tag); }
    void OnInt(int v) { log->push_back(tag + ":" + std::to_string(v)); }
    void OnLong(std::int64_t v) { log->push_back(tag + ":L" + std::to_string(v)); }
    void OnThree(int a, const std::string& b, bool c) const {
        log->push_back(tag + ":" + std::to_string(a) + b + (c ? "T" : "F"));
    }
};

std::vector<std::string>* gFreeLog = nullptr;
void FreeListener(int v) {
    gFreeLog->push_back("free:" + std::to_string(v));
}

class MessengerTest : public testing::Test {
  protected:
    void SetUp() override {
        Messenger::Cleanup();
        gFreeLog = &log;
    }
    void TearDown() override { Messenger::Cleanup(); }

    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
};

template <class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST_F(MessengerTest, BroadcastCallsInSubscriptionOrder) {
    Messenger::AddListener("MSG_X", MsgCallback(&a, &Recorder::OnInt));
    Messenger::AddListener("MSG_X", MsgCallback(&FreeListener));
    Messenger::AddListener("MSG_X", MsgCallback(&b, &Recorder::OnInt));
    Messenger::Broadcast<int>("MSG_X", 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "free:7", "b:7"}));

    Messenger::AddListener("MSG_3", MsgCallback(&a, &Recorder::OnThree));
    Messenger::Broadcast<int, const std::string&, bool>("MSG_3", 1, "x", true);
    EXPECT_EQ(log.back(), "a:1xT");
    Messenger::Broadcast("MSG_NOBODY");  // no entry: nothing happens
    Messenger::Broadcast<int>("MSG_NOBODY", 3);
}

TEST_F(MessengerTest, NamesAreCaseSensitive) {
    Messenger::AddListener("MSG_X", MsgCallback(&a, &Recorder::OnNone));
    Messenger::Broadcast("msg_x");
    EXPECT_TRUE(log.empty());
}

TEST_F(MessengerTest, AddingAnotherKindThrowsAndKeepsTheOldListeners) {
    Messenger::AddListener("MSG_K", MsgCallback(&a, &Recorder::OnNone));
    EXPECT_EQ(
        MessageOf([&] { Messenger::AddListener("MSG_K", MsgCallback(&a, &Recorder::OnInt)); }),
        "Attempting to add listener with inconsistent signature for event type MSG_K. "
        "Current listeners have type MsgCallback and listener being added has type "
        "MsgCallback`1");
    EXPECT_THROW(Messenger::AddListener("MSG_K", MsgCallback(&a, &Recorder::OnInt)),
                 Messenger::ListenerException);
    EXPECT_EQ(Messenger::ListenerCount("MSG_K"), 1);
    Messenger::Broadcast("MSG_K");
    EXPECT_EQ(log, std::vector<std::string>{"a"});

    // int and 64-bit integer arguments are different kinds of one arity.
    Messenger::AddListener("MSG_I", MsgCallback(&a, &Recorder::OnInt));
    EXPECT_THROW(Messenger::AddListener("MSG_I", MsgCallback(&a, &Recorder::OnLong)),
                 Messenger::ListenerException);
    EXPECT_THROW(Messenger::Broadcast<std::int64_t>("MSG_I", 1), Messenger::BroadcastException);
}

TEST_F(MessengerTest, BroadcastOfAnotherSignatureThrows) {
    Messenger::AddListener("MSG_B", MsgCallback(&a, &Recorder::OnNone));
    EXPECT_EQ(MessageOf([] { Messenger::Broadcast<int>("MSG_B", 1); }),
              "Broadcasting message \"MSG_B\" but listeners have a different signature than the "
              "broadcaster.");
    EXPECT_THROW(Messenger::Broadcast<int>("MSG_B", 1), Messenger::BroadcastException);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessengerTest, EmptyCallbackLeavesAnEmptyEntryThatRefusesBroadcasts) {
    Messenger::AddListener("MSG_E", MsgCallback<int>());
    EXPECT_TRUE(Messenger::HasEntry("MSG_E"));
    EXPECT_THROW(Messenger::Broadcast<int>("MSG_E", 1), Messenger::BroadcastException);
    EXPECT_EQ(
        MessageOf([&] { Messenger::RemoveListener("MSG_E", MsgCallback(&a, &Recorder::OnInt)); }),
        "Attempting to remove listener with for event type \"MSG_E\" but current listener "
        "is null.");
    // An empty chain takes a callback of any kind.
    Messenger::AddListener("MSG_E", MsgCallback(&a, &Recorder::OnNone));
    Messenger::Broadcast("MSG_E");
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(MessengerTest, TypedRemovalTakesTheLastOccurrenceUntypedTakesAll) {
    MsgCallback<int> cb(&a, &Recorder::OnInt);
    Messenger::AddListener("MSG_D", cb);
    Messenger::AddListener("MSG_D", MsgCallback(&b, &Recorder::OnInt));
    Messenger::AddListener("MSG_D", cb);
    Messenger::Broadcast<int>("MSG_D", 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    log.clear();
    Messenger::RemoveListener("MSG_D", MsgCallback(&a, &Recorder::OnInt));  // an equal callback
    Messenger::Broadcast<int>("MSG_D", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));

    log.clear();
    Messenger::AddListener("MSG_D", cb);
    const MsgDelegate& untyped = cb;
    Messenger::RemoveListener("MSG_D", untyped);
    Messenger::Broadcast<int>("MSG_D", 3);
    EXPECT_EQ(log, std::vector<std::string>{"b:3"});

    // Not subscribed: nothing changes, no error.
    Messenger::RemoveListener("MSG_D", MsgCallback(&FreeListener));
    EXPECT_EQ(Messenger::ListenerCount("MSG_D"), 1);
}

TEST_F(MessengerTest, RemovingTheLastCallbackRemovesTheName) {
    Messenger::AddListener("MSG_R", MsgCallback(&a, &Recorder::OnNone));
    Messenger::RemoveListener("MSG_R", MsgCallback(&a, &Recorder::OnNone));
    EXPECT_FALSE(Messenger::HasEntry("MSG_R"));
    Messenger::AddListener("MSG_R", MsgCallback(&a, &Recorder::OnInt));  // another kind now fits
    Messenger::Broadcast<int>("MSG_R", 4);
    EXPECT_EQ(log, std::vector<std::string>{"a:4"});
}

TEST_F(MessengerTest, RemovalErrors) {
    EXPECT_EQ(
        MessageOf([&] { Messenger::RemoveListener("MSG_U", MsgCallback(&a, &Recorder::OnNone)); }),
        "Attempting to remove listener for type \"MSG_U\" but Messenger doesn't know about "
        "this event type.");
    Messenger::AddListener("MSG_U", MsgCallback(&a, &Recorder::OnNone));
    EXPECT_EQ(
        MessageOf([&] { Messenger::RemoveListener("MSG_U", MsgCallback(&a, &Recorder::OnInt)); }),
        "Attempting to remove listener with inconsistent signature for event type MSG_U. "
        "Current listeners have type MsgCallback and listener being removed has type "
        "MsgCallback`1");
    EXPECT_THROW(Messenger::RemoveListener("MSG_U", MsgCallback(&a, &Recorder::OnInt)),
                 Messenger::ListenerException);
    EXPECT_EQ(Messenger::ListenerCount("MSG_U"), 1);
}

TEST_F(MessengerTest, EqualityIsByObjectAndOperation) {
    MsgCallback<int> x(&a, &Recorder::OnInt), y(&a, &Recorder::OnInt), z(&b, &Recorder::OnInt);
    EXPECT_TRUE(x == y);
    EXPECT_FALSE(x == z);
    EXPECT_FALSE(MsgCallback<int>(&FreeListener) == x);
    EXPECT_TRUE(MsgCallback<int>(&FreeListener) == MsgCallback<int>(&FreeListener));
    MsgCallback<int> lambda([this](int v) { log.push_back("l" + std::to_string(v)); });
    MsgCallback<int> copy = lambda;
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == MsgCallback<int>([this](int v) { log.push_back(std::to_string(v)); }));
    Messenger::AddListener("MSG_L", lambda);
    Messenger::Broadcast<int>("MSG_L", 5);
    Messenger::RemoveListener("MSG_L", copy);
    EXPECT_FALSE(Messenger::HasEntry("MSG_L"));
    EXPECT_EQ(log, std::vector<std::string>{"l5"});
}

TEST_F(MessengerTest, ChangesDuringABroadcastTakeEffectFromTheNextOne) {
    MsgCallback<> self;
    MsgCallback<> added(&b, &Recorder::OnNone);
    self = MsgCallback<>([&] {
        log.push_back("self");
        Messenger::RemoveListener("MSG_S", self);
        Messenger::AddListener("MSG_S", added);
    });
    Messenger::AddListener("MSG_S", self);
    Messenger::AddListener("MSG_S", MsgCallback(&a, &Recorder::OnNone));
    Messenger::Broadcast("MSG_S");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "a"}));
    log.clear();
    Messenger::Broadcast("MSG_S");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessengerTest, AListenerThatThrowsStopsTheBroadcast) {
    Messenger::AddListener("MSG_T", MsgCallback(&a, &Recorder::OnNone));
    Messenger::AddListener("MSG_T", MsgCallback<>([] { throw std::runtime_error("boom"); }));
    Messenger::AddListener("MSG_T", MsgCallback(&b, &Recorder::OnNone));
    EXPECT_THROW(Messenger::Broadcast("MSG_T"), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(Messenger::ListenerCount("MSG_T"), 3);
}

TEST_F(MessengerTest, CleanupKeepsPermanentNames) {
    Messenger::AddListener("MSG_KEEP_FOR_CLEANUP", MsgCallback(&a, &Recorder::OnNone));
    Messenger::AddListener("MSG_DROP", MsgCallback(&a, &Recorder::OnNone));
    Messenger::MarkAsPermanent("MSG_KEEP_FOR_CLEANUP");
    Messenger::Cleanup();
    EXPECT_TRUE(Messenger::HasEntry("MSG_KEEP_FOR_CLEANUP"));
    EXPECT_FALSE(Messenger::HasEntry("MSG_DROP"));
    Messenger::RemoveListener("MSG_KEEP_FOR_CLEANUP", MsgCallback(&a, &Recorder::OnNone));
}

TEST_F(MessengerTest, PrintEventTableWritesTheEngineLog) {
    std::vector<std::string> lines;
    int id = engine::Log::Subscribe(
        [&](std::string_view m, std::string_view, engine::LogType) { lines.emplace_back(m); });
    Messenger::AddListener("MSG_P", MsgCallback(&a, &Recorder::OnInt));
    Messenger::PrintEventTable();
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\t\t\t=== MESSENGER PrintEventTable ===");
    EXPECT_EQ(lines[1], "\t\t\tMSG_P\t\tMsgCallback`1[int]");
    EXPECT_EQ(lines[2], "\n");
}

// ---- MsgBaseComponent

struct Controller : GameFrameWork::MsgBaseComponent {
    std::vector<std::string>* log = nullptr;
    void OnNone() { log->push_back("ctrl"); }
    void OnInt(int v) { log->push_back("ctrl:" + std::to_string(v)); }
};

class MsgBaseComponentTest : public MessengerTest {
  protected:
    Controller* MakeController() {
        auto* object = engine::CreateObject("Ctrl", nullptr);
        auto* ctrl = object->AddComponent<Controller>();
        ctrl->log = &log;
        return ctrl;
    }
    testsupport::TestRuntime rt;
};

TEST_F(MsgBaseComponentTest, DestructionRemovesEverySubscription) {
    Controller* ctrl = MakeController();
    ctrl->AddListener("MSG_C1", MsgCallback(ctrl, &Controller::OnNone));
    ctrl->AddListener("MSG_C1", MsgCallback(ctrl, &Controller::OnNone));  // twice, no one else
    ctrl->AddListener("MSG_C2", MsgCallback(ctrl, &Controller::OnInt));
    Messenger::AddListener("MSG_C2", MsgCallback(&a, &Recorder::OnInt));  // someone else's
    Messenger::Broadcast("MSG_C1");
    EXPECT_EQ(log, (std::vector<std::string>{"ctrl", "ctrl"}));

    engine::Destroy(ctrl->Owner());
    rt.Step();
    EXPECT_FALSE(Messenger::HasEntry("MSG_C1"));
    EXPECT_EQ(Messenger::ListenerCount("MSG_C2"), 1);
    log.clear();
    Messenger::Broadcast<int>("MSG_C2", 9);
    EXPECT_EQ(log, std::vector<std::string>{"a:9"});
}

TEST_F(MsgBaseComponentTest, RecordsThatNoLongerMatchAreSkipped) {
    Controller* ctrl = MakeController();
    ctrl->AddListener("MSG_C3", MsgCallback(ctrl, &Controller::OnNone));
    // Someone removes it behind the component's back and reuses the name with another kind.
    Messenger::RemoveListener("MSG_C3", MsgCallback(ctrl, &Controller::OnNone));
    Messenger::AddListener("MSG_C3", MsgCallback(&a, &Recorder::OnInt));
    ctrl->AddListener("MSG_C4", MsgCallback(ctrl, &Controller::OnInt));
    ctrl->RemoveListener("MSG_C4", MsgCallback(ctrl, &Controller::OnInt));
    EXPECT_FALSE(Messenger::HasEntry("MSG_C4"));

    engine::Destroy(ctrl->Owner());
    EXPECT_NO_THROW(rt.Step());
    EXPECT_EQ(Messenger::ListenerCount("MSG_C3"), 1);
}

TEST_F(MsgBaseComponentTest, AFailedSubscriptionIsNotRecorded) {
    Controller* ctrl = MakeController();
    Messenger::AddListener("MSG_C5", MsgCallback(&a, &Recorder::OnNone));
    EXPECT_THROW(ctrl->AddListener("MSG_C5", MsgCallback(ctrl, &Controller::OnInt)),
                 Messenger::ListenerException);
    engine::Destroy(ctrl->Owner());
    rt.Step();
    EXPECT_EQ(Messenger::ListenerCount("MSG_C5"), 1);
}

TEST_F(MsgBaseComponentTest, ADestroyedObjectIsNeverCalled) {
    // Subscribed directly, not through the component's record: the bus skips it
    // once the object is gone instead of calling into freed memory.
    Controller* ctrl = MakeController();
    Messenger::AddListener("MSG_C6", MsgCallback(ctrl, &Controller::OnNone));
    Messenger::AddListener("MSG_C6", MsgCallback(&a, &Recorder::OnNone));
    engine::Destroy(ctrl->Owner());
    rt.Step();
    Messenger::Broadcast("MSG_C6");
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(MsgBaseComponentTest, MessengerHelperKeepsItsObjectAcrossSceneLoads) {
    auto* object = engine::CreateObject("MessengerHelper", nullptr);
    object->AddComponent<GameFrameWork::MessengerHelper>();
    EXPECT_TRUE(object->DontDestroyOnLoad());
}

}  // namespace
