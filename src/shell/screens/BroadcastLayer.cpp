/*
 * Turns messages from the bus into toasts, a guide mask, a tutorial finger and music, and runs the
 * game's timed checks on the fixed step. LoadSuccess binds the controller and fetches the mask's
 * material and pass-through first, because the handlers and the per-frame code work through those
 * pointers. ShowGuideMusk only sets the starting circle; LogicUpdate then shrinks it frame by
 * frame. In the repair, upload and event checks a countdown that runs out just raises a flag, and
 * the next fixed step does the work and restarts it. MidnightChecks compares the clock with
 * DataManager's OffsetTime instead.
 */
#include "shell/screens/BroadcastLayer.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaManager.h"
#include "cloudsave/CloudSyncManager.h"
#include "economy/CoinManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventPermeate.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/PlayDeveloperSetting.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/DataManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::MsgCallback;
using GameFrameWork::UIHelper::EventPermeate;
using puzzle::PropType;

namespace {

// Equality with a tolerance that grows with the values: a millionth of the larger magnitude, with
// a floor of about 9.5e-7. Around 1000 a difference below 0.001 counts as equal; near zero the
// floor takes over, since a relative tolerance would shrink to nothing there.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-07f * 8);
}

int OwnedProps(PropType type) {
    return PropManager::GetInstance()->GetCount(type);
}

}  // namespace

// ---------------------------------------------------------------- controller

void BroadcastLayerCtrl::Bind() {
    // The lookups run once, and a name the layout lacks is not searched again. Users of the
    // handles therefore test Get() for null.
    if (bound_) return;
    bound_ = true;
    auto find = [this](const char* name) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
    };
    Tip = find("Tip");
    GuideMask = find("GuideMask");
    Finger = find("Finger");
    TestBtn = find("TestBtn");
}

void BroadcastLayerCtrl::PlayMusic(int type) {
    StartRoutine(AudioManager::GetInstance()->PlayMusic(static_cast<MusicType>(type)));
}

void BroadcastLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<BroadcastLayerCtrl>("BroadcastLayerCtrl");
}

// ---------------------------------------------------------------- view

BroadcastLayer::BroadcastLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("BroadcastLayer", std::move(param)) {}

void BroadcastLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<BroadcastLayerCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->Bind();
    if (engine::SceneObject* mask = _LayerCtrl->GuideMask.Get()) {
        if (auto* image = mask->GetComponent<engine::ui::Image>()) {
            // A material is created only if the image has none, so one set in the layout is kept.
            // The image holds it by shared pointer; the member below is a bare pointer, valid only
            // while the image keeps this material.
            if (!image->material)
                image->material =
                    std::make_shared<engine::ui::Material>(engine::ui::kGuideMaskShader);
            material = image->material.get();
        }
        // Reuses a pass-through already on the mask and adds one only if there is none. A tap it
        // passes on ends the lesson, just as a tap on the pulsing copy does.
        eventPermeate = mask->GetComponent<EventPermeate>();
        if (!eventPermeate) eventPermeate = mask->AddComponent<EventPermeate>();
        eventPermeate->onPassed = [this] { CloseGuideMask(); };
    }
    BroadcastLayerCtrl* c = _LayerCtrl;
    // The listeners are registered through the controller and capture this view by bare pointer,
    // so they must not outlive it. A plain message gets font size 50; the next one brings its own
    // size.
    c->AddListener(GameDef::MGS_BROADCAST_MESSAGE,
                   MsgCallback<std::string>([this](std::string m) { ShowMessage(m, 50); }));
    c->AddListener(
        GameDef::MGS_BROADCAST_MESSAGE_FONTSIZE,
        MsgCallback<std::string, int>([this](std::string m, int size) { ShowMessage(m, size); }));
    c->AddListener("OpenGuideMask", MsgCallback<engine::SceneObject*>(
                                        [this](engine::SceneObject* t) { ShowGuideMusk(t); }));
    c->AddListener("CloseGuideMask", MsgCallback<>([this] { CloseGuideMask(); }));
    c->AddListener(GameDef::MSG_BROLAYER_PLAYBGM, MsgCallback<>([this] { PlayBGM(); }));
    c->AddListener(GameDef::MSG_LOADING_PRECENTAGE_END, MsgCallback<>([this] { PlayBGM(); }));
    c->AddListener(
        GameDef::MSG_SHOW_FINGER,
        MsgCallback<engine::SceneObject*>([this](engine::SceneObject* o) { ShowFinger(o); }));
    c->AddListener(GameDef::MSG_SHOW_FINGER_GEN2,
                   MsgCallback<engine::Vector3>([this](engine::Vector3 p) { ShowFinger_gen2(p); }));
    c->AddListener(GameDef::MSG_HIDE_FINGER, MsgCallback<>([this] { HideFinger(); }));
    // A player without the developer setting never sees the developer button.
    c->AddListener(GameDef::MSG_GAMELAYER_SKIPLEVEL, MsgCallback<int>([this](int) {
                       if (!play::DeveloperSettingOn()) return;
                       if (engine::SceneObject* b = _LayerCtrl->TestBtn.Get()) b->SetActive(true);
                   }));
    // Takes the player's real values as the baseline. Without it the first compare would run
    // against the defaults in the header and could report a change that never happened.
    TakeSnapshot();
    if (engine::SceneObject* b = c->TestBtn.Get()) {
        // Developers reach their test panel from the first screen on.
        if (play::DeveloperSettingOn()) b->SetActive(true);
        if (auto* button = b->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([this] { OnTestBtn(); });
    }
}

