// The SDK callback core: its singleton base, its main-thread queue and the
// receiver that decodes native events and hands them to the game's handlers
// on the main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <tuple>

#include "engine/SceneObject.h"
#include "native/DesktopSdk.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/callback/VNSDKLoom.h"
#include "sdk/facade/MySdkTool.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

namespace {

using VELUNOR::VNSDKFramework::VNSDKMonoSingleton;

// ---- The singleton base

struct Probe : VNSDKMonoSingleton<Probe> {
    // Counted per object, so 1 on a second Probe shows a new object that was initialised once, not
    // an old one initialised again.
    int inits = 0;
    void Init() override { ++inits; }
};

TEST(VNSDKMonoSingleton, MakesOneInstanceUnderTheSharedRoot) {
    testsupport::TestRuntime rt;
    Probe* first = Probe::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner()->Name(), "Probe");
    EXPECT_EQ(first->inits, 1);
    // The root is reached through the parent link and later compared by address, so a second root
    // with the same name would fail the checks below.
    engine::SceneObject* root = first->Owner()->Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "VNSDKMonoSingleton");
    EXPECT_TRUE(root->DontDestroyOnLoad());
    EXPECT_TRUE(first->Owner()->DontDestroyOnLoad());
    EXPECT_EQ(Probe::GetInstance(), first);
    // The queue and the receiver hang under the same root.
    EXPECT_EQ(VNSDKLoom::GetInstance()->Owner()->Parent(), root);
    EXPECT_EQ(VNSDKCallBackHelper::GetInstance()->Owner()->Parent(), root);
    // The step after the clear lets a removal that was merely pending take effect before the
    // instance is compared.
    rt.Rt().ClearScene();
    rt.Step();
    EXPECT_EQ(Probe::GetInstance(), first);  // survives scene loads
}

TEST(VNSDKMonoSingleton, TakesOneTheSceneHoldsWhereItStands) {
    testsupport::TestRuntime rt;
    engine::SceneObject* own = engine::CreateObject("Placed");
    // Added before any GetInstance call, so the lookup has a live component to find. The null
    // parent below shows that it is used in place and not moved under the shared root.
    Probe* placed = own->AddComponent<Probe>();
    EXPECT_EQ(Probe::GetInstance(), placed);
    EXPECT_EQ(placed->Owner()->Parent(), nullptr);
}

TEST(VNSDKMonoSingleton, ADuplicateIsRemovedAfterItsInit) {
    testsupport::TestRuntime rt;
    Probe* stored = Probe::GetInstance();
    Probe* duplicate = engine::CreateObject("Second")->AddComponent<Probe>();
    EXPECT_EQ(duplicate->inits, 1);
    // The duplicate's object goes away in this step, which is why its counter is read first. The
    // pointer must not be used from here on.
    rt.Step();
    EXPECT_EQ(rt.Rt().FindObject("Second"), nullptr);
    EXPECT_EQ(Probe::GetInstance(), stored);
}

TEST(VNSDKMonoSingleton, DestroyingTheStoredOneEmptiesTheStore) {
    testsupport::TestRuntime rt;
    Probe* first = Probe::GetInstance();
    engine::Destroy(first->Owner());
    rt.Step();
    // HasInstance has to be asked before GetInstance, because GetInstance makes a new object when
    // it finds none and would hide an emptied store.
    EXPECT_FALSE(Probe::HasInstance());
    Probe* second = Probe::GetInstance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->inits, 1);
}

TEST(VNSDKMonoSingleton, DestroySelfOfAnotherEmptiesTheStoreAndTheSearchFindsTheLiveOne) {
    testsupport::TestRuntime rt;
    Probe* stored = Probe::GetInstance();
    Probe* other = engine::CreateObject("Other")->AddComponent<Probe>();
    // The store is emptied at once, with no step in between, even though the caller is not the
    // stored instance. The stored Probe still lives in the scene, so the next GetInstance finds it
    // again instead of making a third.
    other->DestroySelf();
    EXPECT_FALSE(Probe::HasInstance());
    EXPECT_EQ(Probe::GetInstance(), stored);
}

