/*
 * Runs the arena guide pop-up: its controller finds and scales the elements, and the view wires
 * the one button and closes itself when the arena time finishes. LoadSuccess must bind the
 * controller before it uses Panel or GoToArenaBt. A click asks ArenaManager for an open board,
 * then either just closes the pop-up or swaps the screens below it behind the loading screen.
 */
#include "arena/screens/ArenaGuideLayer.h"

#include <string>
#include <utility>

#include "arena/ArenaManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::SceneObjectHelper;

void ArenaGuideLayerCtrl::Bind() {
    if (bound_) return;
    bound_ = true;
    Panel = SceneObjectHelper::FindTheChildNode(Owner(), "Panel");
    GoToArenaBt = SceneObjectHelper::FindTheChildNode(Owner(), "GoToArenaBt");
    // A missing element is reported by name but does not stop the binding; its handle stays empty
    // and the panel scaling below skips it.
    for (const char* name : {"Panel", "GoToArenaBt"})
        if (!SceneObjectHelper::FindTheChildNode(Owner(), name))
            engine::Log::Error(std::string("ArenaGuideLayerCtrl: no ") + name);
    if (engine::SceneObject* panel = Panel.Get())
        panel->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void ArenaGuideLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<ArenaGuideLayerCtrl>("ArenaGuideLayerCtrl");
}

ArenaGuideLayer::ArenaGuideLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p)
    : UIViewBase("ArenaGuideLayer", std::move(p)) {}

void ArenaGuideLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<ArenaGuideLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("ArenaGuideLayer: the layout has no ArenaGuideLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    // The callbacks hold the view weakly, so a registered listener does not keep it alive and a
    // message or click arriving after its end is ignored.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    _LayerCtrl->AddListener(GameDef::MSG_ARENA_TIME_FINISH, GameFrameWork::MsgCallback<>([weak] {
                                if (auto self = weak.lock()) self->OnClose();
                            }));
    AnimeManager::InAnime(_LayerCtrl->Panel.Get());
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        _LayerCtrl->GoToArenaBt.Get(),
        [weak](engine::SceneObject*) {
            // The cast is valid because the weak pointer was taken from this very ArenaGuideLayer;
            // an expired one casts to null and the click is dropped.
            if (auto self = std::static_pointer_cast<ArenaGuideLayer>(weak.lock()))
                self->ClickGoToArena();
        },
        1, true);
}

void ArenaGuideLayer::ClickGoToArena() {
    ArenaManager* arena = ArenaManager::GetInstance();
    const bool running =
        arena->CurLeaderboard && arena->CurLeaderboard->Status == ArenaLeaderboard::InProgress;
    // The board may have ended while the pop-up was up. A reward board is enough by itself,
    // without a running one.
    if (!arena->RewardLeaderboard && !running) {
        OpenViewManager::CloseArenaGuideLayer();
        return;
    }
    if (OpenViewManager::IsExist("GameLayer")) OpenViewManager::CloseGameLayer();
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadArenaHome);
    if (arena->Player) {
        arena->Player->InArenaLayer = true;
        arena->SetPlayerInfoToStorage();
    }
    auto* loom = GameFrameWork::Loom::GetInstance();
    // The home is hidden and cached here, not closed as by GotoArenaHomeBt. The guide goes in the
    // same queued step, 0.2 after the loading screen was opened, so both stay in place until then.
    if (OpenViewManager::IsExist("HomeGuideBarLayer")) {
        loom->QueueOnMainThread(
            [] {
                OpenViewManager::HideViewAndCache("HomeGuideBarLayer");
                OpenViewManager::CloseArenaGuideLayer();
            },
            0.2f);
    } else if (OpenViewManager::IsExist("SettlementBetaLayer")) {
        loom->QueueOnMainThread(
            [] {
                OpenViewManager::CloseSettlementBetaLayer();
                OpenViewManager::CloseArenaGuideLayer();
            },
            0.2f);
    }
    // Otherwise the guide stays under the loading screen, which covers it.
}
