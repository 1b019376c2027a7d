// Play screen: the prop buttons and the other buttons of the bar (undo, hint,
// skip, restart, back, pause, restart coins, daily guide), how a prop is paid
// (owned, coins or a video), the prop report, the shop slide and the replay of
// recorded actions.

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "events/DailyChallengeManager.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/GameTool.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayModes.h"
#include "play/PlayNeighbours.h"
#include "play/VideoBubble.h"
#include "puzzle/Level.h"
#include "puzzle/PlayerAction.h"
#include "puzzle/view/BottleCtrl.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/MessageLayer.h"

using play::LM;
using play::PlayNeighbours;
using play::VIDEO_INDEX;
using puzzle::Act_Kind;
using puzzle::PropType;
namespace tw = engine::tween;

namespace {

PropManager* Props() {
    return PropManager::GetInstance();
}
// The count is read from PropManager on each call, so a caller that asks again after Charge sees
// the stock left after the payment.
int Owned(PropType type) {
    return Props()->GetCount(type);
}

}  // namespace

// ---------------------------------------------------------------- payment

bool GameLayer::PropUsable(PropType type, int coinsNeeded) const {
    // An infinite prop passes before stock or coins are looked at, and Charge tests the same
    // dictionary first, so both methods agree that it costs nothing.
    if (InfinitePropDic.count(type)) return true;
    if (Owned(type) > 0) return true;
    // Coins count only while monetization is on, and an exact balance is enough: with a price of
    // 50, a player holding 50 passes and one holding 49 does not.
    return Monetized() && PlayNeighbours::Get().CoinCount() >= coinsNeeded;
}

// Reached when a prop cannot be paid for. With monetization on, the way to get it is buying in the
// shop; otherwise it is watching a video, and index says which prop or action the video is for.
void GameLayer::ShopOrVideo(VIDEO_INDEX index) {
    if (Monetized())
        OpenShopAnime(true);
    else
        VideoRequest(index);
}

// Asks for a reward video and nothing more: no prop is granted and no level is skipped in this
// method, so callers must not go on as if the request had succeeded.
void GameLayer::VideoRequest(VIDEO_INDEX index) {
    PlayNeighbours& n = PlayNeighbours::Get();
    if (n.SendVideoTap(index))
        MySdkTool::GetInstance()->MyTGAEvent("gga_video_tap", {"location"},
                                             {play::VideoIndexName(index)});
    n.TriggerPlacementRewardVideo(index);
    // Undo, Faucet and Add leave a recorded act before the video starts. Hint and Skip requests
    // show their video without one. When no video can be shown, nothing is recorded and the player
    // gets a message instead.
    if (n.CanShowRewardVideo(index)) {
        if (index == VIDEO_INDEX::Undo) LM()->RecordAct(Act_Kind::Undo, "Use");
        if (index == VIDEO_INDEX::Faucet) LM()->RecordAct(Act_Kind::Faucet, "Use");
        if (index == VIDEO_INDEX::Add) LM()->RecordAct(Act_Kind::Add, "Use");
        n.ShowRewardVideo(index);
    } else {
        n.CheckVideoShow(index);
        ShowMessage("b26");
    }
}

// Pays for one use, in the order infinite, owned, coins. The result says only that an owned item
// was spent: false covers both an infinite prop and a coin payment, so it is no failure signal.
// The balance is not checked here, so callers must have passed PropUsable with the same price.
bool GameLayer::Charge(PropType type, int price) {
    if (InfinitePropDic.count(type)) return false;
    if (Owned(type) > 0) {
        // Stock goes before coins: a player with 1 owned item and 500 coins ends with 0 items and
        // still 500 coins.
        Props()->ChangeCount(type, -1, true);
        return true;
    }
    // Free props (hint, shuffle) still make the 0-coin change.
    if (Monetized()) PlayNeighbours::Get().ChangeCoin(-price, play::CoinLocation::NULL_);
    return false;
}

