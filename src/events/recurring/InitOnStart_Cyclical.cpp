/*
 * Feeds the recycling list with path cells and moves it through the board's animations. Start()
 * sizes and fills the list, finds the current level's place in the window, and picks the chest,
 * opening or level-cleared sequence from the state of the festival and of CyclicalUIDataManager,
 * whose init() has to run first. The choice between head, tail and middle of the path then decides
 * how each step positions the list. The sequences set IsItemInitDone before they refill, because
 * binding a cell is what starts its animation. The later steps reuse targetCell and cellToIndex as
 * Start() left them.
 */
#include "events/recurring/InitOnStart_Cyclical.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "events/recurring/ScrollItemCallback_Cyclical.h"
#include "framework/Messenger.h"

namespace {

CyclicalUIDataManager* Ui() {
    return CyclicalUIDataManager::GetInstance();
}
void Log(const std::string& text) {
    CyclicalUIDataManager::MyLog(text);
}
constexpr float kScrollSeconds = 0.8f;

}  // namespace

// ---------------------------------------------------------------- list start

void InitOnStart_Cyclical::Start() {
    myScroll = Owner()->GetComponent<engine::ui::RecycleList>();
    engine::ui::RecycleList* list = myScroll.Get();
    if (!list) return;
    auto* ui = Ui();
    const auto [width, height] = ui->GetItemSize();
    // The template is resized before the first fill, so cells cloned from it already have the
    // height given to the list.
    if (engine::SceneObject* cell = item.Get()) engine::ui::SetRectSize(*cell, {width, height});
    list->cellHeight = height;
    list->source = engine::Handle<engine::ui::RecycleListSource>(this);

    totalCount = std::max(0, ui->GetShowCount());
    list->SetTotalCount(totalCount);
    // The drag keeps to the levels around the current one: the cleared cells
    // below it and the path beyond the window's reach stay out of its way.
    list->SetUpperLimit(ui->GetMaxLimitCount());
    Log("GetMaxLimitCount:" + std::to_string(ui->GetMaxLimitCount()));
    list->SetLowerLimit(ui->GetMinLimitCount());
    list->SetCurrentLowerIndex(ui->GetMinLimitCount());
    RefillFromEnd();

    auto* view = Owner()->GetComponent<engine::ui::ScrollView>();
    // Without a viewport the list's own object stands in as the visible area.
    engine::SceneObject* port = view && view->viewport ? view->viewport.Get() : Owner();
    const float viewHeight = engine::ui::RectSize(*port).y;
    // 200 units of the view are left out of the count: a view 1800 high holds (1800 - 200) / 200 =
    // 8 bent cells or 4 straight ones.
    pageCellCount = std::max(0, static_cast<int>(std::floor((viewHeight - 200) / height)));

    const int current = CyclicalFestivalManager::GetInstance()->CurCFLevel();
    clearCellcount = ui->GetClearRewardCount(current);
    minLimitCellCount = ui->GetMinLimitCount();
    totalCell = totalCount;
    cellToIndex = totalCell - pageCellCount - minLimitCellCount + 1;
    const int start = ui->GetStartIndex();
    // The same shift that ScrollCellIndex() applies through GetMinLimitCount(), so this search
    // reads the keys the cells will show.
    const int f = ui->CurIndex < 3 ? 0 : -3;
    const std::string currentKey = std::to_string(current);
    // Counts from 1, so the current level has window value targetCell - 1. At level 10 with start
    // 10 and no chest before it, i = 0 reads cell 7 and i = 3 finds cell 10, giving targetCell 4.
    // If the key isn't found, targetCell ends as totalCell.
    targetCell = 0;
    for (int i = 0; i < totalCell; ++i) {
        ++targetCell;
        if (ui->GetItemIdnex(start + i + f) == currentKey) break;
    }
    Log("clearCellcount:" + std::to_string(clearCellcount) + " minLimitCellCount:" +
        std::to_string(minLimitCellCount) + " totalCell:" + std::to_string(totalCell) +
        " pageCellCount:" + std::to_string(pageCellCount) +
        " local index:" + std::to_string(totalCell - minLimitCellCount - pageCellCount) +
        " start index:" + std::to_string(start) + " targetCell index:" +
        std::to_string(targetCell) + " all cell:" + std::to_string(ui->ItemIndexDic.size()));

    // Still runs with IsItemInitDone false; the sequence chosen below sets the flag and fills
    // again where it needs cells to animate.
    RefillCells();
    // A waiting chest goes before a cleared level, the same order in which SetItem() tests them.
    if (CyclicalFestivalManager::GetInstance()->GetRewardsBackups())
        RewardAnime();
    else if (ui->ClearLevelIndex < 1)
        OpenAnime();
    else
        ClearAnime_Step_1();
}

