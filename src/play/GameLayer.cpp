// Play screen: construction, loading of the screen, level set-up, the fixed
// step, the click gate and dispatcher, closing.

#include "play/GameLayer.h"
#include "play/GuideToDaily.h"
#include "play/PlayModes.h"

#include <cstdio>

#include "arena/ArenaManager.h"
#include "economy/CoinManager.h"
#include "economy/MobileRewardManager.h"
#include "engine/BundleObjects.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Layout.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayNeighbours.h"
#include "play/VideoBubble.h"
#include "puzzle/Level.h"
#include "puzzle/PlayerAction.h"
#include "puzzle/view/BottleCtrl.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::MsgCallback;
using GameFrameWork::UserFileData;
using GameFrameWork::AssetHelper::AssetManager;
using play::ArenaOpen;
using play::CyclicalOpen;
using play::DailyOpen;
using play::LM;
using play::Store;

namespace {

// Reaches milliseconds so that the two log lines around InitCurLevel show how long a level takes
// to build: 10:00:00.120 and 10:00:00.370 mean 250 ms.
std::string NowText() {
    return engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss.fff");
}

}  // namespace

GameLayer::GameLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GameLayer", std::move(param)) {
    // Registered here, ahead of LoadSuccess, which expects the layout's controller to be a
    // GameLayerCtrl and gives up if it is not.
    GameLayerCtrl::RegisterLayoutType();
}

GameLayer::~GameLayer() = default;

// Null before LoadSuccess has set the handle and again once the controller is gone, so callers
// that can run at such times test the result.
GameLayerCtrl* GameLayer::Ctrl() const {
    return _LayerCtrl.Get();
}

// ---------------------------------------------------------------- properties

bool GameLayer::Monetized() const {
    return play::PlayNeighbours::Get().CoinSwitch();
}

// Looks at the highest level reached, not the one being played: a player at level 40 who replays
// level 3 still gets the time video.
bool GameLayer::ShowTimeVideo() const {
    return LM()->MaxLevelSerial >= 6 && !MonetizeManager::GetInstance()->IsRemoveMonetiza;
}

// Unlike the time video this goes by the level being played, and both ends of the group range
// count: level 30 in group 33 or 37 qualifies, level 29 or group 38 does not.
bool GameLayer::ShowBubbleVideo() const {
    const int group = MySdkTool::GetInstance()->MobileRewardFirebaseGroup;
    return LM()->CurLevelSerial >= 30 && group >= 33 && group <= 37 &&
           !MonetizeManager::GetInstance()->IsRemoveMonetiza;
}

// The order decides when modes overlap: daily wins over infinite. Infinite runs share one key,
// while normal level 12 reads and writes "LevelAllTime_12". Changing a suffix orphans the totals
// players have already stored.
std::string GameLayer::LevelKeySuffix() {
    if (DailyOpen()) return DailyChallengeManager::Instance()->DailyLevelKey;
    if (LM()->IsOpenInfiniteLevel()) return "infinite";
    return std::to_string(LM()->CurLevelSerial);
}

// The tests run by precedence. Daily hides everything else, infinite gives 4 with or without
// labels, and a normal level with both labels and short bottles counts as 1. With no level loaded
// the result is still 3 or 4 in those modes, else 0.
int GameLayer::PoolType() {
    if (DailyOpen()) return 3;
    const puzzle::Level* level = LM()->CurLevel.get();
    const bool infinite = LM()->IsOpenInfiniteLevel();
    if (level && level->LabelCount > 0) return infinite ? 4 : 1;
    if (infinite) return 4;
    if (level && level->CapacityCount > 0) return 2;
    return 0;
}

// ---------------------------------------------------------------- loading