// Call this after Charge, as the undo and hint handlers do, because the button refresh and the
// event below read the stock again and should show what is left. usedOwned is the result of Charge
// and is sent as 1 for an owned item, 0 otherwise.
void GameLayer::PropReport(PropType type, const char* item, bool usedOwned, bool refreshButton) {
    if (refreshButton) RefreshPropUI(type);
    if (PlayerSavedSetManager::HasInstance()) {
        PlayerSavedSetManager* set = PlayerSavedSetManager::Instance();
        // Each of these four props has its own usage counter. Any other type, such as Faucet, adds
        // to no counter here but still sends both events below.
        switch (type) {
            case PropType::Undo:
                set->AddUndoUsedNum();
                break;
            case PropType::Hint:
                set->AddHintUsedNum();
                break;
            case PropType::Shuffle:
                set->AddShuffleUsedNum();
                break;
            case PropType::Add:
                set->AddAddUsednum();
                break;
            default:
                break;
        }
    }
    PropReportEvent(item);
    GameFrameWork::GameTool::SendTGAEventGroup_gga_item_normal(type, usedOwned ? 1 : 0);
}

// Keys and values are matched by position, eight of each, so a new entry must go at the same place
// in both lists.
void GameLayer::PropReportEvent(const char* item) const {
    MySdkTool::GetInstance()->MyFirebaseEvent(
        "gga_item", {"item", "level", "add", "undo", "hint", "shuffle", "faucet", "coins"},
        {item, std::to_string(LM()->CurLevelSerial), std::to_string(Owned(PropType::Add)),
         std::to_string(Owned(PropType::Undo)), std::to_string(Owned(PropType::Hint)),
         std::to_string(Owned(PropType::Shuffle)), std::to_string(Owned(PropType::Faucet)),
         std::to_string(PlayNeighbours::Get().CoinCount())});
}

// key is a localization key, not display text. The translated string goes out as a broadcast, so
// this class needs no reference to whatever shows it.
void GameLayer::ShowMessage(const char* key) const {
    GameFrameWork::Messenger::Broadcast<std::string>(
        "MGS_BROADCAST_MESSAGE", LocalizationManager::GetInstance()->GetText(key));
}

// ---------------------------------------------------------------- undo

void GameLayer::UndoBtnClick() {
    // Initial marks a board without a move since it was set up, so there is nothing to take back.
    // Checking it before the price keeps a player without the prop from being sent to the shop or
    // a video for an undo that could not work.
    if (Initial) {
        ShowMessage("b47");
        return;
    }
    // Payment is only checked here and is taken after the undo has worked, so a refused undo costs
    // nothing.
    if (!PropUsable(PropType::Undo, UndoPrice)) {
        ShopOrVideo(VIDEO_INDEX::Undo);
        return;
    }
    LevelManager* lm = LM();
    // An infinite level is undone through the manager, any other level through the level itself. A
    // missing level counts as nothing undone and ends in the message below.
    const bool undone = lm->IsOpenInfiniteLevel() ? lm->UndoWhenPlay()
                                                  : lm->CurLevel && lm->CurLevel->UndoWhenPlay();
    if (!undone) {
        ShowMessage("b47");
        return;
    }
    // From here on the model has already stepped back. What follows brings the views, the payment,
    // the reports and the saved state into line with it.
    lm->RecordAct(Act_Kind::Undo, "Use");
    Props()->OnPropBeUsedInNormalGame(PropType::Undo, 1);
    ++LastUndo;
    FingerGuideManager(ClickType::ClickedUndo);
    RefreshBottleList(lm->CurLevel.get());
    // The selection has to go with the old board: a bottle picked before the undo may hold other
    // colors now, and the next tap must start a new pick. An index of -1 means no bottle is
    // selected.
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;
    RefreshBottlesPosition(false);
    RefreshBottleCork();
    // The price must be the one given to PropUsable above, since Charge does not check the balance
    // again.
    const bool usedOwned = Charge(PropType::Undo, UndoPrice);
    PlayNeighbours::Get().CCConditionDetermination(2);
    PropReport(PropType::Undo, "undo", usedOwned);
    // Saved after the undo and the payment, so the stored state is the board as it stands after
    // the step back.
    lm->StorageInfiniteLevelConfig();
    DocumentStepsDetail_TrytoPlay("U", "U", "U", 0);
    DocumentStepsTime_TrytoPlay(ClickType::ClickedUndo);
    if (lm->IsOpenInfiniteLevel()) {
        RefreshInfiniteLevelScoreUI();
        RefreshInfiniteLevelStep(true);
        RefreshInfiniteLevelWaterDroplets();
    }
}

