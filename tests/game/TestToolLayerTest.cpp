/*
 * Opens the developer panel through the screen opener and drives it as a user would, by finding
 * elements by name and clicking them. The effects are then read from the shared managers, the
 * message bus and the stored user data, not from the panel itself. The panel opens only while the
 * developer setting is on, so a test switches that on before it calls the opening helper. Setting,
 * listeners and open views outlive a single test, which is why the fixture resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "ShellTestViews.h"
#include "arena/DataController.h"
#include "economy/CoinManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/PlayDeveloperSetting.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/TestToolLayer.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::UIHelper::GameUIManager;
using puzzle::PropType;

namespace gametest {
namespace {

SHELL_STAND_IN(PlayView, "GameLayer");
SHELL_STAND_IN(HomeView, "HomeGuideBarLayer");

// Shared setup and the helpers that open the panel and click in it. Press takes an element's name,
// so a renamed element shows up as a failed lookup.
class TestToolLayerTest : public GameStoreTest {
  protected:
    TestToolLayerTest() {
        OpenViewManager::Reset();
        views.Use<PlayView>("GameLayer");
        views.Use<HomeView>("HomeGuideBarLayer");
    }
    ~TestToolLayerTest() override {
        // The setting is global, and the refusal test relies on finding it off. The cleanup also
        // drops listeners whose lambdas refer to locals of a finished test, such as the jumps
        // vector.
        play::SetDeveloperSetting(false);
        Messenger::Cleanup();
        OpenViewManager::Reset();
    }
    // Returns null when the opener refuses, so callers check the result before using it. The
    // frames run in between give the view time to appear.
    std::shared_ptr<TestToolLayer> Open() {
        OpenViewManager::OpenTestToolLayer();
        rt->Run(3);
        return GameUIManager::GetInstance()->GetUIView<TestToolLayer>();
    }
    engine::SceneObject* Find(TestToolLayer& panel, const char* name) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(panel.ViewRoot.Get(), name);
    }
    // Clicks whichever handler the element carries: the trigger listener if there is one,
    // otherwise its Button. An element with neither must not be passed, as the Button is used
    // unchecked. The assertion on a missing name ends only this helper; the calling test goes on.
    void Press(TestToolLayer& panel, const char* name) {
        engine::SceneObject* element = Find(panel, name);
        ASSERT_NE(element, nullptr) << name;
        auto* listener = element->GetComponent<GameFrameWork::EventTriggerListener>();
        if (listener)
            listener->OnPointerClick({});
        else
            element->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    // The input field is a child of the SkipLevel button itself, so the same name serves for
    // typing and for pressing.
    engine::ui::InputField* SkipField(TestToolLayer& panel) {
        return Find(panel, "SkipLevel")
            ->FindChild("InputField")
            ->GetComponent<engine::ui::InputField>();
    }
    StandIns views;
};

TEST_F(TestToolLayerTest, PlayersCannotOpenThePanel) {
    // The first attempt runs with the setting still off and must leave no view registered; the
    // second differs only in the setting.
    EXPECT_FALSE(Open());
    EXPECT_FALSE(OpenViewManager::IsExist("TestToolLayer"));
    play::SetDeveloperSetting(true);
    auto panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_LayerCtrl->Active->ActiveSelf());
    EXPECT_FALSE(panel->_LayerCtrl->ABTestDetail->ActiveSelf());
    Press(*panel, "CloseBtn");
    EXPECT_FALSE(OpenViewManager::IsExist("TestToolLayer"));
}

TEST_F(TestToolLayerTest, SkipLevelJumpsOnlyWhileNoHomeOrSettlementIsOpen) {
    play::SetDeveloperSetting(true);
    auto panel = Open();
    ASSERT_TRUE(panel);
    std::vector<int> jumps;
    // Records the level number sent with each skip message, so both the number of jumps and their
    // targets can be compared at the end.
    Messenger::AddListener(
        GameDef::MSG_GAMELAYER_SKIPLEVEL,
        GameFrameWork::MsgCallback<int>([&jumps](int n) { jumps.push_back(n); }));
    // With the home view open the press must send nothing and keep the typed text, so the same
    // "12" can be used again once the play view has replaced it.
    GameUIManager::GetInstance()->OpenView<HomeView>();
    SkipField(*panel)->SetText("12");
    Press(*panel, "SkipLevel");
    EXPECT_TRUE(jumps.empty()) << "on the home screen";
    EXPECT_EQ(SkipField(*panel)->GetText(), "12") << "the field keeps its text";
    GameUIManager::GetInstance()->CloseView<HomeView>();
    GameUIManager::GetInstance()->OpenView<PlayView>();
    Press(*panel, "SkipLevel");
    SkipField(*panel)->SetText("");
    // With the field empty the target comes from the current level. Setting that to 7 tells it
    // apart from the 12 typed before.
    LevelManager::GetInstance()->CurLevelSerial = 7;
    Press(*panel, "SkipLevel");
    EXPECT_EQ(jumps, (std::vector<int>{12, 7})) << "an empty field jumps to the current level";
    EXPECT_EQ(SkipField(*panel)->GetText(), "");
}

TEST_F(TestToolLayerTest, PropsAndCoinsAreHandedOutAndAnOwnedAddIsNotDoubled) {
    play::SetDeveloperSetting(true);
    auto panel = Open();
    ASSERT_TRUE(panel);
    PropManager* props = PropManager::GetInstance();
    rt->Run(3);
    // Brings the Add count to exactly 3 whatever the store held: from 1 the change is +2, from 5
    // it is -2.
    props->ChangeCount(PropType::Add, 3 - props->GetCount(PropType::Add), false);
    const int undo = props->GetCount(PropType::Undo), faucet = props->GetCount(PropType::Faucet);
    const int coins = CoinManager::GetInstance()->CoinCount();
    // One press gives five Undo, five Faucet and 100 coins. Add is already owned, so it has to
    // stay at 3.
    Press(*panel, "TestButton_5");
    EXPECT_EQ(props->GetCount(PropType::Add), 3);
    EXPECT_EQ(props->GetCount(PropType::Undo), undo + 5);
    EXPECT_EQ(props->GetCount(PropType::Faucet), faucet + 5);
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 100);
}

TEST_F(TestToolLayerTest, TheGroupStepNeverChangesAStoredLeaderboardGroup) {
    play::SetDeveloperSetting(true);
    auto panel = Open();
    ASSERT_TRUE(panel);
    auto* board = MyLeaderboard::DataController::GetInstance();
    // The first press runs with nothing stored and must not create a value.
    Press(*panel, "TestButton_3");
    EXPECT_EQ(board->FireBaseABTestGroupID(), "") << "with no group stored nothing is stored";
    for (const char* stored : {"0", "4"}) {
        board->SetFireBaseABTestGroupID(stored);
        Press(*panel, "TestButton_3");
        EXPECT_EQ(board->FireBaseABTestGroupID(), stored);
        // Removes the stored group, so the next value starts from an empty entry and nothing is
        // left behind after the loop.
        GameFrameWork::UserFileData::Instance()->RemoveValueForKey(
            MyLeaderboard::DataController::AB_TEST_FIREBASE_GROUP_ID, "string", true);
    }
}

TEST_F(TestToolLayerTest, TheDetailPanelShowsTheGroupsAndEachShowingAddsAStore) {
    play::SetDeveloperSetting(true);
    auto panel = Open();
    ASSERT_TRUE(panel);
    // The button toggles the detail panel: shown, hidden, shown. By the third press it has been
    // shown twice, so the store below is checked after a repeated showing.
    Press(*panel, "TestButton_9");
    engine::SceneObject* detail = panel->_LayerCtrl->ABTestDetail.Get();
    EXPECT_TRUE(detail->ActiveSelf());
    EXPECT_NE(Find(*panel, "Status")->GetComponent<engine::ui::Text>()->text.find("分组信息为："),
              std::string::npos);
    Press(*panel, "TestButton_9");
    EXPECT_FALSE(detail->ActiveSelf());
    Press(*panel, "TestButton_9");
    Find(*panel, "GroupField")->GetComponent<engine::ui::InputField>()->SetText("4");
    // Starts the other key at 2, so the 0 expected below can only come from the click. Reading
    // with a default of -1 tells a stored 0 from a missing key.
    Store()->SetIntForKey("ColorFirebaseGroup", 2, true);
    Find(*panel, "SetGroup")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(Store()->GetIntForKey("LevelColor2307AndroidFirebaseGroup", -1), 4);
    EXPECT_EQ(Store()->GetIntForKey("ColorFirebaseGroup", -1), 0);
}

TEST_F(TestToolLayerTest, TheFestivalButtonHandsOverTheFestivalLink) {
    play::SetDeveloperSetting(true);
    auto panel = Open();
    ASSERT_TRUE(panel);
    DeeplinkManager* links = DeeplinkManager::GetInstance();
    // The manager is shared, so the flag is cleared first; otherwise a value left from earlier
    // could satisfy the check.
    links->ShouldOpenFestival = false;
    Press(*panel, "TestButton_16");
    EXPECT_TRUE(links->ShouldOpenFestival);
}

}  // namespace
}  // namespace gametest