void GameLayer::LoadSuccess() {
    UIViewBase::LoadSuccess();
    _LayerCtrl = CtrlAs<GameLayerCtrl>();
    GameLayerCtrl* ctrl = Ctrl();
    // Everything below reaches the layout through the controller, so a wrong controller type ends
    // the load here: nothing is subscribed and no level is set up.
    if (!ctrl) {
        engine::Log::Error("GameLayer: the layout's controller is not a GameLayerCtrl");
        return;
    }
    ctrl->BindElements();
    LoadArt();
    ChangeFreeGoldCoinsState(0, 0, 0, nullptr);
    // Without the skin's bottle template the board cannot be drawn yet, so the whole layout stays
    // hidden. The callback in InitGameLayer shows it again when the templates have arrived.
    if (!NormalBottlePrefab) ctrl->Owner()->SetActive(false);
    // Subscribed before LoadBuffCheck further down, so that buff messages sent from there already
    // find their handlers.
    SubscribeMessages();
    BindButtons();
    CoinManager::GetInstance()->SetCoinBar(CoinBar(), true);
    // Buffs still running since an earlier screen are announced to this one.
    MobileRewardManager::GetInstance()->LoadBuffCheck();
    // The controller is fetched anew after the set-up instead of reusing the pointer from above,
    // so the rest is skipped if the layout has gone meanwhile.
    InitGameLayer();
    if (GameLayerCtrl* c = Ctrl()) {
        if (engine::SceneObject* box = c->ToolBox.Get()) box->SetActive(false);
        BindToolBox();
        c->AddListener("MSG_ANR_CHECKANRBOARD", MsgCallback<>([this] {
                           if (IsOpen()) CheckAnrBoard();
                       }));
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            c->WaterDroplets.Get(), [this](engine::SceneObject* e) { OnClick(e); }, 0, false);
    }
}

// Fills the sprite slots of the LevelManager, which outlive this screen's own fields, then loads
// the wave and droplet templates.
void GameLayer::LoadArt() {
    auto* assets = AssetManager::GetInstance();
    LevelManager* lm = LM();
    const std::pair<const char*, std::shared_ptr<engine::Sprite>*> sprites[] = {
        {"sprite_1", &lm->sprite_1},           {"sprite_2", &lm->sprite_2},
        {"sprite_3", &lm->sprite_3},           {"sprite_4", &lm->sprite_4},
        {"sprite_Baffle", &lm->sprite_Baffle}, {"sprite_Duck", &lm->sprite_Duck},
        {"sprite_faucet", &lm->sprite_faucet}, {"sprite_IceCube", &lm->sprite_IceCube},
    };
    for (const auto& [setting, slot] : sprites) {
        // A setting that is absent or has an empty name clears its slot, so a sprite from an
        // earlier load does not linger there.
        auto it = lm->ImageNames.find(setting);
        *slot = it == lm->ImageNames.end() || it->second.empty()
                    ? nullptr
                    : assets->LoadSpriteFromSpriteAtlas("gamelayer", "gamelayer", "gamelayer",
                                                        it->second, true);
    }
    // Returns null both for a missing text asset and for text that does not parse, so a user of
    // these templates has to test them first.
    auto load = [&](const char* name) -> Prefab {
        auto text = assets->LoadObject<engine::TextAsset>("gamelayer", "gamelayer", name, false);
        if (!text) return nullptr;
        auto tpl =
            engine::ui::LayoutTemplate::Parse(text->Text(), std::string("gamelayer/") + name);
        return tpl ? std::make_shared<const engine::ui::LayoutTemplate>(std::move(*tpl)) : nullptr;
    };
    WavePrefab = load("Wave");
    WaterDropletPrefab = load("WaterDroplet");
    if (WavePrefab && Ctrl())
        if (engine::SceneObject* wave = WavePrefab->Instantiate(Ctrl()->Owner())) {
            // Hidden at once because this copy serves as the source for the bottles' waves and is
            // not itself part of the board.
            wave->SetActive(false);
            WaveObject = wave;
        }
}

