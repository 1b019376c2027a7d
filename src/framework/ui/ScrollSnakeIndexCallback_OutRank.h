#pragma once
// A per-item hook of rank lists: names its object after the item's index.

#include "engine/Component.h"

namespace GameFrameWork {

class ScrollSnakeIndexCallback_OutRank : public engine::Component {
  public:
    void ScrollCellIndex_OutRank(int idx);
};

}  // namespace GameFrameWork