// ---- The queue

class LoomTest : public testing::Test {
  protected:
    // The queue is made here on the main thread. Tests that post from other threads then use this
    // pointer and need no GetInstance call there.
    void SetUp() override { loom = VNSDKLoom::GetInstance(); }
    // The default of 0.25 is exact in binary, so repeated steps add no rounding error of their own
    // to the delays under test.
    void Frame(double dt = 0.25) { rt.Step(dt); }
    testsupport::TestRuntime rt;
    VNSDKLoom* loom = nullptr;
    std::vector<std::string> ran;
};

TEST_F(LoomTest, ActionsFromAnotherThreadRunOnTheMainThreadInOrder) {
    const auto main = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    // The join makes sure both actions are queued before the frame runs, and makes the reads of
    // ran below free of races. The second delay of -2 counts as due like 0 and does not move "b"
    // ahead of "a".
    std::thread([&] {
        loom->QueueOnMainThread(
            [&] { ran.push_back("a"), threads.push_back(std::this_thread::get_id()); }, 0);
        loom->QueueOnMainThread(
            [&] { ran.push_back("b"), threads.push_back(std::this_thread::get_id()); }, -2);
    }).join();
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{main, main}));
}

TEST_F(LoomTest, ADelayCountsDownByEachFramesGameTime) {
    // 0.6 is not a multiple of the 0.25 step, so no frame ends at exactly zero and the test leaves
    // open how that boundary is treated.
    loom->QueueOnMainThread([&] { ran.push_back("late"); }, 0.6f);
    Frame();  // 0.35 left
    Frame();  // 0.1 left
    EXPECT_TRUE(ran.empty());
    Frame();  // -0.15: due
    EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
}

// The two kinds of queue keep separate lists. The delayed item is already gone when the second
// cancel runs, so that call finds nothing to remove and the next-frame item survives. Two frames
// are stepped because such an item may need two drains, as the next test shows.
TEST_F(LoomTest, CancelsRemoveOnlyFromTheirOwnList) {
    const int delayed = loom->QueueOnMainThread([&] { ran.push_back("delayed"); }, 0);
    const int next = loom->QueueOnMainThreadNextFrame([&] { ran.push_back("next"); });
    loom->CancelQueueOnMainThreadByID(delayed);
    loom->CancelQueueOnMainThreadByID(next);  // not in that list: nothing happens
    Frame();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
}

// Next-frame items come out in reverse: 1, 2, 3 are queued and 3, 2, 1 run, all in the second
// drain. Actions that depend on their order belong in QueueOnMainThread, which runs due items in
// the order they were queued. The opening Frame puts the queue into the state after a drain.
TEST_F(LoomTest, NextFrameItemsQueuedAfterADrainRunTwoDrainsLaterLastFirst) {
    Frame();
    for (const char* name : {"1", "2", "3"})
        loom->QueueOnMainThreadNextFrame([&, name] { ran.push_back(name); });
    Frame();
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"3", "2", "1"}));
}

// The throwing action sits in the middle, so "login" proves that the batch goes on after the
// failure. The exception must not leave the step, and the frame counter still moves by exactly
// one.
TEST_F(LoomTest, AFailingActionIsLoggedAndTheRestOfItsBatchStillRuns) {
    testsupport::LogLines log;
    loom->QueueOnMainThread([&] { ran.push_back("reward"); }, 0);
    loom->QueueOnMainThread([] { throw std::runtime_error("broken"); }, 0);
    loom->QueueOnMainThread([&] { ran.push_back("login"); }, 0);
    const auto frame = loom->CurFrameIndex();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"reward", "login"}));
    EXPECT_EQ(loom->CurFrameIndex(), frame + 1);
    EXPECT_EQ(log.Containing("VNSDKLoom: queued action failed: broken").size(), 1u);
}

TEST_F(LoomTest, EmptyDrainsStillCountFrames) {
    // The counter follows drains, not actions: two steps with nothing queued add two.
    const auto frame = loom->CurFrameIndex();
    Frame();
    Frame();
    EXPECT_EQ(loom->CurFrameIndex(), frame + 2);
}