void GameLayer::SubscribeMessages() {
    GameLayerCtrl* c = Ctrl();
    // Wraps a handler without arguments so that it does nothing once the screen has closed.
    // Messages that carry a value cannot use this wrapper and repeat the IsOpen test themselves; a
    // new one needs the same test.
    auto on = [this, c](const char* name, std::function<void()> handler) {
        c->AddListener(name, MsgCallback<>([this, handler = std::move(handler)] {
                           if (IsOpen()) handler();
                       }));
    };
    // The same set-up as on loading, used to restart or change the level on the open screen,
    // followed by the video prompts of the props.
    on("MSG_GAMELAYER_INITGAMELAYER", [this] {
        InitGameLayer();
        RefreshAllPropEvent();
    });
    c->AddListener("MSG_GAMELAYER_BTNONCLICK",
                   MsgCallback<engine::SceneObject*>([this](engine::SceneObject* e) {
                       if (IsOpen()) OnClick(e);
                   }));
    c->AddListener("MSG_GAMELAYER_SKIPLEVEL", MsgCallback<int>([this](int level) {
                       if (IsOpen()) SkipToLevel(level);
                   }));
    // With monetization removed the extra bottle comes through AddDynamicBottle, otherwise through
    // AddBottle.
    on("MSG_GAMELAYER_ADDBOTTLE", [this] {
        if (MonetizeManager::GetInstance()->IsRemoveMonetiza)
            AddDynamicBottle();
        else
            AddBottle();
    });
    c->AddListener("MSG_GAMELAYER_REFRESHPROPUI",
                   MsgCallback<puzzle::PropType>([this](puzzle::PropType type) {
                       if (IsOpen()) RefreshPropUI(type);
                   }));
    c->AddListener("MSG_GAMELAYER_PROP_VIDEO_SUC",
                   MsgCallback<puzzle::PropType>([this](puzzle::PropType type) {
                       if (IsOpen()) RefreshPropEvent(type);
                   }));
    on("MSG_GAMELAYER_SKIPCURLEVEL", [this] { SkipCurLevel(); });
    on("MSG_GAMELAYER_REFRESHBOTTLE", [this] { RefreshBottle(); });
    on("MSG_GAMELAYER_REFRESHCOLOR", [this] { RefreshColor(); });
    on("MSG_SWITCH_BG", [this] { RefreshBackground(nullptr); });
    on("MSG_GAMELAYER_CURLEVELCOMPLETE", [this] { OnCurLevelComplete(false); });
    on("MSG_SWITCH_CORK", [this] { RefreshBottleCork(); });
    on("MSG_GAMELAYER_GOTCOIN", [this] { CoinAnimation(); });
    c->AddListener("MSG_GAMELAYER_VIDEOAWARDS", MsgCallback<int>([this](int state) {
                       if (IsOpen()) ChangeVideoAwardsState(state);
                   }));
    c->AddListener("MSG_COINMANAGER_OPEN_GAME_SHOP", MsgCallback<bool>([this](bool open) {
                       if (IsOpen()) GameShopOpened = open;
                   }));
    c->AddListener("MSG_MOBILEREWARD_BUFF_KEY", MsgCallback<int>([this](int key) {
                       if (IsOpen()) AddInfiniteProp(key);
                   }));
    c->AddListener("MSG_MOBILEREWARD_BUFF_END_KEY", MsgCallback<int>([this](int key) {
                       if (IsOpen()) RemoveInfiniteProp(key);
                   }));
    c->AddListener("MSG_MOBILEREWARD_ANIME_KEY", MsgCallback<int>([this](int key) {
                       if (IsOpen()) PlayMobileReawrdAnime(key);
                   }));
    on(GameFrameWork::GameDef::MSG_INFINITE_LEVEL_FAILED, [this] {
        LevelManager* lm = LM();
        // Ignores the message outside the infinite mode and when the loss is already recorded. The
        // flag is set before anything else happens, so a repeated message stops here and the loss
        // is handled once.
        if (!lm->IsOpenInfiniteLevel() || lm->IsInfiniteLevelFailed) return;
        lm->IsInfiniteLevelFailed = true;
        // The stored run is dropped before the loss routine starts, so a run that is already lost
        // is not left in the store.
        Store()->RemoveValueForKey("InfiniteLevelConfig", "string", true);
        OninfiniteLevelFailed();
    });
    // The mode-end ad closed: only a screen whose run was lost leaves on it.
    on(GameFrameWork::GameDef::MSG_INFINITE_ADS_CLOSE, [this] {
        if (lossRun_) OpenInfiniteHome();
    });
    on("MSG_CLOSE_SHOPGAMELAYER", [this] { OpenShopAnime(false); });
    on("MSG_GAMELAYER_TIME_CHECK", [this] { CheckVideo_Time(); });
    // The bubble hears its messages only while its element is active.
    const std::pair<const char*, void (VideoBubble::*)()> bubble[] = {
        {"MSG_BUBBLE_VIDEO_INIT", &VideoBubble::Init},
        {"MSG_BUBBLE_VIDEO_PAUSE", &VideoBubble::Pause},
        {"MSG_BUBBLE_VIDEO_RESUME", &VideoBubble::Resume},
        {"MSG_BUBBLE_VIDEO_STOP", &VideoBubble::Stop},
        {"MSG_BUBBLE_VIDEO_HIDE_PARTICLE", &VideoBubble::HideParticle},
        {"MSG_BUBBLE_VIDEO_SHOW_PARTICLE", &VideoBubble::ShowParticle},
    };
    // The init-capture copies the member pointer because a structured binding cannot be captured
    // by name before C++20. The widget is looked up on every message, so a bubble that was removed
    // or hidden in the meantime is skipped.
    for (const auto& [name, act] : bubble)
        c->AddListener(name, MsgCallback<>([c, act = act] {
                           engine::SceneObject* widget = c->VideoBubble.Get();
                           if (!widget || !widget->ActiveInHierarchy()) return;
                           if (auto* b = widget->GetComponent<VideoBubble>()) (b->*act)();
                       }));
    if (engine::SceneObject* banner = c->LevelComplete.Get()) banner->SetActive(false);
    on("MSG_CLOSE_PAUSE_LAYER", [this] {
        FingerGuideManager(ClickType::ClickedClosePause);
        EventDataManager(ClickType::ClickedClosePause);
        RefreshAllPropEvent();
    });
    for (const char* name :
         {"MSG_CLOSE_DAILY_LAYER", "MSG_CLOSE_CONFIRMATION_LAYER", "MSG_CLOSE_ATT_LAYER"})
        on(name, [this] { RefreshAllPropEvent(); });
    // The consent screen can close over the daily, shop or pause screen: the
    // props are not in sight then.
    on("MSG_CLOSE_GDPR_LAYER", [this] {
        for (const char* cover : {"DailyChallengeLayer", "GameShopLayer", "PauseLayer"})
            if (OpenViewManager::IsExist(cover)) return;
        RefreshAllPropEvent();
    });
    c->AddListener("MSG_NOT_FINISH_RV",
                   MsgCallback<play::VIDEO_INDEX>([this](play::VIDEO_INDEX index) {
                       if (!IsOpen()) return;
                       using puzzle::PropType;
                       // Translates the video that was not finished into the prop whose button
                       // must be refreshed. Indexes for other videos change no button.
                       switch (index) {
                           case play::VIDEO_INDEX::Add:
                               RefreshPropEvent(PropType::Add);
                               break;
                           case play::VIDEO_INDEX::Hint:
                               RefreshPropEvent(PropType::Hint);
                               break;
                           case play::VIDEO_INDEX::Undo:
                               RefreshPropEvent(PropType::Undo);
                               break;
                           case play::VIDEO_INDEX::Shuffle:
                               RefreshPropEvent(PropType::Shuffle);
                               break;
                           case play::VIDEO_INDEX::Faucet:
                               RefreshPropEvent(PropType::Faucet);
                               break;
                           default:
                               break;
                       }
                   }));
    c->AddListener(GameFrameWork::GameDef::MSG_PLAYER_ACT,
                   MsgCallback<puzzle::PlayerAction>([this](puzzle::PlayerAction action) {
                       if (IsOpen()) DoPlayerAct(action);
                   }));
}