// ---------------------------------------------------------------- hint

void GameLayer::HintBtnClick() {
    // Monetized alone makes the hint usable: it costs nothing.
    const bool usable =
        Owned(PropType::Hint) > 0 || Monetized() || InfinitePropDic.count(PropType::Hint);
    // Unlike undo, this does not go through PropUsable: the coin balance plays no part. A player
    // with monetization on gets the hint even with 0 coins and none owned.
    if (!usable) {
        ShopOrVideo(VIDEO_INDEX::Hint);
        return;
    }
    LevelManager* lm = LM();
    puzzle::Level* level = lm->CurLevel.get();
    if (!level) return;
    // The solver only proposes a pour, from one bottle into another with a color and a count. An
    // empty path means it has no move to offer, and the method leaves before anything is changed
    // or charged.
    const puzzle::PlayPath move = lm->GetResolvePlayPath(*level);
    if (move.IsEmpty) {
        ShowMessage("b50");
        return;
    }
    // The pour is applied to the model here, before any animation, and the callback passes its
    // step changes on to the manager. If the model refuses the move, the method returns with views
    // and stock untouched.
    if (!level->DoResolveByPlayPath(move,
                                    [lm](int step) { lm->ChangeLevelAllEffectiveSteps(step); }))
        return;
    // Stays set through the 0.2 second lift and the pour. HintPour clears it when the pour ends,
    // or the branch below does when there is no pour to show.
    InHintAni = true;
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;
    // The hint counts as a move, so undo and restart are open to the player from now on.
    Initial = false;
    RefreshBottlesPosition(false);
    const int count = static_cast<int>(level->BottleList.size());
    // The move is checked again for the view: both indexes must lie inside the list and differ,
    // and color and count must be positive. With 5 bottles, 0 into 4 is accepted, while 0 into 5
    // or 2 into 2 is not.
    const bool wellFormed = move.OutIndex >= 0 && move.OutIndex < count && move.IntoIndex >= 0 &&
                            move.IntoIndex < count && move.OutIndex != move.IntoIndex &&
                            move.ColorIndex > 0 && move.Count > 0;
    if (wellFormed) {
        // The model already holds the result of the pour, so the win is known before the player
        // sees it. The value is handed on to HintPour, which acts on it only when the pour has
        // finished.
        CurLevelCompleted = LevelWon();
        if (puzzle::BottleCtrl* out = ViewCtrl(move.OutIndex)) out->MoveUp();
        // The delay gives the source bottle 0.2 seconds to rise before it pours. The move's
        // numbers are copied into the callback because the local move is gone by the time it runs.
        GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
            Guard([this, out = move.OutIndex, into = move.IntoIndex, n = move.Count,
                   done = CurLevelCompleted] { HintPour(out, into, n, done); }),
            0.2f);
    } else {
        // There is no pour to animate, but the model has changed, so the bottle views are built
        // again from it and the hint flag is released at once.
        InHintAni = false;
        InitBottleList(level);
    }
    // The price of 0 leaves the coin amount as it is. An owned hint is still used up, even if
    // monetization alone would have allowed it.
    const bool usedOwned = Charge(PropType::Hint, 0);
    PropReport(PropType::Hint, "hint", usedOwned);
}