// ---------------------------------------------------------------- source

engine::SceneObject* InitOnStart_Cyclical::TakeCell(engine::SceneObject& content, int) {
    // Handles that have gone empty are dropped until a usable cell turns up; a new one is cloned
    // when the pool runs out.
    while (!pool.empty()) {
        engine::Handle<engine::SceneObject> cell = pool.back();
        pool.pop_back();
        if (!cell) continue;
        cell->SetActive(true);
        return cell.Get();
    }
    if (!item) return nullptr;
    engine::SceneObject* cell = engine::ui::Instantiate(*item, &content, nullptr);
    cell->SetActive(true);
    auto* callback = cell->AddComponent<ScrollItemCallback_Cyclical>();
    callback->Benchmark = Benchmark;
    // Looks up the children and registers the listeners once per clone; a pooled cell skips this
    // and is just bound again.
    callback->Setup();
    return cell;
}

// Turns the list's top-down position into a window value counted from the path's near end: of 25
// cells, position 0 shows value 24 and position 24 shows value 0.
void InitOnStart_Cyclical::BindCell(engine::SceneObject& cell, int position) {
    if (auto* callback = cell.GetComponent<ScrollItemCallback_Cyclical>())
        callback->ScrollCellIndex(totalCount - 1 - position);
}

// The cell's tweens are stopped before it is hidden and pooled, so none carries over to its next
// place.
void InitOnStart_Cyclical::ReturnCell(engine::SceneObject& cell) {
    if (auto* callback = cell.GetComponent<ScrollItemCallback_Cyclical>())
        callback->ScrollCellReturn();
    cell.SetActive(false);
    pool.emplace_back(&cell);
}

void InitOnStart_Cyclical::RefreshItem() {
    if (auto* list = myScroll.Get()) list->ClearCells();
}

// ---------------------------------------------------------------- positioning

bool InitOnStart_Cyclical::Head() const {
    return Ui()->CurIndex <= 2;
}
// True when fewer than a page of cells lies beyond the current level. With 25 cells and 8 to a
// page that starts at targetCell 18, as 25 < 8 + 18.
bool InitOnStart_Cyclical::Tail() const {
    return totalCell < pageCellCount + targetCell;
}

void InitOnStart_Cyclical::RefillFromEnd() {
    if (auto* list = myScroll.Get()) list->RefillCellsFromEnd();
}

void InitOnStart_Cyclical::RefillCells() {
    if (auto* list = myScroll.Get()) {
        list->ClearCells();
        list->JumpToCell(0);
    }
}

void InitOnStart_Cyclical::RefillEndingAt(int n, engine::ui::ListLimits limits) {
    if (auto* list = myScroll.Get()) list->RefillCellsEndingAt(PositionOf(n), limits);
}

void InitOnStart_Cyclical::ScrollTo(int position, float seconds) {
    // The path wants the cell at the foot of the view, with the levels ahead above it.
    if (auto* list = myScroll.Get())
        list->ScrollToCell(position, seconds, engine::tween::Ease::OutQuad,
                           engine::ui::ListEdge::Bottom);
}

void InitOnStart_Cyclical::OpenAnime() {
    auto* ui = Ui();
    ui->IsItemInitDone = true;
    const bool straight = ui->PathState == CFItemPathType::Straight;
    if (straight && targetCell == 3) {
        RefillEndingAt(3);
        ScrollTo(cellToIndex, kScrollSeconds);
        Log("特殊 第二个 OpenAnime " + std::to_string(cellToIndex));
    }
    if (Head()) {
        // Puts the cell before the current level at the foot of the view: with 25 cells and
        // targetCell 3, position 23 shows window value 1, while the current level has value 2.
        cellToIndex = totalCell - targetCell + 1;
        RefillEndingAt(targetCell + 1);
        ScrollTo(cellToIndex, kScrollSeconds);
        Log(straight ? "头 OpenAnime " + std::to_string(cellToIndex) : "头 OpenAnime");
    } else if (Tail()) {
        RefillCells();
        Log("尾 OpenAnime");
    } else {
        RefillEndingAt(targetCell + 1);
        ScrollTo(cellToIndex, kScrollSeconds);
        Log("中 OpenAnime");
    }
}

