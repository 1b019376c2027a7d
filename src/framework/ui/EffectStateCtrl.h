#pragma once
// Reports the end of its particle effect on the bus as "effectEnd".

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::anim {
class ParticleEffect;
}

namespace GameFrameWork {

class EffectStateCtrl : public engine::Component {
  public:
    void Start() override;

  private:
    engine::Handle<engine::anim::ParticleEffect> ps;
    int subscription_ = 0;
};

}  // namespace GameFrameWork
