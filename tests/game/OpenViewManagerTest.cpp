#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameStoreFixture.h"
#include "ShellTestViews.h"
#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/deeplink/RedeemManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"
#include "support/LogLines.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::UIHelper::GameUIManager;

namespace gametest {
namespace {

SHELL_STAND_IN(PauseView, "PauseLayer");
SHELL_STAND_IN(GameView, "GameLayer");
SHELL_STAND_IN(HomeView, "HomeGuideBarLayer");
SHELL_STAND_IN(MessageView, "MessageLayer");
SHELL_STAND_IN(ErrorView, "GeneralErrorLayer");
SHELL_STAND_IN(RedeemView, "RedeemResultLayer");
SHELL_STAND_IN(LanguageView, "SetLanguageLayer");
SHELL_STAND_IN(HelpView, "EmergenHelpLayer");
SHELL_STAND_IN(LoadingView, "LoadPercentageLayer");
SHELL_STAND_IN(NoticeView, "NoticeLayer");
SHELL_STAND_IN(ShopView, "ShopLayer");
SHELL_STAND_IN(BoxView, "GeneralRewardBoxLayer");

// Carries a number so that a test can tell which of several opens supplied the parameters a view
// ended up with.
struct Param : UIOpenViewParamsBase {
    explicit Param(int v) : value(v) {}
    int value;
};

class OpenViewManagerTest : public GameStoreTest {
  protected:
    OpenViewManagerTest() {
        bundlePath = bundles.Path();
        Restart();
        OpenViewManager::Reset();
        views.Use<PauseView>("PauseLayer");
        views.Use<GameView>("GameLayer");
        views.Use<HomeView>("HomeGuideBarLayer");
        views.Use<MessageView>("MessageLayer");
        views.Use<ErrorView>("GeneralErrorLayer");
        views.Use<RedeemView>("RedeemResultLayer");
        views.Use<LanguageView>("SetLanguageLayer");
        views.Use<HelpView>("EmergenHelpLayer");
        views.Use<LoadingView>("LoadPercentageLayer");
        views.Use<NoticeView>("NoticeLayer");
        views.Use<ShopView>("ShopLayer");
        views.Use<BoxView>("GeneralRewardBoxLayer");
    }
    ~OpenViewManagerTest() override { OpenViewManager::Reset(); }

    // Lets the loader finish what was asked.
    void Settle() { rt->Run(3); }
    // Tells whether the opener has an entry for the bundle. The entry decides if the next open
    // goes through the loader, and it can outlast the view, as when a view is closed through
    // GameUIManager.
    bool Marked(const char* bundle) { return OpenViewManager::ViewDic().count(bundle) != 0; }
    bool CanDoProcess() { return MyLeaderboard::DataController::GetInstance()->IsCanDoProcess; }
    template <class T>
    std::shared_ptr<T> View() {
        // Empty when no such view is open. The result shares ownership, so a test that keeps it
        // also keeps the view object alive after its close.
        return GameUIManager::GetInstance()->GetUIView<T>();
    }

