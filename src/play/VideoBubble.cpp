/*
 * Counts down to a bubble and then moves it by tweens and skeletal animation, with BubbleMode
 * choosing the kind of appearance. Init sets mode and interval, Tick runs the interval out and
 * starts StartWave or StartBubbling, and the end of either leads back to Init for the next round.
 * Init acts only in mode 0, so code that restarts the cycle clears the mode first. CountDown below
 * zero means nothing is being counted. Dragging clears the current movement and, on release, sends
 * the bubble off on a new wave from where it is.
 */
#include "play/VideoBubble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "play/PlayNeighbours.h"
#include "play/VideoAwards.h"
#include "puzzle/view/BottleCtrl.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using play::VIDEO_INDEX;

int VideoBubble::BaseMode(int group) {
    if (group == 33) return 1;
    if (group >= 34 && group <= 37) return 2;
    return 0;
}

// The call has a side effect: on level 30 it stores the flag and returns 1, and the next call goes
// by coins, for example 150 with 600 coins. Call it just once for each new count-down.
int VideoBubble::IntervalTime() {
    auto* store = GameFrameWork::UserFileData::GetInstance();
    if (LevelManager::GetInstance()->CurLevelSerial == 30 &&
        !store->GetBoolForKey("VideoBubbleShowed", false)) {
        store->SetBoolForKey("VideoBubbleShowed", true);
        return 1;
    }
    const int coins = play::PlayNeighbours::Get().CoinCount();
    if (coins <= 500) return 120;
    if (coins <= 1000) return 150;
    if (coins <= 5000) return 180;
    return 210;
}

void VideoBubble::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "VideoBubble", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<VideoBubble>();
        });
}