void BroadcastLayer::ViewShowCallback() {
    UIViewBase::ViewShowCallback();
    // Set after the base callback, so that this order is the one that stands when the callback
    // ends.
    if (_LayerCtrl)
        if (engine::ui::Canvas* canvas = _LayerCtrl->CtrlCanvas.Get()) canvas->sortingOrder = 9999;
}

// Works as a toggle: the panel's existence is the only state, so no flag here can fall out of step
// with it.
void BroadcastLayer::OnTestBtn() {
    if (OpenViewManager::IsExist("TestToolLayer"))
        OpenViewManager::CloseTestToolLayer();
    else
        OpenViewManager::OpenTestToolLayer();
}

// ---------------------------------------------------------------- toast

void BroadcastLayer::ShowMessage(const std::string& message, int fontSize) {
    if (!_LayerCtrl) return;
    SetOpenOrder(50);
    // A new toast replaces the one still showing rather than queuing behind it.
    if (engine::SceneObject* old = TipClone.Get()) engine::Destroy(old);
    engine::SceneObject* tip = _LayerCtrl->Tip.Get();
    if (!tip) return;
    // The message goes into a copy, so the template keeps its own text and stays ready for the
    // next toast.
    engine::SceneObject* clone = engine::ui::Instantiate(*tip, _LayerCtrl->Owner());
    TipClone = clone;
    if (clone->ChildCount() > 0)
        if (auto* text = clone->Child(0)->GetComponent<engine::ui::Text>()) {
            text->text = message;
            text->fontSize = fontSize;
        }
    clone->Transform().anchoredPosition = tip->Transform().anchoredPosition;
    clone->Transform().localScale = engine::Vector3::One();
    clone->SetActive(true);
    auto* group = clone->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = clone->AddComponent<engine::ui::CanvasGroup>();
    // The toast starts invisible, fades in for 0.25 s, holds for 2 s and fades out for 0.25 s,
    // about 2.5 s in all.
    group->alpha = 0;
    // The callbacks run later, when a newer toast may have destroyed this copy. They hold a handle
    // and test it instead of keeping the bare pointer.
    engine::Handle<engine::SceneObject> handle(clone);
    engine::tween::Fade(group, 1, 0.25f).OnComplete([handle] {
        engine::SceneObject* o = handle.Get();
        if (!o) return;
        auto* g = o->GetComponent<engine::ui::CanvasGroup>();
        engine::tween::Fade(g, 0, 0.25f).SetDelay(2).OnComplete([handle] {
            if (engine::SceneObject* gone = handle.Get()) engine::Destroy(gone);
        });
    });
}