    PackedBundles bundles{{"pauselayer", "gamelayer", "homeguidebarlayer", "messagelayer",
                           "generalerrorlayer", "redeemresultlayer", "setlanguagelayer",
                           "emergenhelplayer", "loadpercentagelayer", "shoplayer",
                           "generalrewardboxlayer"}};
    StandIns views;
};

TEST_F(OpenViewManagerTest, ASecondOpenOfAnOpenScreenReusesItWithoutTheLoader) {
    OpenViewManager::OpenPauseLayer();
    EXPECT_FALSE(View<PauseView>()) << "the bundle arrives in a later frame";
    Settle();
    auto first = View<PauseView>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(Marked("pauselayer"));
    EXPECT_FALSE(CanDoProcess());
    OpenViewManager::OpenPauseLayer();
    // No Settle comes before this check: a reuse that went through the loader would not have
    // answered yet.
    EXPECT_EQ(View<PauseView>(), first) << "answered at once, from the screen stack";
    EXPECT_EQ(PauseView::Loads(), 1);
    OpenViewManager::ClosePauseLayer();
    EXPECT_TRUE(CanDoProcess());
    EXPECT_FALSE(Marked("pauselayer"));
    EXPECT_FALSE(AssetManager::GetInstance()->AssetBundleLoaded("pauselayer", "pauselayer"));
}

TEST_F(OpenViewManagerTest, OpensWhileTheBundleIsLoadingAreAllAnsweredByOneLoad) {
    OpenViewManager::OpenMessageLayer(std::make_shared<Param>(1));
    // The first load is still on its way, so this open can find neither a view nor a finished
    // bundle. It must join the waiting request: a second request would show up in the load count
    // below.
    OpenViewManager::OpenMessageLayer(std::make_shared<Param>(2));
    Settle();
    auto view = View<MessageView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->ActiveSelf()) << "the screen shows";
    EXPECT_EQ(MessageView::Loads(), 1);
    EXPECT_TRUE(Marked("messagelayer"));
    // One request was made, so one close releases the bundle.
    OpenViewManager::CloseMessageLayer();
    EXPECT_FALSE(AssetManager::GetInstance()->AssetBundleLoaded("messagelayer", "messagelayer"));
}

TEST_F(OpenViewManagerTest, CloseOpenLoadsTheBundleAgain) {
    OpenViewManager::OpenPauseLayer();
    Settle();
    OpenViewManager::ClosePauseLayer();
    rt->Step();
    OpenViewManager::OpenPauseLayer();
    // The close dropped the bundle, so this open starts from nothing and must wait again, unlike
    // the second open of a screen that is still shown.
    EXPECT_FALSE(View<PauseView>());
    Settle();
    EXPECT_TRUE(View<PauseView>());
    // One load for each open: the view from the first round was not kept for the second.
    EXPECT_EQ(PauseView::Loads(), 2);
}

TEST_F(OpenViewManagerTest, ClosingThePlayScreenThatIsNotOpenOnlyAllowsThePopUps) {
    int errors = 0;
    const int id =
        engine::Log::Subscribe([&](std::string_view, std::string_view, engine::LogType t) {
            // Only the Error level counts; other log lines may come and go without touching the
            // result.
            if (t == engine::LogType::Error) ++errors;
        });
    OpenViewManager::CloseGameLayer();
    engine::Log::Unsubscribe(id);
    // The close turns the switch on even though there was no screen to close, so callers may use
    // it just to let the pop-ups through.
    EXPECT_TRUE(CanDoProcess());
    EXPECT_EQ(errors, 0) << "no unload of a bundle that was never loaded";

    OpenViewManager::OpenGameLayer();
    Settle();
    EXPECT_FALSE(CanDoProcess());
    // Opening the play screen also moves the player's current layer to Playing, besides turning
    // the switch off.
    EXPECT_EQ(GameDef::GetInstance()->PLAYERINFO_CUR_LAYER, GameDef::E_PLAYERINFO_LAYER::Playing);
    ASSERT_TRUE(View<GameView>());
    OpenViewManager::CloseGameLayer();
    EXPECT_FALSE(View<GameView>());
    EXPECT_FALSE(Marked("gamelayer"));
}

TEST_F(OpenViewManagerTest, GenericCloseKeepsTheBundleSoTheNextOpenShowsAtOnce) {
    OpenViewManager::OpenLayer<LanguageView>("setlanguagelayer");
    Settle();
    ASSERT_TRUE(View<LanguageView>());
    // The generic close takes the view off the stack and turns the switch on, but leaves the
    // bundle loaded, in contrast to ClosePauseLayer above.
    OpenViewManager::CloseLayer<LanguageView>("setlanguagelayer");
    EXPECT_TRUE(CanDoProcess());
    rt->Step();
    OpenViewManager::OpenLayer<LanguageView>("setlanguagelayer");
    EXPECT_TRUE(View<LanguageView>()) << "shown inside the call";
    EXPECT_FALSE(CanDoProcess());
}

TEST_F(OpenViewManagerTest, TheHomeScreenIsRegisteredOnceAndAnnouncedOnlyOnItsFirstOpen) {
    int announced = 0;
    GameFrameWork::MsgCallback<> count([&announced] { ++announced; });
    Messenger::AddListener(GameDef::MSG_LOADING_PRECENTAGE_END, count);
    // The home screen's bundle is loaded ahead by hand, because its open is checked right after
    // the call with no Settle between.
    AssetManager::GetInstance()->LoadAssetBundle("homeguidebarlayer", "homeguidebarlayer");
    Settle();
    // The argument asks for the announcement: false stays silent even on a first open, so the
    // count is still 0.
    OpenViewManager::OpenHomeLayer(false);
    EXPECT_EQ(announced, 0);
    auto home = View<HomeView>();
    ASSERT_TRUE(home);
    // The leaderboard's UI manager holds the home screen by a weak pointer, so it does not keep
    // the view alive; the close below must leave that pointer expired.
    EXPECT_EQ(MyLeaderboard::UIManager::GetInstance()->homeGuideBarLayer.lock(), home);
    OpenViewManager::OpenHomeLayer(true);  // already marked: reused, not announced
    EXPECT_EQ(announced, 0);
    OpenViewManager::CloseHomeLayer();
    // Here the switch stays off after the close, where the pause and play screens turn it on.
    EXPECT_FALSE(CanDoProcess());
    EXPECT_TRUE(MyLeaderboard::UIManager::GetInstance()->homeGuideBarLayer.expired());
    // The close let the bundle go with the mark, so it has to be loaded again before the home
    // screen can open at once.
    AssetManager::GetInstance()->LoadAssetBundle("homeguidebarlayer", "homeguidebarlayer");
    Settle();
    OpenViewManager::OpenHomeLayer(true);
    // Of three opens only this one is both asked to announce and finds no mark: false gives 0,
    // true on a marked screen gives 0, true after the close gives 1.
    EXPECT_EQ(announced, 1);
    Messenger::RemoveListener(GameDef::MSG_LOADING_PRECENTAGE_END, count);
}

TEST_F(OpenViewManagerTest, EveryErrorOpenShowsItsOwnCodeAndTheCloseClearsIt) {
    OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_2);
    // Asked for while the first load is pending. The code shown is that of the last open, so a
    // callback that wrote code_2 once the bundle arrived would fail the check below.
    OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_1);
    Settle();
    EXPECT_EQ(GameDef::MyError, ErrorCode::code_1);
    // The screen is already up, and the new code must reach GameDef::MyError inside the call,
    // without a reload.
    OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_3);
    EXPECT_EQ(GameDef::MyError, ErrorCode::code_3);
    OpenViewManager::CloseGeneralErrorLayer();
    EXPECT_EQ(GameDef::MyError, ErrorCode::NoError);
    // A second close finds nothing open and must leave the code at NoError.
    OpenViewManager::CloseGeneralErrorLayer();
    EXPECT_EQ(GameDef::MyError, ErrorCode::NoError);
}