TEST_F(LoomTest, BackgroundWorkRunsOffTheMainThreadAndStopsAtQuit) {
    std::promise<std::thread::id> where;
    loom->RunAsync([&] { where.set_value(std::this_thread::get_id()); });
    // The get blocks until the work has set its value, so no sleep is needed. Were the work run on
    // the calling thread, the value would already be there and the comparison would fail instead
    // of hanging.
    EXPECT_NE(where.get_future().get(), std::this_thread::get_id());
    rt.Rt().Quit();
    testsupport::LogLines log;
    std::atomic<bool> ranAfterQuit{false};
    loom->RunAsync([&] { ranAfterQuit = true; });
    // After Quit the call is refused with a log line and the work is dropped. The line matters as
    // well as the flag, since an unset flag could also mean a worker that has not started yet.
    EXPECT_EQ(log.Containing("VNSDKLoom: RunAsync after quit").size(), 1u);
    EXPECT_FALSE(ranAfterQuit);
}

// ---- The receiver

class ReceiverTest : public testing::Test {
  protected:
    // Creating the receiver is what subscribes its slots with the desktop SDK. It has to happen
    // before a test calls Fire, or the event would have no subscriber to reach.
    void SetUp() override {
        sdk = native::DesktopSdk::Current();
        helper = VNSDKCallBackHelper::GetInstance();
    }
    testsupport::TestRuntime rt;
    std::shared_ptr<native::DesktopSdk> sdk;
    VNSDKCallBackHelper* helper = nullptr;
};

// Turns the recorded subscribe calls into slot and method pairs, in call order. The native
// arguments are slot, object name, method; the object name is checked here, so the pairs can leave
// it out. EXPECT is used because ASSERT needs a function that returns void.
std::vector<std::pair<int, std::string>> Subscriptions(native::DesktopSdk& sdk) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& call : sdk.CallsOf("sbUCBFns")) {
        EXPECT_EQ(engine::NativeArg<std::string>(call.args, 1), "VNSDKCallBackHelper");
        out.emplace_back(engine::NativeArg<std::int32_t>(call.args, 0),
                         engine::NativeArg<std::string>(call.args, 2));
    }
    return out;
}

TEST(VNSDKCallBackHelperSubscriptions, ConsentFirstThenEveryEventInOrderInBothForms) {
    // Compared as a sequence, so the order counts as well as the content: slot 68 leads although
    // other slots have lower numbers. Method names are matched as text, odd spellings such as
    // OnFirebaeIsNeedDownloadFileCallBack included, so a rename has to be made on both sides.
    const std::vector<std::pair<int, std::string>> expected = {
        {68, "SetGDPRCallBack"},
        {67, "BannerShowCallBack"},
        {70, "BannerFailedCallBack"},
        {73, "BannerClickCallBack"},
        {6, "OnBigAdStartCallBack"},
        {7, "OnBigAdCloseCallBack"},
        {50, "OnBigAdClickCallBack"},
        {54, "OnFullScreenAdLoadSuccessCallBack"},
        {53, "OnFullScreenAdLoadFailedCallBack"},
        {10, "OnRewardedVideoFinishCallBack"},
        {11, "OnRewardedVideoFailCallBack"},
        {23, "OnFacebookLoginSuccessCallBack"},
        {24, "OnFacebookLoginFailedCallBack"},
        {48, "OnFacebookLoadHeadImageSuccessCallback"},
        {49, "OnFacebookLoadHeadImageFailedCallback"},
        {75, "OnGoogleLoginSuccessCallBack"},
        {76, "OnGoogleLoginFailedCallBack"},
        {57, "OnFirebaseDownloadFileSuccessCallBack"},
        {58, "OnFirebaseDownloadFileFailedCallBack"},
        {59, "OnFirebaseGetMetaDataSuccessCallBack"},
        {60, "OnFirebaseGetMetaDataFailedCallBack"},
        {61, "OnFirebaeIsNeedDownloadFileCallBack"},
        {81, "OnActiveRankClaimRewardCallBack"},
        {82, "OnActiveRankGetActiveTimeCallBack"},
        {83, "OnActiveRankJoinCallBack"},
        {84, "OnActiveRankUploadScoreCallBack"},
        {85, "OnGetRedeemCallBack"},
        {86, "OnNewIntentCallBack"},
    };
    for (const char* version : {"4.2.0", "2.8.6"}) {
        native::RegisterDesktopSdk();
        auto sdk = native::DesktopSdk::Current();
        // The version answer must be in place before GetInstance, since making the receiver
        // triggers the subscriptions. The single version query below serves all 28 of them.
        sdk->Answer("getSDKVersion", std::string(version));
        testsupport::TestRuntime rt;
        VNSDKCallBackHelper::GetInstance();
        EXPECT_EQ(Subscriptions(*sdk), expected) << version;
        EXPECT_EQ(sdk->CallsOf("getSDKVersion").size(), 1u) << version;
    }
}

