/*
 * Drives the time texts, rank text, idle animation and clicks of the two arena entrance buttons
 * from the state held by the ArenaManager singleton. Both components look up their parts in
 * OnCreate, then on each Update rewrite the time and count AnimeTime down to the next idle
 * animation. GotoArenaHomeBt leads into the arena home behind a loading screen, while
 * GotoArenaRankBt opens the rank screen or broadcasts a message. Its AddScore clears
 * IsCanShakeSpin and OnAnimationComplete sets it again, so idle play and rank updates pause
 * between the two. FollowArenaBoards lets an outside caller keep a button's visibility in step
 * with the boards.
 */
#include "arena/screens/ArenaEntryButtons.h"

#include <string>

#include "arena/ArenaForntEndManager.h"
#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;

namespace {

engine::Handle<engine::SceneObject> Find(engine::SceneObject* root, const char* name) {
    return engine::Handle<engine::SceneObject>(
        GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name));
}

// Callers run this on every frame or step, so the state is compared first and SetActive is called
// only on a real change. An empty handle is skipped.
void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* s = o.Get())
        if (s->ActiveSelf() != on) s->SetActive(on);
}

void SetText(const engine::Handle<engine::SceneObject>& o, const std::string& value) {
    if (engine::SceneObject* s = o.Get())
        if (auto* t = s->GetComponent<engine::ui::Text>()) t->text = value;
}

bool Running(const ArenaManager& arena) {
    return arena.CurLeaderboard && arena.CurLeaderboard->Status == ArenaLeaderboard::InProgress;
}

// Counts `time` down by the frame time and restarts the animation when it reaches zero. The timer
// is refilled even without a skeleton, so it keeps its rhythm either way.
void Idle(float& time, engine::anim::SkeletonAnimation* skeleton, const char* animation) {
    time -= engine::Time::DeltaTime();
    if (time > 0) return;
    time = GameDef::LogoAnimTime;
    if (skeleton) skeleton->SetAnimation(animation, false);
}

engine::ui::Button* ButtonOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void ShowArenaTimeLeft(const engine::Handle<engine::SceneObject>& clock,
                       const engine::Handle<engine::SceneObject>& days) {
    const ArenaManager& arena = *ArenaManager::GetInstance();
    // One day is 86400 seconds: at 86400 the day text shows, at 86399 the clock does. Just one of
    // the two is visible at a time.
    const bool dayForm = arena.TimeLeft >= 86400;
    Show(days, dayForm);
    Show(clock, !dayForm);
    if (arena.RewardLeaderboard ||
        (arena.CurLeaderboard && arena.CurLeaderboard->Status == ArenaLeaderboard::Finish)) {
        // The event is over: "to claim" in place of a clock.
        LocalizationCtrl::ShowKey(clock.Get(), "b35");
        return;
    }
    // Zero or negative time gives the placeholder instead of a formatted negative value.
    const std::string left =
        arena.TimeLeft > 0 ? ArenaForntEndManager::GetLeftTime(arena.TimeLeft) : "--:--:--";
    // A clock that said "to claim" by its key is a clock again, its text its own.
    LocalizationCtrl::GiveUpKey(clock.Get());
    SetText(clock, left);
    SetText(days, left);
}

// The reward board is tested first and wins over a current board. `rankTime` runs down only when
// neither exists, so it stands still while a board is there and resumes from the same value
// afterwards.
void FollowArenaBoards(const engine::Handle<engine::SceneObject>& button, float& rankTime,
                       float dt) {
    ArenaManager* arena = ArenaManager::GetInstance();
    if (arena->RewardLeaderboard) {
        Show(button, true);
        return;
    }
    if (arena->CurLeaderboard) {
        Show(button, arena->CanShowLBEntrance);
        // EntranceShowed works as a latch: the record is written to storage on the first step that
        // shows the entrance, not on each step after it.
        if (arena->Player && !arena->Player->EntranceShowed && arena->CanShowLBEntrance) {
            arena->Player->EntranceShowed = true;
            arena->SetPlayerInfoToStorage();
        }
        return;
    }
    rankTime -= dt;
    // The timer is refilled before the request, so a request that brings no board is repeated a
    // full period later rather than on the next step. A caller starting at 0 asks on its first
    // call.
    if (rankTime <= 0) {
        rankTime = GameDef::ArenaRefreshTime;
        arena->TryGetActiveTimeAndRank();
    }
    Show(button, false);
}

