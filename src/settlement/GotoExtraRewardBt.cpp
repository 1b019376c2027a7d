/*
 * Shows how far the player is toward the next extra level reward and plays one won level onto the
 * bar. Init sets the bar one level behind the count, AddScore moves it up to the count, and Filled
 * then either announces the end or opens the reward box. The outcome of the level arrives as two
 * flags in CloudCtrlManager, so Init has to read them before the AddScore pass clears them.
 */
#include "settlement/GotoExtraRewardBt.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "remote/CloudCtrlManager.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;

namespace {

// Both flags are used up together when the step is over; one left set could send a later Init down
// the won-level branch again.
void ClearFlags() {
    auto* cc = CloudCtrlManager::GetInstance();
    cc->IsPlayExtraRewardAni = false;
    cc->IsShowExtraReward = false;
}

}  // namespace

// A part that is not found leaves its handle empty, and the other methods test each handle before
// using it.
void GotoExtraRewardBt::OnCreate() {
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* rate =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(root, "Rate"))
        Rate = rate->GetComponent<engine::ui::Slider>();
    ValueTxt = GameFrameWork::SceneObjectHelper::FindTheChildNode(root, "ValueTxt");
    Skeleton = root->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    Init();
}

void GotoExtraRewardBt::Init() {
    auto* cc = CloudCtrlManager::GetInstance();
    const LevelManager* lm = LevelManager::GetInstance();
    bool shown = false;
    // A pending win counts only on the newest level. On a replay of an older level the icon check
    // alone decides whether the button shows.
    if ((cc->IsPlayExtraRewardAni || cc->IsShowExtraReward) &&
        lm->CurLevelSerial == lm->MaxLevelSerial) {
        shown = true;
    } else {
        isShowStaicIcon = cc->CheckExtraRewardIcon();
        shown = isShowStaicIcon;
    }
    Owner()->SetActive(shown);
    const auto& extra = cc->CurExtraReward;
    // A bar that waits for AddScore starts one level short, so that there is a step to fill. With
    // startLevel 10 and MaxLevelSerial 14 it stands at 2 here and AddScore raises it to 3; the
    // plain icon has no step to come and stands at 3 at once.
    TargetDistance = lm->MaxLevelSerial - extra.startLevel - (isShowStaicIcon ? 1 : 2);
    ShowProgress();
    // Placing the bar is no progress step, so its change listeners are not called.
    if (engine::ui::Slider* rate = Rate.Get()) rate->SetValueWithoutNotify(sliderValue);
    engine::Log::Info(
        "==cc== GotoExtraRewardBt init Ani:" + std::to_string(cc->IsPlayExtraRewardAni) +
        " show:" + std::to_string(cc->IsShowExtraReward) +
        " static:" + std::to_string(isShowStaicIcon) + " target" +
        std::to_string(extra.targetLevel) + " now:" + std::to_string(lm->MaxLevelSerial) +
        " Distance:" + std::to_string(TargetDistance) + " rate:" + std::to_string(sliderValue));
}

void GotoExtraRewardBt::ShowProgress() {
    const auto& extra = CloudCtrlManager::GetInstance()->CurExtraReward;
    // The test for a zero span prevents a division by zero. A distance of 3 over a span of 5 gives
    // 0.6.
    sliderValue = TargetDistance == 0 || extra.spanLevel == 0
                      ? 0
                      : static_cast<float>(TargetDistance) / static_cast<float>(extra.spanLevel);
    if (engine::SceneObject* o = ValueTxt.Get())
        if (auto* text = o->GetComponent<engine::ui::Text>())
            // Counted over the cycle's span, as the bar is. Once a reward is earned
            // the record already names the next cycle, which lies ahead: 0 then.
            text->text =
                std::to_string(std::clamp(TargetDistance, 0, std::max(0, extra.spanLevel))) + "/" +
                std::to_string(extra.spanLevel);
}

void GotoExtraRewardBt::AddScore() {
    const auto& extra = CloudCtrlManager::GetInstance()->CurExtraReward;
    const int max = LevelManager::GetInstance()->MaxLevelSerial;
    // One level past startLevel the distance is still 0, and the plain icon has no step to play,
    // so the end is announced without animation. The flags are cleared first, so listeners already
    // find them down.
    if (max == extra.startLevel + 1 || isShowStaicIcon) {
        ClearFlags();
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_EXTRAREWARD_FINISHED);
        return;
    }
    TargetDistance = max - extra.startLevel - 1;
    ShowProgress();
    if (engine::anim::SkeletonAnimation* s = Skeleton.Get()) s->ClearTracks();
    AudioManager::GetInstance()->PlayClip(ClipType::ArenaAddScore);
    engine::Handle<GotoExtraRewardBt> self(this);
    engine::ui::Slider* rate = Rate.Get();
    if (!rate) {
        Filled();  // no bar to fill: the step is over at once
        return;
    }
    // The tween starts from the value Init gave the slider; the text already shows the new count,
    // because ShowProgress ran before it.
    engine::tween::Sequence()
        .Append(engine::tween::To([rate] { return rate->Value(); },
                                  [rate](float v) { rate->SetValue(v); }, sliderValue, 0.6f)
                    .SetEase(engine::tween::Ease::InOutQuad))
        .SetTarget(Owner())
        .OnComplete([self] {
            // The button can be destroyed while the bar fills; the handle then gives null and
            // nothing follows.
            if (GotoExtraRewardBt* b = self.Get()) b->Filled();
        });
}

void GotoExtraRewardBt::Filled() {
    auto* cc = CloudCtrlManager::GetInstance();
    // This flag tells an earned reward from a plain step and has to be read before ClearFlags
    // resets it.
    if (!cc->IsPlayExtraRewardAni) {
        engine::Log::Info("==cc== GotoExtraRewardBt 正常涨进度条");
        ClearFlags();
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_EXTRAREWARD_FINISHED);
        return;
    }
    engine::Log::Info("==cc== GotoExtraRewardBt 播放奖励动画");
    ClearFlags();
    engine::SceneObject* from = Skeleton.Get() ? Skeleton.Get()->Owner() : Owner();
    const engine::Vector2 at = engine::ui::WorldPosition(*from);
    // Position, scale and box type are handed over through GameDef, so all three are set before
    // the layer is opened.
    GameDef::SmallRewardBoxPos_Extra = {at.x, at.y, 0};
    GameDef::SmallRewardBoxScale_Extra = {0.48f, 0.48f, 0.48f};
    GameDef::MyRewardBoxType = ReawrdBoxType::ExtraReward;
    OpenViewManager::OpenGeneralRewardBoxLayer();
    Owner()->SetActive(false);
}
