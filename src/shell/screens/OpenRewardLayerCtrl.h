#pragma once
// The reward-opening screen's controller: its elements by layout name, and the
// first box scaled to the device's shape before the first frame. The rest of
// the screen is driven by its view.

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"

namespace engine {
class SceneObject;
}

class OpenRewardLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    // Binds the elements (the layout builds them after this component) and
    // scales Box_1 by PlayerSavedSetManager::SetHWRelate.
    void Start() override;

    engine::Handle<engine::SceneObject> BgFadeImg, Box_1, Box_1_Anime, Box_1_Halo, Box_1_Reward,
        Box_1_Reward_BgImg, Box_1_Reward_Img, Box_1_Reward_Txt, Box_1_CollectBt, Box_1_Firework,
        Box_2, Box_2_BG, Box_2_Reward_BG, Box_2_Reward_Img, Box_2_Reward_Txt, Box_2_Reward_Halo,
        Box_2_CReplaceBt, Box_2_CollectBt, Box_3, Box_3_BG, Box_3_Front, Box_3_Back, Box_3_RewardBg,
        Box_3_Icon, Box_3_Text, Box_3_CollectBt;

    static void RegisterLayoutType();
};
