// The reward-opening screen's controller, built from a layout as the screens are.

#include <gtest/gtest.h>

#include "GameStoreFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"
#include "framework/GameDef.h"
#include "shell/openview/ScreenRegistry.h"
#include "shell/screens/OpenRewardLayerCtrl.h"

namespace gametest {
namespace {

class OpenRewardLayerCtrlTest : public GameStoreTest {};

TEST_F(OpenRewardLayerCtrlTest, TheFirstBoxIsScaledToTheDeviceWidth) {
    // The controller has to be known to the registry before a layout names it, because
    // InstantiateLayout gets only the type string "OpenRewardLayerCtrl".
    ScreenRegistry::RegisterBuiltScreens();
    // The expected scale is the width over 1080, held at 1: 540 gives 0.5 and 1080 gives 1, while
    // 1440 would give 1.33 but stays at 1.
    const std::pair<float, float> cases[] = {{540, 0.5f}, {1080, 1}, {1440, 1}};
    for (auto [width, scale] : cases) {
        SCOPED_TRACE(width);
        // The width is set before the layout is built, so the controller finds it at whatever
        // moment of its start it reads it.
        GameFrameWork::GameDef::GetInstance()->realSize = {width, 1920};
        engine::SceneObject* root = engine::ui::InstantiateLayout(
            R"({"name":"OpenRewardLayer","components":[{"type":"OpenRewardLayerCtrl"}],
                "children":[{"name":"Box_1","children":[{"name":"Box_1_CollectBt"}]},
                            {"name":"Box_3"}]})",
            nullptr);
        ASSERT_NE(root, nullptr);
        auto* ctrl = root->GetComponent<OpenRewardLayerCtrl>();
        ASSERT_NE(ctrl, nullptr);
        rt->Step();
        ASSERT_TRUE(ctrl->Box_1 && ctrl->Box_1_CollectBt && ctrl->Box_3);
        EXPECT_FALSE(ctrl->Box_2) << "an element the layout lacks stays unbound";
        EXPECT_FLOAT_EQ(ctrl->Box_1->Transform().localScale.x, scale);
        EXPECT_FLOAT_EQ(ctrl->Box_3->Transform().localScale.x, 1) << "only the first box";
        // Each width gets a fresh tree; the old root goes before the next one is built.
        engine::Destroy(root);
    }
}

}  // namespace
}  // namespace gametest