// ---------------------------------------------------------------- guide mask

void BroadcastLayer::ShowGuideMusk(engine::SceneObject* t) {
    if (!_LayerCtrl || !t) return;
    // A mask already open gives way: its pulsing copy would go on passing taps.
    if (BtnClone) CloseGuideMask();
    t->SetActive(true);
    targetScale = t->Transform().localScale;
    target = t;
    // With zero as the goal, LogicUpdate shrinks the circle from its starting radius toward a
    // point on the element.
    diameter = 0;

    engine::SceneObject* copy = engine::ui::Instantiate(*t, _LayerCtrl->Owner());
    BtnClone = copy;
    // The copy's own tap handlers would answer in the element's place; it forwards instead.
    for (size_t i = copy->ComponentCount(); i-- > 0;) {
        // Counting down keeps the indexes still to be visited valid even if a destroyed component
        // leaves the list at once.
        engine::Component* c = copy->ComponentAt(i);
        if (dynamic_cast<engine::ui::PointerClickHandler*>(c)) engine::Destroy(c);
    }
    // The lesson is the element's use: a tap passed on through the mask ends it
    // (nothing else closes a forced lesson's mask).
    auto* pass = copy->AddComponent<EventPermeate>();
    // The pass-through is added after the loop, so the removal of click handlers cannot touch it.
    pass->target = t;
    pass->onPassed = [this] { CloseGuideMask(); };
    // The pulse adds 0.1 to each axis and comes back, a second each way: a copy at scale 1 swings
    // between 1 and 1.1. It loops without end, so CloseGuideMask has to kill it by its id.
    const engine::Vector3 s = copy->Transform().localScale;
    engine::tween::ScaleTo(copy, engine::Vector3{s.x + 0.1f, s.y + 0.1f, s.z + 0.1f}, 1)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetId("ID1");

    // The mask's own pass-through starts without a target; LogicUpdate hands it over once the
    // circle has taken its first step inward.
    if (eventPermeate) eventPermeate->target.Reset();
    if (engine::SceneObject* mask = _LayerCtrl->GuideMask.Get()) mask->SetActive(true);

    engine::Vector2 c[4];
    engine::ui::WorldCorners(*t, c);  // bottom-left, bottom-right, top-right, top-left
    // The centre is the bottom-left corner plus half the width and half the height. Corners at x
    // 100 and 300 and y 200 and 260 give (200, 230).
    const engine::Vector2 centre{c[0].x + (c[1].x - c[0].x) * 0.5f,
                                 c[0].y + (c[3].y - c[0].y) * 0.5f};
    // The copy hangs under this layer's owner, not under the element's parent, so it is placed by
    // world position to lie over the original.
    engine::ui::SetWorldPosition(*copy, centre);

    // The circle's centre and the corner distances must share one coordinate space, so both are
    // converted through this canvas. The owner is used when no object has the name.
    engine::SceneObject* canvas = _LayerCtrl->Owner();
    if (auto* rt = engine::Runtime::Current())
        if (engine::SceneObject* named = rt->FindObject("BroadcastLayer")) canvas = named;
    const engine::Vector2 local = WordToCanvasPos(canvas, centre);
    if (material) material->SetVector("_Center", {local.x, local.y, 0, 0});
    engine::Vector2 corners[4];
    engine::ui::WorldCorners(*canvas, corners);
    // The starting radius reaches at least the farthest canvas corner, so the circle first
    // uncovers the whole canvas. For an element in the middle of a 1080 by 1920 canvas that
    // distance is about 1101, from legs of 540 and 960.
    for (const engine::Vector2& corner : corners) {
        const engine::Vector2 p = WordToCanvasPos(canvas, corner);
        current = std::max(current, (p - local).Length());
    }
    if (material) material->SetFloat("_Silder", current);
}

