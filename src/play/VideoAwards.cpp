/*
 * Runs a reward offer as a small state machine: Tick advances State once a second, and Show, Hide
 * and the loading methods move the widget between its resting and shown places. Start records both
 * places and launches the routine, while Init sets the first delay. A tap either plays a video at
 * once or enters the loading state, which Tick leaves when a video arrives or the wait runs out.
 * Slides act on the owner, so each new one first kills the one before.
 */
#include "play/VideoAwards.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayNeighbours.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"

using GameFrameWork::GameDef;
using play::VIDEO_INDEX;

// Fractions are cut off and negative values count as zero: 75.9 gives "01:15". Minutes wrap at
// 100, so 6000 seconds reads "00:00".
std::string play::CountDownText(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60 % 100, whole % 60);
    return text;
}

int VideoAwards::IntervalTime() {
    const int coins = play::PlayNeighbours::Get().CoinCount();
    if (coins <= 1000) return 10;
    if (coins <= 5000) return 20;
    return 30;
}

void VideoAwards::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "VideoAwards", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<VideoAwards>();
        });
}

void VideoAwards::Start() {
    // A second run would add another click listener and another count-down routine.
    if (started_) return;
    started_ = true;
    engine::SceneObject* self = Owner();
    if (!TimeText) TimeText = GameFrameWork::SceneObjectHelper::FindTheChildNode(self, "TimeText");
    if (!Loading) Loading = GameFrameWork::SceneObjectHelper::FindTheChildNode(self, "Loading");
    if (auto* button = self->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([this] { ShowRewardVideo(); });
    BasePos = self->Transform().anchoredPosition;
    GameDef* def = GameDef::GetInstance();
    const float w = def->realSize.x > 0 ? def->realSize.x : 1080;
    // The width share is capped at 1080: a 1080 wide screen moves the widget 255 units, a 540 wide
    // one 205. A PAD adds half of the width beyond 1080, so 1440 gives 255 + 180 = 435.
    float x = BasePos.x + 100 + std::min(w, 1080.0f) / 1080 * 100 + 55;
    if (def->DeviceScreen == GameDef::ScreenType::PAD) x += (w - 1080) / 2;
    OutPos = {x, BasePos.y};
    // With the daily challenge as a pop-up the widget never moves.
    if (!DailyChallengeManager::IsPopWindowMode) StartRoutine(CountDownRoutine());
}

engine::Routine VideoAwards::CountDownRoutine() {
    for (;;) {
        co_await engine::WaitSeconds(1);
        Tick();
    }
}

void VideoAwards::SetTimeShown(bool shown) {
    if (engine::SceneObject* l = Loading.Get()) l->SetActive(!shown);
    if (engine::SceneObject* t = TimeText.Get()) t->SetActive(shown);
}

void VideoAwards::RefreshText() {
    if (engine::SceneObject* t = TimeText.Get())
        if (auto* text = t->GetComponent<engine::ui::Text>())
            text->text = play::CountDownText(CountDown);
}

void VideoAwards::Init() {
    SetTimeShown(true);
    CountDown = DelayTime;
    State = 0;
    // A zero BasePos means Start has not recorded the resting place yet, so the widget is left
    // where it is.
    if (BasePos.x != 0 || BasePos.y != 0) {
        engine::tween::Kill(Owner());
        Owner()->Transform().anchoredPosition = BasePos;
    }
}

void VideoAwards::Show() {
    CountDown = DisplayTime;
    State = 1;
    RefreshText();
    SetTimeShown(true);
    engine::tween::Kill(Owner());
    engine::tween::AnchorPos(Owner(), OutPos, 0.5f).SetEase(engine::tween::Ease::OutBack);
    AudioManager::GetInstance()->PlayClip(ClipType::JumpRewardClip);
    play::PlayNeighbours::Get().CheckVideoShow(VIDEO_INDEX::Time);
}

// State changes only when the slide ends. The slide takes half a second, less than the gap between
// ticks, so an expired offer is normally in state 2 before the next tick.
void VideoAwards::Hide() {
    engine::tween::Kill(Owner());
    engine::Handle<VideoAwards> self(this);
    engine::tween::AnchorPos(Owner(), BasePos, 0.5f)
        .SetEase(engine::tween::Ease::InBack)
        .OnComplete([self] {
            VideoAwards* v = self.Get();
            if (!v) return;
            v->State = 2;
            // The pause is chosen at this moment, from the coin balance after the slide.
            v->CountDown = static_cast<float>(IntervalTime());
            v->SetTimeShown(true);
        });
}

// CountDown is left alone while loading: an offer tapped with 20 seconds left goes on from 20 if
// no video comes.
void VideoAwards::ShowLoading() {
    LoadingTime = 15;
    State = 3;
    SetTimeShown(false);
}

void VideoAwards::EndLoading() {
    State = 1;
    SetTimeShown(true);
    play::PlayNeighbours::Get().CheckVideoShow(VIDEO_INDEX::Time);
}

void VideoAwards::HideLoading() {
    EndLoading();
    GameFrameWork::Messenger::Broadcast<std::string>(
        GameDef::MGS_BROADCAST_MESSAGE, LocalizationManager::GetInstance()->GetText("b26"));
}

// State -1 makes Tick do nothing and ShowRewardVideo refuse taps, while CountDown keeps its value.
// One state is remembered, so each Pause needs its own Resume.
void VideoAwards::Pause() {
    LastSate = State;
    State = -1;
}

void VideoAwards::Resume() {
    State = LastSate;
}

void VideoAwards::Stop() {
    State = -1;
    CountDown = 0;
    engine::tween::Kill(Owner());
    engine::Handle<VideoAwards> self(this);
    engine::tween::AnchorPos(Owner(), BasePos, 0.5f)
        .SetEase(engine::tween::Ease::InBack)
        .OnComplete([self] {
            if (VideoAwards* v = self.Get()) v->SetTimeShown(true);
        });
}

void VideoAwards::Tick() {
    play::PlayNeighbours& n = play::PlayNeighbours::Get();
    switch (State) {
        case 0:
        case 2:
            // A delay of 15 reaches zero on the 15th tick; state 4 is looked at on the next one,
            // so the offer appears on the 16th at the earliest.
            if (--CountDown <= 0) {
                CountDown = 0;
                State = 4;
            }
            RefreshText();
            break;
        case 1:
            if (--CountDown <= 0) {
                CountDown = 0;
                Hide();
            }
            RefreshText();
            break;
        case 3:
            if (n.CanShowRewardVideo(VIDEO_INDEX::Time)) {
                // EndLoading brings back state 1 and the time text before the widget slides home.
                EndLoading();
                Hide();
                n.ShowRewardVideo(VIDEO_INDEX::Time);
                break;
            }
            if (--LoadingTime <= 0)
                HideLoading();
            else
                engine::Log::Info("VideoAwards: waiting for a video, " +
                                  std::to_string(LoadingTime) + " s left");
            break;
        case 4:
            // With no video ready the state stays 4 and the question is asked again every second.
            if (n.CanShowRewardVideo(VIDEO_INDEX::Time)) Show();
            break;
        default:
            break;
    }
}

void VideoAwards::ShowRewardVideo() {
    if (CountDown <= 0 || State != 1) return;
    play::PlayNeighbours& n = play::PlayNeighbours::Get();
    if (n.SendVideoTap(VIDEO_INDEX::Time))
        MySdkTool::GetInstance()->MyTGAEvent("gga_video_tap", {"location"}, {"time"});
    // The placement is triggered whether or not a video is ready, and before the check that picks
    // between playing and loading.
    n.TriggerPlacementRewardVideo(VIDEO_INDEX::Time);
    if (n.CanShowRewardVideo(VIDEO_INDEX::Time)) {
        Hide();
        n.ShowRewardVideo(VIDEO_INDEX::Time);
    } else {
        ShowLoading();
    }
}