// Second half of the hint, run after the lift. It only shows and scores a pour the model has
// already made, so it must not apply the move again.
void GameLayer::HintPour(int out, int into, int count, bool completed) {
    AudioManager::GetInstance()->PlayClip(PourClip(count));
    puzzle::BottleCtrl* source = ViewCtrl(out);
    puzzle::BottleCtrl* target = ViewCtrl(into);
    // Ends the hint in one place, whether the animation calls it or the last line does because a
    // bottle view is missing. Without that second way InHintAni would stay set and PourFinished
    // would not run.
    auto finished = Guard([this, completed] {
        InHintAni = false;
        PourFinished(completed);
    });
    if (source && target) source->PourAnimation(target, count, FaucetState, finished);
    // An endless board scores and empties the hint's pour as it does a tapped one, so no
    // full bottle stays behind and a board left without a move ends the run.
    OnSuccessStep(into);
    if (!source || !target) finished();
}

// ---------------------------------------------------------------- skip

void GameLayer::SkipBtnClick() {
    // Without a running ranking the video is asked for straight away. Otherwise the same request
    // becomes the action of the message box and waits for the player's answer.
    if (!PlayNeighbours::Get().IsRankingShownAndSwitch()) {
        VideoRequest(VIDEO_INDEX::Skip);
        return;
    }
    // A skipped level scores nothing in the running leaderboard event: ask first.
    auto param = std::make_shared<MessageLayerParam>();
    param->languageKey = "b48";
    param->action = Guard([this] { VideoRequest(VIDEO_INDEX::Skip); });
    OpenViewManager::OpenMessageLayer(std::move(param));
}

// Does the skip itself, while SkipBtnClick only asks for the video. The event goes out before the
// level is completed, so it carries the serial of the level being skipped.
void GameLayer::SkipCurLevel() {
    MySdkTool::GetInstance()->MyTGAEvent("gga_daygame_skip", {"level"},
                                         {std::to_string(LM()->CurLevelSerial)});
    if (PlayerSavedSetManager::HasInstance()) PlayerSavedSetManager::Instance()->AddSkipUsedNum();
    OnCurLevelComplete(true);
}

// ---------------------------------------------------------------- restart

