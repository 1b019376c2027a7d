/*
 * Drives a RecycleList over a ScrollView and checks two things after a move: the content's y
 * offset and which cell positions the list holds. The offset grows towards the end of the list,
 * from 0 to 1600, because 20 cells of 100 make 2000 and the view shows 400 of it. Moves come from
 * the list's own calls or from a simulated drag, and the two are held to the limits differently.
 * Cells supplies the objects the list asks for and takes them back when it is done with them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecycleList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Makes plain cells and keeps the hidden ones.
class Cells : public RecycleListSource {
  public:
    // Takes the cell hidden last, if there is one, and shows it again. It needs no new parent,
    // since ReturnCell only hides a cell. Otherwise a new one is made under the content.
    SceneObject* TakeCell(SceneObject& content, int) override {
        if (!pool.empty()) {
            SceneObject* cell = pool.back().Get();
            pool.pop_back();
            cell->SetActive(true);
            return cell;
        }
        return CreateObject("cell", &content);
    }
    // Empty because the tests read positions from the list and never look at what a cell shows.
    void BindCell(SceneObject&, int) override {}
    void ReturnCell(SceneObject& cell) override {
        cell.SetActive(false);
        pool.emplace_back(&cell);
    }
    std::vector<Handle<SceneObject>> pool;
};

// 20 cells of 100 in a 200 x 400 view: four in view at a time.
class RecycleListTest : public ::testing::Test {
  protected:
    // The body runs after the member initialisers, so the runtime is already up when the first
    // object is created. Inertia is off so that the content does not glide on after a drag.
    RecycleListTest() {
        view = CreateObject("view");
        view->Transform().sizeDelta = {200, 400};
        view->AddComponent<Image>();
        content = CreateObject("content", view);
        scroll = view->AddComponent<ScrollView>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
        auto* source = view->AddComponent<Cells>();
        list = view->AddComponent<RecycleList>();
        list->cellHeight = 100;
        list->source = Handle<RecycleListSource>(source);
        list->SetTotalCount(20);
    }
    float Y() const { return content->Transform().anchoredPosition.y; }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (const auto& cell : list->Cells()) out.push_back(cell.position);
        return out;
    }
    // Goes by way of the halfway point, with a frame after each move and after the release. A
    // positive distance raises the offset: from 1100, Drag(100) ends at 1200.
    void Drag(float by) {
        ui.PointerDown(c);
        ui.PointerMove({c.x, c.y + by / 2});
        rt.Step();
        ui.PointerMove({c.x, c.y + by});
        rt.Step();
        ui.PointerUp({c.x, c.y + by});
        rt.Step();
    }
    // Has to stay above ui: members are initialised in this order, and the runtime must exist
    // before UiSystem::Get() is called.
    testsupport::TestRuntime rt;
    UiSystem& ui = UiSystem::Get();
    const Vector2 c{540, 960};
    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
    RecycleList* list = nullptr;
};

}  // namespace

TEST_F(RecycleListTest, CellsInViewAreBoundAndACellOnlyTouchingTheEdgeIsNot) {
    list->JumpToCell(5);
    EXPECT_EQ(Y(), 500);
    // The view spans 500 to 900. Cell 4 ends at 500 and cell 9 starts at 900, so both only touch
    // an edge and are left out.
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8}));
    // With a duration of 0 the move is done at once, without a frame. The foot of cell 10 is at
    // 1100, less the view's 400 gives 700.
    list->ScrollToCell(10, 0, tween::Ease::OutQuad, ListEdge::Bottom);
    EXPECT_EQ(Y(), 700) << "cell 10 at the foot of the view";
    EXPECT_EQ(Shown(), (std::vector<int>{7, 8, 9, 10}));
    // Cell 2 ends at 300, and 300 - 400 would be -100, so the offset is held at 0.
    list->RefillCellsEndingAt(2);
    EXPECT_EQ(Y(), 0) << "no further than the list's top";
    list->RefillCellsFromEnd();
    EXPECT_EQ(Shown(), (std::vector<int>{16, 17, 18, 19}));
}

TEST_F(RecycleListTest, AScrollFollowsItsEaseCurveAndEndsOnTheCell) {
    list->ScrollToCell(10, 1, tween::Ease::InQuad);
    // Half the time squared is 0.25, and a quarter of the 1000 to go is 250. The tolerance leaves
    // room for whole frames.
    rt.RunFor(0.5);
    EXPECT_NEAR(Y(), 250, 20) << "an in-quad curve has a quarter of the way at half the time";
    rt.RunFor(0.6);
    EXPECT_EQ(Y(), 1000);
    EXPECT_EQ(Shown().front(), 10);
}

TEST_F(RecycleListTest, TheLimitsHoldTheDragAndTheListsOwnMoves) {
    list->SetLowerLimit(3);
    list->SetCurrentLowerIndex(2);
    EXPECT_EQ(list->CurrentLowerIndex(), 3) << "never below the lower limit";
    list->SetUpperLimit(5);
    // Bottom stop: cells 17..19 stay below the view; top stop: cell 11 at the top.
    EXPECT_EQ(list->BottomStop(), 1300);
    EXPECT_EQ(list->TopStop(), 1100);

    list->RefillCellsFromEnd();
    EXPECT_EQ(Y(), 1300);
    EXPECT_EQ(Shown(), (std::vector<int>{13, 14, 15, 16}));
    // Cell 0 would need offset 0, which lies before the allowed range of 1100 to 1300.
    list->JumpToCell(0);
    EXPECT_EQ(Y(), 1100) << "the top stop";
    list->RefillCellsEndingAt(19);
    EXPECT_EQ(Y(), 1300) << "kept to the bottom stop";
    list->RefillCellsEndingAt(19, ListLimits::Pass);
    EXPECT_EQ(Y(), 1600) << "a refill told to pass the limits shows the list's end";
    EXPECT_EQ(Shown(), (std::vector<int>{16, 17, 18, 19}));
    // These frames pass without a drag, to show that the limits do not pull back an offset the
    // list was told to take.
    rt.Run(3);
    EXPECT_EQ(Y(), 1600) << "the list's own move stands";

    Drag(50);
    EXPECT_EQ(Y(), 1300) << "the player's drag is brought back inside";
    // From 1300 this asks for 300 and is stopped at 1100.
    Drag(-1000);
    EXPECT_EQ(Y(), 1100);
    Drag(100);
    EXPECT_EQ(Y(), 1200) << "inside the limits the drag moves freely";

    list->SetUpperLimit(0);
    list->SetLowerLimit(0);
    list->SetCurrentLowerIndex(0);
    Drag(-2000);
    EXPECT_EQ(Y(), 0) << "no limits: the whole list";
}
