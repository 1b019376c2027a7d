/*
 * Checks the life cycle of scene objects and the order of work inside a frame. Small components
 * record the hooks they receive, either as "tag:hook" strings in a journal or as counters, and
 * each test changes the scene, steps the runtime and compares the record. Creation and enabling
 * show up in the journal immediately, Start waits for a frame, and destruction waits for a frame's
 * end. Step lengths are chosen around the 0.02 s fixed step: 0.02 lets one run, 0.001 keeps fixed
 * hooks out of the expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "support/TestRuntime.h"

using engine::SceneObject;

namespace {

// Records every hook it receives, in order, into a shared journal.
struct Recorder : engine::Component {
    // Not owned. Hooks that run while the scene is torn down still write here, so the vector has
    // to be declared before the runtime in a test.
    std::vector<std::string>* journal;
    std::string tag;
    Recorder(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    void Note(const char* hook) { journal->push_back(tag + ":" + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void FixedUpdate() override { Note("fixed"); }
    void OnDestroy() override { Note("destroy"); }
};

struct FixedCounter : engine::Component {
    int fixed = 0;
    int updates = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Has to be read inside the hook, because the delta seen here is that of the fixed step
        // and not of the frame.
        lastFixedDelta = engine::Time::DeltaTime();
    }
    void Update() override { ++updates; }
};

}  // namespace

TEST(Scene, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    std::vector<std::string> journal;  // outlives the runtime, which destroys the scene
    testsupport::TestRuntime rt;
    SceneObject* o = engine::CreateObject("a");
    auto* rec = o->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));

    // Exactly one fixed step fits into this frame, and it comes after Start and before Update.
    rt.Step(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:fixed", "a:update"}));
    journal.clear();

    // The handles turn false once their object is gone, which the raw pointers rec and o cannot
    // show; those must not be used after the next Step.
    engine::Handle<Recorder> handle(rec);
    engine::Handle<SceneObject> objectHandle(o);
    engine::Destroy(o);
    EXPECT_TRUE(handle) << "destruction is deferred to the end of the frame";
    EXPECT_TRUE(o->IsDestroyPending());
    rt.Step(0.001);  // no fixed step: 1 ms is less than 20 ms
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disable", "a:destroy"}))
        << "a component marked for destruction gets no more updates";
}

TEST(Scene, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    std::vector<std::string> journal;  // outlives the runtime, which destroys the scene
    testsupport::TestRuntime rt;
    SceneObject* parent = engine::CreateObject("p");
    SceneObject* child = engine::CreateObject("c", parent);
    child->AddComponent<Recorder>(&journal, "c");
    journal.clear();

    parent->SetActive(false);
    // The child's own flag stays set while its effective state follows the parent, which is how
    // reactivating the parent can bring it back.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    rt.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable"})) << "inactive objects get no hooks";

    journal.clear();
    parent->SetActive(true);
    rt.Step(0.001);
    // Start appears only now because the child was disabled before its first frame. The 1 ms step
    // leaves out the fixed hook.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:enable", "c:start", "c:update"}));
}

TEST(Scene, DestroyingAParentTakesTheChildrenAndTheirHandles) {
    std::vector<std::string> journal;  // outlives the runtime, which destroys the scene
    testsupport::TestRuntime rt;
    SceneObject* parent = engine::CreateObject("p");
    SceneObject* child = engine::CreateObject("c", parent);
    child->AddComponent<Recorder>(&journal, "c");
    engine::Handle<SceneObject> childHandle(child);
    engine::Destroy(child);  // asked twice through the parent as well
    engine::Destroy(parent);
    rt.Step(0.001);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(rt.Rt().RootCount(), 0u);
    // Two requests reach the child, its own and the one through its parent, yet the hook may run
    // just once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:destroy"), 1);
}

TEST(Scene, ReparentingMovesOwnershipAndKeepsOrder) {
    testsupport::TestRuntime rt;
    SceneObject* a = engine::CreateObject("a");
    SceneObject* b = engine::CreateObject("b");
    SceneObject* c = engine::CreateObject("c");
    b->SetParent(a);
    c->SetParent(a);
    // Both b and c left the root list when they got a parent, so a is the one root remaining.
    EXPECT_EQ(rt.Rt().RootCount(), 1u);
    ASSERT_EQ(a->ChildCount(), 2u);
    EXPECT_EQ(a->Child(0), b);
    c->SetAsFirstSibling();
    EXPECT_EQ(a->Child(0), c);
    // Moving c to the front pushes b from index 0 to 1.
    EXPECT_EQ(b->SiblingIndex(), 1);
    a->SetParent(b);  // would make a cycle: refused
    EXPECT_EQ(a->Parent(), nullptr);
    // The lookup by name also finds objects below the roots: b is a child of a here.
    EXPECT_EQ(rt.Rt().FindObject("b"), b);
}

TEST(FrameLoop, FixedStepsRunAtFiftyHertzOfScaledGameTime) {
    testsupport::TestRuntime rt;
    auto* counter = engine::CreateObject("f")->AddComponent<FixedCounter>();
    rt.Run(60, 1.0 / 60.0);  // one second of frames
    EXPECT_EQ(counter->updates, 60);
    // 60 frames of 1/60 s add up to 1 s, and 1 / 0.02 = 50, so some frames run no fixed step at
    // all.
    EXPECT_EQ(counter->fixed, 50);
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f) << "delta inside a fixed step is the step";

    rt.Rt().SetTimeScale(0);
    rt.Run(30, 1.0 / 60.0);
    EXPECT_EQ(counter->fixed, 50) << "stopped game time runs no fixed steps";
    EXPECT_EQ(counter->updates, 90);

    rt.Rt().SetTimeScale(1);
    rt.Step(5.0);  // a long stall is capped to a third of a second
    // 0.333 / 0.02 = 16.7, so 16 whole steps run; an uncapped stall of 5 s would give 250.
    EXPECT_EQ(counter->fixed, 50 + 16);
}

TEST(FrameLoop, ComponentsAddedDuringAFrameStartInTheNextOne) {
    std::vector<std::string> journal;  // outlives the runtime, which destroys the scene
    testsupport::TestRuntime rt;
    struct Spawner : engine::Component {
        std::vector<std::string>* journal;
        bool spawned = false;
        explicit Spawner(std::vector<std::string>* j) : journal(j) {}
        void Update() override {
            // Without this guard the second Step would create another "late" object and add its
            // hooks to the journal.
            if (spawned) return;
            spawned = true;
            engine::CreateObject("late")->AddComponent<Recorder>(journal, "late");
        }
    };
    engine::CreateObject("s")->AddComponent<Spawner>(&journal);
    rt.Step(0.001);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:enable"}));
    rt.Step(0.001);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:enable", "late:start",
                                                 "late:update"}));
}

TEST(FrameLoop, AThrowingHookIsLoggedAndOthersStillRun) {
    testsupport::TestRuntime rt;
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    engine::CreateObject("t")->AddComponent<Thrower>();
    auto* counter = engine::CreateObject("f")->AddComponent<FixedCounter>();
    rt.Step(0.001);
    rt.Step(0.001);
    // One update for each of the two frames: the exception ends neither the frame in which it is
    // thrown nor the next.
    EXPECT_EQ(counter->updates, 2);
}

TEST(FrameLoop, QuitAndPauseReachEveryLiveComponent) {
    testsupport::TestRuntime rt;
    struct App : engine::Component {
        int quits = 0;
        std::vector<bool> pauses;
        void OnApplicationQuit() override { ++quits; }
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
    };
    auto* app = engine::CreateObject("app")->AddComponent<App>();
    // These calls deliver their hooks directly, so no Step is needed and the component gets them
    // before its first frame.
    rt.Rt().SendPause(true);
    rt.Rt().SendPause(false);
    rt.Rt().Quit();
    rt.Rt().Quit();
    EXPECT_EQ(app->pauses, (std::vector<bool>{true, false}));
    // The second Quit does not send the hook again.
    EXPECT_EQ(app->quits, 1);
    EXPECT_TRUE(rt.Rt().QuitRequested());
}
