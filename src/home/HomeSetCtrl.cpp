#include "home/HomeSetCtrl.h"

#include "engine/SceneObject.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"

void HomeSetCtrl::Init() {
    if (bound_) return;
    bound_ = true;
    MapBt = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), "MapBt");
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        MapBt.Get(), [](engine::SceneObject*) { OpenMap(); }, 1);
}

void HomeSetCtrl::OpenMap() {
    MySdkTool::GetInstance()->MyTGAEvent("gga_map", {"click"}, {"click"});
    OpenViewManager::OpenMapSanekLayer();
}
