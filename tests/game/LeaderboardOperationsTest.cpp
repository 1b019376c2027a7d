// The leaderboard event's operations over the SDK and its runner, started
// through the test seam: one operation at a time, answers from other threads,
// the payload and failure-code tables, the time-and-rank throttle, unlocking,
// scoring and claims. Without the seam nothing of it runs.

#include <gtest/gtest.h>

#include <thread>

#include "LeaderboardFixture.h"
#include "arena/leaderboard/LeaderboardHead.h"
#include "framework/GameDef.h"
#include "levels/PropManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "support/LogLines.h"
#include "support/TestPng.h"

namespace gametest {
namespace {

using MyLeaderboard::GetValueCallback;
using MyLeaderboard::OptionType;
using MyLeaderboard::RewardType;
using MyLeaderboard::TimeState;

// Every request method of the event service on the SDK.
constexpr const char* kRequests[] = {"JAc", "GATAR", "AUdSc", "CmRd", "AMdPy", "gFbFdIg"};

// Left alone, the simulated service answers by itself; after Hold, an operation waits until the
// test fires its slot. In these tests slot 81 answers CmRd, 82 answers GATAR and 84 answers AUdSc.
class LeaderboardOperationsTest : public LeaderboardTest {
  public:
    // The answers of `method` are held back; the test fires them.
    void Hold(const char* method) { sdk->AnswerWithEvents(method, {}); }
    // The join means the answer has been fired before the test goes on, so the outcome does not
    // hang on thread timing. The tests then run a few frames before they look at the result.
    void FireFromAnotherThread(int slot, const std::string& payload) {
        std::thread([this, slot, payload] { sdk->Fire(slot, payload); }).join();
    }
    size_t Calls(const char* method) { return sdk->CallsOf(method).size(); }
    // Keeps just the calls named in kRequests, in the order they were made, so other SDK calls do
    // not disturb an expected sequence.
    std::vector<std::string> Order() {
        std::vector<std::string> order;
        for (const auto& c : sdk->Calls())
            for (const char* m : kRequests)
                if (c.method == m) order.push_back(c.method);
        return order;
    }
    // The ops started with their own claim and time-and-rank answered and done.
    MyLeaderboard::LeaderboardSDK* Started() {
        // Call this before Hold, as the start-up requests must be answered for the queue to drain.
        // Afterwards CmRd and GATAR have each been called once and the time-and-rank throttle is
        // running, so a test that needs another GATAR first lets more than a minute pass.
        auto* ops = StartOperations();
        rt->Run(6);
        EXPECT_EQ(ops->QueuedCount(), 0u);
        EXPECT_FALSE(ops->Busy());
        return ops;
    }
    // A service document with an event running now, the player on its board.
    void ServiceWithRunningEvent() {
        const auto text = [](engine::DateTime t) { return t.ToString("yyyy-MM-dd HH:mm:ss"); };
        const engine::DateTime now = engine::DateTime::UtcNow();
        // The window runs from one day ago to two days ahead in UTC, and the one board entry
        // carries `me`, the id the service knows the player by. Ranks 1 to 5 earn one Hint.
        sdk->Leaderboard().SetDocument(
            R"({"events":[{"gametype":"lb1","start":")" + text(now.AddDays(-1)) + R"(","end":")" +
            text(now.AddDays(2)) +
            R"(","UnlockLevel":13,"AssetsVersion":1,"rank":[{"AR_SC":3,"AR_UID":")" + me +
            R"("}],)"
            R"("reward":[{"reward":{"Hint":1},"min":1,"max":5}]}]})");
    }
    // The callback keeps a reference, so the vector must outlive the operation. An empty vector
    // means not answered, and a second entry would show a double answer, which is why tests
    // compare the whole vector.
    std::function<void(bool)> Record(std::vector<int>& into) {
        return [&into](bool ok) { into.push_back(ok ? 1 : 0); };
    }
};