void InitOnStart_Cyclical::RewardAnime() {
    Ui()->IsItemInitDone = true;
    if (Head()) {
        // The earned chest is near the window's start: bind the cells there again
        // now that they may animate.
        RefillFromEnd();
        Log("RewardAnime 头");
    } else if (Tail()) {
        RefillCells();
        Log("RewardAnime 尾");
    } else {
        // The current level has value targetCell - 1, so this ends the view three cells before it
        // and keeps the chest just behind it in sight. The refill also starts that chest's
        // animation.
        RefillEndingAt(targetCell - 4, engine::ui::ListLimits::Pass);
        Log("RewardAnime 中");
    }
}

void InitOnStart_Cyclical::ClearAnime_Step_1() {
    auto* ui = Ui();
    ui->IsItemInitDone = true;
    if (Head()) {
        RefillFromEnd();
        Log("头 ClearAnime_Step_1");
    } else if (Tail()) {
        RefillCells();
        if (ui->PathState == CFItemPathType::Straight)
            Log("尾 ClearAnime_Step_1 " + std::to_string(targetCell) + " " +
                std::to_string(pageCellCount / 2) + " " + std::to_string(totalCell));
        else
            Log("尾 ClearAnime_Step_1 ");
    } else {
        // Ends the view two cells before the current level, whose cell starts its level-cleared
        // animation as it is bound.
        RefillEndingAt(targetCell - 3, engine::ui::ListLimits::Pass);
        Log("中 ClearAnime_Step_1");
    }
}

void InitOnStart_Cyclical::ClearAnim_Step_2() {
    Ui()->IsItemInitDone = true;
    if (Head()) {
        cellToIndex = totalCell - targetCell + 1;
        ScrollTo(cellToIndex, kScrollSeconds);
        Log("头 ClearAnim_Step_2");
    } else if (Tail()) {
        // The list already rests at its top from the first step, so it isn't moved.
        Log("尾 ClearAnim_Step_2");
    } else {
        ScrollTo(cellToIndex, kScrollSeconds);
        Log("中 ClearAnim_Step_2");
    }
}

void InitOnStart_Cyclical::RewardAnime_Move_Step_3() {
    Ui()->IsItemInitDone = true;
    if (Head()) {
        cellToIndex = totalCell - targetCell + 2;
        Log("头 RewardAnime_Step_2");
    } else if (Tail()) {
        // Jumps without ClearCells(), unlike RefillCells(): handing the cells back would stop
        // their tweens and reset their looks.
        if (auto* list = myScroll.Get()) list->JumpToCell(0);
        Log("尾 RewardAnime_Step_2");
    } else {
        ScrollTo(cellToIndex, kScrollSeconds);
        Log("中 RewardAnime_Step_2");
    }
    // Sent whichever branch ran and without waiting for the scroll to end. The cells answer it in
    // OnRewardMoved(), where the current level starts its own animation.
    GameFrameWork::Messenger::Broadcast("MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_3");
}

void InitOnStart_Cyclical::RewardAnime_Move_Step_5() {
    auto* ui = Ui();
    ui->IsItemInitDone = true;
    const bool straight = ui->PathState == CFItemPathType::Straight;
    if (straight ? ui->CurIndex < 3 : Head()) {
        cellToIndex = totalCell - targetCell + 1;
        Log("头 RewardAnime_Step_4");
    } else if (Tail()) {
        // No ClearCells() here either, so the current level keeps the look and turning halo its
        // animation has just given it.
        if (auto* list = myScroll.Get()) list->JumpToCell(0);
        if (straight)
            Log("尾 RewardAnime_Step_4");
        else
            Log("尾 RewardAnime_Step_4 " + std::to_string(targetCell) + " " +
                std::to_string(pageCellCount) + " " + std::to_string(totalCell));
    } else {
        ScrollTo(cellToIndex, kScrollSeconds);
        Log("中 RewardAnime_Step_4");
    }
}