void GameLayer::ResetCurLevel() {
    LevelManager* lm = LM();
    const bool infinite = lm->IsOpenInfiniteLevel();
    // An untouched normal board has nothing to restart, so the tap only reaches the finger guide
    // and no report, ad or coin offer follows. An infinite level may restart even then.
    if (!lm->BaseLevel || (Initial && !infinite)) {
        FingerGuideManager(ClickType::ClickedOther);
        return;
    }
    auto* store = GameFrameWork::UserFileData::GetInstance();
    if (lm->IsNormalLevel()) {
        const std::string key = "gga_user_abilities_isfirst" + std::to_string(lm->CurLevelSerial);
        // The default of true makes the first restart of each level serial read as first, and the
        // false stored next makes later ones read as not first. The flag must be read before it is
        // written.
        lm->IsFirstEnter = store->GetBoolForKey(key, true);
        store->SetBoolForKey(key, false, true);
        UserAbilitiesTimes();
    }
    // The restart is recorded before the acts are sent, so the list that goes out ends with it.
    lm->RecordAct(Act_Kind::Restart, "Use");
    lm->SendPlayerActs();
    RefreshAllPropEvent();
    CheckVideo_Time();
    FingerGuideManager(ClickType::ClickedReset);
    EventDataManager(ClickType::ClickedReset);

    PlayNeighbours& n = PlayNeighbours::Get();
    std::string levelText = std::to_string(lm->CurLevelSerial);
    // One label is chosen, with arena before daily and daily before the cyclical event. Outside
    // these modes the level serial stands.
    if (play::ArenaOpen())
        levelText = "arena";
    else if (play::DailyOpen())
        levelText = "daily";
    else if (play::CyclicalOpen())
        levelText = "act";
    // Worth in coins of what the player holds, sent under the key coins. With 100 coins and two
    // undos at a price of 50, it would be 200. Hints and shuffles are not counted.
    const int wealth = n.CoinCount() + AddPrice * Owned(PropType::Add) +
                       UndoPrice * Owned(PropType::Undo) + FaucetPrice * Owned(PropType::Faucet);
    std::vector<std::string> keys = {"level", "coins", "within5step", "abtest", "seed"};
    std::vector<std::string> values = {levelText, std::to_string(wealth),
                                       EfficientStep_Play_Reset > 4 ? "1" : "0",
                                       std::to_string(MySdkTool::GetInstance()->GetFirebaseKey()),
                                       lm->CurLevel ? lm->CurLevel->Seed : "NULL"};
    // Only a level that has a point sends one, so key and value are added together to keep both
    // lists the same length.
    if (lm->CurLevel && lm->CurLevel->Point != puzzle::Level::NoPoint) {
        keys.emplace_back("point");
        values.push_back(std::to_string(lm->CurLevel->Point));
    }
    MySdkTool::GetInstance()->MyTGAEvent("gga_restart", keys, values);

    // Cleared only now because the event above still reports the steps made before this restart.
    EfficientStep_Play_Reset = 0;
    // The model is reset first and CurLevel fetched again afterwards, so that the views are built
    // from the restarted board.
    lm->ResetCurLevel();
    n.CCConditionDetermination(1);
    InitBottleList(lm->CurLevel.get());
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;
    // Back to an untouched board: until the next move, undo answers with its message and a normal
    // level ignores another restart.
    Initial = true;
    ++lm->ResetTimes;
    ++ResetTimes;
    FMove = 0;
    LastTime = 0;
    LastUndo = LastFaucet = LastAdd = 0;
    Acts = 0;

    play::InterstitialPlacement placement = play::InterstitialPlacement::Reset;
    // Picks the ad placement by mode. Arena has no case of its own here, unlike in the label
    // above, so it falls through to the plain or the infinite placement.
    if (play::DailyOpen())
        placement = play::InterstitialPlacement::DailyReset;
    else if (play::CyclicalOpen())
        placement = play::InterstitialPlacement::EventReset;
    else if (infinite)
        placement = play::InterstitialPlacement::ModeReset;
    n.TryPlayRestartAD(placement);

    // Kept in a member because FreeCoinsClick needs the amount later, when the player taps the
    // panel.
    FreeCoins = n.TryGetRestartCoins();
    GameLayerCtrl* c = Ctrl();
    if (c) AnimeManager::CoinBar = c->CoinBoard.Get();
    if (FreeCoins > 0 && c) {
        // State 2 hands the offer to ChangeFreeGoldCoinsState together with its timer. State 1
        // writes the amount, such as X20, shows the panel and books the coins at once, without
        // waiting for a tap. Other states show nothing.
        const int state = n.RestartCoinState();
        engine::SceneObject* icon =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Owner(), "Image_Icon");
        if (state == 2) {
            ChangeFreeGoldCoinsState(1, FreeCoins, n.RestartTimer(), icon);
        } else if (state == 1) {
            if (auto* num = c->RestartCoinsNum.Get())
                if (auto* text = num->GetComponent<engine::ui::Text>())
                    text->text = "X" + std::to_string(FreeCoins);
            if (auto* panel = c->RestartCoins.Get()) {
                panel->SetActive(true);
                if (panel->ChildCount() > 0) AnimeManager::InAnime(panel->Child(0));
            }
            n.ChangeCoinData(FreeCoins, play::CoinLocation::restartclick);
        }
    }
    if (infinite) {
        RefreshInfiniteLevelScoreUI();
        RefreshInfiniteLevelStep(false);
        RefreshInfiniteLevelWaterDroplets();
    }
}