TEST_F(LeaderboardOperationsTest, OneOperationRunsAtATimeAndAnswersMayComeFromAnyThread) {
    // Both are held before the start, as the component sends its own claim at once and queues the
    // time-and-rank request behind it.
    Hold("CmRd");
    Hold("GATAR");
    auto* ops = StartOperations();
    rt->Run(5);
    EXPECT_EQ(Order(), (std::vector<std::string>{"CmRd"})) << "the claim waits for its answer";
    EXPECT_EQ(ops->NowOption(), OptionType::Claim);
    EXPECT_EQ(ops->QueuedCount(), 1u);

    FireFromAnotherThread(81, "1#{}");
    rt->Run(3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"CmRd", "GATAR"}));
    FireFromAnotherThread(82, "1#{\"a\":1}#");  // two '#': ignored, still waiting
    rt->Run(3);
    EXPECT_EQ(ops->NowOption(), OptionType::GetTime);
    // One '#' and a result other than 1 make a failure. Code 9 starts no follow-up operation, so
    // nothing is left running.
    FireFromAnotherThread(82, R"(0#{"code":9})");
    rt->Run(3);
    EXPECT_FALSE(ops->Busy());
    EXPECT_FALSE(Run()->IsInitConfig()) << "a failed time-and-rank answer sets nothing up";
}

TEST_F(LeaderboardOperationsTest, PayloadsMarkSuccessOnlyWithOneHashAndResultOne) {
    auto* ops = Started();
    Hold("CmRd");
    struct Case {
        const char* payload;
        int answered;  // -1: ignored
    } cases[] = {{"1#{}", 1}, {"0#{}", 0}, {"ab#{}", 0}, {"1#{}#{}", -1}, {"nohash", -1}};
    for (const Case& c : cases) {
        std::vector<int> got;
        ops->LeaderboardClaimReward(Record(got));
        rt->Run(2);
        // The text before the '#' is the result: "1" succeeds, "0" and "ab" both fail. With no '#'
        // or with two, the answer is dropped and the operation goes on waiting.
        FireFromAnotherThread(81, c.payload);
        rt->Run(3);
        if (c.answered < 0) {
            EXPECT_TRUE(got.empty()) << c.payload;
            EXPECT_TRUE(ops->Busy()) << c.payload;
            FireFromAnotherThread(81, "0#{}");  // end it for the next case
            rt->Run(3);
        } else {
            EXPECT_EQ(got, std::vector<int>{c.answered}) << c.payload;
        }
    }
}

TEST_F(LeaderboardOperationsTest, AnAnswerThatNeverComesFailsItsOperationAndTheQueueGoesOn) {
    auto* ops = Started();
    Hold("CmRd");
    Hold("AUdSc");
    std::vector<int> lost, next;
    ops->LeaderboardClaimReward(Record(lost));
    ops->LeaderboardUploadScore("lb1", 4, Record(next));
    rt->Run(2);
    EXPECT_EQ(Calls("CmRd"), 2u) << "the start-up claim and ours";
    // The two waits together end one second past AnswerTimeout: one second short of it nothing may
    // have changed, and after two more the claim must have failed and the upload gone out.
    rt->RunFor(MyLeaderboard::LeaderboardSDK::AnswerTimeout - 1);
    EXPECT_TRUE(lost.empty()) << "still waiting";
    EXPECT_EQ(ops->QueuedCount(), 1u);
    rt->RunFor(2);
    EXPECT_EQ(lost, std::vector<int>{0}) << "timed out as a failure";
    EXPECT_EQ(Calls("AUdSc"), 1u) << "the next operation was started";
    EXPECT_EQ(ops->NowOption(), OptionType::UpScore);

    // The claim's late success belongs to the claim: the upload keeps waiting.
    FireFromAnotherThread(81, "1#{}");
    // Answers are told apart by slot: 81 belongs to the claim, while the running upload waits for
    // 84. If any answer ended the current operation, the upload would be reported as done here.
    rt->Run(3);
    EXPECT_TRUE(next.empty()) << "a late claim answer does not end the upload";
    EXPECT_TRUE(ops->Busy());
    EXPECT_TRUE(lost == std::vector<int>{0}) << "nor is the timed-out claim answered twice";

    FireFromAnotherThread(84, R"(0#{"code":9})");
    rt->Run(3);
    EXPECT_EQ(next, std::vector<int>{0}) << "the upload ends with its own answer, a failure";
    EXPECT_FALSE(ops->Busy());
}

