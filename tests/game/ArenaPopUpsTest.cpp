// The arena's guide and set-name pop-ups on their packed layouts, against the
// switched-off manager (which refuses every name and has no board).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "ScreenPicture.h"
#include "SharedLooks.h"
#include "arena/ArenaManager.h"
#include "arena/screens/ArenaGuideLayer.h"
#include "arena/screens/ArenaSetNameLayer.h"
#include "engine/SceneObject.h"
#include "engine/ui/InputField.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace gametest {
namespace {

// Readies the screens and the language texts before each test and clears the shared arena record
// after it. Tests that need a player put one on the manager themselves, because its name decides
// how the naming pop-up opens.
class ArenaPopUpsTest : public GameStoreTest {
  protected:
    ArenaPopUpsTest() {
        ScreenRegistry::RegisterBuiltScreens();
        OpenViewManager::Reset();
        auto* texts = LocalizationManager::GetInstance();
        // The language table loads over several frames, and the tests compare against its texts,
        // so the loop waits for it, ten steps at most.
        for (int i = 0; i < 10 && !texts->LanguageConfig; ++i) rt->Step();
    }
    ~ArenaPopUpsTest() override {
        // The record hangs on the shared manager, not on the fixture, so it has to be dropped here
        // or the next test would start with this one's player.
        ArenaManager::GetInstance()->Player.reset();
        OpenViewManager::Reset();
    }
    // Gives a plain pointer that the test does not own; callers assert on it before going further.
    template <class T>
    T* View() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<T>().get();
    }
    // Calls the click handler directly with empty event data, so no pointer position or hit test
    // is involved. The object must carry a listener, because the result is used unchecked.
    static void Click(engine::SceneObject* o) {
        o->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
};

TEST_F(ArenaPopUpsTest, WithNoBoardGoingToTheArenaOnlyClosesTheGuide) {
    OpenViewManager::OpenArenaGuideLayer();
    rt->Run(3);
    ArenaGuideLayer* guide = View<ArenaGuideLayer>();
    ASSERT_TRUE(guide && guide->_LayerCtrl);
    Click(guide->_LayerCtrl->GoToArenaBt.Get());
    rt->Run(2);
    EXPECT_FALSE(OpenViewManager::IsExist("ArenaGuideLayer"));
    // The loading cover must be absent too, which shows that the button did not start a move to
    // another screen.
    EXPECT_FALSE(OpenViewManager::IsExist("LoadPercentageLayer"));
}

TEST_F(ArenaPopUpsTest, AFirstNamingHasNoCancelAndTheIconMarkFollowsTheClicks) {
    // A fresh record has an empty name, and that is what makes the naming forced: no cancel button
    // and an empty input.
    ArenaManager::GetInstance()->Player = std::make_unique<PlayerInfo>();
    OpenViewManager::OpenArenaSetNameLayer();
    rt->Run(3);
    ArenaSetNameLayer* pop = View<ArenaSetNameLayer>();
    ASSERT_TRUE(pop && pop->_LayerCtrl);
    EXPECT_TRUE(pop->isForceSetName);
    EXPECT_FALSE(pop->_LayerCtrl->CancelButton->ActiveSelf());
    EXPECT_EQ(pop->_LayerCtrl->SetNameInput->GetComponent<engine::ui::InputField>()->GetText(), "");
    engine::SceneObject* icons = pop->_LayerCtrl->HeadIconsRoot.Get();
    // In each icon, child 0 takes the click and child 1 is the mark. Collecting every marked name,
    // not just the first, makes a second mark or a missing one fail the comparison.
    auto marked = [icons] {
        std::vector<std::string> on;
        for (size_t i = 0; i < icons->ChildCount(); ++i)
            if (icons->Child(i)->Child(1)->ActiveSelf()) on.push_back(icons->Child(i)->Name());
        return on;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"1"});
    // Clicking icon 1 while it is already marked, and icon 3 twice, shows that a repeated click
    // keeps the mark and does not toggle it off.
    const struct {
        int icon;
        const char* mark;
    } clicks[] = {{1, "1"}, {3, "3"}, {3, "3"}};
    for (const auto& c : clicks) {
        // Icons are named from 1 but indexed from 0, so icon 3 is child 2.
        Click(icons->Child(static_cast<size_t>(c.icon - 1))->Child(0));
        EXPECT_EQ(marked(), std::vector<std::string>{c.mark}) << c.icon;
        EXPECT_EQ(pop->IconName, c.mark);
    }
}