void GameLayer::BindButtons() {
    GameLayerCtrl* c = Ctrl();
    // One handler serves the whole list, and OnClick tells the buttons apart by element name. A
    // button added to the list therefore also needs its name in the dispatcher, or it counts as an
    // ordinary other click.
    auto click = [this](engine::SceneObject* e) { OnClick(e); };
    const GameLayerCtrl::Element* pressed[] = {
        &c->GotoInfiniteModeHomeBt,
        &c->GuideToDaily,
        &c->ResetBtn,
        &c->UndoBtn,
        &c->BackBtn,
        &c->PauseBtn,
        &c->SkipBtn,
        &c->HintBtn,
        &c->ShuffleBtn,
        &c->FaucetBtn,
        &c->AddBtn,
        &c->CoinBoardBtn,
        &c->FingerGuideBtn,
        &c->GetRestartCoinsBtn,
    };
    for (const auto* element : pressed)
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(element->Get(), click, 1, false);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        c->PropMask.Get(), [this](engine::SceneObject*) { PropMaskClick(); }, 0, false);
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        c->IntersMask.Get(),
        [this](engine::SceneObject* mask) {
            // The mask goes away before the continuation runs, so it no longer covers whatever
            // that opens.
            if (mask) mask->SetActive(false);
            IntersEndReserveFunctionClick();
        },
        0, false);
}

