#pragma once
// The extra-reward entry, on the home page and on the level-complete screen:
// a bar of the levels won toward the next extra level reward. After a won level
// the level-complete screen calls AddScore; the bar fills one level and, when
// the reward was earned on this level, the reward box opens from the button's
// animation (the box's close says "MSG_EXTRAREWARD_FINISHED"); otherwise the
// button says it at once.
//
// Its screen adds it once the button's children are built: it finds its parts
// by name under its own object when created ("Rate", a slider; "ValueTxt"; a
// skeleton below).

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class Slider;
}

class GotoExtraRewardBt : public engine::Component {
  public:
    engine::Handle<engine::ui::Slider> Rate;
    engine::Handle<engine::anim::SkeletonAnimation> Skeleton;
    engine::Handle<engine::SceneObject> ValueTxt;
    int TargetDistance = 0;
    float sliderValue = 0;
    // The entry shows the reward of the current level as a plain icon.
    bool isShowStaicIcon = false;

    void OnCreate() override;
    // Visibility, distance text and bar, from the extra reward's state.
    void Init();
    // One won level: fills the bar over 0.6 s, then opens the reward box or
    // says "MSG_EXTRAREWARD_FINISHED".
    void AddScore();

  private:
    void ShowProgress();
    void Filled();
};