TEST_F(ArenaPopUpsTest, EveryConfirmationIsRefusedWithB23AndThePopUpStays) {
    ArenaManager::GetInstance()->Player = std::make_unique<PlayerInfo>();
    // A name already on the record turns the pop-up into a rename, with the cancel button shown
    // and the old name filled in.
    ArenaManager::GetInstance()->Player->Name = "Ann";
    OpenViewManager::OpenArenaSetNameLayer();
    rt->Run(3);
    ArenaSetNameLayer* pop = View<ArenaSetNameLayer>();
    ASSERT_TRUE(pop && pop->_LayerCtrl);
    EXPECT_TRUE(pop->_LayerCtrl->CancelButton->ActiveSelf()) << "a rename may be cancelled";
    auto* input = pop->_LayerCtrl->SetNameInput->GetComponent<engine::ui::InputField>();
    EXPECT_EQ(input->GetText(), "Ann");
    std::vector<std::string> notices;
    int ends = 0;
    // Both callbacks write to locals by reference, so they are removed below before those locals
    // go out of scope.
    MsgCallback<std::string> notice([&](std::string t) { notices.push_back(t); });
    MsgCallback<> end([&] { ++ends; });
    Messenger::AddListener(GameDef::MGS_BROADCAST_MESSAGE, notice);
    Messenger::AddListener(GameDef::MSG_ARENA_SETNAME_END, end);
    // An empty name, a new one and the unchanged one all meet the same refusal: three notices and
    // no end message.
    for (const char* name : {"", "Bob", "Ann"}) {
        input->SetText(name);
        Click(pop->_LayerCtrl->ChangeButton.Get());
    }
    Messenger::RemoveListener(GameDef::MGS_BROADCAST_MESSAGE, notice);
    Messenger::RemoveListener(GameDef::MSG_ARENA_SETNAME_END, end);
    const std::string b23 = LocalizationManager::GetInstance()->GetText("b23");
    // Without this check a missing text would let three empty notices pass the comparison below.
    EXPECT_FALSE(b23.empty());
    EXPECT_EQ(notices, std::vector<std::string>(3, b23));
    EXPECT_EQ(ends, 0);
    // Time passes before the look, so a close that takes effect late would still be caught.
    rt->Run(2);
    EXPECT_TRUE(OpenViewManager::IsExist("ArenaSetNameLayer"));
    Click(pop->_LayerCtrl->CancelButton.Get());
    rt->Run(2);
    EXPECT_FALSE(OpenViewManager::IsExist("ArenaSetNameLayer"));
}

// Each arena screen alone, drawn offscreen, to be looked at (FLASKWISE_KEEP_SHOT=DIR keeps them).
TEST_F(ArenaPopUpsTest, EachArenaScreenDrawsOffscreen) {
    ArenaManager::GetInstance()->Player = std::make_unique<PlayerInfo>();
    ArenaManager::GetInstance()->Player->Name = "Ann";
    // Loading is handed a way to step the runtime, so it can let frames pass while it waits.
    ASSERT_TRUE(LoadSharedLooks([&] { rt->Step(); }));
    // The lambdas capture nothing, so they convert to the plain function pointers held in this
    // table.
    const struct {
        const char* view;
        void (*open)();
        void (*close)();
    } screens[] = {
        {"ArenaHomeLayer", [] { OpenViewManager::OpenArenaHomeLayer(false); },
         [] { OpenViewManager::CloseArenaHomeLayer(); }},
        {"ArenaGuideLayer", [] { OpenViewManager::OpenArenaGuideLayer(); },
         [] { OpenViewManager::CloseArenaGuideLayer(); }},
        {"ArenaSetNameLayer", [] { OpenViewManager::OpenArenaSetNameLayer(); },
         [] { OpenViewManager::CloseArenaSetNameLayer(); }},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.view);
        s.open();
        // RunFor counts seconds, so each picture is taken three seconds after the screen opens.
        rt->RunFor(3);
        ASSERT_TRUE(OpenViewManager::IsExist(s.view));
        EXPECT_TRUE(gametest::DrawScreen(rt->Rt(), data.Path(), std::string(s.view) + ".png"));
        // Closing before the next round keeps one screen out of the next one's picture.
        s.close();
        rt->Run(3);
    }
}

}  // namespace
}  // namespace gametest
