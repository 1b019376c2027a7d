// The trophy room on the real screen stack: the monthly medals from the daily
// records, the festival medals from their stored list, the tabs and the close;
// and the object pool by name.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/DailyChallengeManager.h"
#include "events/GameFestivalManager.h"
#include "events/daily/DailyChallengeLayer.h"
#include "events/daily/PoolManager.h"
#include "events/daily/ShowroomLayer.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/MsgBaseComponent.h"
#include "framework/assets/AssetManager.h"
#include "framework/listview/VNLoopListView.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"

using engine::DateTime;
using GameFrameWork::VNLoopItem;
using GameFrameWork::VNLoopListView;

namespace {

// A new group starts whenever an entry's year differs from the one before it. Nothing is sorted or
// merged, so 2024, 2025, 2024 gives three groups, and a year without entries gets no group.
TEST(FestivalMedals, EntriesGroupByRunsOfOneYear) {
    struct Case {
        const char* what;
        const char* stored;
        // The key is the group's position counted from 1, not the year; the value is the number of
        // medals in that group.
        std::map<int, int> groups;
        // Parallel to the groups but counted from 0: the year of group k sits at index k - 1. With
        // 2024 and 2026 stored, group 2 is 2026, which could not be derived by adding to the first
        // year.
        std::vector<int> years;
        // Counts the entries that could be read. In the last case five are stored and two remain:
        // no separator, no reward before the separator and a year that is not a number each drop
        // their entry alone, and the run of 2024 continues across them.
        size_t records;
    };
    const Case cases[] = {
        {"nothing stored", "", {}, {}, 0},
        {"2024 and 2026 without 2025",
         "3#2024/5/1^7#2024/9/30^16#2026/1/2",
         {{1, 2}, {2, 1}},
         {2024, 2026},
         3},
        {"one year apart in the text",
         "3#2024/5/1^4#2025/2/2^5#2024/12/24",
         {{1, 1}, {2, 1}, {3, 1}},
         {2024, 2025, 2024},
         3},
        {"unreadable entries skipped",
         "3#2024/5/1^junk^#2024/1/1^9#x/1/1^4#2024/6/1",
         {{1, 2}},
         {2024},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FestivalMedals m = FestivalMedals::Read(c.stored);
        EXPECT_EQ(m.groups, c.groups);
        EXPECT_EQ(m.groupYears, c.years);
        EXPECT_EQ(m.records.size(), c.records);
    }
    // The text before # becomes the reward and the text after it the date. Both stay strings
    // exactly as stored; only the year is turned into a number.
    const FestivalMedals m = FestivalMedals::Read("16#2026/1/2");
    ASSERT_EQ(m.records.size(), 1u);
    EXPECT_EQ(m.records[0].year, 2026);
    EXPECT_EQ(m.records[0].data, "2026/1/2");
    EXPECT_EQ(m.records[0].reward, "16");
}

// The number of groups is year - 2023, so 2026 gives three, with keys from 1. Any earlier year
// gives an empty map instead of a negative count.
TEST(ShowroomDailyGroups, OneGroupOfTwelveMonthsPerYearFrom2024) {
    EXPECT_TRUE(ShowroomLayer::DailyGroups(2023).empty());
    EXPECT_TRUE(ShowroomLayer::DailyGroups(2000).empty());
    EXPECT_EQ(ShowroomLayer::DailyGroups(2024), (std::map<int, int>{{1, 12}}));
    EXPECT_EQ(ShowroomLayer::DailyGroups(2026), (std::map<int, int>{{1, 12}, {2, 12}, {3, 12}}));
}

class ShowroomLayerTest : public gametest::GameStoreTest {
  protected:
    // The view manager, the screen registry and the festival manager are shared by the whole
    // process, so each test starts by putting them into a known state. The built screens are
    // registered after the reset and before any test body opens one.
    ShowroomLayerTest() {
        OpenViewManager::Reset();
        ScreenRegistry::RegisterBuiltScreens();
        GameFestivalManager::GetInstance()->isNewActvity = false;
        // A festival test before this one may have left the festival's art loaded.
        GameFrameWork::GameDef::SpriteAtlasFestivalGen2.reset();
    }
    // Runs before the base fixture's destructor, so the flag, the views and the message listeners
    // are cleared while the base fixture still exists.
    ~ShowroomLayerTest() override {
        GameFestivalManager::GetInstance()->isNewActvity = false;
        OpenViewManager::Reset();
        GameFrameWork::Messenger::Cleanup();
    }
    // Writes the given time to the UTC clock as it stands, with no zone offset applied.
    void At(DateTime local) { rt->Clock().SetUtcTicks(local.Ticks()); }
    // The month record of the daily challenge: `cleared` of `days` days won.
    void Record(int year, int month, int days, int cleared) {
        // One mark per day, each followed by ^, with the won days first: 3 days with 2 cleared
        // gives "1^1^0^".
        std::string out;
        for (int d = 1; d <= days; ++d) out += d <= cleared ? "1^" : "0^";
        // The key is the year and a two-digit month run together: February 2024 becomes 202402.
        Store()->SetStringForKey(std::to_string(year * 100 + month), out);
    }
    // Null while the room is not open, which is how the tests detect both the opening and the
    // close. It is looked up again on every call, so a result should not be kept across a close.
    ShowroomLayer* Layer() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<ShowroomLayer>()
            .get();
    }
    // Opening takes some frames, so this steps until the view is registered and then once more.
    // The outcome of the wait is not passed on: if the room never appears the result is null,
    // hence the ASSERT_NE around the calls.
    ShowroomLayer* Open() {
        OpenViewManager::OpenShowroomLayer();
        rt->StepUntil([&] { return Layer() != nullptr; });
        rt->Step();
        return Layer();
    }
    // Needs an open room, since the layer is used without a null check; the same holds for the
    // reward list below.
    VNLoopListView* Daily() const { return Layer()->LayerCtrl->dailyListView.Get(); }
    VNLoopListView* Rewards() const { return Layer()->LayerCtrl->rewardListView.Get(); }
    // The live items of a list by their sub-item index (counted over the list).
    static std::map<int, engine::SceneObject*> Items(VNLoopListView* list) {
        // Only lines currently in use are collected, so a medal scrolled out of sight may be
        // absent. Check that an index is present before using it.
        std::map<int, engine::SceneObject*> out;
        for (const auto& line : list->Pool()->LoopItemPoolList())
            if (line->IsLive())
                for (VNLoopItem* item : line->SubItemList)
                    out[item->SubItemIndex] = item->RectTrans();
        return out;
    }
    static std::string TextOf(engine::SceneObject* o, const char* name) {
        engine::SceneObject* n = GameFrameWork::SceneObjectHelper::FindTheChildNode(o, name);
        return n->GetComponentInChildren<engine::ui::Text>(true)->text;
    }
    // Reads the node's own flag, not its parents', so a node can count as shown inside a hidden
    // list.
    static bool Shown(engine::SceneObject* o, const char* name) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(o, name)->ActiveSelf();
    }
    // Calls the click handler directly, without any hit test, so it works even if something covers
    // the element.
    void Click(const engine::Handle<engine::SceneObject>& element) {
        element->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
};

// January has no record and still reads 0/31, so the total comes from the calendar and not from
// the stored marks.
TEST_F(ShowroomLayerTest, MonthsShowTheirClearedDaysAndTheMedalOnceEveryDayIsWon) {
    At(DateTime(2024, 12, 20, 12, 0, 0));
    Record(2024, 2, 29, 29);   // a leap February, all won
    Record(2024, 3, 31, 30);   // one day short
    Record(2024, 12, 31, 31);  // the month of the device, all won
    ASSERT_NE(Open(), nullptr);
    VNLoopListView* list = Daily();
    ASSERT_TRUE(list->Owner()->ActiveSelf());
    EXPECT_EQ(list->LoopGroup()->size(), 1u);
    const auto items = Items(list);
    // Right after opening, the list is still at its start, so the first months can be read here.
    ASSERT_TRUE(items.count(2) && items.count(3) && items.count(1));
    struct Case {
        int n;
        const char* count;
        bool medal;
    };
    for (const Case& c :
         {Case{1, "0/31", false}, Case{2, "29/29", true}, Case{3, "30/31", false}}) {
        SCOPED_TRACE(c.n);
        engine::SceneObject* item = items.at(c.n);
        EXPECT_EQ(TextOf(item, "Bottom"), c.count);
        EXPECT_EQ(Shown(item, "UnlockImg"), c.medal);
        EXPECT_EQ(Shown(item, "LockImg"), !c.medal);
        // The sprite is checked for locked months too: it is set even while the picture is hidden.
        EXPECT_EQ(GameFrameWork::SceneObjectHelper::FindTheChildNode(item, "UnlockImg")
                      ->GetComponent<engine::ui::Image>()
                      ->sprite,
                  "Medal" + std::to_string(c.n));
    }
    // Lets the list finish its move towards the current month, which brings December into use.
    rt->RunFor(1.2);
    // Collected afresh, because lines are pooled and the earlier map may no longer match what they
    // show.
    const auto later = Items(list);
    ASSERT_TRUE(later.count(12)) << "December shows";
    EXPECT_EQ(TextOf(later.at(12), "Bottom"), "31/31");
    EXPECT_TRUE(Shown(later.at(12), "UnlockImg"));
}

TEST_F(ShowroomLayerTest, TheListMovesToThisYearAndADeviceYearBefore2024ShowsNothing) {
    At(DateTime(2026, 3, 1, 9, 0, 0));
    ASSERT_NE(Open(), nullptr);
    VNLoopListView* list = Daily();
    ASSERT_EQ(list->LoopGroup()->size(), 3u);
    // Groups here are indexed from 0: 2024, 2025, 2026, so index 2 is the current year.
    const int title2026 = (*list->LoopGroup())[2].TitleItemIndex;
    // Must be checked before time runs on; it proves that the later visibility comes from the
    // move.
    EXPECT_FALSE(list->IsShownInViewPort(title2026, false));
    rt->RunFor(1.2);
    EXPECT_TRUE(list->IsShownInViewPort(title2026, false)) << "the move takes about a second";
    VNLoopItem* title = list->GetLoopItem(title2026);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->RectTrans()->GetComponentInChildren<engine::ui::Text>(true)->text, "2026");
    Click(Layer()->LayerCtrl->CloseBtn);
    // The close needs frames to complete; without them the next Open could find the old layer
    // still registered.
    rt->Run(2);