// ---------------------------------------------------------------- level set-up

void GameLayer::InitGameLayer() {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    LevelManager* lm = LM();
    lm->ActOnInit();
    if (engine::SceneObject* banner = c->LevelComplete.Get()) banner->SetActive(false);
    // Daily and arena boards are not numbered levels, so the serial is put on the newest level.
    // This also keeps the replay message near the end from appearing for them.
    if (DailyOpen() || ArenaOpen()) lm->CurLevelSerial = lm->MaxLevelSerial;
    lm->AddCount = 0;
    lm->NewBestScore = false;

    // State 1 is one half of the condition for the level clock in LogicFixedUpdate;
    // CountLevelTimeFlag, set further down, is the other.
    GameSate = 1;
    CurLevelCompleted = false;
    Initial = true;
    InfiniteLevelTime = 0;
    FMove = 0;
    LastTime = 0;
    InHintAni = false;
    ResetTimes = 0;
    LastUndo = LastFaucet = LastAdd = 0;
    Acts = 0;
    // Reopens the one-time gates of the level end. If they stayed set, leaving and reporting would
    // be refused for the new level because the previous one had used them.
    exitTaken_ = false;
    reported_ = false;
    pourCompleted_ = false;
    lossRun_ = refillQueued_ = false;
    FirstBottle.Reset();
    SecondBottle.Reset();
    FirstBottleIndex = SecondBottleIndex = -1;
    FingerIndex = -1;
    if (auto* e = c->SkipBtn.Get()) e->SetActive(false);
    // Leaving the mode goes through ChangeShuffleState while the flag is still true; the flags are
    // then cleared directly, whichever mode was on.
    if (ShuffleState) ChangeShuffleState(false);
    ShuffleState = FaucetState = false;
    // A hint line worked out for the previous board does not fit the new one.
    lm->HintSolver.ForgetLine();
    if (auto* e = c->IntersMask.Get()) e->SetActive(false);
    if (auto* e = c->GuideText.Get()) e->SetActive(false);
    if (engine::SceneObject* daily = c->GuideToDaily.Get())
        if (auto* guide = daily->GetComponent<GuideToDaily>()) guide->Init();
    if (auto* e = c->LevelFailed.Get()) e->SetActive(false);
    GameFrameWork::Messenger::Broadcast("MSG_HIDE_FINGER");
    if (ShowTimeVideo()) ChangeVideoAwardsState(0);
    if (engine::SceneObject* widget = c->VideoBubble.Get()) {
        // Activated before Init, and switched off when the conditions fail. While it is inactive
        // the bubble messages subscribed above pass it by.
        widget->SetActive(ShowBubbleVideo());
        if (auto* b = widget->GetComponent<VideoBubble>(); b && ShowBubbleVideo()) b->Init();
    }

    // The layout owns the views and the lists hold just handles, so the objects are destroyed
    // first and the lists emptied afterwards. Emptying the lists alone would leave the old bottles
    // on the screen.
    for (auto& view : BottleList)
        if (engine::SceneObject* v = view.Get()) engine::Destroy(v);
    BottleList.clear();
    BottleCtrlList.clear();
    DeleteClikTip();

    engine::Log::Info("GameLayer InitCurLevel start " + NowText());
    const bool built = lm->InitCurLevel();
    engine::Log::Info("GameLayer InitCurLevel end " + NowText());
    auto& neighbours = play::PlayNeighbours::Get();
    if (built && lm->CurLevel) {
        neighbours.CCConditionDetermination(0);
        neighbours.SetProgress(MonetizeManager::GetInstance()->IsRemoveMonetiza);
        // Each set-up gets its own number, which the delayed callback compares with the current
        // one. If set-up 1 is still waiting for templates when set-up 2 begins, its callback finds
        // 1 against 2 and draws nothing, so the board is not built twice.
        const int build = ++boardBuild_;
        RefreshBackground([this, build] {
            // Background first, then bottle templates, then the bottles. Guard drops the callback
            // if the screen closes during the wait.
            InitBottlePrefab(Guard([this, build] {
                if (build != boardBuild_ || !LM()->CurLevel) return;  // a later set-up took over
                if (GameLayerCtrl* ctrl = Ctrl()) ctrl->Owner()->SetActive(true);
                InitBottleList(LM()->CurLevel.get());
                Tutorial();
                LayOutPropBar();
                // Saved after LayOutPropBar has spread the buttons, so the remembered positions
                // are those of this level's bar.
                SaveOriginPos();
                RefreshInfiniteLevelWaterDroplets();
                RefreshInfiniteLevelStep(false);
                RefreshInfiniteLevelScoreUI();
            }));
        });
    } else {
        engine::Log::Error("GameLayer: level " + std::to_string(lm->CurLevelSerial) +
                           " could not be built");
    }

    // From here on the code runs even if the level could not be built, so it has to cope with a
    // null CurLevel.
    RefreshUI();
    RefeshAllProp();
    neighbours.CloudCtrlGameInit();

    auto* sdk = MySdkTool::GetInstance();
    if (DailyOpen()) sdk->MyFirebaseEvent("gga_dailygametime", {"time"}, {"start"});
    const int poolType = PoolType();

    const std::string suffix = LevelKeySuffix();
    // Totals carry on from earlier attempts at the same level: with 42 s stored for level 12, a
    // new attempt counts on from 42. Arena levels skip the read and, through the flag below, the
    // clock as well. Note that the time key has an underscore before the suffix and the other two
    // have none.
    if (!ArenaOpen()) {
        LevelAllTime = Store()->GetFloatForKey("LevelAllTime_" + suffix, 0);
        LevelAllFMove = Store()->GetIntForKey("LevelAllFMove" + suffix, 0);
        LevelAllActs = Store()->GetIntForKey("LevelAllActs" + suffix, 0);
    }
    CountLevelTimeFlag = !ArenaOpen();

    // Exactly one branch applies, festival before arena. The last one needs the newest level, so
    // replaying an older level sends no start event from this chain.
    if (CyclicalOpen()) {
        sdk->TGAEventGroup("gga_daygame_start_eventLvL",
                           {"level", "poolType", "preCoins", "abtest"},
                           {CyclicalFestivalManager::Instance()->CurCFLevel(), poolType,
                            neighbours.LvStartCoinCount(), std::to_string(sdk->GetFirebaseKey())});
    } else if (ArenaOpen()) {
        sdk->TGAEventGroup("gga_daygame_start_arenaLvL", {"round", "level", "poolType", "abtest"},
                           {neighbours.ArenaPlayerLevelSerial(), lm->MaxLevelSerial, poolType,
                            sdk->GetFirebaseKey()});
    } else if (lm->CurLevelSerial == lm->MaxLevelSerial) {
        sdk->SendTGAEventGroup_gga_daygame_start_newLvL();
    }
    sdk->MyTGAEvent("gga_daygame_time", {"time"}, {"start"});
    sdk->MyFirebaseEvent("gga_daygame_start", {"level"}, {std::to_string(lm->CurLevelSerial)});
    UserAbilitiesTimes();

    // A board can already be complete when it is set up. No pour would then trigger the ending,
    // and CanClick refuses a won board, so the level end is started from here.
    if (LevelWon()) {
        CurLevelCompleted = true;
        OnCurLevelComplete(false);
    }
    // The message for replays: it needs a serial below the newest one, for example level 5 with
    // level 20 reached.
    if (lm->CurLevelSerial < lm->MaxLevelSerial && neighbours.IsShowRankAndSwitch())
        GameFrameWork::Messenger::Broadcast<std::string>(
            "MGS_BROADCAST_MESSAGE", LocalizationManager::GetInstance()->GetText("b43"));

    neighbours.ClearLevelUsePropCount();
    neighbours.InitLevelCoinInfo();
    Store()->ReSaveUserData();
    Store()->CheckOutData("initGame");
    neighbours.AddDayStartLevel();
    FingerGuideManager(ClickType::GameInit);
    EventDataManager(ClickType::GameInit);
    // The next set-up comes from play unless home or the level end says otherwise.
    sdk->newLvLState = MySdkTool::ENewLvLState::game;
}