TEST_F(LeaderboardOperationsTest, ATimeAndRankRequestWithinAMinuteIsDroppedUnanswered) {
    auto* ops = Started();
    const size_t first = Calls("GATAR");
    ASSERT_EQ(first, 1u);
    // 30 s after the start-up request the next one is dropped; 31 s more make 61 s and a request
    // goes out again. The dropped one does not restart the minute, or the last request, about 31 s
    // after it, would be dropped too.
    rt->RunFor(30);
    std::vector<int> dropped, accepted;
    ops->LeaderboardGetTimeAndRank(Record(dropped));
    rt->Run(5);
    EXPECT_EQ(Calls("GATAR"), first);
    EXPECT_TRUE(dropped.empty()) << "a dropped request is never answered";
    rt->RunFor(31);
    ops->LeaderboardGetTimeAndRank(Record(accepted));
    rt->Run(5);
    EXPECT_EQ(Calls("GATAR"), first + 1);
    EXPECT_EQ(accepted, std::vector<int>{0}) << "no event document: failure code 0";
    EXPECT_TRUE(dropped.empty());
}

TEST_F(LeaderboardOperationsTest, FailureCodeOneQueuesTheSameOperationBehindLaterOnes) {
    auto* ops = Started();
    ServiceWithRunningEvent();
    sdk->Leaderboard().FailNext("AUdSc", 1);
    std::vector<int> upload, claim;
    const size_t before = Order().size();
    ops->LeaderboardUploadScore("lb1", 5, Record(upload));
    // This frame lets the upload fail with code 1 before the claim is queued. The retry then goes
    // behind the claim, which gives upload, claim, upload; without the frame the order of events
    // would be a different one.
    rt->Step();  // the upload goes out and fails
    ops->LeaderboardClaimReward(Record(claim));
    rt->Run(8);
    const auto order = Order();
    EXPECT_EQ(std::vector<std::string>(order.begin() + static_cast<long>(before), order.end()),
              (std::vector<std::string>{"AUdSc", "CmRd", "AUdSc"}));
    EXPECT_EQ(upload, std::vector<int>{1}) << "answered once, by the retry";
    EXPECT_EQ(claim.size(), 1u);
}

TEST_F(LeaderboardOperationsTest, FailureCodesResetClaimRefreshOrCloseTheEvent) {
    LoadBundle();
    auto* ops = Started();
    ASSERT_TRUE(Run()->IsInitConfig());
    rt->RunFor(61);  // past the time-and-rank throttle of the start-up request

    // Code 0 on a claim after the end with nothing claimable: reset and ask again.
    Data()->SetCurTimeState(TimeState::End);
    Data()->SetCanClaimReward(false);
    size_t times = Calls("GATAR");
    // No service document is set, so the claim fails with code 0 without the help of FailNext. The
    // end callback may be null.
    ops->LeaderboardClaimReward(nullptr);
    rt->Run(6);
    EXPECT_EQ(Data()->CurTimeState(), TimeState::NotStart);
    EXPECT_EQ(Calls("GATAR"), times + 1);

    // Code 0 while a reward is still claimable: nothing.
    Data()->SetCurTimeState(TimeState::End);
    Data()->SetCanClaimReward(true);
    ops->LeaderboardClaimReward(nullptr);
    rt->Run(6);
    EXPECT_EQ(Data()->CurTimeState(), TimeState::End);

    // Code 2: a new claim carries the end callback.
    std::vector<int> got;
    const size_t claims = Calls("CmRd");
    sdk->Leaderboard().FailNext("AUdSc", 2);
    ops->LeaderboardUploadScore("lb1", 1, Record(got));
    rt->Run(8);
    EXPECT_EQ(Calls("CmRd"), claims + 1);
    // The upload's own failure is not reported. Its callback moves to the new claim, which fails
    // in turn for want of a document, hence a single 0.
    EXPECT_EQ(got, std::vector<int>{0}) << "answered once, by the claim";

    // Code 3: a time-and-rank request carries it (after the throttle).
    rt->RunFor(61);
    // The minute had to pass because the reset step above already sent a time-and-rank request;
    // inside it this one would be dropped along with its callback.
    got.clear();
    times = Calls("GATAR");
    sdk->Leaderboard().FailNext("CmRd", 3);
    ops->LeaderboardClaimReward(Record(got));
    rt->Run(8);
    EXPECT_EQ(Calls("GATAR"), times + 1);
    EXPECT_EQ(got.size(), 1u);

    // Code 4 closes the event for the run.
    sdk->Leaderboard().FailNext("CmRd", 4);
    // This step has to stay last, since the earlier ones need the event open.
    ops->LeaderboardClaimReward(nullptr);
    rt->Run(6);
    EXPECT_FALSE(Run()->IsInitConfig());
}