// Ends the lesson from any of its ways out: the bus message, a passed tap, or a new mask taking
// over. Each piece is tested first, so closing with no mask open just hides the mask again.
void BroadcastLayer::CloseGuideMask() {
    engine::tween::Kill("ID1");
    if (engine::SceneObject* copy = BtnClone.Get()) engine::Destroy(copy);
    // Clearing the handle marks the mask as closed at once, both for the test in ShowGuideMusk and
    // for LogicUpdate.
    BtnClone.Reset();
    if (eventPermeate) eventPermeate->target.Reset();
    if (_LayerCtrl)
        if (engine::SceneObject* mask = _LayerCtrl->GuideMask.Get()) mask->SetActive(false);
}

engine::Vector2 BroadcastLayer::WordToCanvasPos(engine::SceneObject* canvas,
                                                engine::Vector2 world) const {
    return canvas ? engine::ui::WorldToLocal(*canvas, world) : world;
}

void BroadcastLayer::LogicUpdate() {
    // Has to run before the early return below, or the finger would no longer be checked once the
    // circle has settled.
    CoverFinger();
    // The opening settles on its size once within a pixel of it: no frame
    // after that changes what the mask shows.
    const float next =
        engine::tween::SmoothDamp(current, diameter, yVelocity, 0.3f, engine::Time::DeltaTime());
    // yVelocity carries the speed from one frame to the next, which SmoothDamp needs for an even
    // motion. A radius already below the goal is left alone.
    if (Approximately(next, current) || current < diameter) return;
    current = next;
    if (material) material->SetFloat("_Silder", current);
    // Closing does not stop the easing, so the circle may still be shrinking with no mask open.
    // The test on BtnClone keeps those frames from giving the hidden mask its target back.
    if (target && BtnClone && eventPermeate) eventPermeate->target = target;
}

// ---------------------------------------------------------------- finger and music

void BroadcastLayer::ShowFinger(engine::SceneObject* object) {
    if (!_LayerCtrl || !object) return;
    engine::SceneObject* finger = _LayerCtrl->Finger.Get();
    if (!finger) return;
    const engine::Vector2 at = engine::ui::LocalPosition(*object);
    // The finger is set off to the lower right: an object at (0, 0) puts it at (70, -100).
    engine::ui::SetLocalPosition(*finger, {at.x + 70, at.y - 100});
    finger->SetActive(true);
    // From here on CoverFinger decides in each LogicUpdate whether the finger stays visible.
    fingerTarget = object;
}

namespace {

// Climbs the parents from node up; the root itself counts as inside, and a null node gives false.
bool Within(const engine::SceneObject* node, const engine::SceneObject* root) {
    for (; node; node = node->Parent())
        if (node == root) return true;
    return false;
}

}  // namespace

void BroadcastLayer::CoverFinger() {
    engine::SceneObject* shown = fingerTarget.Get();
    engine::SceneObject* finger = _LayerCtrl ? _LayerCtrl->Finger.Get() : nullptr;
    if (!shown || !finger) return;
    // This layer draws over every screen; the finger points at its bottle only
    // while nothing else (a dialog, the spin wheel) lies over that bottle.
    const engine::Rect r = engine::ui::WorldRect(*shown);
    fingerHits.clear();
    engine::ui::UiSystem::Get().RaycastAll({r.x + r.width / 2, r.y + r.height / 2}, fingerHits);
    // Stays false when the ray meets nothing but the finger, which hides the finger.
    bool reached = false;
    for (engine::SceneObject* hit : fingerHits) {
        // The finger may lie over the probed point itself, so its own parts are skipped. The first
        // other hit decides: finger, dialog, bottle hides the finger, while finger, bottle, dialog
        // shows it.
        if (Within(hit, finger)) continue;
        reached = Within(hit, shown);
        break;
    }
    if (finger->ActiveSelf() != reached) finger->SetActive(reached);
}

void BroadcastLayer::ShowFinger_gen2(engine::Vector3 /*point*/) {
    if (!_LayerCtrl) return;
    // Without a target CoverFinger leaves the finger alone; an old bottle would otherwise go on
    // hiding or showing it at its new place.
    fingerTarget.Reset();
    if (engine::SceneObject* finger = _LayerCtrl->Finger.Get()) {
        engine::ui::SetLocalPosition(*finger, {100, 230});
        finger->SetActive(true);
    }
}