TEST_F(OpenViewManagerTest, ANewRedeemResultReplacesTheOneShownByAFreshScreen) {
    OpenViewManager::OpenRedeemResultLayer(std::make_shared<Param>(1));
    Settle();
    auto first = View<RedeemView>();
    ASSERT_TRUE(first);
    // A reused screen would go on showing the old result, so this open drops the view first; the
    // pause screen, by contrast, is answered with the same view.
    OpenViewManager::OpenRedeemResultLayer(std::make_shared<Param>(2));
    EXPECT_FALSE(View<RedeemView>()) << "closed and unloaded before the new one loads";
    Settle();
    auto second = View<RedeemView>();
    ASSERT_TRUE(second);
    // The test still holds the first view, so its address cannot be taken by the new one and the
    // comparison really tells two objects apart.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->OpenParamAs<Param>()->value, 2);
    // A result screen that went away by itself leaves its entry: the next one still shows.
    GameUIManager::GetInstance()->CloseView<RedeemView>();
    OpenViewManager::OpenRedeemResultLayer(std::make_shared<Param>(3));
    Settle();
    ASSERT_TRUE(View<RedeemView>());
    EXPECT_EQ(View<RedeemView>()->OpenParamAs<Param>()->value, 3);
}

TEST_F(OpenViewManagerTest, ClosingTheLoadingScreenReleasesStartUpWork) {
    // Stands for the start-up watchdog. It runs for 15 s, far longer than this test lets pass, so
    // the empty timer list at the end shows that the close removed it.
    auto watchdog =
        GameFrameWork::Timer::Create(GameFrameWork::TimerType::GameStartLoadRes, 15, false, false);
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::FakeLoad);
    OpenViewManager::OpenEmergenHelpLayer();
    Settle();
    EXPECT_EQ(AnimeManager::NowLoadType, FadeLoadType::FakeLoad);
    ASSERT_TRUE(View<HelpView>());
    // Besides its own view this close takes away the help screen and its bundle, raises the flags
    // that let the festival, redeem and GDPR screens show, and stops the start-up timer.
    OpenViewManager::CloseLoadPercentageLayer();
    EXPECT_FALSE(View<LoadingView>());
    EXPECT_FALSE(View<HelpView>());
    EXPECT_FALSE(Marked("emergenhelplayer"));
    EXPECT_TRUE(DeeplinkManager::GetInstance()->FestivalIsCanShow);
    EXPECT_TRUE(RedeemManager::GetInstance()->IsCanShow);
    EXPECT_TRUE(MySdkTool::GetInstance()->CanShowGDPR);
    EXPECT_TRUE(GameFrameWork::TimerManager::GetInstance()->Timers().empty());
}

