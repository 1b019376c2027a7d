/*
 * Drives the home page's two entry buttons, the spin wheel and the skin shop. Both look up their
 * child objects once in OnCreate, and both replay an idle animation from Update on a timer of
 * their own. The spin entry also polls SpinDataManager every frame and switches between a badge
 * with the spins left and a countdown. The shop entry's reminder changes only when RefreshRemind
 * runs.
 */
#include "home/HomeEntryButtons.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/openview/OpenViewManager.h"

namespace {

// The idle period of the home page's animations.
constexpr float kIdle = 10;

engine::Handle<engine::SceneObject> Find(engine::SceneObject* root, const char* name) {
    return engine::Handle<engine::SceneObject>(
        GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name));
}

// Compares first because Update calls this every frame; SetActive then runs only on a real change.
// An empty handle is ignored, so a layout may lack the child.
void Show(const engine::Handle<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* s = o.Get())
        if (s->ActiveSelf() != on) s->SetActive(on);
}

void SetText(const engine::Handle<engine::SceneObject>& o, const std::string& value) {
    if (engine::SceneObject* s = o.Get())
        if (auto* t = s->GetComponent<engine::ui::Text>()) t->text = value;
}

// `time` belongs to the calling entry, so the two buttons do not share a rhythm. It is reset to
// the full period instead of being topped up: with 0.01 s left and a frame of 0.03 s the next wait
// is 10 s, not 9.98. The timer keeps running without a skeleton.
void Idle(float& time, engine::anim::SkeletonAnimation* skeleton, const char* animation) {
    time -= engine::Time::DeltaTime();
    if (time > 0) return;
    time = kIdle;
    if (skeleton) skeleton->SetAnimation(animation, false);
}

bool Unlocked() {
    return SpinDataManager::GetInstance()->PalyerSpinLockState == 1;
}

}  // namespace

// ---------------------------------------------------------------- spin entry

std::string GotoSpinBt::Countdown(long long seconds) {
    // 3725 seconds become "01:02:05". That is eight characters and the terminator, well within the
    // buffer, and snprintf cuts anything longer.
    const engine::TimeSpan t = engine::TimeSpan::FromSeconds(static_cast<double>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    return text;
}

void GotoSpinBt::OnCreate() {
    engine::SceneObject* root = Owner();
    OpenSpinBtn = root;
    RemingObj = Find(root, "RemingObj");
    RemingTxt = Find(root, "RemingTxt");
    TimeObj = Find(root, "TimeObj");
    TimeTxt = Find(root, "TimeTxt");
    Skeleton = root->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    Init();
}

// Gives the texts a value before the first Update. In the countdown case only the text is set
// here; swapping the badge for the clock is left to Update.
void GotoSpinBt::Init() {
    SpinDataManager* spin = SpinDataManager::GetInstance();
    if (spin->SpinsLeft() > 0 || !Unlocked())
        RefreshTurntableChance();
    else
        SetText(TimeTxt, Countdown(static_cast<long long>(spin->ReflashTime.TotalSeconds())));
}

void GotoSpinBt::Update() {
    SpinDataManager* spin = SpinDataManager::GetInstance();
    // The countdown is for an unlocked wheel with no spins left. The cast drops fractions, so 59.9
    // seconds read "00:00:59".
    if (spin->SpinsLeft() < 1 && Unlocked()) {
        SetText(TimeTxt, Countdown(static_cast<long long>(spin->ReflashTime.TotalSeconds())));
        Show(RemingObj, false);
        Show(TimeObj, true);
    } else {
        RefreshTurntableChance();
    }
    Idle(AnimeTime, Skeleton.Get(), "zs");
}

// Shows the badge for any spins left, even on a locked wheel. Init and Update handle an unlocked
// wheel without spins themselves, so they do not reach that branch.
void GotoSpinBt::RefreshTurntableChance() {
    // The badge counts what the wheel gives (one count for both).
    const int n = SpinDataManager::GetInstance()->SpinsLeft();
    if (Unlocked()) {
        Show(OpenSpinBtn, true);
        if (n > 0) {
            Show(RemingObj, true);
            Show(TimeObj, false);
            SetText(RemingTxt, std::to_string(n));
        } else {
            Show(RemingObj, false);
            Show(RemingTxt, true);
        }
        return;
    }
    // A locked wheel has no day to count down to, whether it shows won spins or not.
    Show(TimeObj, false);
    if (n < 1) {
        // OpenSpinBtn is the entry's own root, so this hides the whole button, not just its badge.
        Show(OpenSpinBtn, false);
    } else {
        Show(OpenSpinBtn, true);
        Show(RemingObj, true);
        SetText(RemingTxt, std::to_string(n));
    }
}

void GotoSpinBt::Click() {
    engine::Log::Info("Open ArenaHomeLayer");
    OpenViewManager::OpenSpinLayer();
}

// ---------------------------------------------------------------- skin shop entry

void GotoShopBt::OnCreate() {
    OpenSpinBtn = Owner();
    RemingObj = Find(Owner(), "RemindImg");
    Skeleton = Owner()->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    Init();
}

void GotoShopBt::RefreshRemind() {
    const PlayerSavedSetManager* set = PlayerSavedSetManager::GetInstance();
    // Only entries that are exactly "1" count, over backgrounds and tubes together: {"1", "0"} and
    // {"1"} give 2, and one is enough to show the reminder.
    const auto fresh =
        std::count(set->DefaultBgSkinState.begin(), set->DefaultBgSkinState.end(), "1") +
        std::count(set->DefaultTubeSkinState.begin(), set->DefaultTubeSkinState.end(), "1");
    Show(RemingObj, fresh > 0);
}

void GotoShopBt::Update() {
    Idle(AnimeTime, Skeleton.Get(), "shuazi_daiji");
}

// Opens the shop; the wheel is opened by GotoSpinBt::Click.
void GotoShopBt::OpenSpin() {
    engine::Log::Info("Open ArenaHomeLayer");
    OpenViewManager::OpenShopLayer();
}
