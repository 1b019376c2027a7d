// The play screen's hand-back of a won arena level to the arena home.

#include "GameLayerTestSupport.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"

using GameFrameWork::GameDef;

namespace playtest {
namespace {

// The listener copies the flag at the moment the message arrives, which proves that the flag is
// cleared before the message goes out, not merely by the end of the call.
TEST_F(GameLayerTest, AWonArenaLevelHandsBackWithTheLevelClearedMachineDue) {
    GameLayer* view = Open();
    ASSERT_NE(view, nullptr);
    GameDef::isClearAniDone = true;
    int heard = 0;
    bool flagAtMessage = true;
    GameFrameWork::MsgCallback<> listen([&] {
        ++heard;
        flagAtMessage = GameDef::isClearAniDone;
    });
    GameFrameWork::Messenger::AddListener("MSG_ARENA_CLEAR_LEVEL", listen);
    view->CloseArenaGame();
    // The listener refers to local variables, so it must be removed before they go out of scope.
    GameFrameWork::Messenger::RemoveListener("MSG_ARENA_CLEAR_LEVEL", listen);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(flagAtMessage) << "the arena home's arrival must find the clear machine due";
    GameDef::isClearAniDone = true;
}

}  // namespace
}  // namespace playtest