TEST_F(LeaderboardOperationsTest, UnlockFrom14PointsFrom15AndGroupThreeNever) {
    auto* lm = LevelManager::GetInstance();
    // The fixture sets UnlockLevel to 13: level 13 itself stays locked and 14 opens the event.
    for (const auto& [level, unlocked] : {std::pair{13, false}, std::pair{14, true}}) {
        lm->MaxLevelSerial = level;
        EXPECT_EQ(Run()->IsUnLock(), unlocked) << level;
    }
    LoadBundle();
    Mount();
    auto* ops = Started();
    (void)ops;
    RunningEvent();
    Data()->SetCurMode("lb1");
    Data()->SetCurStar(4);
    lm->MaxLevelSerial = 14;
    // Passing 1 at level 14 leaves the score at 4, while the same call at level 15 makes it 5, so
    // unlocking and scoring have separate limits.
    Run()->OnLevelComplete(1);
    rt->Run(3);
    EXPECT_EQ(Data()->CurStar(), 4) << "level 14 unlocks but scores nothing";
    EXPECT_EQ(Calls("AUdSc"), 0u);
    lm->MaxLevelSerial = 15;
    Run()->OnLevelComplete(1);
    rt->Run(3);
    EXPECT_EQ(Data()->CurStar(), 5);
    ASSERT_EQ(Calls("AUdSc"), 1u);
    const auto args = sdk->CallsOf("AUdSc")[0].args;
    EXPECT_EQ(engine::NativeArg<std::string>(args, 0), "lb1");
    // The upload carries the new total, 4 + 1 = 5, not the gain of 1.
    EXPECT_EQ(engine::NativeArg<std::int32_t>(args, 1), 5);

    // Won after the end: the event ends, nothing is sent.
    Data()->SetCurEndTime(Now().AddSeconds(-1));
    // The state is still IsRunning but the end now lies one second in the past, so the level
    // completion itself has to notice the end and leave out the upload.
    Run()->OnLevelComplete(1);
    rt->Run(3);
    EXPECT_EQ(Data()->CurTimeState(), TimeState::End);
    EXPECT_EQ(Calls("AUdSc"), 1u);

    Store()->SetStringForKey(MyLeaderboard::DataController::AB_TEST_FIREBASE_GROUP_ID, "3", true);
    // A level far above the limit shows that group "3" overrides it.
    lm->MaxLevelSerial = 400;
    EXPECT_FALSE(Run()->IsUnLock());
}

TEST_F(LeaderboardOperationsTest, ClaimsGrantEveryPairAndTicketsNothing) {
    LoadBundle();
    Mount();
    auto* props = PropManager::GetInstance();
    const int hints = props->GetCount(puzzle::PropType::Hint);
    const int undos = props->GetCount(puzzle::PropType::Undo);
    Data()->SetCanClaimReward(true);
    Data()->SetCurTimeState(TimeState::End);
    testsupport::LogLines log;
    // Hint appears twice and both pairs count: 2 + 1 = 3. The pairs are not merged, so three log
    // lines are expected; the Ticket pair is logged but leaves the checked prop counts alone.
    Run()->CliamReward({{RewardType::Hint, 2}, {RewardType::Ticket, 5}, {RewardType::Hint, 1}});
    EXPECT_EQ(log.Containing("领取排行榜奖励：类型：").size(), 3u);
    EXPECT_EQ(log.Containing("领取排行榜奖励：类型：Ticket 数量：5").size(), 1u) << "kinds by name";
    EXPECT_EQ(props->GetCount(puzzle::PropType::Hint), hints + 3);
    EXPECT_EQ(props->GetCount(puzzle::PropType::Undo), undos);
    EXPECT_FALSE(Data()->CanClaimReward());
    EXPECT_EQ(Data()->CurTimeState(), TimeState::NotStart);
}

