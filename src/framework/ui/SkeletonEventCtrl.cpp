/*
 * Subscribes to the skeleton animation on its own object and reads ExchangeEventName at each
 * event, so later changes to the list apply without a new subscription.
 */
#include "framework/ui/SkeletonEventCtrl.h"

#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "framework/Messenger.h"

namespace GameFrameWork {

void SkeletonEventCtrl::Start() {
    skeletonAnimation = Owner()->GetComponent<engine::anim::SkeletonAnimation>();
    // A non-zero subscription_ stops a second Start from adding another listener and doubling the
    // broadcasts.
    if (!skeletonAnimation || subscription_) return;
    engine::Handle<SkeletonEventCtrl> self(this);
    subscription_ = skeletonAnimation->onEvent.AddListener(
        [self](const std::string&, const std::string& event) {
            SkeletonEventCtrl* s = self.Get();
            if (!s) return;
            for (const std::string& name : s->ExchangeEventName)
                if (name == event) Messenger::Broadcast(name);
        });
}

}  // namespace GameFrameWork
