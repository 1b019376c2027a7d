/*
 * Checks two kinds of lazily made singleton: LocalRankSingletonBase with its Mono variant, which
 * needs no shared parent, and MonoSingleton, whose created objects hang under one persistent root.
 * Tests that use engine objects build their own TestRuntime first and expect no instance to be
 * left from an earlier test. Static counters do outlive a test, so those that read Alpha::inits
 * zero it before the first access. Objects passed to engine::Destroy are gone only after
 * rt.Step().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "framework/LocalRankSingletonBase.h"
#include "framework/MonoSingleton.h"
#include "support/TestRuntime.h"

namespace {

struct Alpha : GameFrameWork::MonoSingleton<Alpha> {
    static inline int inits = 0;
    Alpha* seenInInit = nullptr;
    void Init() override {
        ++inits;
        seenInInit = GetInstance();  // re-entrant: answers the one being initialised
    }
};

struct Beta : GameFrameWork::MonoSingleton<Beta> {};

// Subscribes to the engine log for the lifetime of the object.
struct LogCapture {
    std::vector<std::string> lines;
    int id;
    // The callback captures this, so the object must stay at one address until the destructor
    // unsubscribes. The list is declared before id and therefore exists by the time the
    // subscription is made.
    LogCapture()
        : id(engine::Log::Subscribe([this](std::string_view m, std::string_view, engine::LogType) {
              lines.emplace_back(m);
          })) {}
    ~LogCapture() { engine::Log::Unsubscribe(id); }
};

namespace events {
struct FestivalTable {
    static inline int made = 0;
    FestivalTable() { ++made; }
    int rows = 0;
};
struct RankBoard : engine::Component {};
}  // namespace events

}  // namespace

TEST(LocalRankSingletonBase, MakesOnePlainObjectOnFirstUse) {
    using Base = GameFrameWork::LocalRankSingletonBase<events::FestivalTable>;
    events::FestivalTable* first = Base::GetInstance();
    // The 3 written through GetInstance() is read back through Instance(), so both calls reach the
    // same object.
    first->rows = 3;
    EXPECT_EQ(Base::Instance(), first);
    EXPECT_EQ(Base::Instance()->rows, 3);
    EXPECT_EQ(events::FestivalTable::made, 1);
}

TEST(LocalRankSingletonBaseMono, MakesOneKeptObjectNamedByTheFullClassName) {
    testsupport::TestRuntime rt;
    using Base = GameFrameWork::LocalRankSingletonBaseMono<events::RankBoard>;
    events::RankBoard* board = Base::Instance();
    ASSERT_TRUE(board);
    EXPECT_EQ(Base::Instance(), board);
    engine::SceneObject* object = board->Owner();
    EXPECT_EQ(object->Name(), "(anonymous namespace)::events::RankBoard");
    EXPECT_TRUE(object->DontDestroyOnLoad());
    EXPECT_EQ(object->Parent(), nullptr) << "no persistent root";
    EXPECT_EQ(rt.Rt().FindObject("MonoSingleton"), nullptr);
    // The handle turns false once its component is gone, whereas the raw board pointer would
    // dangle after the step.
    engine::Handle<events::RankBoard> old(board);
    engine::Destroy(object);
    rt.Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(Base::Instance()) << "a destroyed instance is made anew";
    EXPECT_TRUE(rt.Rt().FindObject("(anonymous namespace)::events::RankBoard"));
}

TEST(MonoSingleton, CreatesOneNamedObjectUnderOnePersistentRoot) {
    testsupport::TestRuntime rt;
    Alpha::inits = 0;
    Alpha* a = Alpha::GetInstance();
    EXPECT_EQ(Alpha::Instance(), a);
    EXPECT_EQ(Alpha::inits, 1);
    EXPECT_EQ(a->seenInInit, a);
    EXPECT_EQ(a->Owner()->Name(), "Alpha");
    engine::SceneObject* root = a->Owner()->Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "MonoSingleton");
    EXPECT_TRUE(root->DontDestroyOnLoad());
    Beta* b = Beta::GetInstance();
    EXPECT_EQ(b->Owner()->Parent(), root);
    // Alpha and Beta are both children of the same root, so two singletons still give a root count
    // of 1.
    EXPECT_EQ(rt.Rt().RootCount(), 1u);
}

TEST(MonoSingleton, AnInstancePlacedBeforehandIsTakenWhereItIs) {
    testsupport::TestRuntime rt;
    engine::SceneObject* placed = engine::CreateObject("Scene");
    auto* a = engine::CreateObject("custom", placed)->AddComponent<Alpha>();
    // The lookup adopts the existing component, and its object keeps its parent instead of moving
    // under the shared root.
    EXPECT_EQ(Alpha::GetInstance(), a);
    EXPECT_EQ(a->Owner()->Parent(), placed);
}

TEST(MonoSingleton, ADuplicateIsInitialisedThenDestroyedAtTheEndOfTheFrame) {
    testsupport::TestRuntime rt;
    Alpha::inits = 0;
    Alpha* first = Alpha::GetInstance();
    engine::Handle<Alpha> second = engine::CreateObject("copy")->AddComponent<Alpha>();
    // One Init came from the first instance and one from the copy, which stays alive until the
    // step ends the frame.
    EXPECT_EQ(Alpha::inits, 2);
    EXPECT_TRUE(second);
    rt.Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(Alpha::HasInstance());
    EXPECT_EQ(Alpha::GetInstance(), first);
}

TEST(MonoSingleton, AfterTheInstanceIsDestroyedANewOneIsBuilt) {
    testsupport::TestRuntime rt;
    Alpha::inits = 0;
    engine::Handle<Alpha> first = Alpha::GetInstance();
    engine::Destroy(first->Owner());
    rt.Step();
    EXPECT_FALSE(Alpha::HasInstance());
    Alpha* again = Alpha::GetInstance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(Alpha::inits, 2);
    // DestroyInstance() shows at once: HasInstance() is false without a step in between.
    Alpha::DestroyInstance();
    EXPECT_FALSE(Alpha::HasInstance());
}

TEST(MonoSingleton, MyLogWritesTimeTagAndText) {
    testsupport::TestRuntime rt;
    rt.Clock().SetUtcTicks(engine::DateTime(2026, 5, 6, 7, 8, 9).Ticks());
    rt.Clock().SetLocalOffsetHours(1);
    LogCapture capture;
    // 07:08:09 UTC plus the one-hour offset is logged as 08:08:09. Without a text, the space after
    // the tag is still written.
    Alpha::MyLog("tag");
    Alpha::MyLog("tag", "text");
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], "2026-05-06 08:08:09 GameFramework: tag ");
    EXPECT_EQ(capture.lines[1], "2026-05-06 08:08:09 GameFramework: tag text");
}