// ---------------------------------------------------------------- entry button

bool GotoArenaHomeBt::BoardOpen() {
    // A reward board counts whatever the entrance switch says; a running board counts only with
    // CanShowLBEntrance on. Click does not look at that switch.
    const ArenaManager& arena = *ArenaManager::GetInstance();
    return arena.RewardLeaderboard || (Running(arena) && arena.CanShowLBEntrance);
}

void GotoArenaHomeBt::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "GotoArenaHomeBt", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<GotoArenaHomeBt>();
        });
    engine::ui::RegisterLayoutComponent(
        "GotoArenaRankBt", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<GotoArenaRankBt>();
        });
}

void GotoArenaHomeBt::OnCreate() {
    engine::SceneObject* root = Owner();
    OpenArenaHomeLayerBt = root;
    Time_Text = Find(root, "Time_Text");
    Time_Day_Text = Find(root, "Time_Day_Text");
    // The clock is right in the frame the button is made, before its first update.
    ShowArenaTimeLeft(Time_Text, Time_Day_Text);
    Skeleton = root->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    AnimeTime = GameDef::LogoAnimTime;
    Show(OpenArenaHomeLayerBt, BoardOpen());
    if (auto* button = ButtonOf(root)) {
        // The listener holds a handle instead of `this`, so a click that comes after the component
        // is gone does nothing.
        engine::Handle<GotoArenaHomeBt> self(this);
        button->onClick.AddListener([self] {
            if (GotoArenaHomeBt* b = self.Get()) b->Click();
        });
    }
}

void GotoArenaHomeBt::Update() {
    ShowArenaTimeLeft(Time_Text, Time_Day_Text);
    Idle(AnimeTime, Skeleton.Get(), "jian_idle");
}

void GotoArenaHomeBt::Click() {
    ArenaManager* arena = ArenaManager::GetInstance();
    // The board can end between two updates while the button still shows, so the state is asked
    // again here and a late click only hides the button.
    if (!arena->RewardLeaderboard && !Running(*arena)) {
        Show(OpenArenaHomeLayerBt, false);
        return;
    }
    if (arena->Player) {
        // Stored before any screen changes, so the saved record already says that the player is in
        // the arena.
        arena->Player->InArenaLayer = true;
        arena->SetPlayerInfoToStorage();
    }
    if (OpenViewManager::IsExist("GameLayer")) OpenViewManager::CloseGameLayer();
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadArenaHome);
    auto* loom = GameFrameWork::Loom::GetInstance();
    // The loading screen is opened first and the old screen closed 0.1 later, so the old one is
    // not pulled away before its cover is there. Only one is closed: if both exist, the home goes
    // and the settlement screen stays.
    if (OpenViewManager::IsExist("HomeGuideBarLayer"))
        loom->QueueOnMainThread([] { OpenViewManager::CloseHomeLayer(); }, 0.1f);
    else if (OpenViewManager::IsExist("SettlementBetaLayer"))
        loom->QueueOnMainThread([] { OpenViewManager::CloseSettlementBetaLayer(); }, 0.1f);
}

// ---------------------------------------------------------------- rank icon

void GotoArenaRankBt::OnCreate() {
    engine::SceneObject* root = Owner();
    OpenArenaRankLayerBt = root;
    PlayerRank_Text = Find(root, "PlayerRank_Text");
    Time_Text = Find(root, "Time_Text");
    Time_Day_Text = Find(root, "Time_Day_Text");
    ShowArenaTimeLeft(Time_Text, Time_Day_Text);  // as the home button's
    Skeleton = root->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    AnimeTime = GameDef::LogoAnimTime;
    if (engine::anim::SkeletonAnimation* s = Skeleton.Get()) {
        engine::Handle<GotoArenaRankBt> self(this);
        s->onComplete.AddListener([self](const std::string& name) {
            if (GotoArenaRankBt* b = self.Get()) b->OnAnimationComplete(name);
        });
    }
    Init();
}

