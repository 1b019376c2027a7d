// The shared reward pictures and the item fly: the curve points, the icon
// lookups by position and name, the medal tiers, and the pieces of a flight
// with their callbacks and landing time, on the running screens.

#include "GameLayerTestSupport.h"

#include "economy/CoinManager.h"
#include "engine/BundleObjects.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownElements.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/screens/MyBezier.h"

namespace playtest {
namespace {

using Item = AnimeManager::AnimeItemType;
using GameFrameWork::AssetHelper::AssetManager;

// With 10 samples, point i lies at t = i / 10. At t = 0.9 the height is 2 * 0.9 * 0.1 * 10 = 1.8,
// and the end point at t = 1 is not among the samples.
TEST(MyBezierTest, SamplesStartAtTheFirstPointAndLeaveOutTheEnd) {
    const MyBezier q({0, 0, 0}, {5, 10, 0}, {10, 0, 0}, 10);
    ASSERT_EQ(q.vertexs.size(), 10u);
    EXPECT_EQ(q.vertexs[0], (engine::Vector3{0, 0, 0}));
    EXPECT_NEAR(q.vertexs[5].x, 5, 1e-5);
    EXPECT_NEAR(q.vertexs[5].y, 5, 1e-5);
    EXPECT_NEAR(q.vertexs[9].x, 9, 1e-5);
    EXPECT_NEAR(q.vertexs[9].y, 1.8f, 1e-5);
    struct Case {
        float count;
        size_t points;
    };
    // The count is a float and a sample is taken for each whole i below it: 2.5 gives i = 0, 1 and
    // 2, so three points. Zero and negative counts give an empty list.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{-3, 0}, Case{2.5f, 3}})
        EXPECT_EQ(MyBezier({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, c.count).vertexs.size(), c.points)
            << c.count;
    // GetPoint itself does reach the end at t = 1; only the sampling stops short of it.
    EXPECT_EQ(MyBezier::GetPoint({0, 0, 0}, {5, 10, 0}, {10, 0, 0}, 1),
              (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(MyBezier::GetPoint({0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, 1),
              (engine::Vector3{3, 0, 0}));
    // The cubic at its middle: (p0 + 3 p1 + 3 p2 + p3) / 8.
    const auto mid = MyBezier::GetPoint({0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}, 0.5f);
    // x is (0 + 0 + 24 + 8) / 8 = 4 and y is (0 + 24 + 24 + 0) / 8 = 6.
    EXPECT_NEAR(mid.x, 4, 1e-5);
    EXPECT_NEAR(mid.y, 6, 1e-5);
}

// Fixture for the picture lookups and item flights. It loads the icon bundle and the start-up
// bundle before the UI manager's Init, which takes the screens' root from the latter. Tests start
// flights through `anime`, run the clock by hand and find the pieces by name under that root.
class ItemsTest : public GameLayerTest {
  protected:
    ItemsTest() {
        Load("general");
        // The screens' root comes from the start-up bundle, as at a real start.
        Load("frameworkdependencies");
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
    }
    ~ItemsTest() override {
        // The atlas and the medal scale are static and outlive a test. Without the reset, the
        // lookups that expect no festival atlas would depend on which test ran before them.
        GameFrameWork::GameDef::SpriteAtlasFestivalGen2.reset();
        AnimeManager::MetalScale = 1;
    }
    void Load(const std::string& file, const std::string& bundle = "") {
        // An empty bundle name means that the bundle is called like its file.
        const std::string name = bundle.empty() ? file : bundle;
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(file, name);
        // The callback may report other bundles as well, so only the matching key counts, and |=
        // keeps it once seen.
        AssetManager::GetInstance()->LoadAssetBundle(
            file, name, [&](const std::string& done) { loaded |= done == key; });
        ASSERT_TRUE(RunUntil([&] { return loaded; }, 600)) << file << "/" << name;
    }
    AnimeManager* anime = AnimeManager::GetInstance();

    static std::string Name(const AnimeManager::Picture& p) { return p ? p->Name() : "<none>"; }
    int Pieces(const std::string& name) const {
        engine::SceneObject* root =
            GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
        int n = 0;
        // A destroyed piece can stay in the child list for a while, so those waiting for
        // destruction are left out. Without a root the count is 0.
        for (size_t i = 0; root && i < root->ChildCount(); ++i)
            n += root->Child(i)->Name() == name && !root->Child(i)->IsDestroyPending() ? 1 : 0;
        return n;
    }
};

TEST_F(ItemsTest, RewardIconsByPositionAndName) {
    struct Case {
        const char* what;
        AnimeManager::Picture picture;
        const char* name;
    };
    // The lookups run while this table is being built, so the festival atlas has to be unset at
    // this point; the last two cases rely on it.
    const Case cases[] = {
        {"position 1", anime->GetRewardIcon(1, 0), "undo_big"},
        {"position 6", anime->GetRewardIcon(6, 0), "faucet_big"},
        {"position 7", anime->GetRewardIcon(7, 0), "coins_big"},
        {"position 3", anime->GetRewardIcon(3, 0), "<none>"},
        {"name add", anime->GetRewardIcon("add", 0), "add_big"},
        {"arena normal coins", anime->GetRewardNormalIcon_Arena("coins", 0), "coins_big"},
        {"arena coins", anime->GetRewardIcon_Arena("coins", 0), "<none>"},
        {"arena faucet", anime->GetRewardIcon_Arena("Faucet", 0), "faucet_big"},
        {"cyclical before the festival atlas", anime->GetRewardIcon_Cyclical("Undo", 0), "<none>"},
        {"festival before its atlas", anime->GetRewardIcon_festivalGen2(1, 0), "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Name(c.picture), c.name) << c.what;
}

TEST_F(ItemsTest, LocalMedalsShowTheirTierAndStep) {
    struct Case {
        const char* level;
        const char* tier;
        const char* step;
    };
    // Each tier spans five levels, with the step counted from 1 inside it: level 7 is the second
    // of the levels 6 to 10, hence step 2. Level 16 lies past the last local tier and gets the
    // loading picture.
    const Case cases[] = {{"5", "huizhang_tong", "huizhang_tong5"},
                          {"6", "huizhang_yin", "huizhang_yin1"},
                          {"7", "huizhang_yin", "huizhang_yin2"},
                          {"15", "huizhang_jin", "huizhang_jin5"},
                          {"16", "huizhang_jiazai", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::SceneObject* back = engine::CreateObject("Medal");
        back->AddComponent<engine::ui::Image>();
        // The step picture belongs on this child, named "Num"; the tier goes on the parent's own
        // image.
        engine::SceneObject* num = engine::CreateObject("Num", back);
        num->AddComponent<engine::ui::Image>();
        anime->GetRewardMetalIcon_festivalGen2(back, c.level, true, 0.65f, true);
        EXPECT_EQ(back->GetComponent<engine::ui::Image>()->sprite, c.tier);
        EXPECT_EQ(num->GetComponent<engine::ui::Image>()->sprite, c.step);
        // An empty step in the table stands for a hidden child.
        EXPECT_EQ(num->ActiveSelf(), *c.step != '\0') << "a level without a tier has no step";
        EXPECT_FLOAT_EQ(back->Transform().localScale.x, 0.65f);
        engine::Destroy(back);
    }
}

TEST_F(ItemsTest, AFlightMakesItsPiecesAndLandsTheLastInTime) {
    ASSERT_NE(Open(), nullptr);
    struct Case {
        int count;
        int pieces;
    };
    // Up to 10 items fly one piece each, as the first case shows; 11 and 40 both fly 20, so the
    // piece count does not follow the item count above that. A count of 0 flies nothing.
    for (const Case& c : {Case{10, 10}, Case{11, 20}, Case{40, 20}, Case{0, 0}}) {
        SCOPED_TRACE(c.count);
        // -1 marks a time or count that no callback has set; the case of count 0 expects
        // piecesAtCreation to stay that way.
        double created = -1, landed = -1;
        int lastCalls = 0, finishCalls = 0, piecesAtCreation = -1;
        // The first callback comes once the last piece has been made, so all of them can be
        // counted in it; the second comes when the last has landed. Both write to locals of this
        // loop round, so the flight must end before the round does.
        anime->GetItemAnim_2(
            c.count, Item::coins, nullptr, nullptr,
            [&] {
                ++lastCalls;
                created = engine::Time::GameTime();
                piecesAtCreation = Pieces("coins");
            },
            [&] {
                ++finishCalls;
                landed = engine::Time::GameTime();
            });
        // The icon bundle loads off the main thread; a count of 0 never calls back.
        RunUntil([&] { return lastCalls > 0; }, c.pieces > 0 ? 600 : 60);
        // Three seconds cover the latest landing, 1.92 s, with room for a second call to show
        // itself.
        rt.RunFor(3.0, 1.0 / 120.0);
        EXPECT_EQ(lastCalls, c.pieces > 0 ? 1 : 0);
        EXPECT_EQ(finishCalls, c.pieces > 0 ? 1 : 0);
        EXPECT_EQ(piecesAtCreation, c.pieces > 0 ? c.pieces : -1);
        EXPECT_EQ(Pieces("coins"), 0) << "every piece is gone once landed";
        if (c.pieces == 20) {
            // A 20-piece flight varies in length, so the test checks a window: 1.635 s to 1.92 s,
            // with one frame of 1/120 s allowed below and two above.
            EXPECT_GE(landed - created, 1.635 - 1.0 / 120);
            EXPECT_LE(landed - created, 1.92 + 1.0 / 60);
        }
    }
}

// A medal flies as one piece whose face is its level's medal, with the step of a
// local level on "Num"; the template's other pictures stay clear or hidden, so
// nothing is drawn over the face.
TEST_F(ItemsTest, AMedalFliesAsOnePieceShowingItsOwnMedal) {
    ASSERT_NE(Open(), nullptr);
    // The shipped festival's atlas holds the event medal (levels from 16).
    Load("festivalgen2layer", "myfestivalres");
    // Set before any flight, since the level 16 case takes its picture from this atlas. The
    // fixture's destructor clears it again.
    GameFrameWork::GameDef::SpriteAtlasFestivalGen2 =
        AssetManager::GetInstance()->LoadObject<engine::SpriteAtlas>(
            "festivalgen2layer", "myfestivalres", "FestivalGen2Layer", false);
    ASSERT_NE(GameFrameWork::GameDef::SpriteAtlasFestivalGen2, nullptr);
    AnimeManager::MetalScale = 0.65f;
    const float f = PlayerSavedSetManager::GetInstance()->SetHWRelate().x;
    struct Case {
        int level;
        const char* medal;
        const char* step;  // empty: "Num" stays hidden
    };
    // Level 0 has no medal and shows the loading picture, 7 is a local level with a step, and 16
    // takes the event medal without one.
    const Case cases[] = {{0, "huizhang_jiazai", ""},
                          {7, "huizhang_yin", "huizhang_yin2"},
                          {16, "huizhang_huodong", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        int lastCalls = 0, finishCalls = 0, piecesAtCreation = -1;
        // For a medal the first argument is its level, not a number of pieces: 16 still flies one
        // piece, and so does 0, unlike a coin count of 0.
        anime->GetItemAnim_2(
            c.level, Item::metal, nullptr, nullptr,
            [&] {
                ++lastCalls;
                piecesAtCreation = Pieces("metal");
            },
            [&] { ++finishCalls; });
        ASSERT_TRUE(RunUntil([&] { return lastCalls > 0; }, 600)) << "nothing flew";
        EXPECT_EQ(piecesAtCreation, 1);

        engine::SceneObject* root =
            GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
        engine::SceneObject* piece = nullptr;
        // Must run before the piece lands, while it still stands under the root. The count above
        // has shown that there is just one.
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (root->Child(i)->Name() == "metal") piece = root->Child(i);
        ASSERT_NE(piece, nullptr);
        engine::SceneObject* face = piece->FindChild("Image");
        ASSERT_NE(face, nullptr);
        engine::SceneObject* num = face->FindChild("Num");
        ASSERT_NE(num, nullptr);
        // Uses the state in the hierarchy, so a hidden parent would count as hidden too.
        EXPECT_EQ(num->ActiveInHierarchy(), *c.step != '\0');
        // The screen factor enters twice: with f = 0.5 the face would be scaled 0.65 * 0.25 =
        // 0.1625.
        EXPECT_NEAR(face->Transform().localScale.x, 0.65f * f * f, 1e-5);

        // What the frame draws of the piece, bottom-most first: the face, then its step.
        engine::render::DrawList list;
        // Builds the list from the scene as it stands, without running a frame, so the piece does
        // not move between the checks above and these.
        engine::render::DrawListBuilder().Build(rt.Rt(), list);
        std::vector<std::pair<std::string, std::string>> drawn;
        // The list's size means "not found"; the assertion after the loop relies on that before
        // faceAt is used as an index.
        size_t faceAt = list.items.size();
        for (size_t i = 0; i < list.items.size(); ++i) {
            const auto& item = list.items[i];
            if (!engine::render::Holds(piece, item.object)) continue;
            drawn.emplace_back(item.object->Name(), item.sprite ? *item.sprite : "<text>");
            if (item.object == face) faceAt = i;
            // Anything drawn of the piece must be opaque white. A clear picture that still reached
            // the list would fail here, and also add an entry to `drawn`.
            EXPECT_EQ(item.color, (engine::Color{1, 1, 1, 1})) << item.object->Name();
        }
        std::vector<std::pair<std::string, std::string>> want{{"Image", c.medal}};
        if (*c.step) want.emplace_back("Num", c.step);
        // Compares names, pictures and order at once, so an extra picture of the template or a
        // step drawn below the face fails too.
        EXPECT_EQ(drawn, want);
        ASSERT_LT(faceAt, list.items.size());
        // Later entries are drawn on top, so only those after the face can cover it. Such an entry
        // may overlap it only if it belongs to the face, as "Num" does; edges that merely touch
        // have no area and do not count.
        for (size_t i = faceAt + 1; i < list.items.size(); ++i) {
            const auto& item = list.items[i];
            const engine::Rect over =
                engine::render::Intersect(item.bounds, list.items[faceAt].bounds);
            if (over.width > 0 && over.height > 0) {
                EXPECT_TRUE(engine::render::Holds(face, item.object))
                    << item.object->Name() << " draws over the medal";
            }
        }

        rt.RunFor(2.0, 1.0 / 60.0);
        EXPECT_EQ(lastCalls, 1);
        EXPECT_EQ(finishCalls, 1);
        EXPECT_EQ(Pieces("metal"), 0) << "the piece is gone once landed";
    }
}

TEST_F(ItemsTest, CoinsFlyIntoTheTargetAndSkinsOffTheTopLeft) {
    ASSERT_NE(Open(), nullptr);
    engine::SceneObject* target =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(Ctrl()->Owner(), "Image_Icon");
    ASSERT_NE(target, nullptr);
    engine::SceneObject* root =
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
    engine::Vector2 lastAt{};
    bool started = false;
    // One coin makes one piece, so its place when the finish callback runs is where the flight
    // ends.
    anime->GetItemAnim_2(
        1, Item::coins, target, nullptr, [&] { started = true; },
        [&] {
            // The piece still stands under the root during this callback; afterwards it is gone,
            // so its position has to be taken here.
            for (size_t i = 0; i < root->ChildCount(); ++i)
                if (root->Child(i)->Name() == "coins")
                    lastAt = engine::ui::WorldPosition(*root->Child(i));
        });
    RunUntil([&] { return started; }, 600);
    rt.RunFor(2.0, 1.0 / 60.0);
    const engine::Vector2 want = engine::ui::WorldPosition(*target);
    EXPECT_NEAR(lastAt.x, want.x, 0.5f);
    EXPECT_NEAR(lastAt.y, want.y, 0.5f);

    engine::SceneObject* skin = engine::CreateObject("Skin", root);
    int done = 0, lastCalls = 0;
    // A skin flies as the object passed in, without copies, and only the finish callback is
    // called. Code that waits for the first callback would wait for ever with this kind.
    anime->GetItemAnim_2(
        1, Item::tube_skin, nullptr, skin, [&] { ++lastCalls; }, [&] { ++done; });
    rt.RunFor(2.0, 1.0 / 60.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(lastCalls, 0);
    const engine::Vector2 size = GameFrameWork::GameDef::GetInstance()->realSize;
    // The end lies 150 units outside the top left corner, measured from the centre: a 1000 by 2000
    // screen would give (-650, 1150). The skin also shrinks to a quarter and turns by 25 on the
    // way.
    EXPECT_NEAR(engine::ui::LocalPosition(*skin).x, -(size.x * 0.5f) - 150, 0.5f);
    EXPECT_NEAR(engine::ui::LocalPosition(*skin).y, size.y * 0.5f + 150, 0.5f);
    EXPECT_NEAR(skin->Transform().localScale.x, 0.25f, 1e-3);
    EXPECT_NEAR(skin->Transform().localRotation, 25, 1e-3);
}

// The coins are credited before their flight; the coin bar keeps the old number
// while they fly and ends showing the balance. With one callback the bars roll
// after it, whatever the kind; with two they roll for coins before it, and a
// flight of another kind leaves the bars as they were.
TEST_F(ItemsTest, TheItemFlightsEndWithTheCoinBarShowingTheBalance) {
    ASSERT_NE(Open(), nullptr);
    engine::SceneObject* bar =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(Ctrl()->Owner(), "Image_Coin_Bg");
    ASSERT_NE(bar, nullptr);
    engine::SceneObject* icon =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, "Image_Icon");
    ASSERT_NE(icon, nullptr);
    // Looks the text up again at each call, so it gives what the bar shows at that moment.
    auto shown = [bar](const char* part) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, part)
            ->GetComponent<engine::ui::Text>()
            ->text;
    };
    CoinManager* coins = CoinManager::GetInstance();
    struct Case {
        const char* what;
        bool oneCallback;
        Item item;
        bool rolls;  // the bar ends on the balance
    };
    const Case cases[] = {{"coins, two callbacks", false, Item::coins, true},
                          {"coins, one callback", true, Item::coins, true},
                          {"a prop, one callback", true, Item::undo, true},
                          {"a prop, two callbacks", false, Item::undo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a balance of 500 that the bar also shows, whatever the case before
        // left behind.
        coins->SetCoinCount(500);
        coins->RefreshCoinBar();
        ASSERT_EQ(shown("Text_CountNeed"), "500");
        // Credits the coins without touching the bar: the balance is now 530 and the bar still
        // reads 500. The flight has to close that gap, or leave it.
        coins->ChangeCoinData(30, static_cast<int>(CoinLocation::NULL_));
        EXPECT_EQ(shown("Text_CountNeed"), "500") << "the bar moved before the flight";
        int finished = 0;
        std::string atFinish;
        // Keeps the bar's text as it was at the callback, since the bar may roll straight
        // afterwards and hide the order.
        auto finish = [&] {
            ++finished;
            atFinish = shown("Text_CountNeed");
        };
        engine::SceneObject* target = c.item == Item::coins ? icon : nullptr;
        // The two forms differ in when the bar rolls, so the one-callback call must not be
        // replaced by a two-callback call with an empty first one.
        if (c.oneCallback)
            anime->GetItemAnim_2(30, c.item, target, nullptr, finish);
        else
            anime->GetItemAnim_2(
                30, c.item, target, nullptr, [] {}, finish);
        const char* piece = c.item == Item::coins ? "coins" : "undo";
        // The icons may still be loading, so the clock for the checks below starts only when a
        // piece is seen.
        ASSERT_TRUE(RunUntil([&] { return Pieces(piece) > 0; }, 600)) << "nothing flew";
        // One second is less than the flight takes, so the bar is read while pieces are still in
        // the air.
        rt.RunFor(1.0, 1.0 / 60.0);
        EXPECT_GT(Pieces(piece), 0) << "landed already";
        EXPECT_EQ(shown("Text_CountNeed"), "500") << "the bar moved during the flight";
        // Long enough for the landing and for the bar to finish rolling, so the texts below are
        // final.
        rt.RunFor(3.0, 1.0 / 60.0);
        EXPECT_EQ(finished, 1);
        if (c.oneCallback) {
            EXPECT_EQ(atFinish, "500") << "the bar rolled before the callback";
        }
        // 500 + 30 = 530 when the bar rolls. For a prop with two callbacks it stays at 500
        // although the balance has changed, and the caller has to refresh it.
        const std::string want = c.rolls ? "530" : "500";
        EXPECT_EQ(shown("Text_CountNeed"), want);
        EXPECT_EQ(shown("Text_Count"), want);
        EXPECT_EQ(Pieces(piece), 0);
    }
}

}  // namespace
}  // namespace playtest
