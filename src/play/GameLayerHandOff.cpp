// Play screen: the level-complete banner, the level-end decision with its
// interstitial rules, the exits to the festival path and the arena, the
// interstitial fallback, the not-responding notice and the two widget
// switches. A finished level leaves for its next screen exactly once.

#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/GameUIManager.h"
#include "levels/LevelManager.h"
#include "play/FreeGoldCoins.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayModes.h"
#include "play/PlayNeighbours.h"
#include "play/VideoAwards.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"

using play::InterstitialPlacement;

using play::ArenaOpen;
using play::CyclicalOpen;
using play::DailyOpen;

namespace {

GameFrameWork::Loom* Queue() {
    return GameFrameWork::Loom::GetInstance();
}

}  // namespace

// ---------------------------------------------------------------- banner

void GameLayer::AnimeLevelComplete(std::function<void()> continuation) {
    // Fades the banner's backdrop in, then pops its first child up, and calls the continuation at
    // the end. The banner needs an Image of its own and at least one child; if either is absent,
    // only the timing is kept.
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* banner = c ? c->LevelComplete.Get() : nullptr;
    auto* image = banner ? banner->GetComponent<engine::ui::Image>() : nullptr;
    engine::SceneObject* child = banner && banner->ChildCount() > 0 ? banner->Child(0) : nullptr;
    if (!banner || !image || !child) {
        // No banner to play: the continuation still follows the banner's second.
        engine::Log::Warning("GameLayer: no level-complete banner");
        Queue()->QueueOnMainThread(Guard([continuation] {
                                       if (continuation) continuation();
                                   }),
                                   1.0f);
        return;
    }
    // The start state is set before the banner is activated, so it does not flash up at the colour
    // and size left by the layout or by an earlier run.
    image->color = {0, 0, 0, 0};
    child->Transform().localScale = {0, 0, 0};
    banner->SetActive(true);
    // Timed to the half second where the backdrop has finished fading and the child begins to
    // grow.
    Queue()->QueueOnMainThread(
        Guard([] { AudioManager::GetInstance()->PlayClip(ClipType::CompleteLevel); }), 0.5f);
    // Appended steps run one after the other: 0.5 s of fade plus 0.5 s of scaling make the same 1
    // s that the path without a banner waits.
    auto sequence = engine::tween::Sequence();
    sequence.SetTarget(banner);
    sequence.Append(engine::tween::ColorTo(image, {0, 0, 0, 0.75f}, 0.5f));
    sequence.Append(
        engine::tween::ScaleTo(child, 1.0f, 0.5f).SetEase(engine::tween::Ease::OutBack));
    sequence.OnComplete(Guard([continuation] {
        if (continuation) continuation();
    }));
}

// ---------------------------------------------------------------- exits

bool GameLayer::TakeExit(const char* by) {
    // Every exit in this part passes through here, so when a delayed exit and the interstitial
    // fallback both fire, the first one wins and the second is only logged.
    if (exitTaken_) {
        engine::Log::Warning(std::string("GameLayer: the level has left already; ") + by +
                             " does not leave again");
        return false;
    }
    // Set before the caller opens or closes any screen, so an exit triggered from inside that work
    // is already refused.
    exitTaken_ = true;
    return true;
}

// Daily completion after a daily level, else the settlement screen.
void GameLayer::ExitToNextScreen(const char* by) {
    // Claimed before anything else happens, so a refused exit has no side effects.
    if (!TakeExit(by)) return;
    auto& n = play::PlayNeighbours::Get();
    if (DailyOpen())
        n.DcLevelCompelte();
    else
        n.OpenSettlementBetaLayer();
}