TEST_F(OpenViewManagerTest, AScreenThatIsNotBuiltYetIsSaidOnceAtInfoLevelAndNotShown) {
    std::vector<std::pair<engine::LogType, std::string>> lines;
    const int id =
        engine::Log::Subscribe([&](std::string_view m, std::string_view, engine::LogType t) {
            // Keeps just the lines with this wording, so other log output does not disturb the
            // count.
            if (m.find("is not there yet") != std::string_view::npos) lines.emplace_back(t, m);
        });
    for (int i = 0; i < 2; ++i) {
        OpenViewManager::OpenViewByName("NoSuchLayer", nullptr);
        // No class of that name, so its bundle is not asked for.
        OpenViewManager::PlainOpen({"NoSuchPlainLayer", "nosuchplainlayer"});
    }
    Settle();
    engine::Log::Unsubscribe(id);
    // Four opens give two lines, one for each name: the first round writes both in the order of
    // the calls and the second round writes none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, engine::LogType::Log);
    EXPECT_EQ(lines[1].first, engine::LogType::Log);
    EXPECT_NE(lines[0].second.find("NoSuchLayer is not there yet"), std::string::npos);
    EXPECT_NE(lines[1].second.find("NoSuchPlainLayer is not there yet"), std::string::npos);
    EXPECT_FALSE(
        AssetManager::GetInstance()->AssetBundleLoaded("nosuchplainlayer", "nosuchplainlayer"));
}

TEST_F(OpenViewManagerTest, AFailedLoadIsAskedForAgainByTheNextOpen) {
    int errors = 0;
    const int id =
        engine::Log::Subscribe([&](std::string_view, std::string_view, engine::LogType t) {
            if (t == engine::LogType::Error) ++errors;
        });
    OpenViewManager::OpenNoticeLayer();  // "noticelayer" is not packed
    Settle();
    // The count is kept rather than a fixed number, as one failed load may write more than one
    // error line; what matters is that the second open adds to it.
    const int afterFirst = errors;
    OpenViewManager::OpenNoticeLayer();
    Settle();
    engine::Log::Unsubscribe(id);
    EXPECT_GT(afterFirst, 0);
    EXPECT_GT(errors, afterFirst) << "the loader was asked again";
    // A failed load must leave no mark. With one, the next open would take the way of a loaded
    // screen and skip the loader.
    EXPECT_FALSE(Marked("noticelayer"));
}

