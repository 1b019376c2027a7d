/*
 * Start listens to the effect's onStopped once, as a non-zero subscription_ stops a second
 * listener, and the callback stays silent when this component is gone.
 */
#include "framework/ui/EffectStateCtrl.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "framework/Messenger.h"

namespace GameFrameWork {

void EffectStateCtrl::Start() {
    ps = Owner()->GetComponent<engine::anim::ParticleEffect>();
    if (!ps || subscription_) return;
    engine::Handle<EffectStateCtrl> self(this);
    subscription_ = ps->onStopped.AddListener([self] {
        if (!self) return;
        engine::Log::Info("粒子停止");
        Messenger::Broadcast("effectEnd");
    });
}

}  // namespace GameFrameWork