// Picks the exit by the kind of level, tested in the order daily, arena, festival, then ordinary;
// the first match wins. With skip set, or early in the game, it leaves at once; otherwise it asks
// for the matching interstitial first.
void GameLayer::LevelEndDecision(bool skip) {
    LevelManager* lm = LevelManager::GetInstance();
    auto& n = play::PlayNeighbours::Get();
    // Both serials must be at most 6. Level 6 with a maximum of 6 leaves without an ad, but
    // replaying level 3 with a maximum of 20 takes the ad path.
    if (skip || (lm->CurLevelSerial <= 6 && lm->MaxLevelSerial <= 6)) {
        engine::Log::Info("reachinterstitial " + std::to_string(lm->MaxLevelSerial) +
                          " level not allow");
        if (DailyOpen()) {
            ExitToNextScreen("the level end");
        } else if (ArenaOpen()) {
            CloseArenaGame();
        } else if (CyclicalOpen()) {
            CloseCyclicalGame();
        } else {
            ExitToNextScreen("the level end");
        }
        return;
    }
    // When an ad was shown, the exit is queued 0.25 s later; otherwise it runs within this call.
    // The ad request is an argument of the call, so it has been made before the exit can run.
    auto later = [this](std::function<void()> f, bool shown) {
        if (shown)
            Queue()->QueueOnMainThread(Guard(std::move(f)), 0.25f);
        else
            f();
    };
    if (DailyOpen()) {
        later([this] { ExitToNextScreen("the level end"); },
              n.ShowInterstitial(InterstitialPlacement::DailyEnd));
    } else if (ArenaOpen()) {
        later([this] { CloseArenaGame(); }, n.ShowInterstitial(InterstitialPlacement::End));
    } else if (CyclicalOpen()) {
        later([this] { CloseCyclicalGame(); }, n.ShowInterstitial(InterstitialPlacement::EventEnd));
    } else {
        // Ordinary levels use a different request, but its result is handled alike: true delays
        // the exit, false leaves immediately.
        later([this] { ExitToNextScreen("the level end"); }, n.TryPlayEvenEndAD(2));
    }
}

void GameLayer::CloseCyclicalGame() {
    if (!TakeExit("the festival exit")) return;
    auto& n = play::PlayNeighbours::Get();
    // Without a festival manager the level counts as 0, and the clear index passed on below
    // becomes -1. With level 5 the index is 4.
    const int level = CyclicalFestivalManager::HasInstance()
                          ? CyclicalFestivalManager::Instance()->CurCFLevel()
                          : 0;
    engine::Log::Info("通关的周期性 " + std::to_string(level));
    n.StoreCyclicalFestival();
    n.RefreshCoinBar();
    // Read before the festival's play layer is opened, so the choice below rests on the stack as
    // it was when the level ended.
    const int top = n.CyclicalLayerStackTop();
    n.SetCyclicalClearLevelIndex(level - 1);
    n.OpenCyclicalFestivalPlayLayer();
    if (top != 3) n.CloseGameLayer();  // under the festival's settle-and-play screen it stays
}

void GameLayer::CloseArenaGame() {
    if (!TakeExit("the arena exit")) return;
    auto& n = play::PlayNeighbours::Get();
    n.RefreshCoinBar();
    // The play screen is hidden and cached here, not closed through CloseGameLayer as in the
    // festival exit.
    GameFrameWork::UIHelper::GameUIManager::GetInstance()->HideViewAndCache(this);
    // A won arena level: the arena home runs its level-cleared machine on arrival.
    GameFrameWork::GameDef::isClearAniDone = false;
    // Sent after isClearAniDone is lowered, so listeners already see the flag as false.
    GameFrameWork::Messenger::Broadcast("MSG_ARENA_CLEAR_LEVEL");
    n.OpenArenaHomeLayer();
}

// ---------------------------------------------------------------- interstitial fallback

namespace {
// Forgets the ad the fallback gave up on.
void ClearCurrentAd(bool placement, bool kind) {
    // Placement and kind are reset separately, because one caller keeps the placement when the
    // current ad was not an interstitial. The audio call depends on neither flag and is skipped
    // when no AudioManager exists.
    auto* sdk = MySdkTool::GetInstance();
    if (placement) sdk->CurIntersIndex = INTERSTITIAL_INDEX::Null;
    if (kind) sdk->CurBigAdType = MySdkTool::BigAdType::Null;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PauseBGM(true);
}
}  // namespace

void GameLayer::IntersEndReserveFunctionClick() {
    // When IntersEndShowed is set, no exit is taken and only the flag and the banner are handled.
    // Unlike IntersEndReserveFunction, this variant does not look at which ad was pending.
    auto* sdk = MySdkTool::GetInstance();
    engine::Log::Info(std::string("dc 防止插页不给回调的后备措施 ") +
                      (sdk->IntersEndShowed ? "True" : "False"));
    if (!sdk->IntersEndShowed) {
        // Only a finished level may leave, and only once.
        if (CurLevelCompleted && !exitTaken_) {
            LeaveAfterInterstitial();
        }
        // Runs even when the level did not leave, so an unfinished level also drops the pending
        // ad.
        ClearCurrentAd(true, true);
    }
    // Lowered on both paths, so the next ad starts from an unset flag.
    sdk->IntersEndShowed = false;
    sdk->MyShowBanner();
}

