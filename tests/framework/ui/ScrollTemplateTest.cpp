/*
 * Two scrolling lists are checked that keep objects only for the cells near the view: a grid that
 * moves row objects to the rows coming in, and a list that borrows its cells from a pool and gives
 * them back. The tests set the content's position by hand and then call UpdataView or
 * CheckShowOrHide themselves. After that they read which index holds which object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/CustomSV.h"
#include "framework/ui/ScrollTemplate.h"
#include "support/TestRuntime.h"

using engine::SceneObject;
using GameFrameWork::ScrollTemplate;

namespace {

// A vertical view of 300 with cells 100 x 50, 10 apart: seven rows with objects.
class Grid : public ::testing::Test {
  protected:
    // Builds view, content and an inactive template cell, then the grid. Init comes last because
    // it makes the cells from the fields set before it. It also calls ItemInit, so inits lists the
    // indices in the order their objects were made.
    ScrollTemplate* Make(int rows, int cols) {
        SceneObject* view = engine::CreateObject("View");
        view->Transform().sizeDelta = {300, 300};
        auto* sv = view->AddComponent<engine::ui::ScrollView>();
        sv->horizontal = false;
        SceneObject* content = engine::CreateObject("Content", view);
        sv->content = content;
        SceneObject* cell = engine::CreateObject("Cell", view);
        cell->Transform().sizeDelta = {100, 50};
        cell->SetActive(false);
        auto* grid = view->AddComponent<ScrollTemplate>();
        grid->itemTemplate = cell;
        grid->RowCount = rows;
        grid->ColCount = cols;
        grid->viewColCount = cols;
        grid->xSpacing = 10;
        grid->ySpacing = 10;
        grid->ItemInit = [this](SceneObject*, int index) { inits.push_back(index); };
        grid->Init();
        return grid;
    }
    // Reads one row as object names, with "-" for a cell that holds no object at the moment. DDToD
    // takes the column first: with 2 columns, row 6 gives the indices 12 and 13, and the objects
    // bear those numbers as names.
    std::vector<std::string> RowNames(ScrollTemplate* g, int row) {
        std::vector<std::string> names;
        for (int c = 0; c < g->ColCount; ++c) {
            SceneObject* o = g->Items[g->DDToD(c, row)].obj.Get();
            names.push_back(o ? o->Name() : "-");
        }
        return names;
    }
    testsupport::TestRuntime rt;
    std::vector<int> inits;
};

}  // namespace

TEST_F(Grid, CellsCentredAndRowsThatFit) {
    ScrollTemplate* g = Make(20, 2);
    // Two cells of 100 and a gap of 10 are 210 wide, centred on 0: the left centre is -105 + 50 =
    // -55. Item 2 starts the second row, one step of 60 down plus half a cell.
    EXPECT_FLOAT_EQ(g->Items[0].Pos.x, -55);
    EXPECT_FLOAT_EQ(g->Items[1].Pos.x, 55);
    EXPECT_FLOAT_EQ(g->Items[2].Pos.y, -(60 + 25));
    // Five steps of 60 fill the 300 of the view, and two more rows are kept. Seven rows of two
    // cells make the 14 inits.
    EXPECT_EQ(g->viewRowCount, 7);
    EXPECT_EQ(inits.size(), 14u);
    EXPECT_EQ(RowNames(g, 6), (std::vector<std::string>{"12", "13"}));
    EXPECT_EQ(RowNames(g, 7), (std::vector<std::string>{"-", "-"}));
}

TEST_F(Grid, ScrollingForwardMovesTheFirstRowAhead) {
    ScrollTemplate* g = Make(20, 2);
    SceneObject* first = g->Items[0].obj.Get();
    SceneObject* content = g->Owner()->GetComponent<engine::ui::ScrollView>()->content.Get();
    // The step is 50 + 10 = 60, so 61 is just past row 0. The seven kept rows are then 1 to 7, and
    // row 7 holds items 14 and 15.
    content->Transform().anchoredPosition.y = 61;  // one row down
    g->UpdataView();
    EXPECT_EQ(g->curRowIndex, 1);
    EXPECT_EQ(RowNames(g, 0), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(RowNames(g, 7), (std::vector<std::string>{"14", "15"}));
    // No new object is made: the one that showed item 0 is moved, renamed and placed at item 14.
    EXPECT_EQ(g->Items[14].obj.Get(), first);
    EXPECT_EQ(engine::ui::LocalPosition(*first).y, g->Items[14].Pos.y);
    // And back.
    content->Transform().anchoredPosition.y = 0;
    g->UpdataView();
    EXPECT_EQ(RowNames(g, 0), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(RowNames(g, 7), (std::vector<std::string>{"-", "-"}));
}

TEST_F(Grid, GridShorterThanTheViewMakesOnlyItsRows) {
    ScrollTemplate* g = Make(3, 2);
    EXPECT_EQ(g->viewRowCount, 3);
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(g->Owner()->GetComponent<engine::ui::ScrollView>()->content->ChildCount(), 6u);
    SceneObject* content = g->Owner()->GetComponent<engine::ui::ScrollView>()->content.Get();
    // 130 is past two steps of 60, yet the rows must keep their objects, since there is no further
    // row to move them to.
    content->Transform().anchoredPosition.y = 130;
    g->UpdataView();
    for (int row = 0; row < 3; ++row) EXPECT_EQ(RowNames(g, row)[0], std::to_string(row * 2));
}

namespace {

// The -1 tells a cell that was never given data from one that shows item 0.
struct Cell : engine::Component {
    int shown = -1;
    void SetData(const int& v) { shown = v; }
};

class Pool : public GameFrameWork::ScrollObjectPool {
  public:
    // Hands out the object put back last, and creates one with a Cell only when none is idle. An
    // object that went back during an update can therefore come out again in the same update.
    SceneObject* Get(const std::string& res, const std::string&) override {
        ++gets;
        if (!idle.empty()) {
            SceneObject* o = idle.back();
            idle.pop_back();
            return o;
        }
        SceneObject* o = engine::CreateObject(res);
        o->AddComponent<Cell>();
        return o;
    }
    void Put(const std::string&, SceneObject* o) override { idle.push_back(o); }
    std::vector<SceneObject*> idle;
    int gets = 0;
};

}  // namespace

TEST(CustomSVTest, ShowsOnlyTheBandAndReturnsTheRest) {
    testsupport::TestRuntime rt;
    Pool pool;
    GameFrameWork::CustomSV<int, Cell> list(pool);
    SceneObject* content = engine::CreateObject("Content");
    std::vector<int> data{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Ten items in two columns make five rows of 100, which is the 500 in the height expected
    // below.
    list.Init("ab", "cell", 50, 100, {1, 1, 1}, 2, content, 150, "Down", data, 20, 30);
    EXPECT_FLOAT_EQ(content->Transform().sizeDelta.y, 30 + 500 - 20);
    list.CheckShowOrHide();
    // a = 20: rows 0 and 1 → items 0 to 3.
    EXPECT_EQ(list.oldMinIndex, 0);
    EXPECT_EQ(list.oldMaxIndex, 3);
    EXPECT_EQ(list.nowShowItems.size(), 4u);
    EXPECT_EQ(list.nowShowItems[3]->GetComponent<Cell>()->shown, 3);
    content->Transform().anchoredPosition.y = -300;  // pulled the wrong way: nothing happens
    list.CheckShowOrHide();
    EXPECT_EQ(list.oldMinIndex, 0);
    // At 300, with rows of 100, the band begins with row 3, whose first item is 3 * 2 = 6. It ends
    // at item 9, the last one there is.
    content->Transform().anchoredPosition.y = 300;
    list.CheckShowOrHide();
    EXPECT_EQ(list.oldMinIndex, 6);
    EXPECT_EQ(list.oldMaxIndex, 9);
    EXPECT_EQ(pool.idle.size(), 0u);  // the four went back and came out again
    // An item that leaves the band loses its entry too, so the map does not point at an object
    // that now shows something else.
    EXPECT_EQ(list.nowShowItems.count(0), 0u);
}