void GotoArenaRankBt::Init() {
    ArenaManager::GetInstance();
    Show(OpenArenaRankLayerBt, true);
    Show(PlayerRank_Text, false);
    // Init runs from OnCreate and again from ArenaHomeLayerCtrl::Bind when the component already
    // exists. Without this flag a second listener would make one press act twice. The flag is set
    // only once a button was found, so a call that found none can be repeated.
    if (listening_) return;
    if (auto* button = ButtonOf(Owner())) {
        listening_ = true;
        engine::Handle<GotoArenaRankBt> self(this);
        button->onClick.AddListener([self] {
            if (GotoArenaRankBt* b = self.Get()) b->Click();
        });
    }
}

void GotoArenaRankBt::Update() {
    ShowArenaTimeLeft(Time_Text, Time_Day_Text);
    if (IsCanShakeSpin) Idle(AnimeTime, Skeleton.Get(), "daiji");
    const ArenaManager& arena = *ArenaManager::GetInstance();
    // The rank text is refreshed only when no add-score animation runs and IsCanShowRank has been
    // set. The else branch does not hide the text; Init and AddScore do that.
    if (arena.Player && IsCanShakeSpin && IsCanShowRank &&
        (arena.InCurLeaderBoard || arena.RewardLeaderboard)) {
        SetText(PlayerRank_Text, std::to_string(arena.Player->Rank));
        Show(PlayerRank_Text, true);
    } else {
        Show(OpenArenaRankLayerBt, true);
    }
}

void GotoArenaRankBt::Click() {
    const ArenaManager& arena = *ArenaManager::GetInstance();
    // ArenaHomeLayer answers the timeout message by going back to the main home, so a press after
    // the event's end leaves the arena.
    if (arena.RewardLeaderboard || Running(arena))
        OpenViewManager::OpenArenaRankLayer();
    else
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_ARENA_CLICK_RANKICON_TIMEOUT);
}

void GotoArenaRankBt::AddScore() {
    Show(PlayerRank_Text, false);
    // Must be cleared before the animation starts: it keeps Update from playing the idle animation
    // over "wancheng", and OnAnimationComplete ignores the call while it is still true.
    IsCanShakeSpin = false;
    AudioManager::GetInstance()->PlayClip(ClipType::ArenaAddScore);
    if (engine::anim::SkeletonAnimation* s = Skeleton.Get()) {
        s->ClearTracks();
        // If the animation can't be started, no completion event would follow, so the end is
        // reported by hand; otherwise idle play would stay blocked.
        if (!s->SetAnimation("wancheng", false)) OnAnimationComplete("wancheng");
    } else {
        // No art to wait for: the animation is over at once.
        OnAnimationComplete("wancheng");
    }
}

void GotoArenaRankBt::OnAnimationComplete(const std::string& name) {
    // The listener hears each animation's end, "daiji" included, so other names are dropped. The
    // flag lets one AddScore finish only once.
    if (name != "wancheng" || IsCanShakeSpin) return;
    IsCanShakeSpin = true;
    IsCanShowRank = true;
    // A full idle period starts now, so the idle animation does not follow straight on the score
    // animation.
    AnimeTime = GameDef::LogoAnimTime;
    Show(PlayerRank_Text, true);
    // With time left the message lets ArenaHomeLayer go on through AdvanceActive. With none left
    // the message is not sent and the rank screen opens instead.
    if (ArenaManager::GetInstance()->TimeLeft > 0) {
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_ARENA_RANK_FSM_END);
    } else {
        engine::Log::Info("竞技场 finish");
        OpenViewManager::OpenArenaRankLayer();
    }
}
