/*
 * Drives a VNLoopListView inside a real scroll view and checks which items it keeps live, where it
 * places them and how it moves. ListFixture builds the scene, and its callbacks create items on
 * request and log the indices asked for; derived fixtures differ mainly in the Init call that sets
 * the list's shape. Tests move the content rectangle, step the runtime so that the list reacts,
 * then read back live items and positions. The expected numbers follow from item heights of 100
 * and 50 and a viewport height of 800 or 300. Further tests cover folding, animated moves, endless
 * scrolling and the item pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "framework/listview/VNLoopListView.h"
#include "support/TestRuntime.h"

using engine::SceneObject;
using engine::Vector2;
using namespace GameFrameWork;
namespace tw = engine::tween;

namespace {

// A list object (scroll view + list view) with a content rectangle holding the
// three templates: content lines 600 x 100 (with a sub-item root), titles
// 600 x 50, sub-items 200 x 100.
class ListFixture : public ::testing::Test {
  protected:
    // Builds the scene but does not call Init, so a test can still set spacing, heights or the
    // endless mode first. The templates are children of the content rectangle.
    explicit ListFixture(Vector2 viewport = {600, 800}) {
        root = engine::CreateObject("List");
        root->Transform().sizeDelta = viewport;
        scroll = root->AddComponent<engine::ui::ScrollView>();
        scroll->horizontal = false;
        content = engine::CreateObject("Content", root);
        scroll->content = content;
        line = Template("Line", {600, 100});
        // Sub-items are attached under a child with exactly this name, as the recycling test at
        // the end checks.
        engine::CreateObject("VNSubItemRoot", line)->Transform().sizeDelta = {600, 100};
        title = Template("Title", {600, 50});
        sub = Template("Sub", {200, 100});
        list = root->AddComponent<VNLoopListView>();
    }
    SceneObject* Template(const char* name, Vector2 size) {
        SceneObject* o = engine::CreateObject(name, content);
        o->Transform().sizeDelta = size;
        return o;
    }
    // The index is logged before the item is made, so asked holds the order of requests and not
    // just their set. The lambda captures the fixture for that log but creates the item on the
    // list passed in, so it also serves lists other than the fixture's own.
    delGetItemByIndex Items() {
        return [this](VNLoopListView& v, int index, bool isTitle, int) {
            asked.push_back(index);
            return v.NewLoopItem(isTitle ? VNLoopItemType::TitleItem : VNLoopItemType::ContentItem);
        };
    }
    delGetSubItemByIndex SubItems() {
        return [](VNLoopListView& v, int, VNLoopItem* parent, int) {
            return v.NewSubLoopItem(parent);
        };
    }
    // Item indices of the live items, ascending.
    std::vector<int> Live() const {
        // The pool's order says nothing about position in the list, since recycled items are
        // handed out again for other indices; hence the sort.
        std::vector<int> out;
        for (const auto& i : list->Pool()->LoopItemPoolList())
            if (i->IsLive()) out.push_back(i->ItemIndex);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
    float ContentY() const { return content->Transform().anchoredPosition.y; }
    // Moves the content as a drag would and lets the scroll view report it.
    void ScrollTo(float y) {
        // A larger y means further down the list. The step is what makes the list notice the
        // change, so the checks after a call see the reaction already done.
        content->Transform().anchoredPosition.y = y;
        rt.Step(0.125);
    }
    // Runs from 1 at the top to 0 at the bottom, opposite to the content's y.
    float Normalized() const { return scroll->VerticalNormalizedPosition(); }

    // Declared first and constructed before the constructor body runs, so the runtime is already
    // there when the first scene object is created.
    testsupport::TestRuntime rt;
    SceneObject* root = nullptr;
    SceneObject* content = nullptr;
    SceneObject* line = nullptr;
    SceneObject* title = nullptr;
    SceneObject* sub = nullptr;
    engine::ui::ScrollView* scroll = nullptr;
    VNLoopListView* list = nullptr;
    std::vector<int> asked;
};

// Groups {1: 12 sub-items, 2: 12 sub-items}, 3 per line, top to bottom, left aligned.
class GroupedList : public ListFixture {
  protected:
    // Each group has one title and 12 / 3 = 4 lines, which makes items 1 to 5 and 6 to 10. Group 1
    // is 50 + 400 = 450 high, so the second title stands at 450.
    GroupedList() {
        list->Init(std::map<int, int>{{1, 12}, {2, 12}}, 3, LoopListViewType::TopToBottom, Items(),
                   SubItems(), line, sub, title, SubItemAlignType::Left);
    }
};

}  // namespace

TEST_F(GroupedList, TitlesGroupsAndSubItems) {
    EXPECT_EQ(list->TotalItemCount, 10);
    EXPECT_TRUE(list->IsItemTitle(1));
    EXPECT_TRUE(list->IsItemTitle(6));
    EXPECT_FALSE(list->IsItemTitle(7));
    auto& groups = *list->LoopGroup();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].TitleItemIndex, 1);
    EXPECT_EQ(groups[0].LastItemIndex, 5);
    EXPECT_EQ(groups[1].TitleItemIndex, 6);
    EXPECT_EQ(groups[1].LastItemIndex, 10);
    // Sub-items are numbered across groups. Item 7 is the first line of group 2, after the 12
    // sub-items of group 1, so it carries 13 to 15.
    EXPECT_EQ(list->GetSubItemIndexByItemIndex(7, 2), (std::vector<int>{13, 14, 15}));
    EXPECT_EQ(list->GetItemIndexBySubItemIndex(14), 7);
    // The live line 7 carries those three sub-items.
    VNLoopItem* seven = list->GetLoopItem(7);
    ASSERT_NE(seven, nullptr);
    std::vector<int> subs;
    for (VNLoopItem* s : seven->SubItemList) subs.push_back(s->SubItemIndex);
    EXPECT_EQ(subs, (std::vector<int>{13, 14, 15}));
}

TEST_F(GroupedList, FoldedGroupHidesItsContent) {
    list->FoldGroup(1);
    // The title of a folded group stays and only its four lines go: 10 - 4 = 6. What is shown is
    // 1, 6, 7, 8, 9, 10, which makes position 6 the second shown one.
    EXPECT_EQ(list->DisplayableItemCount(), 6);
    EXPECT_EQ(list->PosToShownIndex(6), 2);
    EXPECT_EQ(list->ShownToPosIndex(2), 6);
    for (int item = 2; item <= 5; ++item) EXPECT_EQ(list->PosToShownIndex(item), -1) << item;
    // Half of the six shown items is 3, and the third of them is item 7.
    EXPECT_EQ(list->GetMiddleUnFoldItemIndex(), 7);
    // Asked from inside the folded group, the search goes on to the next title, and backwards it
    // stops at the group's own title, which is still shown.
    EXPECT_EQ(list->GetNextUnFoldedPosIndex(3), 6);
    EXPECT_EQ(list->GetPreviousUnFoldedPosIndex(3), 1);
    // The six items are only 500 high together, so the whole list fits the viewport and is live.
    EXPECT_EQ(Live(), (std::vector<int>{1, 6, 7, 8, 9, 10}));
    // Set up again with other titles: the fold state stays with the key.
    std::map<int, int> titles{{1, 1}, {2, 7}};
    list->ReSetTitleItemIndex(&titles);
    EXPECT_TRUE((*list->LoopGroup())[0].IsFolded);
    EXPECT_EQ((*list->LoopGroup())[1].TitleItemIndex, 7);
}

TEST_F(ListFixture, SubItemLinesWithoutGroups) {
    struct Case {
        int total, item;
        std::vector<int> want;
    };
    // Covers a short last line (7 leaves one over), a full line before it, a count that divides
    // evenly, where the last line must hold three and not none, and the first line.
    const Case cases[] = {{7, 3, {7}}, {7, 2, {4, 5, 6}}, {6, 2, {4, 5, 6}}, {7, 1, {1, 2, 3}}};
    list->Init(7, 3, LoopListViewType::TopToBottom, Items(), SubItems(), line, sub,
               SubItemAlignType::Left);
    EXPECT_EQ(list->TotalItemCount, 3);
    for (const Case& c : cases) {
        // Only the count changes, without a new Init, so the lookup has to work from the current
        // value of this field.
        list->totalSubItemCount = c.total;
        EXPECT_EQ(list->GetSubItemIndexByItemIndex(c.item, 0), c.want) << c.total << "/" << c.item;
    }
}

TEST_F(ListFixture, ItemPositionsWithTitlesBlanksAndSpacing) {
    // Set before Init, which computes the layout from these values.
    list->TopBlankSpace_Y = 10;
    list->BottomBlankSpace_Y = 10;
    list->ContentItemHeight = 100;
    list->TitleItemHeight = 50;
    list->ItemSpace_Y = 20;
    std::vector<int> titles{1, 4};
    list->Init(6, LoopListViewType::TopToBottom, Items(), line, title, &titles);
    // An item's position is the previous one plus that item's height and the spacing: 10, then 10
    // + 50 + 20 = 80, then 80 + 100 + 20 = 200, and so on.
    const float want[] = {10, 80, 200, 320, 390};
    for (int pos = 1; pos <= 5; ++pos) EXPECT_FLOAT_EQ(list->GetItemPosY(pos), want[pos - 1]);
    // Item 6 starts at 390 + 100 + 20 = 510 and ends at 610, and the bottom blank of 10 follows.
    // No spacing is added after the last item.
    EXPECT_FLOAT_EQ(content->Transform().sizeDelta.y, 620);
    ASSERT_NE(list->GetLoopItem(2), nullptr);
    // GetItemPosY counts downwards from the top, while the y axis of the scene points up, so the
    // sign turns.
    EXPECT_FLOAT_EQ(list->GetLoopItem(2)->ItemObj->Transform().anchoredPosition.y, -80);
    EXPECT_EQ(list->GetLoopItem(1)->ItemType, VNLoopItemType::TitleItem);
    // A size given by the layout wins over the template's.
    EXPECT_FLOAT_EQ(list->GetItemSize(2), 100);
}

TEST_F(ListFixture, SubItemPlacesByAlignment) {
    struct Case {
        SubItemAlignType align;
        int subCount;  // the list's sub-items: the last line may be short
        int line;
        std::vector<float> xs;
    };
    // The x values are centres of sub-items 200 wide in a line of 600. Left fills cells of 200 in
    // turn. Middle shares the line among the two that exist, in cells of 300 with centres at 150
    // and 450. Right steps back half a width, giving -100.
    const Case cases[] = {
        {SubItemAlignType::Left, 3, 1, {100, 300, 500}},
        {SubItemAlignType::Middle, 2, 1, {150, 450}},
        {SubItemAlignType::Right, 1, 1, {-100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        // Each case gets its own scroll view and list, so no live items or layout from the case
        // before can influence the result.
        SceneObject* o = engine::CreateObject("Other", root->Parent());
        o->Transform().sizeDelta = {600, 800};
        auto* sv = o->AddComponent<engine::ui::ScrollView>();
        SceneObject* ct = engine::CreateObject("Content", o);
        sv->content = ct;
        SceneObject* ln = engine::CreateObject("Line", ct);
        ln->Transform().sizeDelta = {600, 100};
        engine::CreateObject("VNSubItemRoot", ln);
        SceneObject* sb = engine::CreateObject("Sub", ct);
        sb->Transform().sizeDelta = {200, 100};
        auto* lv = o->AddComponent<VNLoopListView>();
        lv->Init(c.subCount, 3, LoopListViewType::TopToBottom, Items(), SubItems(), ln, sb,
                 c.align);
        VNLoopItem* item = lv->GetLoopItem(c.line);
        ASSERT_NE(item, nullptr);
        std::vector<float> xs;
        for (VNLoopItem* s : item->SubItemList)
            xs.push_back(s->ItemObj->Transform().anchoredPosition.x);
        EXPECT_EQ(xs, c.xs);
    }
}

namespace {

// 100 items of height 100, no spacing or blanks, viewport 800.
class LongList : public ListFixture {
  protected:
    void SetUp() override { list->Init(100, LoopListViewType::TopToBottom, Items(), line); }
};

}  // namespace

TEST_F(LongList, SeedAndWindowFollowTheContent) {
    // Halving the range 1 to 100 gives 50, 25, 13 and 7, and item 7 (600 to 700) is the first of
    // these inside the viewport.
    EXPECT_EQ(asked.front(), 7);  // the bisection's seed
    // Items are made up to 400 beyond the viewport: item 12 starts at 1100, below the limit of
    // 1200, while item 13 starts right on it.
    EXPECT_EQ(Live(), Range(1, 12));
    EXPECT_FLOAT_EQ(content->Transform().sizeDelta.y, 10000);
    asked.clear();
    ScrollTo(150);  // within the check threshold
    EXPECT_TRUE(asked.empty());
    ScrollTo(250);
    // The limit is now 250 + 800 + 400 = 1450, so item 15 at 1400 is the last one made. Items 1 to
    // 12 are not asked for again, because they are still live.
    EXPECT_EQ(asked, (std::vector<int>{13, 14, 15}));
    EXPECT_EQ(Live(), Range(1, 15));
    // A jump far down recycles everything and rebuilds the window around the
    // new place: the seed 50, then forwards to the creation band's end.
    ScrollTo(5000);
    // The band reaches from 4600 to 6200. Item 47 starts at 4600 and item 62 ends at 6200.
    EXPECT_EQ(Live(), Range(47, 62));
    EXPECT_EQ(list->MinActiveItemIndex(), 47);
    EXPECT_EQ(list->MaxActiveItemIndex(), 62);
    // Back near the top: nothing more than 500 outside the window stays.
    ScrollTo(300);
    for (int item : Live()) {
        // Items are recycled at a larger distance (500) than they are created at (400), so one
        // that was just made is not dropped again by a small move back. The viewport now covers
        // 300 to 1100.
        float lead = static_cast<float>(item - 1) * 100, trail = lead + 100;
        EXPECT_TRUE(trail >= 300 - 500 && lead <= 1100 + 500) << item;
    }
}

TEST_F(LongList, PercentagesOfItems) {
    struct Case {
        int pos;
        LoopItemMovePos at;
        float want;
    };
    // The range is 10000 - 800 = 9200. Item 11 starts at 1000: Top leaves half an item above it,
    // so 950, and Middle puts its centre in the middle of the viewport, 1050 - 400 = 650. The
    // other cases clamp to the ends, including positions 0 and 101, which lie outside the list.
    const Case cases[] = {
        {11, LoopItemMovePos::Top, 1 - 950.0f / 9200},
        {11, LoopItemMovePos::Middle, 1 - 650.0f / 9200},
        {1, LoopItemMovePos::Top, 1},
        {100, LoopItemMovePos::Top, 0},
        {0, LoopItemMovePos::Top, 1},
        {101, LoopItemMovePos::Top, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(list->GetItemPercentage(c.pos, c.at), c.want, 1e-6) << c.pos;
    // The same two results as plain numbers, independent of the formula in the table.
    EXPECT_NEAR(list->GetItemPercentage(11, LoopItemMovePos::Top), 0.896739, 1e-6);
    EXPECT_NEAR(list->GetItemPercentage(11, LoopItemMovePos::Middle), 0.929348, 1e-6);
}

TEST_F(ListFixture, PercentageWithNothingToScrollIsTheStartEdge) {
    // Content and viewport are both 800 high, so the range is 0 and the usual division has no
    // meaning. The answer is the value for the top.
    list->Init(8, LoopListViewType::TopToBottom, Items(), line);  // exactly the viewport
    EXPECT_FLOAT_EQ(list->GetItemPercentage(3, LoopItemMovePos::Top), 1);
}

TEST_F(LongList, SnapsTheNearestItemToTheStartEdge) {
    // With a duration of 0 the snap is finished when OnEndDrag returns, so the position can be
    // read without stepping the runtime.
    list->EnableAutoAttachMode(true, 0, tw::Ease::Linear);
    struct Case {
        float dragTo, snapped;
    };
    // 1030 is nearer to the item starting at 1000 and 1060 to the one at 1100. At 9200, the end of
    // the range, an item starts exactly there, so nothing moves.
    const Case cases[] = {{1030, 1000}, {1060, 1100}, {9200, 9200}};
    for (const Case& c : cases) {
        ScrollTo(c.dragTo);
        list->OnEndDrag({});
        EXPECT_FLOAT_EQ(ContentY(), c.snapped) << c.dragTo;
    }
}

TEST_F(LongList, AnimatedSnapHoldsTheMovingFlagUntilItEnds) {
    list->EnableAutoAttachMode(true, 0.5f, tw::Ease::Linear);
    ScrollTo(1060);
    list->OnEndDrag({});
    EXPECT_TRUE(list->IsDoMoving());
    // Five steps make 0.625 seconds, one step more than the animation of 0.5 needs.
    rt.Run(5, 0.125);
    EXPECT_FLOAT_EQ(ContentY(), 1100);
    EXPECT_FALSE(list->IsDoMoving());
}

TEST_F(LongList, TeleportShowsTheItem) {
    list->TeleportToItem(50, LoopItemMovePos::Top, false);
    // Item 50 starts at 4900, and Top leaves half an item of 100 above it.
    EXPECT_NEAR(ContentY(), 4900 - 50, 0.5);
    std::vector<int> live = Live();
    EXPECT_NE(std::find(live.begin(), live.end(), 50), live.end());
}

namespace {

// 200 items: content 20000, so a move of 0.9 of the range is far.
class VeryLongList : public ListFixture {
  protected:
    void SetUp() override { list->Init(200, LoopListViewType::TopToBottom, Items(), line); }
};

}  // namespace

TEST_F(VeryLongList, FarMoveShowsTwoPartsAndJumps) {
    // Item 181 starts at 18000, so the target is 1 - 17950 / 19200, about 0.065.
    const float target = list->GetItemPercentage(181, LoopItemMovePos::Top);
    bool done = false;
    list->SmoothMoveToItem(
        181, 1, LoopItemMovePos::Top, false, tw::Ease::Linear, [&] { done = true; }, false, 12000);
    // The rest of the test relies on the move being a far one, a distance of about 0.935 here, so
    // it stops if the layout no longer gives that.
    ASSERT_LT(target - 1, -0.8f);
    EXPECT_TRUE(list->IsDoMoving());
    rt.Run(2, 0.125);
    // The first part covers 0.3 of the range in half a second, so after 0.25 seconds 0.15 of it is
    // done. The content then jumps to 0.3 before the target and spends the other half second on
    // the remaining 0.3.
    EXPECT_NEAR(Normalized(), 1 - 0.15f, 1e-3);  // a quarter of the way: 0.3 in half the time
    rt.Run(2, 0.125);
    EXPECT_NEAR(Normalized(), target + 0.3f, 1e-3);  // the jump point
    EXPECT_FALSE(done);
    // Folds and refreshes wait while the move runs.
    const float before = content->Transform().sizeDelta.y;
    // Would halve the content to 10000 if the refresh were carried out. The old height is put back
    // afterwards, so that the target computed at the start still holds when the move ends.
    list->ContentItemHeight = 50;
    list->RefreshLoopListView();
    EXPECT_FLOAT_EQ(content->Transform().sizeDelta.y, before);
    list->ContentItemHeight = 100;
    rt.Run(6, 0.125);
    EXPECT_NEAR(Normalized(), target, 1e-3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(list->IsDoMoving());
}

TEST_F(VeryLongList, FullMoveIsOneAnimation) {
    const float target = list->GetItemPercentage(181, LoopItemMovePos::Top);
    // With true in place of false before the last argument, the distance is covered without a
    // jump: after half the time the list is halfway, not at the jump point.
    list->SmoothMoveToItem(181, 1, LoopItemMovePos::Top, false, tw::Ease::Linear, nullptr, true,
                           12000);
    rt.Run(4, 0.125);
    EXPECT_NEAR(Normalized(), 1 + (target - 1) / 2, 1e-3);
    rt.Run(5, 0.125);
    EXPECT_NEAR(Normalized(), target, 1e-3);
}

TEST_F(ListFixture, ShortListsAndListsWithoutGroupsDoNotMove) {
    list->Init(5, LoopListViewType::TopToBottom, Items(), line);
    int calls = 0;
    list->SmoothMoveToItem(
        5, 1, LoopItemMovePos::Top, false, tw::Ease::Linear, [&] { ++calls; }, false, 12000);
    // Five items are 500 high and nothing can scroll, so the callback runs at once and no move
    // begins. A caller waiting for it is therefore not left hanging.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(list->IsDoMoving());
    list->SmoothMoveToTitle(
        1, 1, LoopItemMovePos::Top, tw::Ease::Linear, [&] { ++calls; }, false, 12000);
    // Without groups there is no title to go to: the call returns without invoking its callback,
    // and the count stays at 1.
    EXPECT_EQ(calls, 1);
}

TEST(ListEases, ReverseEaseMirrorsInAndOut) {
    struct Case {
        tw::Ease in, want;
    };
    // In and Out variants swap. Eases without a direction, or with both as in InOutQuad, map to
    // themselves.
    const Case cases[] = {
        {tw::Ease::InSine, tw::Ease::OutSine},    {tw::Ease::OutSine, tw::Ease::InSine},
        {tw::Ease::InFlash, tw::Ease::OutFlash},  {tw::Ease::InOutQuad, tw::Ease::InOutQuad},
        {tw::Ease::Linear, tw::Ease::Linear},     {tw::Ease::Flash, tw::Ease::Flash},
        {tw::Ease::OutBounce, tw::Ease::InBounce}};
    for (const Case& c : cases)
        EXPECT_EQ(VNLoopListView::GetReverseEase(c.in), c.want) << static_cast<int>(c.in);
}

namespace {

// Five groups of one title and four lines (25 items), titles 50 high.
class FoldingList : public ListFixture {
  protected:
    void SetUp() override {
        std::map<int, int> counts{{1, 12}, {2, 12}, {3, 12}, {4, 12}, {5, 12}};
        // A group is 450 high, so title g is item 5(g - 1) + 1 and starts at 450(g - 1); group 3
        // begins with item 11 at 900.
        list->Init(counts, 3, LoopListViewType::TopToBottom, Items(), SubItems(), line, sub, title,
                   SubItemAlignType::Left);
    }
    // Where an item's top edge stands on screen, from the viewport's top.
    float ScreenY(int item) { return list->GetItemPosY(list->ItemToPosIndex(item)) - ContentY(); }
};

}  // namespace

TEST_F(FoldingList, FoldingKeepsTheFirstVisibleItemInPlace) {
    // Group 2's title (item 6, at 450) is the topmost visible item; folding
    // group 1 above it moves it up by 400 in the content, not on screen.
    ScrollTo(460);
    list->FoldGroup(1);
    // Only the title of group 1 is left above it. To hold item 6 at 450 - 460 = -10 on screen, the
    // content has to move to 60.
    EXPECT_FLOAT_EQ(list->GetItemPosY(6), 50);
    EXPECT_FLOAT_EQ(ScreenY(6), -10);
    list->UnFoldGroup(1);
    EXPECT_FLOAT_EQ(ContentY(), 460);
    // A line of group 3 (item 12, at 950) is on top: folding group 3 puts its
    // title (item 11) in that place.
    ScrollTo(1000);
    const float before = ScreenY(12);
    list->FoldGroup(3);
    EXPECT_FLOAT_EQ(ScreenY(11), before);
    EXPECT_EQ(list->DisplayableItemCount(), 21);
    // Item 12 was live and on screen before the fold, so its object must have been given back to
    // the pool.
    EXPECT_EQ(list->GetLoopItem(12), nullptr);
}

TEST_F(FoldingList, FoldsWaitForAMove) {
    list->SmoothMoveToItem(20, 1, LoopItemMovePos::Top, false, tw::Ease::Linear, nullptr, true,
                           12000);
    ASSERT_TRUE(list->IsDoMoving());
    // Neither call changes a fold state while the list is moving; a fold would shift the positions
    // for which the running move computed its target.
    list->FoldGroup(1);
    list->SwitchGroupFoldState(2);
    EXPECT_FALSE((*list->LoopGroup())[0].IsFolded);
    EXPECT_FALSE((*list->LoopGroup())[1].IsFolded);
}

namespace {

// Ten items of height 100 (content 1000) in a viewport of 300: long enough to wrap.
class EndlessList : public ListFixture {
  protected:
    EndlessList() : ListFixture({600, 300}) {}
    void SetUp() override {
        // Has to be set before Init, which decides whether the list is long enough to wrap and
        // sets up the scroll view to match.
        list->EnableHeadToTail = true;
        list->Init(10, LoopListViewType::TopToBottom, Items(), line);
    }
};

}  // namespace

TEST_F(EndlessList, PullingPastTheBottomSwitchesOrderKeepingItemsInPlace) {
    // The content must be able to go past its end without being pulled back, or the switch would
    // not be reached.
    EXPECT_EQ(scroll->movementType, engine::ui::ScrollMovement::Unrestricted);
    ScrollTo(750);  // past the end of the range (700)
    EXPECT_TRUE(list->IsHeadTailReverse());
    EXPECT_FLOAT_EQ(ContentY(), 250);  // decreased by 5h
    EXPECT_EQ(list->GetMiddleUnFoldItemIndex(), 5);
    struct Case {
        int item, pos;
    };
    // The switch swaps the two halves: items 6 to 10 take positions 1 to 5, and items 1 to 5
    // follow at 6 to 10. Moving the content back by the height of five items, from 750 to 250,
    // keeps what is visible where it was.
    for (Case c : {Case{6, 1}, Case{5, 10}, Case{10, 5}, Case{1, 6}})
        EXPECT_EQ(list->ItemToPosIndex(c.item), c.pos) << c.item;
    EXPECT_EQ(list->PosToItemIndex(7), 2);
    // Item 10 stands where it stood: at 900 - 750 = 150 from the top of the viewport.
    EXPECT_FLOAT_EQ(list->GetItemPosY(list->ItemToPosIndex(10)) - ContentY(), 150);
    EXPECT_NE(list->GetLoopItem(1), nullptr);  // items 1.. follow item 10
    // Passing the end a second time swaps the halves back, again with a correction of 500, so the
    // list can go round without limit while the content stays within its range.
    ScrollTo(750);
    EXPECT_FALSE(list->IsHeadTailReverse());
    EXPECT_FLOAT_EQ(ContentY(), 250);
}

TEST_F(EndlessList, AFlingKeepsItsSpeedAcrossTheSwitch) {
    // Stops 10 short of the end, so that the fling and not this call causes the switch.
    ScrollTo(690);
    scroll->SetVelocity({0, 600});
    rt.Step(0.125);  // moves 75 → past the end: switch, stopped for this frame
    EXPECT_TRUE(list->IsHeadTailReverse());
    EXPECT_FALSE(scroll->Enabled());
    rt.Step(0.125);  // released with the saved speed
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_TRUE(scroll->vertical);
    EXPECT_GT(scroll->Velocity().y, 0);
}

TEST_F(EndlessList, ADragAcrossTheEndGoesOnWithoutLiftingTheFinger) {
    root->AddComponent<engine::ui::Image>();  // something to press on
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Get();
    const Vector2 c{540, 960};
    ui.PointerDown(c);
    rt.Step(0.125);
    // Small moves with a step after each let the switch happen in the middle of the drag, with the
    // pointer still down.
    for (int i = 1; i <= 16; ++i) {  // 800 up: past the end of the range (700) once
        ui.PointerMove({c.x, c.y + 50.0f * static_cast<float>(i)});
        rt.Step(0.125);
    }
    EXPECT_TRUE(list->IsHeadTailReverse());
    // The correction of 500 has to survive the moves that follow it. A drag still measured from
    // its old starting point would put the content back at 800.
    EXPECT_FLOAT_EQ(ContentY(), 800 - 500);  // the finger's whole travel, less the switch
    ui.PointerUp({c.x, c.y + 800});
    rt.Step(0.125);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(EndlessList, SwitchingOffReturnsToThePlainOrder) {
    ScrollTo(750);
    ASSERT_TRUE(list->IsHeadTailReverse());
    list->DisableHeadToTailMode();
    EXPECT_FALSE(list->IsHeadTailReverse());
    // Going back to the plain order also returns to the top instead of looking for the matching
    // place.
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_EQ(scroll->movementType, engine::ui::ScrollMovement::Elastic);
}

TEST_F(ListFixture, ShortEndlessListWaitsForLength) {
    list->EnableHeadToTail = true;
    list->Init(10, LoopListViewType::TopToBottom, Items(), line);  // 1000 <= 2.5 x 800
    // Init clears the flag when the list is too short, but the request is remembered: the refresh
    // after the items have grown sets it again without the caller asking.
    EXPECT_FALSE(list->EnableHeadToTail);
    EXPECT_EQ(scroll->movementType, engine::ui::ScrollMovement::Elastic);
    list->ContentItemHeight = 300;  // 3000 > 2000
    list->RefreshLoopListView();
    EXPECT_TRUE(list->EnableHeadToTail);
    EXPECT_EQ(scroll->movementType, engine::ui::ScrollMovement::Unrestricted);
}

TEST_F(ListFixture, PoolReusesTheOldestIdleItemAndKeepsEverything) {
    // The cast gives the null pointer the type of a title list and so selects that overload of
    // Init.
    list->Init(0, LoopListViewType::TopToBottom, Items(), line, title,
               static_cast<std::vector<int>*>(nullptr));
    EXPECT_TRUE(asked.empty());  // an empty list asks for nothing
    VNLoopPool& pool = *list->Pool();
    EXPECT_EQ(pool.GetNearLoopItem_Y(list->mViewType), nullptr);
    EXPECT_EQ(pool.GetFarLoopItem_X(list->mViewType), nullptr);
    VNLoopItem* a = pool.GetLoopItem(VNLoopItemType::TitleItem);
    pool.RecycleObject(a);
    EXPECT_EQ(pool.GetLoopItem(VNLoopItemType::TitleItem), a);
    // The item handed out just before is live again, so the pool has to supply another one.
    EXPECT_NE(pool.GetLoopItem(VNLoopItemType::TitleItem), a);
    // Two live items with the same trailing edge: the one made first is near.
    VNLoopItem* c = pool.GetLoopItem(VNLoopItemType::ContentItem);
    // Content items are 100 high and titles 50. With equal heights, and the positions set to zero
    // below, the trailing edges of the three live items coincide and only their order in the pool
    // can decide.
    c->ItemObj->Transform().sizeDelta.y = 50;
    for (const auto& item : pool.LoopItemPoolList())
        item->ItemObj->Transform().anchoredPosition = {};
    EXPECT_EQ(pool.GetNearLoopItem_Y(list->mViewType), a);
    EXPECT_EQ(pool.GetCurEnableItemCount(), 3);
}

TEST_F(ListFixture, RecyclingAContentItemReturnsItsSubItems) {
    list->Init(0, 3, LoopListViewType::TopToBottom, Items(), SubItems(), line, sub,
               SubItemAlignType::Left);
    VNLoopPool& pool = *list->Pool();
    VNLoopItem* item = pool.GetLoopItem(VNLoopItemType::ContentItem);
    VNLoopItem* first = pool.GetSubLoopItem(item);
    pool.GetSubLoopItem(item);
    pool.GetSubLoopItem(item);
    ASSERT_EQ(first->ItemObj->Parent(), item->ItemObj->FindChild("VNSubItemRoot"));
    // Recycling the line has to release its sub-items too and move them back under the content.
    // Left attached, they would still hang under this line when another one asks for them.
    pool.RecycleObject(item);
    EXPECT_TRUE(item->SubItemList.empty());
    EXPECT_FALSE(item->IsLive());
    for (const auto& s : pool.SubLoopItemPoolList()) {
        EXPECT_FALSE(s->IsLive());
        EXPECT_EQ(s->ItemObj->Parent(), content);
    }
    VNLoopItem* other = pool.GetLoopItem(VNLoopItemType::ContentItem);
    // A different line gets the sub-item made first, which shows that sub-items are shared by the
    // whole list and handed out oldest first.
    EXPECT_EQ(pool.GetSubLoopItem(other), first);
}