TEST(VNSDKCallBackHelperSubscriptions, WithoutTheNativeClassEverySlotLogsAndStartUpGoesOn) {
    // The class is taken away before the receiver exists, so each subscription fails by itself.
    // One log line for each of the 28 slots shows that a failure neither ends the run nor keeps
    // the instance from being made.
    engine::NativeBridge::UnregisterClass(native::DesktopSdk::ClassName);
    testsupport::TestRuntime rt;
    testsupport::LogLines log;
    EXPECT_NE(VNSDKCallBackHelper::GetInstance(), nullptr);
    EXPECT_EQ(log.Containing("Error when BrambletonIAPSDK.subscribeCallBackFunctions:").size(),
              28u);
}

TEST_F(ReceiverTest, PayloadsDecodeByTheirSlotsFormat) {
    std::vector<std::tuple<int, std::string, std::string>> gdpr;
    std::vector<std::pair<int, std::string>> rank;
    std::vector<int> need;
    // Each slot format gets its own recorder, so a row also shows that the handlers of the other
    // slots stay quiet.
    helper->delGDPR.push_back(
        [&](int n, const std::string& a, const std::string& b) { gdpr.emplace_back(n, a, b); });
    helper->delRankTryClaimReward.push_back(
        [&](int n, const std::string& json) { rank.emplace_back(n, json); });
    helper->delFirebaseIsNeedDownloadFile.push_back([&](int n) { need.push_back(n); });
    rt.Step();  // the consent report that follows the subscription
    gdpr.clear();

    // An empty expected list means that the handler must not run at all, which differs from
    // running with a zero.
    struct Row {
        int slot;
        std::string payload;
        std::vector<std::tuple<int, std::string, std::string>> gdpr;
        std::vector<std::pair<int, std::string>> rank;
        std::vector<int> need;
        const char* logLine;  // expected error line before the payload, or null
    };
    // Slot 68 needs three parts: 1#a#b#c drops the c, while 1#a is logged and calls nobody. Slot
    // 81 splits at the first # alone, so a # inside the JSON survives. Where the parts are there
    // but the number is bad, the line is logged and the handler still runs with 0, as for x#a#b.
    // In slot 61, 99999999999 is too large for an int and also becomes 0, not the largest int.
    const Row rows[] = {
        {68, "1#a#b", {{1, "a", "b"}}, {}, {}, nullptr},
        {68, "x#a#b", {{0, "a", "b"}}, {}, {}, "-----SetGDPRCallBack-----Invalid params :x#a#b"},
        {68, "1#a#b#c", {{1, "a", "b"}}, {}, {}, nullptr},
        {68, "1#a", {}, {}, {}, "-----SetGDPRCallBack-----Invalid params :1#a"},
        {68, "", {{0, "", ""}}, {}, {}, nullptr},
        {81, R"(1#{"rank":3})", {}, {{1, R"({"rank":3})"}}, {}, nullptr},
        {81, R"(1#{"name":"a#b"})", {}, {{1, R"({"name":"a#b"})"}}, {}, nullptr},
        {81, "", {}, {{0, ""}}, {}, nullptr},
        {81,
         "nohash",
         {},
         {},
         {},
         "-----OnActiveRankClaimRewardCallBack-----Invalid params :nohash"},
        {81,
         "y#{}",
         {},
         {{0, "{}"}},
         {},
         "-----OnActiveRankClaimRewardCallBack-----Invalid params :y#{}"},
        {61, " 1 ", {}, {}, {1}, nullptr},
        {61, "-7", {}, {}, {-7}, nullptr},
        {61, "", {}, {}, {0}, "-----OnFirebaeIsNeedDownloadFileCallBack-----Invalid params :"},
        {61,
         "99999999999",
         {},
         {},
         {0},
         "-----OnFirebaeIsNeedDownloadFileCallBack-----Invalid params :99999999999"},
    };
    for (const Row& row : rows) {
        gdpr.clear(), rank.clear(), need.clear();
        // A fresh log for each row keeps the count of error lines from carrying over into the
        // next.
        testsupport::LogLines log;
        sdk->Fire(row.slot, row.payload);
        rt.Step();
        EXPECT_EQ(gdpr, row.gdpr) << row.slot << " " << row.payload;
        EXPECT_EQ(rank, row.rank) << row.slot << " " << row.payload;
        EXPECT_EQ(need, row.need) << row.slot << " " << row.payload;
        const auto lines = log.Containing("Invalid params :");
        if (row.logLine) {
            ASSERT_EQ(lines.size(), 1u) << row.payload;
            EXPECT_EQ(lines[0], row.logLine);
        } else {
            EXPECT_TRUE(lines.empty()) << row.payload;
        }
    }
}

TEST_F(ReceiverTest, RawTextsPassUnchangedAndEmptyPayloadsCarryNothing) {
    std::vector<std::string> got;
    int closes = 0;
    helper->delUseRedeem.push_back([&](const std::string& j) { got.push_back("redeem " + j); });
    helper->delNewIntent.push_back([&](const std::string& d) { got.push_back("link " + d); });
    helper->delFirebaseDownloadFileFailed.push_back(
        [&](const std::string& c) { got.push_back("failed " + c); });
    // Slot 7 takes no argument, so the text sent with it is discarded and just the call is
    // counted.
    helper->delFullScreenAdClose.push_back([&] { ++closes; });
    sdk->Fire(85, R"({"code": 0})");
    sdk->Fire(86, "");
    sdk->Fire(58, "404");
    sdk->Fire(7, "ignored text");
    rt.Step();
    EXPECT_EQ(got, (std::vector<std::string>{R"(redeem {"code": 0})", "link ", "failed 404"}));
    EXPECT_EQ(closes, 1);
}

TEST_F(ReceiverTest, HandlersAreReadWhenTheEventIsDeliveredAndAllRunInOrder) {
    std::vector<std::string> got;
    sdk->Fire(85, "dropped");  // no handler yet when delivered
    rt.Step();
    // Fired before the handlers are added but delivered in the later step, so both handlers see
    // it. The earlier event was delivered to an empty list and is lost, not kept for later
    // handlers.
    sdk->Fire(85, "first");
    helper->delUseRedeem.push_back([&](const std::string& j) { got.push_back("a " + j); });
    // Throws between two good handlers. With two events delivered it fails twice, hence two log
    // lines, and "b" still runs after it both times.
    helper->delUseRedeem.push_back([](const std::string&) { throw std::runtime_error("bad"); });
    helper->delUseRedeem.push_back([&](const std::string& j) { got.push_back("b " + j); });
    sdk->Fire(85, "second");
    testsupport::LogLines log;
    rt.Step();
    EXPECT_EQ(got, (std::vector<std::string>{"a first", "b first", "a second", "b second"}));
    EXPECT_EQ(log.Containing("VNSDKCallBackHelper: handler failed: bad").size(), 2u);
}

TEST_F(ReceiverTest, TheRewardTokenMustNameTheVideoAndWorksOnce) {
    std::vector<std::string> got;
    helper->delRewardVideoShouldEarnReward.push_back(
        [&](const std::string& t) { got.push_back("earned " + t); });
    helper->delRewardVideoNotEarnReward.push_back(
        [&](const std::string& t) { got.push_back("not " + t); });
    struct Row {
        const char* token;
        const char* expected;
    };
    // A token earns when it has a number before the colon and names the video that ended. The rows
    // build on each other: 17:rv_coin earns once and is refused when repeated, while 19:rv_coin
    // earns again for the same video. With 18:rv_other the handler still receives rv_coin, the
    // name from the event and not from the token.
    const Row rows[] = {
        {"17:rv_coin", "earned rv_coin"}, {"17:rv_coin", "not rv_coin"},  // reused
        {"18:rv_other", "not rv_coin"},   {"", "not rv_coin"},
        {"rv_coin", "not rv_coin"},       {":rv_coin", "not rv_coin"},
        {"19:rv_coin", "earned rv_coin"},
    };
    for (const Row& row : rows) {
        got.clear();
        sdk->Answer("gtRVTkn", std::string(row.token));
        sdk->Fire(10, "rv_coin");
        rt.Step();
        EXPECT_EQ(got, (std::vector<std::string>{row.expected})) << row.token;
    }
    got.clear();
    sdk->Fire(11, "rv_coin");  // an interrupted video never earns
    rt.Step();
    EXPECT_EQ(got, (std::vector<std::string>{"not rv_coin"}));
}

TEST_F(ReceiverTest, EventsFromSeveralThreadsArriveOnceOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 250;
    const auto main = std::this_thread::get_id();
    std::vector<std::string> got;
    bool offMain = false;
    helper->delUseRedeem.push_back([&](const std::string& j) {
        offMain |= std::this_thread::get_id() != main;
        got.push_back(j);
    });
    // Holds the senders back until all four exist, so that their events overlap instead of
    // arriving one thread after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                sdk->Fire(85, std::to_string(t) + ":" + std::to_string(i));
        });
    go = true;
    // Steps while the senders are still firing. The frame limit ends the loop if events get lost,
    // and the yield gives the senders time to run.
    for (int frame = 0; frame < 100000 && got.size() < size_t{kThreads * kEach}; ++frame) {
        rt.Step();
        std::this_thread::yield();
    }
    for (auto& s : senders) s.join();
    // One more step after the joins, so that an event delivered twice would push the count past 4
    // * 250 = 1000.
    rt.Step();
    ASSERT_EQ(got.size(), size_t{kThreads * kEach});
    EXPECT_FALSE(offMain);
    // Holds the next number expected from each sender. "2:17" is right when next[2] is 17; how the
    // threads mix with each other is left open.
    std::vector<int> next(kThreads, 0);
    for (const std::string& j : got) {
        const int t = std::stoi(j.substr(0, j.find(':')));
        const int i = std::stoi(j.substr(j.find(':') + 1));
        EXPECT_EQ(i, next[t]) << j;
        // Continues from the number seen, so one gap is reported once and not again for each later
        // event.
        next[t] = i + 1;
    }
}

}  // namespace

namespace {

TEST(VNSDKCallBackHelperStartUp, TheFacadesInitMakesTheQueueAndTheReceiver) {
    testsupport::TestRuntime rt;
    // Shows that the runtime alone makes no receiver, so the later true result comes from the
    // facade.
    EXPECT_FALSE(VNSDKCallBackHelper::HasInstance());
    MySdkTool::GetInstance();
    EXPECT_TRUE(VNSDKLoom::HasInstance());
    EXPECT_TRUE(VNSDKCallBackHelper::HasInstance());
    // Slot 86 is the last one subscribed, so finding it shows that the run of subscriptions
    // reached its end, and a single entry shows that it ran once.
    EXPECT_EQ(native::DesktopSdk::Current()->Subscribers(86),
              (std::vector<std::pair<std::string, std::string>>{
                  {"VNSDKCallBackHelper", "OnNewIntentCallBack"}}));
}

}  // namespace
