/*
 * Drives the fly pack layer end to end: a reward table is applied, the layer is opened, a button
 * is clicked, and the coin balance, the broadcast messages and the recorded SDK calls are checked.
 * The tests share one fixture that loads the asset bundles and starts the UI manager before each
 * body runs. Each test calls UseTable before Open, and advances the runtime after a click before
 * checking the grant or the closed layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "economy/GameFlyPackLayer.h"
#include "economy/MobileRewardManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/CSVTable.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "native/DesktopSdk.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"

namespace gametest {
namespace {

using GameFrameWork::Messenger;
using GameFrameWork::UIHelper::GameUIManager;

// Three coin rows that differ only in being free.
std::string Table(int isFree) {
    // The numbers reappear in the assertions: count 10 in the coin row is the expected balance
    // gain, and durationTime 90 in the buff row is the "1m30s" label.
    std::string t = "ID,type,name,durationTime,count,isFree,probability,weight\n";
    t += "1,coin,coins,0,10," + std::to_string(isFree) + ",30,10\n";
    t += "2,item,undo,0,2," + std::to_string(isFree) + ",30,10\n";
    t += "3,buff,add,90,0," + std::to_string(isFree) + ",30,10\n";
    return t;
}

class GameFlyPackLayerTest : public GameStoreTest {
  protected:
    GameFlyPackLayerTest() {
        OpenViewManager::Reset();
        Load("general");
        Load("frameworkdependencies");
        GameUIManager::GetInstance()->Init();
        MobileRewardManager::GetInstance();
        rt->Run(3);
    }
    // Resetting here as well as in the constructor keeps the static open-view state from leaking
    // into whichever test runs next.
    ~GameFlyPackLayerTest() override { OpenViewManager::Reset(); }
    void Load(const std::string& bundle) {
        using GameFrameWork::AssetHelper::AssetManager;
        // The callback sets this flag only for the bundle's own key, so notifications with other
        // names don't end the wait. The loop stops after 600 steps, turning a stalled load into a
        // failure instead of a hang.
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        for (int i = 0; i < 600 && !loaded; ++i) rt->Step();
        ASSERT_TRUE(loaded) << bundle;
    }
    void UseTable(int isFree) {
        auto table = GameFrameWork::CSVTable::CreateTable("MobileRewardConfig", Table(isFree));
        MobileRewardManager::GetInstance()->ApplyTable(*table);
        Messenger::Broadcast("MSG_BUBBLE_VIDEO_ON_INIT");
    }
    // Returns nullptr when the view isn't registered after the three runs, so callers assert on
    // the result before using it.
    GameFlyPackLayerCtrl* Open() {
        OpenViewManager::OpenLayer(std::string_view("GameFlyPackLayer"), "gameflypacklayer");
        rt->Run(3);
        auto view = GameUIManager::GetInstance()->GetUIView<GameFlyPackLayer>();
        return view ? view->_GameFlyPackLayerCtrl : nullptr;
    }
    bool IsOpen() { return GameUIManager::GetInstance()->GetUIView<GameFlyPackLayer>() != nullptr; }
    // Finds the coin reward by type name, so the tests don't depend on which slot holds it.
    // Callers must rule out -1 before the cast to size_t, which would turn it into a huge index.
    static int CoinOption(GameFlyPackLayerCtrl* c) {
        for (int i = 0; i < 3; ++i)
            if (c->options[static_cast<size_t>(i)].data.TypeName == "coins") return i;
        return -1;
    }
    // Counts broadcasts of one message for as long as it is in scope. The callback captures this,
    // so an instance must stay where it was built, and the destructor removes the same cb that was
    // added.
    struct Heard {
        explicit Heard(const char* name) : name(name) {
            cb = GameFrameWork::MsgCallback<>([this] { ++count; });
            Messenger::AddListener(name, cb);
        }
        ~Heard() { Messenger::RemoveListener(name, cb); }
        const char* name;
        GameFrameWork::MsgCallback<> cb;
        int count = 0;
    };
};

TEST_F(GameFlyPackLayerTest, AFreeOptionGrantsWithoutAVideoAndResetsTheBubbleFirst) {
    UseTable(1);
    auto* ctrl = Open();
    ASSERT_TRUE(ctrl);
    const int coinOption = CoinOption(ctrl);
    ASSERT_GE(coinOption, 0);
    for (const auto& option : ctrl->options) {
        if (option.type != FlyPackType::FREE) continue;
        EXPECT_EQ(option.Text_Info->GetComponent<engine::ui::Text>()->text,
                  "<size=50>∞</size> 1m30s");
    }
    auto* coins = CoinManager::GetInstance();
    const int before = coins->CoinCount();
    // Listening starts after UseTable and Open, so only broadcasts from the click onwards are
    // counted.
    Heard stop("MSG_BUBBLE_VIDEO_STOP"), init("MSG_BUBBLE_VIDEO_INIT"),
        resume("MSG_BUBBLE_VIDEO_RESUME");
    ctrl->options[static_cast<size_t>(coinOption)]
        .Button->GetComponent<engine::ui::Button>()
        ->onClick.Invoke();
    // Checked before the runtime advances, so both messages must go out within the click itself;
    // resume is checked only after the run.
    EXPECT_EQ(stop.count, 1);
    EXPECT_EQ(init.count, 1);
    EXPECT_TRUE(ctrl->Panel_Lock->ActiveSelf()) << "input is blocked from the first tap on";
    rt->RunFor(4);
    EXPECT_EQ(coins->CoinCount(), before + 10);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(resume.count, 1);
    EXPECT_TRUE(native::DesktopSdk::Current()->CallsOf("shRVG").empty());
}

TEST_F(GameFlyPackLayerTest, APaidOptionGrantsWhenItsVideoWasWatched) {
    UseTable(0);
    MySdkTool::GetInstance();  // its set-up loads a video on the desktop SDK
    rt->RunFor(2);
    auto* ctrl = Open();
    ASSERT_TRUE(ctrl);
    const int coinOption = CoinOption(ctrl);
    ASSERT_GE(coinOption, 0);
    const int before = CoinManager::GetInstance()->CoinCount();
    ctrl->options[static_cast<size_t>(coinOption)]
        .Button->GetComponent<engine::ui::Button>()
        ->onClick.Invoke();
    EXPECT_EQ(native::DesktopSdk::Current()->CallsOf("shRVG").size(), 1u);
    rt->RunFor(12);  // the video plays out, then the pick is animated and granted
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), before + 10);
    EXPECT_FALSE(IsOpen());
}

TEST_F(GameFlyPackLayerTest, ClosingKeepsTheOptionsForTheNextOpening) {
    UseTable(0);
    auto* ctrl = Open();
    ASSERT_TRUE(ctrl);
    // Plain copies of the keys, because the first controller isn't used again once its layer has
    // closed.
    int keys[3];
    for (int i = 0; i < 3; ++i) keys[i] = ctrl->options[static_cast<size_t>(i)].data.RewardKey;
    const int before = CoinManager::GetInstance()->CoinCount();
    ctrl->Button_Close->GetComponent<engine::ui::Button>()->onClick.Invoke();
    rt->RunFor(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), before);
    ctrl = Open();
    ASSERT_TRUE(ctrl);
    // Compared slot by slot, so the same rewards in a different order would fail too.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ctrl->options[static_cast<size_t>(i)].data.RewardKey, keys[i]);
}

}  // namespace
}  // namespace gametest