// ---------------------------------------------------------------- other buttons

void GameLayer::BackBtnClick() {
    OpenViewManager::OpenConfirmationLayer();
}

void GameLayer::PauseBtnClick() {
    FingerGuideManager(ClickType::ClickedOpenPause);
    EventDataManager(ClickType::ClickedOpenPause);
    // The bubble's particles are hidden before the pause layer opens, and only if the bubble is
    // active and showing.
    if (GameLayerCtrl* c = Ctrl())
        if (engine::SceneObject* widget = c->VideoBubble.Get())
            if (auto* bubble = widget->GetComponent<VideoBubble>();
                bubble && widget->ActiveInHierarchy() && bubble->Showing())
                bubble->HideParticle();
    OpenViewManager::OpenPauseLayer();
}

void GameLayer::CilckToDaily() {
    // In pop-up mode the daily page opens over the game, which stays. Otherwise the player leaves
    // for home, and the guide flag must be set before loading starts so that home finds it.
    if (DailyChallengeManager::IsPopWindowMode) {
        OpenViewManager::OpenDailyChallengeLayer();
        return;
    }
    // Home opens on the daily page once the loading screen brings it up.
    DailyChallengeManager::GetInstance()->IsNeedGuideToPage2 = true;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHome);
    OpenViewManager::CloseGameLayer();
}

// Hides the panel and plays the coin flight from the icon. The coins were booked in ResetCurLevel
// when it showed the panel, so no coin change is made here.
void GameLayer::FreeCoinsClick() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    if (auto* panel = c->RestartCoins.Get()) panel->SetActive(false);
    AnimeManager::GetInstance()->GetItemAnim_2(
        FreeCoins, AnimeManager::AnimeItemType::coins,
        GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Owner(), "Image_Icon"), nullptr);
}

// ---------------------------------------------------------------- shop slide