// ---------------------------------------------------------------- fixed step

void GameLayer::SaveLevelAllTime() {
    // Writes the key InitGameLayer reads, built from the mode and level current at this moment.
    // Time must be saved before those change, or it would land under another level.
    Store()->SetFloatForKey("LevelAllTime_" + LevelKeySuffix(), LevelAllTime, true);
}

void GameLayer::LogicFixedUpdate() {
    UIViewBase::LogicFixedUpdate();
    const float dt = engine::Time::FixedDeltaTime();
    // The idle countdown needs the guide switched on, more than one reset and permission to count;
    // if one is missing it pauses and keeps its value.
    if (FingerGuideFlag && UseResetCount > 1 && IsCanCountTimer) PlayerSleepTime -= dt;
    if (IsCanContinueTimer) OneStepTime += dt;
    if (GameSate == 1 && CountLevelTimeFlag) {
        LastTime += dt;
        LevelAllTime += dt;
        saveCountTime -= dt;
        // Saves about every 10 s of counted play. OnClick sets the countdown to 0 so that the next
        // counted step saves straight away, which limits what is lost if the game is ended.
        if (saveCountTime <= 0) {
            saveCountTime = 10;
            SaveLevelAllTime();
        }
    }
    // The unlimited-prop display needs no refresh on every step; with a fixed step of 0.02 s, 50
    // steps make it once a second.
    if (++Frequency >= 50) {
        Frequency = 0;
        RefreshInfinitPropUI();
    }
    LevelManager* lm = LM();
    if (lm->IsOpenInfiniteLevel() && !lm->IsInfiniteLevelFailed) {
        InfiniteLevelTime += dt;
        // Time is moved to the stored total in whole seconds and the fraction is kept: 5.02 s adds
        // 5 and leaves 0.02, so rounding loses nothing over a long run.
        if (InfiniteLevelTime > 5) {
            lm->InfiniteLevelTime += static_cast<int>(InfiniteLevelTime);
            Store()->SetIntForKey("InfiniteLevelTime", lm->InfiniteLevelTime, true);
            InfiniteLevelTime -= 5;
        }
    }
}

