#pragma once
// A demo source of rows for a recycling list of ranks: it hands out pooled or
// new copies of its row template, numbers each bound row from the bottom
// (`ScrollSnakeIndexCallback_OutRank` names the row after its number) and takes
// rows back into its pool. Nothing in the game uses it; it shows how a rank
// list is fed.

#include <vector>

#include "engine/Object.h"
#include "engine/ui/RecycleList.h"

namespace Demo {

class InitOnStart_OutRank : public engine::ui::RecycleListSource {
  public:
    engine::Handle<engine::SceneObject> item;  // the row template
    int totalCount = -1;                       // 10 once created
    std::vector<engine::Handle<engine::SceneObject>> pool;

    engine::SceneObject* TakeCell(engine::SceneObject& content, int position) override;
    // Sends the row its number, totalCount - 1 - position; a row without the
    // number's receiver is logged.
    void BindCell(engine::SceneObject& cell, int position) override;
    void ReturnCell(engine::SceneObject& cell) override;

  protected:
    void OnCreate() override;
    // Becomes its list's source with `totalCount` rows; the list fills itself.
    void Start() override;
};

}  // namespace Demo