void BroadcastLayer::HideFinger() {
    // The target must go too, or CoverFinger would switch the finger on again in the next update.
    fingerTarget.Reset();
    if (_LayerCtrl)
        if (engine::SceneObject* finger = _LayerCtrl->Finger.Get()) finger->SetActive(false);
}

void BroadcastLayer::PlayBGM() {
    if (PlayerSavedSetManager::GetPlayerData(PlayerDataType::BGMState) != "1") {
        GameFrameWork::Mydebug::Log("广播了音乐 未开启");
        return;
    }
    // HasInstance is asked first, so the player is read only from a manager that exists. No
    // manager or no player means the normal music.
    const bool arena = ArenaManager::HasInstance() && ArenaManager::Instance()->Player &&
                       ArenaManager::Instance()->Player->InArenaLayer;
    if (_LayerCtrl)
        _LayerCtrl->PlayMusic(
            static_cast<int>(arena ? MusicType::Arena_BGM : MusicType::water_BGM));
}

// ---------------------------------------------------------------- timed checks

void BroadcastLayer::TakeSnapshot() {
    SyncDataLevel = LevelManager::GetInstance()->MaxLevelSerial;
    SyncDataCoins = CoinManager::GetInstance()->CoinCount();
    SyncDataUndo = OwnedProps(PropType::Undo);
    SyncDataFaucet = OwnedProps(PropType::Faucet);
}

bool BroadcastLayer::SnapshotChanged() const {
    // Compares for any difference, so spent coins or props count as well as gained ones. Changes
    // outside these four values wait for the long upload timer.
    return SyncDataLevel != LevelManager::GetInstance()->MaxLevelSerial ||
           SyncDataCoins != CoinManager::GetInstance()->CoinCount() ||
           SyncDataUndo != OwnedProps(PropType::Undo) ||
           SyncDataFaucet != OwnedProps(PropType::Faucet);
}

void BroadcastLayer::LogicFixedUpdate() {
    const float dt = engine::Time::FixedDeltaTime();
    MidnightChecks();
    RepairCheck(dt);
    UploadChecks(dt);
    CharacteristicCheck(dt);
}

void BroadcastLayer::MidnightChecks() {
    DataManager* data = DataManager::GetInstance();
    SpinDataManager* spin = SpinDataManager::GetInstance();
    DailyChallengeManager* daily = DailyChallengeManager::GetInstance();
    // Time left until OffsetTime, negative once it has passed. Both values are stored before a
    // branch below moves OffsetTime, so a spin unlock cannot cancel the daily refresh in the same
    // step.
    spin->ReflashTime = data->OffsetTime - engine::DateTime::Now();
    daily->ReflashTime = data->OffsetTime - engine::DateTime::Now();
    const engine::TimeSpan zero{};
    if (spin->Switch) {
        if (spin->PalyerSpinLockState == 1) {
            // The fixed step comes here many times after midnight; the flag limits the refresh to
            // one while it is set.
            if (spin->ReflashTime <= zero && !spin->IsNotifiedPlayer) {
                spin->IsNotifiedPlayer = true;
                spin->IsPlayerReflashReward = 1;
                spin->ReflashSpinData();
            }
        } else if (LevelManager::GetInstance()->MaxLevelSerial > 10 && spin->ReflashTime <= zero &&
                   !spin->IsNotifiedPlayer) {
            // First unlock, from level 11 on and only once the countdown has run out. If that
            // happens on the 5th, OffsetTime becomes midnight of the 6th and the stored login time
            // is 23:59:59 on the 5th.
            spin->FirstInit();
            const engine::DateTime tomorrow = engine::DateTime::Today().AddDays(1);
            data->OffsetTime = tomorrow;
            auto* store = GameFrameWork::UserFileData::GetInstance();
            store->SetLongForKey(
                "SpinLoginTime",
                GameFrameWork::Tool::ConvertDateTimeToLong(tomorrow.AddSeconds(-1)), true);
            // State 1 sends later steps into the branch above, so the unlock is not repeated; it
            // is stored to hold after a restart as well.
            spin->PalyerSpinLockState = 1;
            store->SetIntForKey("PalyerSpinLockState", 1, true);
            GameFrameWork::Messenger::Broadcast(GameDef::MSG_UNLOCK_SPIN);
        }
    }
    if (daily->ReflashTime <= zero) {
        GameFrameWork::Mydebug::Log("DCG 零点每日挑战指引面板刷新");
        daily->InitGuideData();
        // Moving the deadline to the next midnight makes the countdown positive again, which keeps
        // this refresh to once a day.
        data->OffsetTime = engine::DateTime::Today().AddDays(1);
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_DC_REFLASH_DDTE);
    }
}