void GameLayer::OpenShopAnime(bool IsOpenShop) {
    // ShopAnieType is 0 while the board is in place and 1 once it has slid away. At 1 any call
    // brings the board back, whatever IsOpenShop says, so the same method serves for opening and
    // closing.
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    if (ShopAnieType == 1) {
        SlideBack();
        return;
    }
    // A shop this screen did not slide away for (one opened from the level end)
    // closes without touching the board: a shade raised here would take every tap.
    if (ShopAnieType != 0 || !IsOpenShop) return;
    // The transparent fade goes up before the bundle is loaded, so no tap reaches the board during
    // loading or the slide. Each way out has to take it down again or bring the board back.
    ShowClearFade();
    FingerGuideManager(ClickType::ClickedOpenShop);
    EventDataManager(ClickType::ClickedOpenShop);
    IsAnimeDone = false;
    // Runs once the shop's bundle has loaded, so the controller is fetched again instead of
    // keeping the pointer from the time of the tap.
    auto slide = Guard([this](const std::string&) {
        GameLayerCtrl* ctrl = Ctrl();
        if (!ctrl) return;
        // The shop opens, still unseen, as the board starts away; it shows at the end.
        PlayNeighbours::Get().OpenGameShopLayer_Later();
        // A missing anchor gives height 0, and the buttons still move there.
        const float down =
            ctrl->DownAnchor ? engine::ui::WorldPosition(*ctrl->DownAnchor.Get()).y : 0;
        const float up = ctrl->UpAnchor ? engine::ui::WorldPosition(*ctrl->UpAnchor.Get()).y : 0;
        if (engine::SceneObject* bar = ctrl->BottomButtons.Get())
            for (size_t i = 0; i < bar->ChildCount(); ++i)
                if (engine::SceneObject* b = bar->Child(i); b->ActiveSelf())
                    tw::MoveY(b, down, 0.33f).SetEase(tw::Ease::OutBack);
        // The bottle row leaves to the left by a full screen width: on a screen 1080 wide it ends
        // at local x -1080.
        if (engine::SceneObject* row = ctrl->BottleList.Get())
            tw::LocalMoveX(row, -GameFrameWork::GameDef::GetInstance()->realSize.x, 0.33f);
        for (engine::SceneObject* top :
             {ctrl->PauseBtn.Get(), ctrl->CoinBoard.Get(), ctrl->ResetBtn.Get()})
            if (top) tw::MoveY(top, up, 0.33f).SetEase(tw::Ease::OutBack);
        engine::SceneObject* fadeObj = ctrl->FadeImg.Get();
        auto* image = fadeObj ? fadeObj->GetComponent<engine::ui::Image>() : nullptr;
        auto done = Guard([this] {
            // Both flags are set before the shop is looked for. SlideBack may put them back at
            // once when there is no reset button, and setting them afterwards would leave the
            // board marked as slid away.
            IsAnimeDone = true;
            ShopAnieType = 1;
            if (OpenViewManager::IsExist("GameShopLayer")) {
                GameFrameWork::Messenger::Broadcast("MSG_OPEN_SHOPGAMELAYER");
                return;
            }
            engine::Log::Error(
                "GameLayer: the game shop was not open when the board had slid away");
            if (!PlayNeighbours::Get().OpenGameShopLayer()) {
                // No shop to show: the board comes back instead of staying slid away.
                engine::Log::Error("GameLayer: the game shop could not be opened");
                SlideBack();
            }
        });
        // The dimming doubles as the timer for the end of the slide. Without an image, a delayed
        // call of the same 0.33 seconds takes its place, so done runs either way.
        if (image)
            tw::ColorTo(image, {0, 0, 0, 0.4f}, 0.33f).OnComplete(done);
        else
            tw::DelayedCall(0.33f, done).SetTarget(ctrl);
    });
    // Without the shop nothing has moved: the clear fade goes and the board takes taps again.
    auto failed = Guard([this](const std::string&) {
        engine::Log::Error("GameLayer: the coin shop did not load");
        if (GameLayerCtrl* ctrl = Ctrl())
            if (engine::SceneObject* fade = ctrl->FadeImg.Get()) fade->SetActive(false);
        IsAnimeDone = true;
    });
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "gameshoplayer", "gameshoplayer",
        [slide, key = GameFrameWork::AssetHelper::AssetManager::BundleKey(
                    "gameshoplayer", "gameshoplayer")](const std::string& loaded) mutable {
            // Only the shop's own bundle starts the slide; a report about another key is ignored.
            if (loaded == key) slide(loaded);
        },
        failed);
}

// Shared by both directions of the slide. The color is cleared before the object is activated, so
// a dim left from an earlier opening does not flash up.
void GameLayer::ShowClearFade() {
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* fade = c ? c->FadeImg.Get() : nullptr;
    if (!fade) return;
    if (auto* image = fade->GetComponent<engine::ui::Image>()) image->color = {0, 0, 0, 0};
    fade->SetActive(true);
}