// After the level-end interstitial: a recurring-festival level closes its
// game, every other level goes on to its next screen.
void GameLayer::LeaveAfterInterstitial() {
    // A daily level takes precedence if both modes report open, in line with the order in
    // LevelEndDecision.
    if (CyclicalOpen() && !DailyOpen())
        CloseCyclicalGame();
    else
        ExitToNextScreen("the interstitial fallback");
}

void GameLayer::IntersEndReserveFunction() {
    auto* sdk = MySdkTool::GetInstance();
    engine::Log::Info("dc 防止插页不给回调的后备措施");
    if (!sdk->IntersEndShowed) {
        // Kind and placement are read before the exit and the reset, since ClearCurrentAd
        // overwrites them.
        const bool interstitial = sdk->CurBigAdType == MySdkTool::BigAdType::Interstitial;
        const InterstitialPlacement at = sdk->CurIntersIndex;
        // Leaving needs all of it: an interstitial, one of these two placements, a completed level
        // and an exit not yet taken. Testing exitTaken_ here also spares the warning TakeExit
        // would log.
        if (interstitial &&
            (at == InterstitialPlacement::End || at == InterstitialPlacement::DailyEnd) &&
            CurLevelCompleted && !exitTaken_) {
            LeaveAfterInterstitial();
        }
        // The kind is always reset, the placement only if the ad was an interstitial.
        ClearCurrentAd(interstitial, true);
    }
    sdk->IntersEndShowed = false;
    sdk->MyShowBanner();
}

// ---------------------------------------------------------------- notice and widgets

void GameLayer::CheckAnrBoard() {
    auto& n = play::PlayNeighbours::Get();
    const bool need = n.IsNeedAnrBoard();
    // The default 0 lets the notice appear when the key was never stored; any other value
    // suppresses opening it.
    const int off =
        GameFrameWork::UserFileData::GetInstance()->GetIntForKey("IsCanNotificationANR", 0);
    engine::Log::Info("ANR board checkout " + std::string(need ? "True" : "False") + " " +
                      std::to_string(off));
    if (need && off == 0 && !n.IsAnrBoardOpen()) {
        n.OpenAnrBoardLayer();
        // Returning here keeps the check below from closing the board that was just opened.
        return;
    }
    if (n.IsAnrBoardOpen()) {
        n.CloseAnrBoardLayer();
        engine::Log::Info("关闭anr面板  homelayer");
    }
}

// States 0 to 5 and -1 each map to one call on the widget; any other value does nothing.
void GameLayer::ChangeVideoAwardsState(int state) {
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* widget = c ? c->VideoAwards.Get() : nullptr;
    VideoAwards* awards = widget ? widget->GetComponent<VideoAwards>() : nullptr;
    // GameSate follows states 4 and 5 before the widget is checked, so pausing and resuming take
    // effect even when the layout has no VideoAwards.
    if (state == 4) GameSate = 0;
    if (state == 5) GameSate = 1;
    if (!awards) return;
    switch (state) {
        case 0:
            // The object is activated before Init runs on its component.
            widget->SetActive(true);
            awards->Init();
            break;
        case 1:
            awards->Show();
            break;
        case 2:
            awards->Hide();
            break;
        case 3:
            awards->ShowLoading();
            break;
        case 4:
            awards->Pause();
            break;
        case 5:
            awards->Resume();
            break;
        case -1:
            awards->Stop();
            break;
        default:
            break;
    }
}

// The coins, time and target arguments matter only for state 1. States -1 and 0 go to the
// component without changing the object's active flag here, and other values are ignored.
void GameLayer::ChangeFreeGoldCoinsState(int state, int coins, int time,
                                         engine::SceneObject* target) {
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* widget = c ? c->FreeGoldCoins.Get() : nullptr;
    FreeGoldCoins* offer = widget ? widget->GetComponent<FreeGoldCoins>() : nullptr;
    if (!offer) return;
    if (state == 1) {
        widget->SetActive(true);
        offer->Show(coins, time, target);
    } else if (state == -1) {
        offer->Hide();
    } else if (state == 0) {
        offer->Reset();
    }
}
