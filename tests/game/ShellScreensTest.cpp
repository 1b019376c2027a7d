/*
 * Drives the shell's redeem result, message, rank tips and waiting screens through their openers
 * and checks what they show and what a tap on them sets off. A test opens a screen, runs a few
 * frames so that the view gets built, fetches it from GameUIManager and clicks its controls.
 * Whether a screen counts as open is asked by name from OpenViewManager, which keeps its own
 * record beside the view. That record, the messenger and GameDef outlive a test, so the fixture
 * resets the openers before and after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "native/DesktopSdk.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"
#include "shell/screens/GameLoadingLayer.h"
#include "shell/screens/GameRankTipsLayer.h"
#include "shell/screens/MessageLayer.h"
#include "shell/screens/RedeemResultLayer.h"

using GameFrameWork::GameDef;
using GameFrameWork::UIHelper::GameUIManager;
using puzzle::PropType;

namespace gametest {
namespace {

class ShellScreensTest : public GameStoreTest {
  protected:
    ShellScreensTest() {
        OpenViewManager::Reset();
        LocalizationManager::GetInstance();
        rt->Run(3);
    }
    // Cleanup clears the bus of listeners a test left behind, such as the one for
    // MSG_DEEPLINK_FINISHED below, whose lambda refers to locals that are gone once that test
    // returns.
    ~ShellScreensTest() override {
        GameFrameWork::Messenger::Cleanup();
        OpenViewManager::Reset();
    }
    template <class T>
    std::shared_ptr<T> View() {
        return GameUIManager::GetInstance()->GetUIView<T>();
    }
    std::shared_ptr<RedeemResultLayer> ShowResult(bool success, int code,
                                                  std::map<PropType, int> awards = {}) {
        auto param = std::make_shared<RedeemResultLayerParam>();
        param->success = success;
        param->code = code;
        param->awardDict = std::move(awards);
        OpenViewManager::OpenRedeemResultLayer(param);
        rt->Run(3);
        return View<RedeemResultLayer>();
    }
    // Calls the listener directly, without a hit test, so it works on an element that something
    // else covers. A test that cares whether a finger would reach the button has to raycast for
    // itself.
    static void Click(engine::SceneObject* element) {
        ASSERT_NE(element, nullptr);
        element->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    size_t StoreCalls() { return native::DesktopSdk::Current()->CallsOf("VNOpSoA").size(); }
};

TEST_F(ShellScreensTest, FailureCodesAreWordedByTheirKeys) {
    const LocalizationManager* texts = LocalizationManager::GetInstance();
    // The checks below compare a shown text with GetText() of the same manager, so without a table
    // both sides could agree on a wrong text. One literal wording rules that out.
    ASSERT_EQ(texts->GetText("b206"), "Redeem failed") << "the language table is loaded";
    // Code 10 has a title of its own, while the other failures share "b206". Codes 1, 7 and 255
    // have no special tips and fall back to "b216".
    const struct {
        int code;
        const char* title;
        const char* tips;
    } cases[] = {{2, "b206", "b207"},  {3, "b206", "b211"},  {4, "b206", "b208"},
                 {5, "b206", "b212"},  {6, "b206", "b213"},  {9, "b206", "b161"},
                 {10, "b202", "b203"}, {11, "b206", "b214"}, {1, "b206", "b216"},
                 {7, "b206", "b216"},  {255, "b206", "b216"}};
    for (const auto& c : cases) {
        auto screen = ShowResult(false, c.code);
        ASSERT_TRUE(screen && screen->_LayerCtrl) << c.code;
        EXPECT_EQ(screen->_LayerCtrl->Title_Failed->text, texts->GetText(c.title)) << c.code;
        EXPECT_EQ(screen->_LayerCtrl->Tips_Failed->text, texts->GetText(c.tips)) << c.code;
        EXPECT_TRUE(screen->_LayerCtrl->Failed->ActiveSelf());
        EXPECT_FALSE(screen->_LayerCtrl->Success->ActiveSelf());
    }
    auto success = ShowResult(true, 0, {{PropType::Undo, 2}});
    EXPECT_TRUE(success->_LayerCtrl->Success->ActiveSelf());
    EXPECT_FALSE(success->_LayerCtrl->Failed->ActiveSelf());
}

TEST_F(ShellScreensTest, ClosingCodeTenOpensTheStoreBeforeTheFinishedMessage) {
    // Records the count at the moment the message arrives, which proves the order. Code 10 gives 1
    // because the store was called first; opened after the message it would give 0. Code 1 adds no
    // call, so the second entry is 1 again.
    std::vector<size_t> storeCallsAtFinish;
    GameFrameWork::Messenger::AddListener(
        GameDef::MSG_DEEPLINK_FINISHED,
        GameFrameWork::MsgCallback<>([&] { storeCallsAtFinish.push_back(StoreCalls()); }));
    for (int code : {10, 1}) {
        auto screen = ShowResult(false, code);
        ASSERT_TRUE(screen);
        Click(screen->_LayerCtrl->CloseBtn.Get());
        EXPECT_FALSE(OpenViewManager::IsExist("RedeemResultLayer")) << code;
    }
    EXPECT_EQ(storeCallsAtFinish, (std::vector<size_t>{1, 1})) << "only code 10 opens the store";
}

TEST_F(ShellScreensTest, ANewResultReplacesTheShownOneAndCollectShowsWithoutGranting) {
    auto first = ShowResult(false, 2);
    auto second = ShowResult(true, 0, {{PropType::ShopCoin, 30}});
    ASSERT_TRUE(second);
    // `first` still holds the old view, so its memory cannot be reused for the new one and
    // different pointers really mean different objects.
    EXPECT_NE(first, second) << "a freshly built screen";
    EXPECT_TRUE(second->_success);
    EXPECT_EQ(second->_awardDict.at(PropType::ShopCoin), 30);
    const int coins = CoinManager::GetInstance()->CoinCount();
    Click(second->_LayerCtrl->CollectBtn.Get());
    EXPECT_EQ(GameDef::MyRewardBoxType, ReawrdBoxType::DeepLink);
    EXPECT_FALSE(OpenViewManager::IsExist("RedeemResultLayer"));
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins) << "the managers granted already";
    // A result view gone another way leaves its entry: the next open still shows.
    auto third = ShowResult(false, 6);
    GameUIManager::GetInstance()->CloseView<RedeemResultLayer>();
    auto fourth = ShowResult(false, 9);
    ASSERT_TRUE(fourth);
    // The view closed just before had code 6, so a 9 here shows that a new result was built in
    // spite of the leftover entry.
    EXPECT_EQ(fourth->_code, 9);
}

TEST_F(ShellScreensTest, ThePanelsFitTheScreenWidth) {
    // One width below the 1080 reference, one equal to it and one above. The result panel shrinks
    // in proportion, 953 * 720 / 1080 = 635.33, but does not grow past 953 at 1440. The size is
    // set before the screens open, so they are built for it.
    for (float width : {720.0f, 1080.0f, 1440.0f}) {
        GameDef::GetInstance()->realSize = {width, 1920};
        auto result = ShowResult(false, 1);
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->_LayerCtrl->Panel->Transform().sizeDelta.x,
                    width >= 1080 ? 953.0f : 635.33f, 0.01f)
            << width;
        auto param = std::make_shared<MessageLayerParam>();
        param->languageKey = "b48";
        OpenViewManager::OpenMessageLayer(param);
        rt->RunFor(1);
        auto message = View<MessageLayer>();
        ASSERT_TRUE(message);
        // The message panel scales the same way: 720 / 1080 * 0.7 is about 0.467, and both 1080
        // and 1440 give 0.7. The second run above lets its entry animation end first.
        EXPECT_NEAR(message->_LayerCtrl->Panel->Transform().localScale.x,
                    std::min(width, 1080.0f) / 1080 * 0.7f, 1e-4)
            << width;
        OpenViewManager::CloseMessageLayer();
        OpenViewManager::CloseRedeemResultLayer();
        rt->Run(2);
    }
}

TEST_F(ShellScreensTest, TheMessageRunsItsActionOnlyOnAccept) {
    int runs = 0;
    // The action runs on accept and is dropped on close. In the third case the parameter carries
    // no action, and accept must still close the message without calling an empty function.
    const struct {
        bool withAction;
        const char* button;
        int runs;
    } cases[] = {{true, "AccpetBtn", 1}, {true, "CloseBtn", 0}, {false, "AccpetBtn", 0}};
    for (const auto& c : cases) {
        runs = 0;
        auto param = std::make_shared<MessageLayerParam>();
        param->languageKey = "b48";
        if (c.withAction) param->action = [&runs] { ++runs; };
        OpenViewManager::OpenMessageLayer(param);
        rt->Run(3);
        auto message = View<MessageLayer>();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->_LayerCtrl->Content->text,
                  LocalizationManager::GetInstance()->GetText("b48"));
        Click(
            GameFrameWork::SceneObjectHelper::FindTheChildNode(message->ViewRoot.Get(), c.button));
        EXPECT_EQ(runs, c.runs) << c.button;
        EXPECT_FALSE(OpenViewManager::IsExist("MessageLayer")) << c.button;
        rt->Run(2);
    }
}

// The start's notice about the save is plain: one OK button, no close. A
// question opened after it (the skip's) offers its close ✕ and confirm ✓ again,
// each taking a tap, and the confirm runs its action.
TEST_F(ShellScreensTest, AQuestionAfterAPlainNoticeOffersCloseAndConfirm) {
    const LocalizationManager* words = LocalizationManager::GetInstance();
    // A button without a label yields a readable text, so the comparison fails with a message and
    // no null pointer is followed.
    const auto label = [](engine::SceneObject* button) {
        auto* text =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                button, "Label");
        return text ? text->text : "(no label)";
    };
    // Casts a ray at the button's middle and climbs from what was hit through its parents. A hit
    // on the label inside the button therefore counts as the button, while a panel lying over it
    // does not.
    const auto tapped = [](engine::SceneObject* button) {
        const engine::Rect r = engine::ui::WorldRect(*button);
        engine::SceneObject* hit =
            engine::ui::UiSystem::Get().Raycast({r.x + r.width / 2, r.y + r.height / 2});
        while (hit && hit != button) hit = hit->Parent();
        return hit == button;
    };

    auto notice = std::make_shared<MessageLayerParam>();
    notice->languageKey = "save_restored";
    OpenViewManager::OpenMessageLayer(notice);
    rt->Run(3);
    auto shown = View<MessageLayer>();
    ASSERT_TRUE(shown && shown->_LayerCtrl);
    EXPECT_FALSE(shown->_LayerCtrl->CloseBtn->ActiveSelf());
    EXPECT_EQ(label(shown->_LayerCtrl->AccpetBtn.Get()), words->GetText("b49"));
    Click(shown->_LayerCtrl->AccpetBtn.Get());
    ASSERT_FALSE(OpenViewManager::IsExist("MessageLayer"));
    rt->Run(2);

    // The question opens under the same screen name as the notice, which had hidden the close
    // button and relabelled the accept button. Both changes must be undone for the question.
    int runs = 0;
    auto question = std::make_shared<MessageLayerParam>();
    question->languageKey = "b48";
    question->action = [&runs] { ++runs; };
    OpenViewManager::OpenMessageLayer(question);
    rt->RunFor(1);  // past the entry animation
    auto asked = View<MessageLayer>();
    ASSERT_TRUE(asked && asked->_LayerCtrl);
    MessageLayerCtrl* c = asked->_LayerCtrl;
    EXPECT_EQ(c->Content->text, words->GetText("b48"));
    EXPECT_EQ(GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                  c->Panel.Get(), "Title")
                  ->text,
              words->GetText("sync_confirm_title"));
    // Three separate conditions for a usable button: visible together with its parents, switched
    // on, and reached by a tap. Click() below would succeed even without the last one.
    for (engine::SceneObject* button : {c->CloseBtn.Get(), c->AccpetBtn.Get()}) {
        SCOPED_TRACE(button->Name());
        EXPECT_TRUE(button->ActiveInHierarchy());
        EXPECT_TRUE(button->GetComponent<engine::ui::Button>()->interactable);
        EXPECT_TRUE(tapped(button)) << "a tap on it reaches something else";
    }
    EXPECT_EQ(label(c->CloseBtn.Get()), "✕");
    EXPECT_EQ(label(c->AccpetBtn.Get()), "✓");
    Click(c->AccpetBtn.Get());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(OpenViewManager::IsExist("MessageLayer"));
}

TEST_F(ShellScreensTest, TheRankTipsCloseAtOnceAndScaleWithTheScreen) {
    GameDef::GetInstance()->FullScreenScale = 0.8f;
    OpenViewManager::OpenGameRankTipsLayer();
    rt->Run(3);
    auto tips = View<GameRankTipsLayer>();
    ASSERT_TRUE(tips);
    EXPECT_FLOAT_EQ(tips->info->Transform().localScale.x, 0.8f);
    // At this moment the show is half done: the first picture has its full size and the closing
    // hint is still near 0. A tap on the background must close the screen all the same.
    rt->RunFor(0.6);
    EXPECT_FLOAT_EQ(tips->tips_1->Transform().localScale.x, 1.0f) << "the first picture has grown";
    EXPECT_LT(tips->transform_Text_TapToClose->Transform().localScale.x, 0.01f) << "not yet";
    Click(tips->button_BlackBg.Get());
    EXPECT_FALSE(OpenViewManager::IsExist("GameRankTipsLayer")) << "mid-show";
    GameDef::GetInstance()->FullScreenScale = 1;
}

TEST_F(ShellScreensTest, TheWaitingSymbolTurnsAndItsBundleStaysAfterTheClose) {
    OpenViewManager::OpenGameLoadingLayer();
    rt->Run(3);
    auto waiting = View<GameLoadingLayer>();
    ASSERT_TRUE(waiting);
    engine::SceneObject* symbol = GameFrameWork::SceneObjectHelper::FindTheChildNode(
        waiting->ViewRoot.Get(), "Image_Loading");
    ASSERT_NE(symbol, nullptr);
    const float before = symbol->Transform().localRotation;
    rt->RunFor(0.25);
    EXPECT_NE(symbol->Transform().localRotation, before);
    OpenViewManager::CloseGameLoadingLayer();
    rt->Run(2);
    EXPECT_FALSE(OpenViewManager::IsExist("GameLoadingLayer"));
    // Two records differ after the close: IsExist() says the screen is gone, while the dictionary,
    // keyed by the lower-case name, keeps its entry.
    EXPECT_EQ(OpenViewManager::ViewDic().count("gameloadinglayer"), 1u);
    OpenViewManager::OpenGameLoadingLayer();
    rt->Run(2);
    EXPECT_TRUE(OpenViewManager::IsExist("GameLoadingLayer"));
}

TEST_F(ShellScreensTest, TheWaitingScreenClosesAtItsTimeOrWhenTheWaitEnds) {
    using GameFrameWork::Tool;
    ScreenRegistry::RegisterBuiltScreens();  // as the game's start does: it installs the opener
    Tool::StartLoading(2);
    rt->Run(3);
    EXPECT_TRUE(Tool::IsLoading());
    EXPECT_TRUE(OpenViewManager::IsExist("GameLoadingLayer"));
    rt->RunFor(2.1);
    EXPECT_FALSE(Tool::IsLoading());
    EXPECT_FALSE(OpenViewManager::IsExist("GameLoadingLayer")) << "its wait time ran out";

    Tool::StartLoading(5);
    rt->Run(3);
    Tool::CloseLoading();
    rt->Run(2);
    EXPECT_FALSE(OpenViewManager::IsExist("GameLoadingLayer"));
    // 3 s, a new start and another 3 s make 6 s since the first wait and 3 s since the second. The
    // first timer would have closed the screen at 5 s, so an open screen shows it was dropped.
    Tool::StartLoading(5);
    rt->RunFor(3);
    Tool::StartLoading(5);  // a new wait replaces the old timer
    rt->RunFor(3);
    EXPECT_TRUE(OpenViewManager::IsExist("GameLoadingLayer"));
    // The second wait has about 2 s left here, so a screen gone after 0.6 s was closed by the
    // delay and not by that wait's own end.
    Tool::DelayCloseLoading(0.5);
    rt->RunFor(0.6);
    EXPECT_FALSE(Tool::IsLoading());
}

}  // namespace
}  // namespace gametest