    // The same test goes on with an earlier clock, so the room must build its groups anew on each
    // opening.
    At(DateTime(2023, 6, 1, 9, 0, 0));
    ASSERT_NE(Open(), nullptr);
    rt->RunFor(1.2);
    EXPECT_EQ(Daily()->TotalItemCount, 0);
    EXPECT_TRUE(Items(Daily()).empty());
}

TEST_F(ShowroomLayerTest, WhatShowsOverThisYearsTitleLiesUnderTheListsTopFade) {
    At(DateTime(2027, 1, 1, 9, 0, 0));
    ASSERT_NE(Open(), nullptr);
    rt->RunFor(1.5);
    VNLoopListView* list = Daily();
    ASSERT_EQ(list->LoopGroup()->size(), 4u);
    VNLoopItem* title = list->GetLoopItem((*list->LoopGroup())[3].TitleItemIndex);
    ASSERT_NE(title, nullptr);
    engine::SceneObject* fade = list->Owner()->FindChild("TopFade");
    ASSERT_NE(fade, nullptr);
    // Later siblings are drawn on top, so the fade has to come after the viewport.
    EXPECT_GT(fade->SiblingIndex(), list->Owner()->FindChild("Viewport")->SiblingIndex())
        << "drawn over the lines";
    const engine::Rect view = engine::ui::WorldRect(*list->Owner()->FindChild("Viewport"));
    const engine::Rect year = engine::ui::WorldRect(*title->RectTrans());
    const engine::Rect shade = engine::ui::WorldRect(*fade);
    // Here y grows upwards: a rectangle's y is its bottom edge, and y + height its top.
    const float top = view.y + view.height;
    EXPECT_LT(year.y + year.height, top) << "the list leaves room over the title";
    EXPECT_FLOAT_EQ(shade.y + shade.height, top);
    // Compares the fade's bottom edge with the title's top edge. Together with the check above,
    // this means the fade covers the whole strip between the title and the top of the view.
    EXPECT_LE(shade.y, year.y + year.height) << "the fade reaches down to the year's title";
    EXPECT_FLOAT_EQ(shade.width, view.width);
}