void BroadcastLayer::RepairCheck(float dt) {
    // The flag was raised by an earlier step. The countdown restarts at 20 before the check and
    // loses this step's dt below, so the check itself does not stretch the interval.
    if (isCanCheckData) {
        isCanCheckData = false;
        GameDef::DataErrorCheckTime = 20;
        GameFrameWork::UserFileData::GetInstance()->CheckOutData("auto check");
        // A run that never closes cleanly (a crash, a power cut) still leaves a recent backup.
        GameFrameWork::UserFileData::GetInstance()->KeepBackupFresh();
    }
    GameDef::DataErrorCheckTime -= dt;
    if (GameDef::DataErrorCheckTime <= 0) isCanCheckData = true;
}

void BroadcastLayer::UploadChecks(float dt) {
    using MyCloudSync::CloudSyncManager;
    const bool loggedIn = CloudSyncManager::GetCurLoginType() != MyCloudSync::CSLoginType::None &&
                          GameDef::IsCanSetData;
    if (!loggedIn) {
        // While logged out the timers are held at their full length, so the first compare comes 30
        // s after login, not at once.
        UploadTime = UP_LOAD_DELAY_TIME;
        UploadTime_Fast = UP_LOAD_DELAY_TIME_FAST;
        // A flag raised before the logout would otherwise trigger an upload in the first step
        // after the next login.
        isCanUploadPlayerData = false;
        isCanUploadPlayerData_Fast = false;
        return;
    }
    if (isCanUploadPlayerData) {
        UploadTime = UP_LOAD_DELAY_TIME;
        // The compare timer restarts as well, since the data has just been sent.
        UploadTime_Fast = UP_LOAD_DELAY_TIME_FAST;
        isCanUploadPlayerData = false;
        GameFrameWork::Mydebug::Log("Login+++ 上传数据");
        CloudSyncManager::UploadData();
        // With a fresh baseline, a compare due in this same step finds nothing changed and does
        // not upload a second time.
        TakeSnapshot();
    }
    UploadTime -= dt;
    if (UploadTime <= 0) isCanUploadPlayerData = true;

    if (isCanUploadPlayerData_Fast) {
        isCanUploadPlayerData_Fast = false;
        GameFrameWork::Mydebug::Log("Login+++ 对比数据");
        if (SnapshotChanged()) {
            GameFrameWork::Mydebug::Log("Login+++ 数据变动 上传数据");
            // An upload of changed data also pushes back the long timer. A change found at 30 s is
            // sent then, and with no further change the next upload comes around 330 s.
            UploadTime = UP_LOAD_DELAY_TIME;
            CloudSyncManager::UploadData();
        } else {
            GameFrameWork::Mydebug::Log("Login+++ 数据未变动 不上传数据");
        }
        UploadTime_Fast = UP_LOAD_DELAY_TIME_FAST;
        TakeSnapshot();
    }
    UploadTime_Fast -= dt;
    if (UploadTime_Fast <= 0) isCanUploadPlayerData_Fast = true;
}

void BroadcastLayer::CharacteristicCheck(float dt) {
    // Same flag and countdown as the other checks, but independent of the login.
    if (isCanSendEvent) {
        Check_Characteristic_Event_Time = CHECK_CHARACTERISTIC_EVENT_TIME;
        isCanSendEvent = false;
        MySdkTool::GetInstance()->CheckAndSendEvent();
    }
    Check_Characteristic_Event_Time -= dt;
    if (Check_Characteristic_Event_Time <= 0) isCanSendEvent = true;
}
