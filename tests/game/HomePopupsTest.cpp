/*
 * Drives the home screen's pop-ups through their real layers: each test sets balances or flags on
 * the shared managers, opens a layer through OpenViewManager, runs some frames so that it can
 * appear, then presses elements found by name. Effects are read back from the managers, the player
 * store, the messages heard, the logged events and the desktop SDK's outbox file. The managers are
 * singletons, so a test sets the values it depends on before it opens anything. A layer is looked
 * up only after those frames, and a failed lookup ends the test before its controller is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnalyticsEvents.h"
#include "GameStoreFixture.h"
#include "arena/DataController.h"
#include "economy/CoinManager.h"
#include "economy/NewPlayerPackLayer.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/AnrBoardLayer.h"
#include "home/CoinToItemLayer.h"
#include "home/FollowFBLayer.h"
#include "home/GeneralErrorLayer.h"
#include "home/PopupCtrl.h"
#include "levels/PropManager.h"
#include "native/DesktopSdk.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"

namespace gametest {
namespace {

using GameFrameWork::Messenger;
using GameFrameWork::UIHelper::GameUIManager;

class HomePopupsTest : public GameStoreTest {
  protected:
    // OpenViewManager keeps static state, so it is reset both before and after each test;
    // otherwise a layer left by one test could show up in the next. Both bundles are in before the
    // UI manager is initialised.
    HomePopupsTest() {
        OpenViewManager::Reset();
        Load("general");
        Load("frameworkdependencies");
        GameUIManager::GetInstance()->Init();
    }
    ~HomePopupsTest() override { OpenViewManager::Reset(); }
    // A void helper because gtest's ASSERT macros return from the function they stand in, which a
    // constructor does not allow. A failed load therefore ends only this call, with the bundle's
    // name in the message.
    void Load(const std::string& bundle) {
        using GameFrameWork::AssetHelper::AssetManager;
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        // The callback may be told of more than one name, so |= keeps a match once it was seen.
        // Only the bundle's own key counts as loaded.
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        // Loading moves on with the runtime's frames, so the loop has to step it. It stops at the
        // first match and gives up after 600 steps instead of hanging.
        for (int i = 0; i < 600 && !loaded; ++i) rt->Step();
        ASSERT_TRUE(loaded) << bundle;
    }
    template <class T>
    std::shared_ptr<T> View() {
        return GameUIManager::GetInstance()->GetUIView<T>();
    }
    // Hands the click straight to the object's listener. No pointer position is involved, so a
    // press does not show that the object could be hit on screen.
    static void Press(engine::SceneObject* o) {
        ASSERT_TRUE(o);
        GameFrameWork::EventTriggerListener::Get(o)->OnPointerClick({});
    }
    // Counts a message without arguments while alive.
    struct Heard {
        explicit Heard(const char* name) : name(name) {
            // The callback holds this object's address, and the destructor removes it by the same
            // name and cb. A Heard must therefore stay where it was built and not be copied.
            cb = GameFrameWork::MsgCallback<>([this] { ++count; });
            Messenger::AddListener(name, cb);
        }
        ~Heard() { Messenger::RemoveListener(name, cb); }
        const char* name;
        GameFrameWork::MsgCallback<> cb;
        int count = 0;
    };
    // Reads the outbox as one JSON document per line, oldest first. A missing file gives an empty
    // list, just as an empty file does.
    std::vector<nlohmann::json> Outbox() {
        std::vector<nlohmann::json> out;
        auto text = engine::Files::ReadText(
            engine::Files::Combine(data.Path(), native::DesktopSdk::OutboxFile));
        if (!text) return out;
        size_t start = 0;
        while (start < text->size()) {
            // The last line may lack its newline, and empty lines are skipped. For "{}\n\n{}" the
            // ranges are 0 to 2, 3 to 3 (skipped) and 4 to 6, which gives two documents. A
            // malformed line makes parse throw and fails the test.
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            if (end > start) out.push_back(nlohmann::json::parse(text->substr(start, end - start)));
            start = end + 1;
        }
        return out;
    }
};

TEST_F(HomePopupsTest, TheTierTableTurnsBalancesIntoUndosAndFaucets) {
    // The balances sit on both sides of each step, since a tier's upper bound belongs to it: 200
    // still gives 3 and 1, while 201 gives 3 and 2. A negative balance falls into the lowest tier.
    const struct {
        int balance, undo, faucet;
    } cases[] = {{-5, 3, 1},     {0, 3, 1},      {200, 3, 1},    {201, 3, 2},    {500, 3, 2},
                 {501, 7, 5},    {1000, 7, 5},   {1001, 10, 10}, {1500, 10, 10}, {1501, 15, 15},
                 {2000, 15, 15}, {2001, 20, 20}, {5000, 20, 20}, {5001, 50, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(CoinToItemLayer::Tier(c.balance), std::make_pair(c.undo, c.faucet)) << c.balance;
    }
}

TEST_F(HomePopupsTest, ConvertingEmptiesTheBalanceAddsTheShownPropsAndGoesOn) {
    auto* coins = CoinManager::GetInstance();
    auto* props = PropManager::GetInstance();
    // 1200 lies between 1001 and 1500, the tier of 10 undos and 10 faucets, which is where the 10s
    // below come from.
    coins->SetCoinCount(1200);
    MonetizeManager::GetInstance()->CoinToItemNotic = true;
    OpenViewManager::OpenCoinToItemLayer();
    rt->Run(3);
    // Taken before the press, so the test holds whatever stock the player starts with.
    const int undo = props->GetCount(puzzle::PropType::Undo);
    const int faucet = props->GetCount(puzzle::PropType::Faucet);
    auto layer = View<CoinToItemLayer>();
    ASSERT_TRUE(layer && layer->_LayerCtrl);
    auto* shown = layer->_LayerCtrl->Element("UndoNumText")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(shown->text, "10");
    // Listening starts only now, so the count covers the press and not the opening.
    Heard end(GameFrameWork::GameDef::MSG_COIN_TO_ITEM_END);
    Press(layer->_LayerCtrl->Element("OkBtn"));
    rt->Run(2);
    EXPECT_EQ(coins->CoinCount(), 0);
    EXPECT_EQ(props->GetCount(puzzle::PropType::Undo), undo + 10);
    EXPECT_EQ(props->GetCount(puzzle::PropType::Faucet), faucet + 10);
    EXPECT_FALSE(MonetizeManager::GetInstance()->CoinToItemNotic);
    EXPECT_EQ(end.count, 1);
    EXPECT_FALSE(View<CoinToItemLayer>());
}

TEST_F(HomePopupsTest, TheCrashNoticeToggleFlipsTwiceAndOnlyOpeningIsReported) {
    OpenViewManager::OpenAnrBoardLayer();
    rt->Run(3);
    auto notice = View<AnrBoardLayer>();
    ASSERT_TRUE(notice && notice->_LayerCtrl);
    engine::SceneObject* toggle = notice->_LayerCtrl->Element("IsNeedNoticeBtn");
    engine::SceneObject* tick = notice->_LayerCtrl->Element("NoticeIcon");
    EXPECT_FALSE(tick->ActiveSelf());
    Press(toggle);
    // The fallback is 0, so reading 1 proves that the press stored a value.
    EXPECT_EQ(Store()->GetIntForKey(AnrBoardLayer::NoticeKey, 0), 1);
    EXPECT_TRUE(tick->ActiveSelf());
    Press(toggle);
    EXPECT_EQ(Store()->GetIntForKey(AnrBoardLayer::NoticeKey, 0), 0);
    EXPECT_FALSE(tick->ActiveSelf());
    Heard check("MSG_ANR_CHECKANRBOARD");
    Press(notice->_LayerCtrl->Element("AcceptBtn"));
    // Checked before another frame runs: the message has to go out within the press itself.
    EXPECT_EQ(check.count, 1);
    rt->Run(2);
    EXPECT_EQ(TgaEvents(data.Path(), "gga_nomemory").size(), 1u) << "accepting sends none";
    // The layer is closed and given frames to leave, so that the next call is a real second
    // opening and sends its own event.
    OpenViewManager::CloseAnrBoardLayer();
    rt->Run(2);
    OpenViewManager::OpenAnrBoardLayer();
    rt->Run(3);
    auto events = TgaEvents(data.Path(), "gga_nomemory");
    ASSERT_EQ(events.size(), 2u) << "every opening";
    // Index 1 is the second opening's event. The property name has to match the sent spelling
    // exactly.
    EXPECT_EQ(events[1]["properties"]["bodard"], "yes");
}

TEST_F(HomePopupsTest, TheNewbieGiftPaysAtOpeningAndTheBarCatchesUpOnGet) {
    auto* coins = CoinManager::GetInstance();
    coins->SetCoinCount(300);
    OpenViewManager::OpenLayer(std::string_view("NewPlayerPackLayer"), "newplayerpacklayer");
    rt->Run(3);
    auto gift = View<NewPlayerPackLayer>();
    ASSERT_TRUE(gift && gift->_NewPlayerPackLayerCtrl);
    // 300 plus the gift of 2000. The coins are in the balance before Get is touched, so leaving
    // the pop-up early cannot lose them.
    EXPECT_EQ(coins->CoinCount(), 2300) << "credited at the opening";
    EXPECT_TRUE(MyLeaderboard::DataController::GetInstance()->IsShowNewPlayerPackLayer());
    PopupCtrl* c = gift->_NewPlayerPackLayerCtrl;
    auto* count = GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Element("Image_Coin_Bg"),
                                                                     "Text_Count")
                      ->GetComponent<engine::ui::Text>();
    rt->RunFor(2);
    EXPECT_EQ(count->text, "300") << "the bar waits for Get";
    Heard collected("MSG_COLLECT_NEWBIES_GIFT");
    auto* get = c->Element("Button_Get")->GetComponent<engine::ui::Button>();
    // Invoking onClick directly reaches its listeners without the button's own interactable check,
    // so the second call tests that the layer itself ignores a repeat.
    get->onClick.Invoke();
    get->onClick.Invoke();  // a second tap during the flight does nothing
    EXPECT_FALSE(get->interactable);
    // 15 coins fly, then the bar starts rolling up as the pop-up leaves.
    int shownMost = 300;
    // The pop-up may leave before the roll ends, so the highest number seen is kept and 2300 is
    // not demanded. The text belongs to the pop-up, hence the second View check after each step.
    // The loop is capped at 480 steps.
    for (int i = 0; i < 8 * 60 && View<NewPlayerPackLayer>(); ++i) {
        rt->Step();
        if (View<NewPlayerPackLayer>()) shownMost = std::max(shownMost, std::stoi(count->text));
    }
    EXPECT_GT(shownMost, 300) << "the bar rolled towards the new balance";
    rt->Run(2);
    EXPECT_EQ(collected.count, 1);
    EXPECT_FALSE(View<NewPlayerPackLayer>());
}

TEST_F(HomePopupsTest, FollowingPaysOnlyWhileTheEconomyIsOnAndOpensThePage) {
    // The same steps run with the economy on, then off. The first pass pays 100 coins (40 to 140);
    // the second leaves 40 and shows the icon without the coin.
    for (const bool removed : {false, true}) {
        MonetizeManager::GetInstance()->IsRemoveMonetiza = removed;
        auto* coins = CoinManager::GetInstance();
        coins->SetCoinCount(40);
        OpenViewManager::OpenFollowFBLayer();
        rt->Run(3);
        auto follow = View<FollowFBLayer>();
        ASSERT_TRUE(follow && follow->_LayerCtrl) << removed;
        // The fallback is the opposite of the expected value, here and in the checks after the
        // press, so a key that was never stored fails the test.
        EXPECT_TRUE(Store()->GetBoolForKey("FollowFaceBook", false));
        EXPECT_EQ(
            follow->_LayerCtrl->Element("FacebookIcon")->GetComponent<engine::ui::Image>()->sprite,
            removed ? "facebook" : "facebook_coin");
        Heard closed("MSG_CLOSE_FOLLOW_FB_LAYER");
        Press(follow->_LayerCtrl->Element("FollowBtn"));
        EXPECT_EQ(coins->CoinCount(), removed ? 40 : 140) << removed;
        EXPECT_EQ(closed.count, 1);
        EXPECT_FALSE(Store()->GetBoolForKey("FollowFaceBook", true));
        EXPECT_TRUE(Store()->GetBoolForKey("IsHadFollowFb", false));
        rt->RunFor(4);
        EXPECT_FALSE(View<FollowFBLayer>());
    }
    // The outbox grows over both passes, so two entries mean that the page opens once per follow,
    // whether or not coins were paid.
    auto outbox = Outbox();
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0]["kind"], "page");
    EXPECT_EQ(outbox[0]["url"], MySdkTool::GetInstance()->VelunorSocialPage);
    // The flag lives in a singleton, so it is put back for whatever runs next.
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
}

TEST_F(HomePopupsTest, ClosingTheFollowInvitationGrantsNothing) {
    CoinManager::GetInstance()->SetCoinCount(40);
    OpenViewManager::OpenFollowFBLayer();
    rt->Run(3);
    auto follow = View<FollowFBLayer>();
    ASSERT_TRUE(follow);
    Press(follow->_LayerCtrl->Element("CloseBtn"));
    rt->Run(2);
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), 40);
    // Closing is reported too, as a single event whose click is "no". The empty outbox shows that
    // no page was opened.
    auto events = TgaEvents(data.Path(), "gga_fb_lead");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["properties"]["click"], "no");
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(HomePopupsTest, ErrorCodeTwoAwayFromHomeLeadsHomeAndOtherCodesClose) {
    // The test never opens the home screen, so confirming code 2 has to take the way through the
    // loading layer.
    OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_2);
    rt->Run(3);
    auto error = View<GeneralErrorLayer>();
    ASSERT_TRUE(error && error->_LayerCtrl);
    EXPECT_TRUE(error->_LayerCtrl->Element("Code_2_Panel")->ActiveSelf());
    EXPECT_FALSE(error->_LayerCtrl->Element("Code_1_Panel")->ActiveSelf());
    Press(error->_LayerCtrl->Element("Code_2_ConfirmBt"));
    rt->Run(3);
    EXPECT_FALSE(View<GeneralErrorLayer>());
    // The static error code must be cleared along with the layer, or the handled error would still
    // read as current.
    EXPECT_EQ(GameFrameWork::GameDef::MyError, ErrorCode::NoError);
    EXPECT_TRUE(OpenViewManager::IsExist("LoadPercentageLayer")) << "away from home: home again";

    // A code without a panel is logged and closes instead of trapping the player.
    OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_3);
    rt->Run(4);
    EXPECT_FALSE(View<GeneralErrorLayer>());
}

}  // namespace
}  // namespace gametest