TEST_F(ShowroomLayerTest, WithoutTheNewActivityOnlyTheDailyListShowsTallerBy200) {
    At(DateTime(2025, 5, 5, 9, 0, 0));
    ASSERT_NE(Open(), nullptr);
    const float height = Daily()->Owner()->Transform().sizeDelta.y;
    // The reward list keeps its height in both modes and can be measured while hidden, so it
    // serves as the yardstick for the daily list.
    const float rewardHeight = Rewards()->Owner()->Transform().sizeDelta.y;
    EXPECT_FALSE(Rewards()->Owner()->ActiveSelf());
    EXPECT_FALSE(Layer()->LayerCtrl->dailyBtn->Parent()->ActiveSelf()) << "no tab bar";
    EXPECT_NEAR(height - rewardHeight, 200, 0.5);
    Click(Layer()->LayerCtrl->CloseBtn);
    rt->Run(2);

    // Set while the room is closed, because the layout is chosen when it opens.
    GameFestivalManager::GetInstance()->isNewActvity = true;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Layer()->LayerCtrl->dailyBtn->Parent()->ActiveSelf());
    EXPECT_NEAR(Daily()->Owner()->Transform().sizeDelta.y, rewardHeight, 0.5);
}

TEST_F(ShowroomLayerTest, FestivalMedalsByYearWithTheirDatesAndTheTabsSwitch) {
    At(DateTime(2026, 5, 5, 9, 0, 0));
    GameFestivalManager::GetInstance()->isNewActvity = true;
    // Stored before opening: rewards 3 and 7 fall in 2024 and reward 16 in 2026, giving two groups
    // and three medals.
    Store()->SetStringForKey("FestivalRewardTotal", "3#2024/5/1^7#2024/9/30^16#2026/1/2");
    ASSERT_NE(Open(), nullptr);
    ShowroomLayerCtrl* c = Layer()->LayerCtrl;
    EXPECT_TRUE(Daily()->Owner()->ActiveSelf());
    EXPECT_FALSE(Rewards()->Owner()->ActiveSelf()) << "the daily tab comes first";
    Click(c->rewardBtn);
    EXPECT_FALSE(Daily()->Owner()->ActiveSelf());
    EXPECT_TRUE(Rewards()->Owner()->ActiveSelf());
    EXPECT_TRUE(Shown(c->rewardBtn.Get(), "Back"));
    EXPECT_FALSE(Shown(c->dailyBtn.Get(), "Back"));
    auto colour = [](engine::SceneObject* tab) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(tab, "Text")
            ->GetComponent<engine::ui::Text>()
            ->color;
    };
    EXPECT_EQ(colour(c->rewardBtn.Get()), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(colour(c->dailyBtn.Get()), (engine::Color{0.65f, 0.35f, 0.2f, 1}));
    rt->Run(2);

    EXPECT_FALSE(Shown(Rewards()->Owner(), "NullImage"));
    ASSERT_EQ(Layer()->rewarddataList.size(), 3u);
    const auto& groups = *Rewards()->LoopGroup();
    ASSERT_EQ(groups.size(), 2u);
    std::vector<std::string> titles;
    for (const auto& g : groups)
        if (VNLoopItem* t = Rewards()->GetLoopItem(g.TitleItemIndex))
            titles.push_back(t->RectTrans()->GetComponentInChildren<engine::ui::Text>(true)->text);
    EXPECT_EQ(titles, (std::vector<std::string>{"2024", "2026"}));
    // The index runs on across groups, so the single medal of 2026 is item 3 and not item 1.
    const auto items = Items(Rewards());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(TextOf(items.at(1), "TextPart"), "2024/5/1");
    EXPECT_EQ(TextOf(items.at(3), "TextPart"), "2026/1/2");
    auto icon = [](engine::SceneObject* item) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(item, "Icon");
    };
    EXPECT_EQ(icon(items.at(1))->Transform().anchoredPosition, (engine::Vector2{0, 25}));
    EXPECT_TRUE(icon(items.at(1))->FindChild("Num")->ActiveSelf()) << "a tiered medal, numbered";
    EXPECT_NEAR(icon(items.at(1))->Transform().localScale.x, 0.7f, 1e-5);
    EXPECT_FALSE(icon(items.at(3))->FindChild("Num")->ActiveSelf()) << "the festival badge";
    // Depends on the fixture having dropped the festival atlas; with it loaded the offset could
    // differ.
    EXPECT_EQ(icon(items.at(3))->Transform().anchoredPosition, (engine::Vector2{0, 35}))
        << "without the festival's art the badge sits 10 higher";
}

