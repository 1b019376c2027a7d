#pragma once
// Relays events of its skeleton animation to the bus: each listed name equal
// to an event's name is broadcast (as often as it is listed).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}

namespace GameFrameWork {

class SkeletonEventCtrl : public engine::Component {
  public:
    std::vector<std::string> ExchangeEventName;

    void Start() override;

  private:
    engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;
    int subscription_ = 0;
};

}  // namespace GameFrameWork