void VideoBubble::Place() {
    // OnEnable and Init both come through here; the flag keeps the click listener single and
    // BasePos fixed after the first.
    if (placed_) return;
    placed_ = true;
    engine::SceneObject* self = Owner();
    if (!TimeText) TimeText = GameFrameWork::SceneObjectHelper::FindTheChildNode(self, "TimeText");
    if (!Particle) Particle = GameFrameWork::SceneObjectHelper::FindTheChildNode(self, "Particle");
    if (!Anim) Anim = self->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    if (auto* button = self->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([this] { OnClick(); });
    const float w =
        GameDef::GetInstance()->realSize.x > 0 ? GameDef::GetInstance()->realSize.x : 1080;
    const float width = engine::ui::RectSize(*self).x;
    // The resting place is just past the left edge, measured from the middle: a 200 wide bubble on
    // a 1080 wide screen rests at -100 - 540 = -640.
    BasePos = {-width / 2 - w / 2, 620};
    self->Transform().anchoredPosition = BasePos;
    HideParticle();
}

void VideoBubble::OnEnable() {
    // Routines stop with a hidden widget: each showing starts the count-down afresh.
    Place();
    // Stopping the old routine first keeps two of them from counting at double speed. CountDown
    // itself is not reset here; only the one-second wait begins anew.
    StopRoutine(routine_);
    routine_ = StartRoutine(CountDownRoutine());
}

engine::Routine VideoBubble::CountDownRoutine() {
    for (;;) {
        co_await engine::WaitSeconds(1);
        Tick();
    }
}

void VideoBubble::RefreshText() {
    engine::SceneObject* t = TimeText.Get();
    // Tick calls this every second, also while the text is hidden between count-downs, when there
    // is nothing to write.
    if (!t || !t->ActiveInHierarchy()) return;
    if (auto* text = t->GetComponent<engine::ui::Text>())
        text->text = play::CountDownText(CountDown);
}

void VideoBubble::ClearMovement() {
    // This also drops the delayed calls of StartBubbling and Emerge, because they name the owner
    // as their target.
    engine::tween::Kill(Owner());
    engine::anim::SkeletonAnimation* anim = Anim.Get();
    if (!anim) return;
    anim->ClearTracks();
    // Listeners are removed by id and the ids zeroed, so the next bubbling starts with one set of
    // handlers and not two.
    if (animStart_) anim->onStart.RemoveListener(animStart_);
    if (animComplete_) anim->onComplete.RemoveListener(animComplete_);
    animStart_ = animComplete_ = 0;
}

void VideoBubble::Init() {
    // A bubble already counting or moving is left undisturbed. Outside groups 33 to 37 the mode is
    // 0 again afterwards, so Tick stays idle.
    if (BubbleMode != 0) return;
    Place();
    GameFrameWork::Messenger::Broadcast(GameDef::MSG_BUBBLE_VIDEO_ON_INIT);
    Paused = false;
    BubbleMode = BaseMode(MySdkTool::GetInstance()->MobileRewardFirebaseGroup);
    CountDown = static_cast<float>(IntervalTime());
    if (engine::SceneObject* t = TimeText.Get()) t->SetActive(true);
    RefreshText();
    ClearMovement();
    Owner()->Transform().anchoredPosition = BasePos;
}

void VideoBubble::Stop() {
    Paused = false;
    BubbleMode = 0;
    CountDown = -1;
    HideParticle();
    ClearMovement();
    Owner()->Transform().anchoredPosition = BasePos;
}

void VideoBubble::Pause() {
    if (Paused) return;
    Paused = true;
    // The tweens are frozen, not killed, so Resume carries on from the same point of the flight.
    engine::tween::Pause(Owner());
    HideParticle();
}

void VideoBubble::Resume() {
    if (!Paused) return;
    Paused = false;
    engine::tween::Play(Owner());
    if (engine::SceneObject* p = Particle.Get()) p->SetActive(true);
}

void VideoBubble::HideParticle() {
    if (engine::SceneObject* p = Particle.Get()) p->SetActive(false);
}

void VideoBubble::ShowParticle() {
    // In modes 1 and 2 the call is ignored; StartBubbling and StartWave switch the particle on
    // themselves when the bubble sets off.
    if (BubbleMode == 1 || BubbleMode == 2) return;
    if (engine::SceneObject* p = Particle.Get()) p->SetActive(true);
}

bool VideoBubble::Showing() const {
    // Only the horizontal distance counts. From a resting x of -640, -639 is still at home and
    // -637 is showing.
    const float distance = std::fabs(Owner()->Transform().anchoredPosition.x - BasePos.x);
    engine::Log::Info("VideoBubble: distance = " + std::to_string(distance));
    return distance > 2;
}

void VideoBubble::Tick() {
    if (BubbleMode == 0 || Paused) return;
    if (CountDown >= 0) {
        // The end comes when the value drops below zero, not at zero: an interval of 120 acts on
        // the 121st tick.
        CountDown -= 1;
        if (CountDown < 0) {
            if (engine::SceneObject* t = TimeText.Get(); t && t->ActiveSelf()) t->SetActive(false);
            if (BubbleMode == 3) {
                HideParticle();
                // The waiting pose goes; Init clears the tracks.
                if (engine::anim::SkeletonAnimation* anim = Anim.Get(); anim && animComplete_)
                    anim->onComplete.RemoveListener(animComplete_);
                animComplete_ = 0;
                // Mode 0 has to be set before Init, which would otherwise return at once and leave
                // the bubble waiting beside the board.
                BubbleMode = 0;
                CountDown = -1;
                Init();
            } else if (play::PlayNeighbours::Get().CanShowRewardVideo(VIDEO_INDEX::Bubble)) {
                // A screen over the board holds the bubble back a second at a time.
                const bool covered = OpenViewManager::IsExist("PauseLayer") ||
                                     OpenViewManager::IsExist("GameShopLayer") ||
                                     OpenViewManager::IsExist("MapSnakeLayer") ||
                                     OpenViewManager::IsExist("SettlementBetaLayer");
                // Adding 1 turns -1 back into 0, so the next tick falls below zero again and
                // repeats the checks.
                if (covered)
                    CountDown += 1;
                else if (BubbleMode == 2)
                    StartWave();
                else if (BubbleMode == 1)
                    StartBubbling();
            }
        }
    }
    RefreshText();
}

void VideoBubble::StartWave() {
    engine::SceneObject* self = Owner();
    // The start is the current position, since a wave may also begin where a drag let go.
    const engine::Vector2 p = self->Transform().anchoredPosition;
    const float w =
        GameDef::GetInstance()->realSize.x > 0 ? GameDef::GetInstance()->realSize.x : 1080;
    const float width = engine::ui::RectSize(*self).x;
    engine::Handle<VideoBubble> handle(this);
    // Rise, then the endless wave; both die with a cleared movement.
    engine::tween::AnchorPosY(self, p.y + Range, 2.5f)
        .SetEase(engine::tween::Ease::InOutQuad)
        .OnComplete([handle, p] {
            // Starting at 620 with a Range of 50, the bubble first rises to 670 in 2.5 seconds,
            // then swings between 670 and 570, 5 seconds each way. Both parts average 20 units a
            // second.
            VideoBubble* b = handle.Get();
            if (!b) return;
            engine::tween::AnchorPosY(b->Owner(), p.y - b->Range, 5)
                .SetEase(engine::tween::Ease::InOutQuad)
                .SetLoops(-1, engine::tween::LoopType::Yoyo);
        });
    const float endX = width / 2 + w / 2;
    // The time follows the distance left, which keeps the speed at one screen width in 40 seconds.
    // At a width of 1080 that is 27 units a second: 1280 units from the resting place take about
    // 47 seconds, 540 units after a drag take 20.
    const float duration = std::fabs(endX - p.x) / (w / 40);
    engine::tween::AnchorPosX(self, endX, duration)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([handle] {
            VideoBubble* b = handle.Get();
            if (!b) return;
            b->CountDown = -1;
            // Clearing the mode lets Init through; it ends the endless vertical swing, puts the
            // bubble back at BasePos and begins the next interval.
            b->BubbleMode = 0;
            b->Init();
            b->HideParticle();
        });
    if (engine::SceneObject* particle = Particle.Get()) particle->SetActive(true);
}

void VideoBubble::StartBubbling() {
    engine::SceneObject* self = Owner();
    engine::SceneObject* row = self->Parent() ? self->Parent()->FindChild("BottleList") : nullptr;
    if (!row) return;
    const size_t n = row->ChildCount();
    std::vector<engine::SceneObject*> candidates;
    // Candidates come from the second quarter of the row, and children are looked up by their
    // number as name. With 12 children the numbers are 3, 4 and 5; with 5 the range from 2 to 2 is
    // empty.
    for (size_t i = static_cast<size_t>(std::ceil(n * 0.25)); i < static_cast<size_t>(n * 0.5);
         ++i) {
        engine::SceneObject* bottle = row->FindChild(std::to_string(i));
        auto* ctrl = bottle ? bottle->GetComponent<puzzle::BottleCtrl>() : nullptr;
        if (ctrl && ctrl->AnastylosisState()) candidates.push_back(bottle);
    }
    if (candidates.empty()) return;
    engine::SceneObject* bottle = candidates[static_cast<size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
    if (engine::SceneObject* t = TimeText.Get()) t->SetActive(false);
    const engine::Vector2 at = bottle->Transform().anchoredPosition;
    const float bubbleHeight = engine::ui::RectSize(*self).y;
    // Half of each height is added so that the bubble sits on top of the bottle: heights of 400
    // and 200 put it 300 above the bottle's position.
    self->Transform().anchoredPosition = {
        at.x, at.y + engine::ui::RectSize(*bottle).y / 2 + bubbleHeight / 2};
    // Scale zero keeps the bubble unseen until Emerge sets it to full size.
    self->Transform().localScale = {0, 0, 0};
    self->SetAsLastSibling();
    if (engine::SceneObject* particle = Particle.Get()) particle->SetActive(true);
    engine::anim::SkeletonAnimation* anim = Anim.Get();
    if (!anim) {
        // Without its animation the bubble still comes out, on the animation's timing.
        Emerge();
        engine::Handle<VideoBubble> handle(this);
        // The owner as target lets ClearMovement cancel this step, so a stopped bubble does not
        // fly off later.
        engine::tween::DelayedCall(0.2f, [handle] {
            if (VideoBubble* b = handle.Get()) b->FlyAside();
        }).SetTarget(self);
        return;
    }
    engine::Handle<VideoBubble> handle(this);
    // Both listeners are attached before the first SetAnimation call below, so the start of
    // "maochulai" is not missed.
    animStart_ = anim->onStart.AddListener([handle](const std::string& name) {
        VideoBubble* b = handle.Get();
        if (b && name == "maochulai") b->Emerge();
    });
    animComplete_ = anim->onComplete.AddListener([handle](const std::string& name) {
        VideoBubble* b = handle.Get();
        engine::anim::SkeletonAnimation* a = b ? b->Anim.Get() : nullptr;
        if (!a) return;
        // Each finished animation starts the next: "maochulai", "feixing", "qiehuan", "daiji". The
        // flight begins together with "feixing", and no branch answers "daiji", so the chain ends
        // there.
        if (name == "maochulai") {
            a->SetAnimation("feixing", false);
            b->FlyAside();
        } else if (name == "feixing") {
            a->SetAnimation("qiehuan", false);
        } else if (name == "qiehuan") {
            a->SetAnimation("daiji", true);
        }
    });
    anim->SetAnimation("maochulai", false);
}

void VideoBubble::Emerge() {
    // Full size a moment after the bubble starts to come out.
    engine::Handle<VideoBubble> handle(this);
    engine::tween::DelayedCall(0.2f, [handle] {
        if (VideoBubble* b = handle.Get()) b->Owner()->Transform().localScale = {1, 1, 1};
    }).SetTarget(Owner());
}

void VideoBubble::FlyAside() {
    engine::SceneObject* self = Owner();
    const float w =
        GameDef::GetInstance()->realSize.x > 0 ? GameDef::GetInstance()->realSize.x : 1080;
    engine::Handle<VideoBubble> handle(this);
    // The goal is flush with the right edge at the resting height: a 200 wide bubble on a 1080
    // wide screen stops at 540 - 100 = 440.
    engine::tween::AnchorPos(self, {w / 2 - engine::ui::RectSize(*self).x / 2, BasePos.y}, 1)
        .OnComplete([handle] {
            VideoBubble* b = handle.Get();
            if (!b) return;
            if (engine::SceneObject* t = b->TimeText.Get()) t->SetActive(true);
            // CountDown was below zero during bubbling and flight, so Tick left the bubble alone;
            // from here mode 3 counts the waiting time, after which Tick sends it home.
            b->CountDown = DelayTime;
            b->BubbleMode = 3;
            b->RefreshText();
        });
}

void VideoBubble::OnClick() {
    // TouchState is 1 while a drag is under way, and a tap in that time is not taken as a click.
    if (TouchState == 1) return;
    // The bubble stays frozen where it was tapped until Resume is called.
    Pause();
    AudioManager::GetInstance()->PlayClip(ClipType::BubbleBtnClip);
    OpenViewManager::OpenLayer("GameFlyPackLayer", "gameflypacklayer");
}

// ---------------------------------------------------------------- drag

namespace {

int Group() {
    return MySdkTool::GetInstance()->MobileRewardFirebaseGroup;
}

// Group 36 gets the wave like its neighbours but cannot be dragged.
bool CanDrag() {
    const int g = Group();
    return g == 34 || g == 35 || g == 37;
}

}  // namespace

engine::Vector2 VideoBubble::DragPosition(engine::Vector2 pointer) const {
    float y = pointer.y;
    const float raw = std::fabs(y - BasePos.y);
    // Below a distance of 1 the logarithm is negative and would turn the pull around, so such
    // small offsets are used as they are.
    if (Group() == 37 && raw >= 1) {
        // The pull weakens with distance: 60 times the log to base 20, never more than the pointer.
        const float d = std::min(raw, 60 * std::log(raw) / std::log(20.0f));
        y = BasePos.y + (y < BasePos.y ? -d : d);
    }
    GameDef* def = GameDef::GetInstance();
    const float h = def->realSize.y > 0 ? def->realSize.y : 1920;
    // The lower limit keeps the bubble above the banner. With a height of 1920, a banner of 150
    // and a bubble of 200 it is 150 - 960 + 200 + 100 = -510. There is no upper or sideways limit.
    const float lowest = def->GetBannerHeight(VELUNOR::Tools::Wrapper::VNSDK::getBannerHeightPx()) -
                         h / 2 + engine::ui::RectSize(*Owner()).y + 100;
    return {pointer.x, std::max(y, lowest)};
}

void VideoBubble::OnBeginDrag(const engine::ui::PointerEvent&) {
    if (!CanDrag()) return;
    // Running tweens would pull against the pointer, so they end before the first move.
    ClearMovement();
    if (engine::SceneObject* p = Particle.Get()) p->SetActive(true);
}

void VideoBubble::OnDrag(const engine::ui::PointerEvent& e) {
    if (!CanDrag()) return;
    TouchState = 1;
    engine::SceneObject* parent = Owner()->Parent();
    if (!parent) return;
    // Subtracting the parent's world position turns the pointer into an offset from the parent,
    // which DragPosition compares with BasePos.
    const engine::Vector2 local = e.position - engine::ui::WorldPosition(*parent);
    Owner()->Transform().anchoredPosition = DragPosition(local);
}

void VideoBubble::OnEndDrag(const engine::ui::PointerEvent& e) {
    if (!CanDrag()) return;
    // The release point is applied as a last move; this sets TouchState to 1 once more.
    OnDrag(e);
    if (Group() == 35 || Group() == 37) {
        engine::Handle<VideoBubble> handle(this);
        // The wave waits until the height is back at BasePos.y because StartWave swings around the
        // height it starts from. Group 34 skips this and waves at the height of release.
        engine::tween::AnchorPosY(Owner(), BasePos.y, 0.5f)
            .SetEase(engine::tween::Ease::OutBack)
            .OnComplete([handle] {
                if (VideoBubble* b = handle.Get()) b->StartWave();
            });
    } else {
        StartWave();
    }
    // The reset must come after the OnDrag call above, or taps would stay blocked.
    TouchState = 0;
}
