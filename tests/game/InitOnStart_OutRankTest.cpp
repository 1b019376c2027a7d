// The demo rank list's row source on a real recycling list: rows numbered
// from the bottom, scrolled-out rows pooled and handed out again, and a row
// template without the number's receiver logged.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "arena/screens/InitOnStart_OutRank.h"
#include "engine/SceneObject.h"
#include "engine/ui/RecycleList.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/ScrollSnakeIndexCallback_OutRank.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

namespace {

// A list 500 high with rows of 100, so five rows fill the view. Row, cell height and source are
// all in place before the first step, when the components start.
struct DemoList {
    explicit DemoList(bool receiver) {
        view = engine::CreateObject("List");
        view->Transform().sizeDelta = {600, 500};
        auto* scroll = view->AddComponent<engine::ui::ScrollView>();
        engine::SceneObject* content = engine::CreateObject("Content", view);
        scroll->content = content;
        engine::SceneObject* row = engine::CreateObject("Row", view);
        row->Transform().sizeDelta = {600, 100};
        if (receiver) row->AddComponent<GameFrameWork::ScrollSnakeIndexCallback_OutRank>();
        // The template itself stays hidden, so the active cells checked later show that the source
        // switches on the rows it hands out.
        row->SetActive(false);
        list = view->AddComponent<engine::ui::RecycleList>();
        list->cellHeight = 100;
        source = view->AddComponent<Demo::InitOnStart_OutRank>();
        source->item = row;
    }
    engine::SceneObject* view = nullptr;
    engine::ui::RecycleList* list = nullptr;
    Demo::InitOnStart_OutRank* source = nullptr;
};

}  // namespace

TEST(InitOnStart_OutRankTest, RowsAreNumberedFromTheBottomAndReusedWhenTheyScrollOut) {
    testsupport::TestRuntime rt;
    DemoList demo(true);
    EXPECT_EQ(demo.source->totalCount, 10) << "set at creation";
    rt.Step();
    rt.Step();
    EXPECT_EQ(demo.list->TotalCount(), 10);
    std::set<engine::SceneObject*> made;
    // Checks the rows now in the list and adds their addresses to `made`, which thus counts the
    // distinct row objects used over the whole test.
    auto check = [&](int firstPosition) {
        ASSERT_FALSE(demo.list->Cells().empty());
        EXPECT_EQ(demo.list->Cells().front().position, firstPosition);
        for (const auto& cell : demo.list->Cells()) {
            ASSERT_TRUE(cell.object);
            made.insert(cell.object.Get());
            // With ten rows, position 0 is named "9" and position 5 is named "4".
            EXPECT_EQ(cell.object->Name(), std::to_string(9 - cell.position));
            EXPECT_TRUE(cell.object->ActiveSelf());
        }
    };
    check(0);
    const size_t shown = made.size();
    EXPECT_GE(shown, 5u);

    // Moving from position 0 to 5 replaces nearly the whole view. Without reuse `made` would grow
    // by about five; the limit allows two spares.
    demo.list->ScrollToCell(5, 0);
    rt.Step();
    check(5);
    EXPECT_LE(made.size(), shown + 2) << "rows that left the view serve the ones that came in";
    // A waiting row must be inactive, or it would still be drawn, and it hangs under the source's
    // object instead of the content.
    for (const auto& row : demo.source->pool) {
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->ActiveSelf());
        EXPECT_EQ(row->Parent(), demo.view) << "a pooled row waits under its source";
    }
    demo.list->ScrollToCell(0, 0);
    rt.Step();
    check(0);
    EXPECT_LE(made.size(), shown + 2) << "scrolling back made no new rows beyond a spare or two";
}

TEST(InitOnStart_OutRankTest, ARowWithoutTheNumbersReceiverIsLogged) {
    testsupport::TestRuntime rt;
    // Created before the list, so that it catches whatever is logged from the first step on.
    testsupport::LogLines log;
    DemoList demo(false);
    rt.Step();
    rt.Step();
    ASSERT_FALSE(demo.list->Cells().empty());
    EXPECT_FALSE(log.Containing("has no receiver for ScrollCellIndex_OutRank").empty());
    // "9" is the name position 0 would get from the receiver. The row is still shown without it;
    // only its number is missing.
    EXPECT_NE(demo.list->Cells().front().object->Name(), "9") << "left unnumbered";
}