TEST_F(LeaderboardOperationsTest, JoiningSetsTheStateAtOnceAndTheAnswerAdoptsTheWindow) {
    LoadBundle();
    Started();
    // The document is set after Started, so the start-up request found none and there is no
    // time-and-rank record yet; the first join has to ask for one.
    ServiceWithRunningEvent();
    LevelManager::GetInstance()->MaxLevelSerial = 20;
    rt->RunFor(61);
    Run()->JoinNewActivity(0);  // no record yet: asks for the time and ranks first
    rt->Run(8);
    EXPECT_EQ(Calls("GATAR"), 2u);
    // The steps before may have moved the state on; putting it back makes sure that the next join
    // is what sets IsRunning.
    Data()->SetCurTimeState(TimeState::NotStart);
    Run()->JoinNewActivity(0);
    EXPECT_EQ(Data()->CurTimeState(), TimeState::IsRunning) << "set before the answer";
    rt->Run(6);
    ASSERT_EQ(Calls("JAc"), 1u);
    // The search text has a blank after the colon, so it depends on how the JSON is written out as
    // well as on its content.
    EXPECT_NE(
        engine::NativeArg<std::string>(sdk->CallsOf("JAc")[0].args, 0).find("\"AR_FT\": \"lb1\""),
        std::string::npos);
    EXPECT_EQ(Data()->CurMode(), "lb1");
}

// ---- Switched off (no seam)

class LeaderboardDormantTest : public GameStoreTest {};

// The inner routine is taken by value and so lives in this coroutine's frame; `ended` must point
// to something that outlives the run, here a local of the test.
engine::Routine AwaitAndMark(engine::Routine inner, bool* ended) {
    co_await std::move(inner);
    *ended = true;
}

