#pragma once
// The layer over every screen, open for the whole run: toasts sent over the
// message bus, the guide mask (a dark layer with a clear circle closing on a
// pulsing copy of the highlighted element, whose taps reach the element), the
// tutorial finger, the background music, the developer button, and on every
// fixed step the game-wide timed checks: the midnight refreshes of the spin
// wheel and the daily challenge, the store's repair check (30 s, then every
// 20 s), the cloud upload (with a login: a compare every 30 s that uploads a
// changed snapshot, and an upload at the latest every 300 s) and the
// characteristic-event check every 300 s.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Material;
}
namespace GameFrameWork::UIHelper {
class EventPermeate;
}

class BroadcastLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// The layer's elements, found by name in the layout.
class BroadcastLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Tip;        // the toast template: a text as first child
    engine::Handle<engine::SceneObject> GuideMask;  // the mask image, with its pass-through
    engine::Handle<engine::SceneObject> Finger;
    engine::Handle<engine::SceneObject> TestBtn;

    void Bind();
    // Starts the music of `type` as a routine of this controller.
    void PlayMusic(int type);
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class BroadcastLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit BroadcastLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    static constexpr float UP_LOAD_DELAY_TIME = 300;
    static constexpr float UP_LOAD_DELAY_TIME_FAST = 30;
    static constexpr float CHECK_CHARACTERISTIC_EVENT_TIME = 300;

    void LoadSuccess() override;
    void ViewShowCallback() override;
    void LogicUpdate() override;
    void LogicFixedUpdate() override;

    void ShowMessage(const std::string& message, int fontSize);
    void ShowGuideMusk(engine::SceneObject* target);
    void CloseGuideMask();
    // A world point in the local space of the canvas "BroadcastLayer".
    engine::Vector2 WordToCanvasPos(engine::SceneObject* canvas, engine::Vector2 world) const;
    void PlayBGM();
    void ShowFinger(engine::SceneObject* object);
    void ShowFinger_gen2(engine::Vector3 point);
    void HideFinger();

    BroadcastLayerCtrl* _LayerCtrl = nullptr;
    engine::ui::Material* material = nullptr;  // the mask image's
    GameFrameWork::UIHelper::EventPermeate* eventPermeate = nullptr;
    float diameter = 0;  // the radius the opening eases toward
    float current = 0;   // the opening's radius now
    float yVelocity = 0;
    engine::Handle<engine::SceneObject> target;
    engine::Vector3 targetScale{1, 1, 1};
    engine::Handle<engine::SceneObject> TipClone;
    engine::Handle<engine::SceneObject> BtnClone;
    bool isCanCheckData = false;
    bool isCanUploadPlayerData = false;
    bool isCanUploadPlayerData_Fast = false;
    bool isCanSendEvent = false;
    float UploadTime = UP_LOAD_DELAY_TIME;
    float UploadTime_Fast = UP_LOAD_DELAY_TIME_FAST;
    float Check_Characteristic_Event_Time = CHECK_CHARACTERISTIC_EVENT_TIME;
    int SyncDataLevel = 1;
    int SyncDataCoins = 0;
    int SyncDataUndo = 1;
    int SyncDataFaucet = 1;

  private:
    void TakeSnapshot();
    bool SnapshotChanged() const;
    void MidnightChecks();
    void RepairCheck(float dt);
    void UploadChecks(float dt);
    void CharacteristicCheck(float dt);
    void OnTestBtn();
    // Shows the finger only while its bottle is the first thing a tap there reaches.
    void CoverFinger();
    engine::Handle<engine::SceneObject> fingerTarget;  // the bottle the finger points at
    std::vector<engine::SceneObject*> fingerHits;      // reused by CoverFinger
};
