/*
 * Supplies a recycling list with ten demo rows, reusing returned cells before copying the
 * template. The list drives it: setting the count in Start makes it ask for cells, which are then
 * bound and later given back to the pool.
 */
#include "arena/screens/InitOnStart_OutRank.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Clone.h"
#include "framework/ui/ScrollSnakeIndexCallback_OutRank.h"

namespace Demo {

void InitOnStart_OutRank::OnCreate() {
    totalCount = 10;
}

void InitOnStart_OutRank::Start() {
    auto* list = Owner()->GetComponent<engine::ui::RecycleList>();
    if (!list) {
        engine::Log::Error("InitOnStart_OutRank: no list on " + Owner()->Name());
        return;
    }
    // Set before the count, because the list turns to its source as it fills.
    list->source = this;
    list->SetTotalCount(totalCount);
}

engine::SceneObject* InitOnStart_OutRank::TakeCell(engine::SceneObject& content, int) {
    while (!pool.empty()) {
        engine::Handle<engine::SceneObject> cell = pool.back();
        pool.pop_back();
        // Skips pooled cells that were destroyed in the meantime.
        if (!cell) continue;
        cell->SetParent(&content);
        cell->SetActive(true);
        return cell.Get();
    }
    // Without a template no row can be made, and the list gets null.
    if (!item) return nullptr;
    engine::SceneObject* cell = engine::ui::Instantiate(*item, &content);
    // The receiver is no copied component: the copy takes it from its template.
    using Receiver = GameFrameWork::ScrollSnakeIndexCallback_OutRank;
    if (item->GetComponent<Receiver>() && !cell->GetComponent<Receiver>())
        cell->AddComponent<Receiver>();
    cell->SetActive(true);
    return cell;
}

void InitOnStart_OutRank::BindCell(engine::SceneObject& cell, int position) {
    // With ten rows, position 0 gets number 9 and position 9 gets 0.
    const int idx = totalCount - 1 - position;
    if (auto* row = cell.GetComponent<GameFrameWork::ScrollSnakeIndexCallback_OutRank>())
        row->ScrollCellIndex_OutRank(idx);
    else
        engine::Log::Error("InitOnStart_OutRank: row " + cell.Name() +
                           " has no receiver for ScrollCellIndex_OutRank");
}

void InitOnStart_OutRank::ReturnCell(engine::SceneObject& cell) {
    cell.SetActive(false);
    cell.SetParent(Owner());
    pool.emplace_back(&cell);
}

}  // namespace Demo