// ---------------------------------------------------------------- clicks

bool GameLayer::LevelWon() const {
    const LevelManager* lm = LM();
    // A missing level counts as not won, which keeps callers from ending a level that was not
    // built.
    return !lm->IsOpenInfiniteLevel() && lm->CurLevel && lm->CurLevel->IsCompleted();
}

// Gates the buttons for the whole screen: one busy bottle is enough to refuse a click, because
// props change the same board its animation is still showing.
bool GameLayer::CanClick() const {
    const LevelManager* lm = LM();
    if (CurLevelCompleted || InHintAni || GameShopOpened) return false;
    if (LevelWon()) return false;
    if (lm->IsOpenInfiniteLevel() && lm->IsInfiniteLevelFailed) return false;
    // At step 5 the fifth pour has been made and the refill is due, so clicks wait until the step
    // count moves on.
    if (lm->InfiniteLevelStep == 5) return false;
    for (const auto& handle : BottleCtrlList) {
        puzzle::BottleCtrl* b = handle.Get();
        // Handles whose bottle has been destroyed are passed over and do not block the buttons.
        if (!b) continue;
        const engine::SceneObject* wave = b->Part(puzzle::BottlePart::Wave);
        if ((wave && wave->ActiveInHierarchy()) || !b->AnastylosisState() || b->InAnimation)
            return false;
    }
    return true;
}