TEST_F(ShowroomLayerTest, NoFestivalMedalShowsTheEmptyPictureAndTheCloseIsAnnounced) {
    At(DateTime(2026, 5, 5, 9, 0, 0));
    GameFestivalManager::GetInstance()->isNewActvity = true;
    ASSERT_NE(Open(), nullptr);
    // The reward tab has not been opened here: the picture's own flag is set although its list is
    // hidden.
    EXPECT_TRUE(Shown(Rewards()->Owner(), "NullImage"));
    EXPECT_TRUE(Layer()->rewarddataList.empty());
    int closed = 0;
    auto* ear = engine::CreateObject("Ear")->AddComponent<GameFrameWork::MsgBaseComponent>();
    // Registered before the click, since the message is sent during the close. The count must be
    // exactly one.
    ear->AddListener(GameFrameWork::GameDef::MSG_CLOSE_SHOW_ROOM_LAYER,
                     GameFrameWork::MsgCallback<>([&] { ++closed; }));
    Click(Layer()->LayerCtrl->CloseBtn);
    rt->Run(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Layer(), nullptr);
}

TEST_F(ShowroomLayerTest, TheCalendarsRoomButtonOpensItAndTheCalendarStaysUnderneath) {
    At(DateTime(2025, 1, 15, 12, 0, 0));
    DailyChallengeManager::IsPopWindowMode = true;
    LevelManager::Instance()->MaxLevelSerial = 40;
    DailyChallengeManager::GetInstance()->UnlockLevel = 5;
    // Asks the manager again on each call, so the same lambda shows the calendar opening and,
    // later, surviving the room's close.
    auto calendar = [] {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<DailyChallengeLayer>()
            .get();
    };
    OpenViewManager::OpenDailyChallengeLayer();
    ASSERT_TRUE(rt->StepUntil([&] { return calendar() != nullptr; }));
    rt->Step();
    Click(calendar()->LayerCtrl->DisplayBtn);
    ASSERT_TRUE(rt->StepUntil([&] { return Layer() != nullptr; })) << "the room did not open";
    rt->Step();
    EXPECT_TRUE(Daily()->Owner()->ActiveSelf());
    Click(Layer()->LayerCtrl->CloseBtn);
    rt->Run(2);
    EXPECT_EQ(Layer(), nullptr);
    ASSERT_NE(calendar(), nullptr) << "the calendar is still open";
    EXPECT_TRUE(OpenViewManager::ViewDic().count("dailychallengelayer"))
        << "closing the room keeps the calendar's bundle";
}

