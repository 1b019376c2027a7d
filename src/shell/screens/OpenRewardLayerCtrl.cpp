/*
 * Fills the controller's handles from a table of layout names, then scales the first box.
 */
#include "shell/screens/OpenRewardLayerCtrl.h"

#include <utility>

#include "engine/SceneObject.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/PlayerSavedSetManager.h"

void OpenRewardLayerCtrl::Start() {
    UICtrlBase::Start();
    // Each row ties a layout name to the address of the handle it fills, so a new element needs
    // both a field in the class and a row here.
    const std::pair<const char*, engine::Handle<engine::SceneObject>*> elements[] = {
        {"BgFadeImg", &BgFadeImg},
        {"Box_1", &Box_1},
        {"Box_1_Anime", &Box_1_Anime},
        {"Box_1_Halo", &Box_1_Halo},
        {"Box_1_Reward", &Box_1_Reward},
        {"Box_1_Reward_BgImg", &Box_1_Reward_BgImg},
        {"Box_1_Reward_Img", &Box_1_Reward_Img},
        {"Box_1_Reward_Txt", &Box_1_Reward_Txt},
        {"Box_1_CollectBt", &Box_1_CollectBt},
        {"Box_1_Firework", &Box_1_Firework},
        {"Box_2", &Box_2},
        {"Box_2_BG", &Box_2_BG},
        {"Box_2_Reward_BG", &Box_2_Reward_BG},
        {"Box_2_Reward_Img", &Box_2_Reward_Img},
        {"Box_2_Reward_Txt", &Box_2_Reward_Txt},
        {"Box_2_Reward_Halo", &Box_2_Reward_Halo},
        {"Box_2_CReplaceBt", &Box_2_CReplaceBt},
        {"Box_2_CollectBt", &Box_2_CollectBt},
        {"Box_3", &Box_3},
        {"Box_3_BG", &Box_3_BG},
        {"Box_3_Front", &Box_3_Front},
        {"Box_3_Back", &Box_3_Back},
        {"Box_3_RewardBg", &Box_3_RewardBg},
        {"Box_3_Icon", &Box_3_Icon},
        {"Box_3_Text", &Box_3_Text},
        {"Box_3_CollectBt", &Box_3_CollectBt},
    };
    // A name the layout lacks leaves its handle empty, and nothing is logged here, so users of a
    // handle have to test it.
    for (const auto& [name, handle] : elements)
        *handle = GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
    // Has to follow the loop, which fills Box_1. SetHWRelate supplies the scale and is called only
    // when the box was found.
    if (engine::SceneObject* box = Box_1.Get())
        box->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
}

void OpenRewardLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<OpenRewardLayerCtrl>("OpenRewardLayerCtrl");
}
