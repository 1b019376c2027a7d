// The bubble rewards' flights on the running screens: the burst's pieces by
// kind and count, its timing, sounds and target, the prepared template, the
// grow-in and the arc member.

#include <string>
#include <vector>

#include "GameLayerTestSupport.h"
#include "economy/MobileRewardManager.h"
#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/CSVTable.h"
#include "framework/assets/AssetManager.h"
#include "shell/AnimeManager.h"

namespace playtest {
namespace {

using GameFrameWork::AssetHelper::AssetManager;

// Row keys are the table's entry indexes, from 0.
constexpr const char* kRows =
    "ID,type,name,durationTime,count,isFree,probability,weight\n"
    "1,coin,coins,0,150,0,30,10\n"   // 0: 150 coins
    "2,item,undo,0,0,0,40,12\n"      // 1: a prop row of count 0
    "3,buff,undo,90,0,0,40,8\n"      // 2: a 90 s buff
    "4,item,add,0,3,1,30,12\n"       // 3: three free add-bottle props
    "5,coin,coins,0,700,0,30,10\n";  // 4: 700 coins

// Fixture for the burst tests. Its constructor loads the bundles, starts the UI manager, swaps the
// reward table for kRows and builds a target and a picture template under the screens' root. Tests
// start a flight on `anime`, advance `rt` by hand and count the copies the flight made. The target
// and template are destroyed at the end; the root belongs to the UI manager and is left alone.
class BubbleFlightTest : public GameLayerTest {
  protected:
    BubbleFlightTest() {
        Load("general");
        Load("frameworkdependencies");
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
        MobileRewardManager::GetInstance();
        rt.Run(3);  // the shipped table arrives first; the tests then set theirs
        auto table = GameFrameWork::CSVTable::CreateTable("MobileRewardConfig", kRows);
        MobileRewardManager::GetInstance()->ApplyTable(*table);
        root = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
        target = engine::CreateObject("CoinButton", root);
        engine::ui::SetWorldPosition(*target, {300, 800});
        tpl = Template();
    }
    ~BubbleFlightTest() override {
        engine::Destroy(tpl);
        engine::Destroy(target);
    }
    void Load(const std::string& bundle) {
        // The callback writes to this local, so the wait below has to see it fire before Load
        // returns. The |= keeps an earlier match when the callback is called again with another
        // bundle's name.
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        ASSERT_TRUE(RunUntil([&] { return loaded; }, 600)) << bundle;
    }
    // The shape the burst expects: a canvas and picture with four children.
    engine::SceneObject* Template() {
        // The name matters: Pieces() looks for its copies, and in the granted buff test those
        // copies come from the reward manager's own template, not from this one.
        engine::SceneObject* t = engine::CreateObject("mobilerewardanime2", root);
        t->AddComponent<engine::ui::Canvas>();
        t->AddComponent<engine::ui::Image>();
        // The order is fixed, because the tests reach the children by index: 0 is Glow, 1 Icon, 2
        // Shine and 3 Time.
        for (const char* name : {"Glow", "Icon", "Shine", "Time"})
            engine::CreateObject(name, t)->AddComponent<engine::ui::Image>();
        t->Child(3)->AddComponent<engine::ui::Text>();
        // Inactive, so the template itself is not shown while its copies fly.
        t->SetActive(false);
        return t;
    }
    // Copies of the template standing under the screens' root.
    int Pieces() const {
        int n = 0;
        // Only direct children of the root count, and the "(Clone)" suffix keeps the template out
        // of the total.
        for (size_t i = 0; i < root->ChildCount(); ++i)
            n += root->Child(i)->Name() == tpl->Name() + "(Clone)";
        return n;
    }
    // Reads the template rather than a copy, since the burst writes the text there.
    std::string TimeText() const { return tpl->Child(3)->GetComponent<engine::ui::Text>()->text; }

