/*
 * Finds a pop-up's nodes by name through a cache of handles that FitPanel shares, and registers
 * the class under each layout's controller name.
 */
#include "home/PopupCtrl.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/PlayerSavedSetManager.h"

engine::SceneObject* PopupCtrl::Element(const std::string& name) {
    auto it = found_.find(name);
    // A remembered handle counts only while its object exists; otherwise the search runs again and
    // replaces the entry.
    if (it != found_.end() && it->second) return it->second.Get();
    engine::SceneObject* o = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
    if (!o) {
        engine::Log::Error("PopupCtrl: " + Owner()->Name() + " has no " + name);
        return nullptr;
    }
    // Only successful searches are remembered, so a missing name is searched for and logged on
    // every call.
    found_[name] = engine::Handle<engine::SceneObject>(o);
    return o;
}

void PopupCtrl::FitPanel(const std::string& name) {
    if (engine::SceneObject* panel = Element(name))
        panel->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void PopupCtrl::RegisterLayoutTypes() {
    for (const char* name :
         {"CoinToItemLayerCtrl", "AnrBoardLayerCtrl", "FollowFBLayerCtrl", "GeneralErrorLayerCtrl",
          "ExtraRewardLayerCtrl", "GuideMaskLayerCtrl", "NewPlayerPackLayerCtrl"})
        GameFrameWork::UIHelper::UICtrlRegistry::Register<PopupCtrl>(name);
}