void GameLayer::OnClick(engine::SceneObject* element) {
    // IsAnimeDone is tested here and not in CanClick, so other users of CanClick do not wait for
    // that animation. A refused click makes no sound and is not reported to the idle guide.
    if (!element || !CanClick() || !IsAnimeDone) return;
    saveCountTime = 0;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    Store()->CheckOutData("gamelayerOnClick" + element->Name());
    const std::string& name = element->Name();
    using Handler = void (GameLayer::*)();
    // Built once, and looked through by exact element name. Renaming an element in the layout
    // silently detaches its button, since an unmatched name falls through to the end. Handlers
    // here take no arguments; buttons that need one or some preparation follow below.
    static const std::pair<const char*, Handler> handlers[] = {
        {"UndoBtn", &GameLayer::UndoBtnClick},
        {"HintBtn", &GameLayer::HintBtnClick},
        {"SkipBtn", &GameLayer::SkipBtnClick},
        {"ResetBtn", &GameLayer::ResetCurLevel},
        {"BackBtn", &GameLayer::BackBtnClick},
        {"PauseBtn", &GameLayer::PauseBtnClick},
        {"GetRestartCoinsBtn", &GameLayer::FreeCoinsClick},
        {"AddBtn", &GameLayer::AddBtnClick},
        {"ShuffleBtn", &GameLayer::ShuffleBtnClick},
        {"FaucetBtn", &GameLayer::FaucetBtnClick},
        {"GuideToDaily", &GameLayer::CilckToDaily},
    };
    for (const auto& [button, handler] : handlers)
        if (name == button) {
            (this->*handler)();
            return;
        }
    if (name == "Button_AddCoin") {
        OpenShopAnime(true);
        return;
    }
    if (name == "GuideToDaily") {
        play::PlayNeighbours::Get().CilckToDaily();
        return;
    }
    if (name == "GotoInfinitModeHomeBt") {
        // The return target is set before the home screen opens, so that it is in place when that
        // screen starts.
        LM()->InfiniteHomeLayerBackTo = 2;
        OpenInfiniteHome();
        return;
    }
    // Reached by clicks that matched no name above; the idle guide still has to learn that the
    // player did something.
    FingerGuideManager(ClickType::ClickedOther);
}

// ---------------------------------------------------------------- closing

void GameLayer::OnClose() {
    // Set before the base class closes, so message handlers and Guard callbacks that fire during
    // the closing already see a closed screen.
    closed_ = true;
    // Makes a board build that is still waiting for its templates stale, in addition to the closed
    // flag.
    ++boardBuild_;
    // Looked up while the controller can still be reached; after the base close the handle may be
    // empty and the bar could not be named for removal.
    engine::SceneObject* bar = CoinBar();
    UIViewBase::OnClose();
    // The manager may already be gone when the game shuts down, so its existence is tested before
    // it is used.
    if (CoinManager::HasInstance()) CoinManager::Instance()->RemoveCoinBar(bar);
}

// Searches the layout by name at each call and keeps no pointer, so the result follows the
// layout's lifetime. LoadSuccess registers the bar it finds and OnClose removes it, so both must
// find the same node.
engine::SceneObject* GameLayer::CoinBar() const {
    GameLayerCtrl* c = Ctrl();
    return c ? GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Owner(), "Image_Coin_Bg")
             : nullptr;
}