    AnimeManager* anime = AnimeManager::GetInstance();
    engine::SceneObject* root = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* tpl = nullptr;
};

// Pins the plan on both sides of its steps: 5 props make 5 pieces but 6 make 8, and 201 coins
// widen the spread from 80 to 100. A buff makes one piece even with a count of 0, while a prop row
// of 0 makes none.
TEST(BurstPlanTest, PiecesSpreadDriftAndScaleByKindAndCount) {
    struct Case {
        FlyPackType kind;
        int count, pieces;
        float spread, driftMin, driftMax, grown;
    } cases[] = {
        {FlyPackType::COIN, 100, 10, 80, -150, 150, 0.6f},
        {FlyPackType::FREE_COIN, 150, 15, 80, -150, 150, 0.6f},
        {FlyPackType::COIN, 201, 20, 100, -200, 150, 0.6f},
        {FlyPackType::PROP, 0, 0, 80, -200, 200, 1.2f},
        {FlyPackType::FREE_PROP, 5, 5, 80, -200, 200, 1.2f},
        {FlyPackType::PROP, 6, 8, 80, -200, 200, 1.2f},
        {FlyPackType::PROP, 16, 10, 100, -250, 250, 1.2f},
        {FlyPackType::FREE_BUFF, 0, 1, 80, -200, 200, 1.2f},
        {FlyPackType::NONE, 0, 25, 80, -200, 200, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " x" + std::to_string(c.count));
        const auto plan = AnimeManager::PlanBurst(c.kind, c.count);
        EXPECT_EQ(plan.pieces, c.pieces);
        EXPECT_EQ(plan.spread, c.spread);
        EXPECT_EQ(plan.driftMin, c.driftMin);
        EXPECT_EQ(plan.driftMax, c.driftMax);
        EXPECT_FLOAT_EQ(plan.grown, c.grown);
    }
    // From a minute up the text is in decimal minutes, 90 / 60 = 1.5m; 45 seconds stay in seconds.
    EXPECT_EQ(AnimeManager::BurstBuffText(90), "<size=50>∞</size> 1.5m");
    EXPECT_EQ(AnimeManager::BurstBuffText(45), "<size=50>∞</size> 45s");
    // Separate from the burst's piece count: this divisor serves the arc member. 50 coins at 5 a
    // piece give 10 pieces, and 51 at 10 give 5.
    const std::pair<int, int> divisors[] = {{50, 5},   {51, 10},  {200, 20}, {400, 40},
                                            {600, 60}, {700, 60}, {801, 100}};
    for (auto [coins, divisor] : divisors)
        EXPECT_EQ(AnimeManager::MobileRewardDivisor(coins), divisor) << coins;
}

TEST_F(BubbleFlightTest, ABurstOf150CoinsFliesFifteenPiecesToTheTargetAndEndsOnce) {
    int ended = 0;
    double endedAt = -1;
    const double start = engine::Time::GameTime();
    // Key 0 is the row of 150 coins, which PlanBurst turns into 15 pieces.
    anime->GetCoinAnim(0, tpl, target, [&] {
        ++ended;
        endedAt = engine::Time::GameTime() - start;
    });
    // Checked before any frame has run: all the pieces are made within the call, and only their
    // starts are staggered.
    EXPECT_EQ(Pieces(), 15);
    EXPECT_FALSE(tpl->Child(0)->ActiveSelf()) << "coins hide the decorations and the text";
    EXPECT_FALSE(tpl->Child(3)->ActiveSelf());
    EXPECT_EQ(tpl->Child(1)->GetComponent<engine::ui::Image>()->sprite, "coins_big");
    // Each piece heads for the target 1.3 s after its start, 0.03 s apart.
    engine::ui::SetWorldPosition(*target, {-500, -500});  // the flight keeps the first place
    // Still short of 1.3 s, when the first piece lands, so all fifteen must be in place.
    rt.RunFor(1.2, 1.0 / 100);
    EXPECT_EQ(Pieces(), 15);
    // Reaches 1.8 s; the last piece starts at 14 * 0.03 = 0.42 s and lands at 1.72 s.
    rt.RunFor(0.6, 1.0 / 100);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Pieces(), 0);
    EXPECT_NEAR(endedAt, 14 * 0.03 + 1.3, 0.03);
    // A further second shows that the end callback does not come again.
    rt.RunFor(1, 1.0 / 100);
    EXPECT_EQ(ended, 1);