TEST_F(OpenViewManagerTest, TheShopsLoadWritesTheLoadersKeyOnceAndAMarkedOpenWritesNothing) {
    testsupport::LogLines log;
    const std::string key = AssetManager::BundleKey("shoplayer", "shoplayer");
    auto keyLines = [&] {
        int n = 0;
        // Containing also returns longer lines that merely mention the key, so only a line equal
        // to it is counted.
        for (const std::string& line : log.Containing(key)) n += line == key ? 1 : 0;
        return n;
    };
    OpenViewManager::OpenShopLayer();
    Settle();
    ASSERT_NE(View<ShopView>(), nullptr);
    EXPECT_TRUE(Marked("shoplayer"));
    EXPECT_EQ(keyLines(), 1);
    OpenViewManager::OpenShopLayer();
    Settle();
    // Still 1 and not 2: the key line comes with a request to the loader, and the second open made
    // none.
    EXPECT_EQ(keyLines(), 1) << "a marked open asks no loader";
}

// The coin bars rise before the box is there, on the loading and on the marked
// way, and settle while its bundle is still loaded.
TEST_F(OpenViewManagerTest,
       TheRewardBoxLiftsTheCoinBarsBeforeItShowsAndSettlesThemBeforeItsUnload) {
    std::vector<std::string> seen;
    // Looks for the box at the moment the message arrives. A lift sent after the view was shown
    // would be recorded under the longer text and fail the final comparison.
    GameFrameWork::MsgCallback<> lift(
        [&] { seen.push_back(View<BoxView>() ? "lift with the box shown" : "lift"); });
    // Asks for both the loaded bundle and the mark while the message is being handled, so a close
    // that unloaded first would be recorded as "settle unloaded".
    GameFrameWork::MsgCallback<> settle([&] {
        const bool loaded = AssetManager::GetInstance()->AssetBundleLoaded("generalrewardboxlayer",
                                                                           "generalrewardboxlayer");
        seen.push_back(loaded && Marked("generalrewardboxlayer") ? "settle" : "settle unloaded");
    });
    Messenger::AddListener(GameDef::MSG_SET_COINBAR_CANVES, lift);
    Messenger::AddListener(GameDef::MSG_RESET_COINBAR_CANVES, settle);
    OpenViewManager::OpenGeneralRewardBoxLayer();
    Settle();
    ASSERT_NE(View<BoxView>(), nullptr);
    OpenViewManager::CloseGeneralRewardBoxLayer();
    Settle();
    EXPECT_EQ(View<BoxView>(), nullptr);
    EXPECT_FALSE(Marked("generalrewardboxlayer"));
    // Marked: the box's view alone was closed, its bundle stays.
    OpenViewManager::OpenGeneralRewardBoxLayer();
    Settle();
    // Closing through GameUIManager goes round the opener, so the mark and the bundle remain and
    // no settle message is sent.
    GameUIManager::GetInstance()->CloseView<BoxView>();
    Settle();
    ASSERT_TRUE(Marked("generalrewardboxlayer"));
    OpenViewManager::OpenGeneralRewardBoxLayer();
    EXPECT_NE(View<BoxView>(), nullptr) << "shown at once";
    Messenger::RemoveListener(GameDef::MSG_SET_COINBAR_CANVES, lift);
    Messenger::RemoveListener(GameDef::MSG_RESET_COINBAR_CANVES, settle);
    // Traced: the first open lifts, its close settles, the second open lifts, the bare view close
    // adds nothing, and the marked open lifts again.
    EXPECT_EQ(seen, (std::vector<std::string>{"lift", "settle", "lift", "lift"}));
}

}  // namespace
}  // namespace gametest
