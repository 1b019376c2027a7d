/*
 * Turns the index into decimal text for the owner's name, so 3 becomes "3".
 */
#include "framework/ui/ScrollSnakeIndexCallback_OutRank.h"

#include <string>

#include "engine/SceneObject.h"

namespace GameFrameWork {

void ScrollSnakeIndexCallback_OutRank::ScrollCellIndex_OutRank(int idx) {
    Owner()->SetName(std::to_string(idx));
}

}  // namespace GameFrameWork