    // A kind the burst does not name flies its most pieces: 25, the last at 2.02 s.
    const double second = engine::Time::GameTime();
    // The table's keys run from 0 to 4, so 5 has no row.
    anime->GetCoinAnim(5, tpl, target, [&] { endedAt = engine::Time::GameTime() - second; });
    EXPECT_EQ(Pieces(), 25);
    rt.RunFor(2.2, 1.0 / 100);
    EXPECT_NEAR(endedAt, 24 * 0.03 + 1.3, 0.03);
}

TEST_F(BubbleFlightTest, APropRowOfCountZeroFliesNothingAndABuffShowsItsMinutes) {
    bool ended = false;
    anime->GetCoinAnim(1, tpl, target, [&] { ended = true; });
    EXPECT_EQ(Pieces(), 0);
    // Well past any landing time: with no piece there is no end callback either, so a caller
    // cannot count on one for a row of count 0.
    rt.RunFor(3, 1.0 / 50);
    EXPECT_FALSE(ended);

    engine::SceneObject* buffTpl = Template();
    // The new template becomes `tpl`, which TimeText() and Pieces() read and the destructor
    // destroys. `buffTpl` now holds the first one, which this test has to destroy itself.
    std::swap(tpl, buffTpl);
    anime->GetCoinAnim(2, tpl, target, [&] { ended = true; });
    EXPECT_EQ(TimeText(), "<size=50>∞</size> 1.5m");
    EXPECT_TRUE(tpl->Child(3)->ActiveSelf()) << "a buff keeps its text shown";
    EXPECT_EQ(Pieces(), 1);
    // The single piece starts at once and lands at 1.3 s.
    rt.RunFor(1.4, 1.0 / 50);
    EXPECT_TRUE(ended);
    engine::Destroy(buffTpl);
}

TEST_F(BubbleFlightTest, TheGrowInAndTheArcMemberEndOnceWithTheirPieces) {
    int faded = 0;
    anime->MobileRewardFade(2, tpl, target, [&] { ++faded; });
    // The grow-in puts its copy under the target, not under the root, so Pieces() would not see
    // it. The copy starts at scale 0.
    ASSERT_EQ(target->ChildCount(), 1u);
    EXPECT_EQ(target->Child(0)->Transform().localScale.x, 0);
    rt.RunFor(1.05, 1.0 / 100);
    EXPECT_EQ(faded, 1);
    // The callback runs while the copy still exists; one more frame is needed before it leaves the
    // child list.
    rt.Step();
    EXPECT_EQ(target->ChildCount(), 0u) << "the copy goes after the callback";

    // The arc member: the buff text in compact form; 700 coins at 60 a piece.
    anime->MobileRewardAnime(2, tpl, target, nullptr);
    // The same 90 seconds read 1m30s here and 1.5m in the burst, so the two texts are not
    // interchangeable.
    EXPECT_EQ(TimeText(), "<size=50>∞</size> 1m30s");
    int landed = 0;
    anime->MobileRewardAnime(4, tpl, target, [&] { ++landed; });
    // 700 / 60 is 11 in whole numbers; the rest of the division adds no piece.
    EXPECT_EQ(target->ChildCount(), 11u);
    // The eleventh piece leaves at 10 * 0.1 = 1 s and flies 1.3 s; the last 0.05 s is slack.
    rt.RunFor(10 * 0.1 + 1.3 + 0.05, 1.0 / 100);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(target->ChildCount(), 0u);
}

TEST_F(BubbleFlightTest, AGrantedBuffFliesToItsPropButtonAndStartsOnArrival) {
    neighbours->buffNames = {{2, "undo"}};  // the play screen names buffs through its neighbours
    ASSERT_NE(Open(), nullptr);
    MobileRewardManager* rewards = MobileRewardManager::GetInstance();
    // Time left on the buff of row 2; below one second means that it is not running.
    const auto secondsLeft = [&] {
        return (rewards->GetBuffEndTime(2) - engine::DateTime::Now()).TotalSeconds();
    };
    ASSERT_LT(secondsLeft(), 1);
    rewards->GetReward(2);
    ASSERT_TRUE(RunUntil([&] { return Pieces() == 1; }, 600)) << "the template loads, one piece";
    EXPECT_LT(secondsLeft(), 1) << "the buff waits for the piece";
    // Longer than the 1.3 s flight of a single piece, so the arrival falls inside this run.
    rt.RunFor(1.5, 1.0 / 100);
    EXPECT_EQ(Pieces(), 0);
    // The bound is 80 rather than 90 to leave room for the time that passes after the start.
    EXPECT_GT(secondsLeft(), 80) << "a 90 s buff runs once the piece has arrived";
    EXPECT_EQ(View()->InfinitePropDic.count(puzzle::PropType::Undo), 1u);

    // A play screen opened while the buff runs hears of it at its creation.
    OpenViewManager::CloseGameLayer();
    rt.Run(2);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(View()->InfinitePropDic.count(puzzle::PropType::Undo), 1u);
}

}  // namespace
}  // namespace playtest