// Brings the parts back to the positions saved in AnimeManager, which must have been stored while
// the board was in place. ShopAnieType changes only when the parts have arrived.
void GameLayer::SlideBack() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    // The shop's dim goes at once; the clear fade keeps taps off the board until it is back.
    ShowClearFade();
    FingerGuideManager(ClickType::ClickedCloseShop);
    EventDataManager(ClickType::ClickedCloseShop);
    IsAnimeDone = false;
    const auto& saved = AnimeManager::Ani_buttoms_Pos;
    if (engine::SceneObject* bar = c->BottomButtons.Get()) {
        float delay = 0;
        // Saved positions are matched by child index, hidden buttons included, so the order of the
        // bar's children must stay as it was when they were saved. The size check leaves children
        // without a saved position alone.
        for (size_t i = 0; i < bar->ChildCount() && i < saved.size(); ++i) {
            engine::SceneObject* b = bar->Child(i);
            if (!b->ActiveSelf()) continue;
            tw::Move(b, {saved[i].x, saved[i].y}, 0.55f).SetEase(tw::Ease::OutBack).SetDelay(delay);
            // Only visible buttons use up a delay, so three of them start at 0, 0.1 and 0.2
            // seconds with no gap for a hidden one.
            delay += 0.1f;
        }
    }
    auto to = [](const engine::Vector3& p) { return engine::Vector2{p.x, p.y}; };
    if (engine::SceneObject* row = c->BottleList.Get())
        tw::Move(row, to(AnimeManager::Ani_BottleList_Pos), 0.33f);
    if (engine::SceneObject* pause = c->PauseBtn.Get())
        tw::Move(pause, to(AnimeManager::Ani_PauseBtn_Pos), 0.55f).SetEase(tw::Ease::OutBack);
    if (engine::SceneObject* coins = c->CoinBoard.Get())
        tw::Move(coins, to(AnimeManager::Ani_CoinBoard_Pos), 0.55f)
            .SetEase(tw::Ease::OutBack)
            .SetDelay(0.05f);
    auto arrived = Guard([this] {
        ShopAnieType = 0;
        IsAnimeDone = true;
        if (GameLayerCtrl* ctrl = Ctrl())
            if (engine::SceneObject* fade = ctrl->FadeImg.Get()) fade->SetActive(false);
    });
    // Of the row and the three top parts, reset lands last, at 0.1 + 0.55 = 0.65 seconds against
    // 0.6 for the coin board, so its end releases the fade. Without a reset button, arrived must
    // be called directly or the fade would stay up.
    if (engine::SceneObject* reset = c->ResetBtn.Get())
        tw::Move(reset, to(AnimeManager::Ani_ResetBtn_Pos), 0.55f)
            .SetEase(tw::Ease::OutBack)
            .SetDelay(0.1f)
            .OnComplete(arrived);
    else
        arrived();
}

// ---------------------------------------------------------------- replay

void GameLayer::DoPlayerAct(const puzzle::PlayerAction& action) {
    // Replays one recorded act through the same handlers a tap uses, so it is checked, charged and
    // reported like a tap. The kind is stored as text, and one that cannot be parsed is logged and
    // skipped.
    const std::optional<int> kind = puzzle::Act_KindParse(action.Act_Kind);
    if (!kind) {
        engine::Log::Warning("GameLayer: a replayed action of no kind: " + action.Act_Kind);
        return;
    }
    switch (static_cast<Act_Kind>(*kind)) {
        case Act_Kind::Add:
            AddBtnClick();
            return;
        case Act_Kind::Undo:
            UndoBtnClick();
            return;
        case Act_Kind::Faucet:
            FaucetBtnClick();
            return;
        case Act_Kind::Restart:
            ResetCurLevel();
            return;
        case Act_Kind::Video_Start:
            return;
        case Act_Kind::Video_True: {
            int index = 0;
            // For a watched video the data is the number of its VIDEO_INDEX, and the reward is
            // given without playing the video. Data that is not a number gives nothing.
            if (GameFrameWork::Extensions::IntTryParse(action.Act_Data, index))
                PlayNeighbours::Get().RewardVideoWatched(static_cast<VIDEO_INDEX>(index));
            return;
        }
        default:
            break;
    }
    // Kinds inside the known range without a case above are bottle taps. Anything beyond
    // Video_True is dropped silently, before its data is read as a bottle.
    if (*kind > static_cast<int>(Act_Kind::Video_True) || *kind < 0) return;
    const puzzle::Level* level = LM()->CurLevel.get();
    // The bottle is looked up in the current level, so acts must be replayed in their recorded
    // order, on the board they were recorded for.
    engine::SceneObject* view =
        level ? ViewAt(level->GetBottleIndexByActData(action.Act_Data)) : nullptr;
    if (!view) {
        engine::Log::Warning("GameLayer: the replay names no bottle: " + action.Act_Data);
        return;
    }
    OnBottleClick(view);
}