TEST_F(ShowroomLayerTest, ThePoolCopiesOnceAndHandsTheSameObjectBack) {
    using GameFrameWork::AssetHelper::AssetManager;
    bool loaded = false;
    AssetManager::GetInstance()->LoadAssetBundle("item", "coins",
                                                 [&](const std::string&) { loaded = true; });
    // Bounded at 600 frames, so a load that never finishes fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 600 && !loaded; ++i) rt->Run(1);
    ASSERT_TRUE(loaded);
    PoolManager* pool = PoolManager::GetInstance();
    // The pool is a singleton; clearing it makes the first request find nothing to reuse.
    pool->ClearPool();
    int called = 0;
    // The callback runs before GetObj returns, with the object already active, which is why the
    // count can be checked at once.
    engine::SceneObject* first =
        pool->GetObj("item", "coins", "coins", false, {}, false, [&](engine::SceneObject* o) {
            ++called;
            EXPECT_TRUE(o->ActiveSelf());
        });
    ASSERT_NE(first, nullptr) << "an empty pool loads and copies the asset";
    EXPECT_EQ(first->Name(), "coins");
    EXPECT_EQ(called, 1);
    pool->PushObj("coins", first);
    pool->PushObj("coins", first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool->Count("coins"), 1u) << "a second push keeps it once";
    // Takes the only pooled object, leaving the pool empty, so the next request has to make a new
    // copy.
    EXPECT_EQ(pool->GetObj("item", "coins", "coins", false), first);
    EXPECT_TRUE(first->ActiveSelf());
    engine::SceneObject* second = pool->GetObj("item", "coins", "coins", false);
    EXPECT_NE(second, first) << "an empty pool copies again";

    // An object destroyed while pooled is never handed out.
    pool->PushObj("coins", second);
    engine::Destroy(second);
    // Gives the destruction a frame to take effect while the pool still lists the object.
    rt->Run(1);
    engine::SceneObject* third = pool->GetObj("item", "coins", "coins", false);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    // An asset name the bundle does not hold gives null rather than an empty object, so callers
    // must check the result.
    EXPECT_EQ(pool->GetObj("item", "coins", "nothing", false), nullptr);
    pool->ClearPool();
    EXPECT_EQ(pool->Count("coins"), 0u);
}

}  // namespace