TEST_F(LeaderboardDormantTest, TheComponentsDisableThemselvesAndNothingReachesTheService) {
    auto sdk = native::DesktopSdk::Current();
    auto* ops =
        engine::CreateObject("LeaderboardSDK")->AddComponent<MyLeaderboard::LeaderboardSDK>();
    auto* heads =
        engine::CreateObject("LeaderboardHead")->AddComponent<MyLeaderboard::LeaderboardHead>();
    bool ended = false;
    // A plain component hosts the routine, as `ops` is expected to disable itself.
    ops->Owner()->AddComponent<engine::Component>()->StartRoutine(
        AwaitAndMark(MyLeaderboard::UIManager::GetInstance()->RankUpdate(), &ended));
    rt->RunFor(5);
    EXPECT_TRUE(ended) << "the check routine ends in its first pass";
    EXPECT_FALSE(ops->Enabled());
    EXPECT_FALSE(heads->Enabled());
    EXPECT_EQ(MyLeaderboard::LeaderboardSDK::Instance(), nullptr);
    EXPECT_EQ(MyLeaderboard::LeaderboardHead::Instance(), nullptr);
    // Subscribers are listed by object name, so a component that had hooked a slot before
    // disabling itself would be found here.
    for (int slot : {81, 82, 83, 84, 48})
        for (const auto& [object, method] : sdk->Subscribers(slot))
            EXPECT_TRUE(object != "LeaderboardSDK" && object != "LeaderboardHead") << slot;
    for (const char* m : kRequests) EXPECT_TRUE(sdk->CallsOf(m).empty()) << m;
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class LeaderboardHeadTest : public LeaderboardTest {};

TEST_F(LeaderboardHeadTest, NameAndHeadComeFromTheDistinctIdOnce) {
    struct Case {
        const char* id;
        const char* name;
        const char* head;  // "" : any of 1 to 10
    } cases[] = {{"0a1-77", "guest 0a1", "1"}, {"abc-9", "guest abc", "9"}, {"zz", "guest zz", ""}};
    for (const Case& c : cases) {
        // Both values are kept in the store once made, so they are emptied for each case;
        // otherwise the first id's name and head would come back again.
        Store()->SetStringForKey(MyLeaderboard::LeaderboardHead::KeyName, "", true);
        Store()->SetStringForKey(MyLeaderboard::LeaderboardHead::KeyHead, "", true);
        sdk->Answer("gtTGDID", std::string(c.id));
        // For these ids the name is "guest " plus what stands before the dash, or the whole id
        // when there is none, as in "zz".
        EXPECT_EQ(MyLeaderboard::LeaderboardHead::Name(), c.name);
        const std::string head = MyLeaderboard::LeaderboardHead::Head();
        if (*c.head) {
            EXPECT_EQ(head, c.head) << c.id;
        } else {
            const int n = std::stoi(head);
            EXPECT_TRUE(n >= 1 && n <= 10) << head;
        }
        EXPECT_EQ(Store()->GetStringForKey(MyLeaderboard::LeaderboardHead::KeyHead), head);
    }
}

TEST_F(LeaderboardHeadTest, SocialHeadsAreFetchedOneByOneAndDroppedAtANewEvent) {
    auto* heads =
        engine::CreateObject("LeaderboardHead")->AddComponent<MyLeaderboard::LeaderboardHead>();
    rt->Step();
    ASSERT_EQ(MyLeaderboard::LeaderboardHead::Instance(), heads);
    MyLeaderboard::LeaderboardHead::SetHead("fb-mine");
    const std::string mine = rt->DataPath() + "/mine.png", other = rt->DataPath() + "/other.png";
    const auto png = testsupport::SolidPng(2, 2, 1, 2, 3);
    const std::string picture(png.begin(), png.end());
    ASSERT_TRUE(engine::Files::WriteAtomic(mine, picture));
    ASSERT_TRUE(engine::Files::WriteAtomic(other, picture));
    // The document maps head ids to picture files. fb-none has no entry, so its request fails,
    // while fb-mine is the player's own head, whose file the deletion below must spare.
    sdk->Leaderboard().SetDocument(R"({"pictures":{"fb-mine":")" + mine + R"(","fb-77":")" + other +
                                   R"("}})");
    Data()->SetJsonJoinOrUploadscore(
        R"({"rank":[{"AR_SC":3,"AR_UID":"a","AR_HD":"7"},{"AR_SC":2,"AR_UID":"b","AR_HD":"fb-77"},)"
        R"({"AR_SC":1,"AR_UID":"c","AR_HD":"fb-mine"},{"AR_SC":1,"AR_UID":"d","AR_HD":"fb-none"}]})");
    heads->QuestFacebookHeadImg();
    EXPECT_EQ(heads->NeedQuestHead(), (std::deque<std::string>{"fb-77", "fb-mine", "fb-none"}))
        << "a head of two characters or fewer is built in";
    rt->Run(12);
    EXPECT_EQ(sdk->CallsOf("gFbFdIg").size(), 3u);
    EXPECT_TRUE(heads->NeedQuestHead().empty());
    EXPECT_EQ(heads->HeadDatas().size(), 2u) << "the failed one is dropped";
    EXPECT_TRUE(heads->GetFacebookHeadImg("fb-77"));

    heads->DeleteLastActivityHeadImg();
    // A missing file would read as "x", so this shows that FbHead.txt is still there and empty.
    EXPECT_EQ(engine::Files::ReadText(data.Path() + "/FbHead.txt").value_or("x"), "");
    EXPECT_TRUE(engine::Files::Exists(mine)) << "the player's own picture stays";
    EXPECT_FALSE(engine::Files::Exists(other));
    EXPECT_FALSE(heads->GetFacebookHeadImg("fb-77"));
}

TEST_F(LeaderboardOperationsTest, TheCheckRoutineAnnouncesARunningEventOnlyWhileAllowed) {
    LoadBundle();
    Mount();
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
    LevelManager::GetInstance()->MaxLevelSerial = 30;
    ServiceWithRunningEvent();
    // The document is set before the start, so the start-up time-and-rank request already finds
    // the running event.
    StartOperations();
    rt->Run(6);  // its time-and-rank answer brings the running event in
    ASSERT_NE(Data()->GetCurTimeJsonTimeAndRank(), nullptr);
    Data()->SetIsShowRank(true);
    Data()->SetIsCurRankHint(false);
    GameFrameWork::GameDef::GetInstance()->PLAYERINFO_CUR_LAYER =
        GameFrameWork::GameDef::E_PLAYERINFO_LAYER::Home;

    Data()->IsCanDoProcess = false;  // a screen that must not be interrupted
    // 2.5 s is longer than the 1.5 s given below for the layer to appear, so its absence is due to
    // the flag and not to a check that had not come round yet.
    rt->RunFor(2.5);
    EXPECT_EQ(Ui()->FindShown("TournamentLayer"), nullptr);
    Data()->IsCanDoProcess = true;
    rt->RunFor(1.5);
    EXPECT_NE(Ui()->FindShown("TournamentLayer"), nullptr);
}

}  // namespace
}  // namespace gametest
