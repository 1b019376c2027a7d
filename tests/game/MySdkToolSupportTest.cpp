// Device services of the facade, the privacy page with its guarded deletion,
// and the support chat, through the desktop stand-ins.

#include <gtest/gtest.h>

#include "MySdkToolTestSupport.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/ui/Graphic.h"
#include "native/DesktopSupport.h"
#include "sdk/consent/HelpshiftController.h"
#include "sdk/consent/HelpshiftWrapper.h"
#include "sdk/consent/PrivacyDeleteDialog.h"
#include "sdk/consent/WebViewTools.h"
#include "sdk/facade/MySdkToolExtra.h"
#include "settings/LocalizationManager.h"

namespace gametest {
namespace {

using Strings = std::vector<std::string>;
using PrivacyWebViewTools::WebViewTools;

class SupportTest : public MySdkToolTest {
  protected:
    SupportTest() {
        engine::Application::SetUrlOpener([this](const std::string& url) { urls.push_back(url); });
    }
    // The opener holds a pointer to this fixture, so it has to go before the fixture does.
    ~SupportTest() override { engine::Application::SetUrlOpener(nullptr); }
    native::DesktopSupport& Support() { return *native::DesktopSupport::Current(); }
    // The facade with its privacy page started.
    MySdkTool* Started() {
        MySdkTool* tool = Tool();
        rt->Run(2);
        return tool;
    }
    // Whole seconds since the Unix epoch by the device clock, with the rest of the ticks cut off.
    std::int64_t DeviceUtcSeconds() {
        return (engine::DateTime::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) /
               engine::TimeSpan::TicksPerSecond;
    }
    std::vector<std::string> urls;
};

TEST_F(SupportTest, NetworkTimeFallsBackToTheDeviceClock) {
    struct Case {
        int connected;
        std::int64_t seconds;  // -1: one hour ahead of the device
        bool network;          // the network value is used
        std::int64_t utcSeconds;
        bool isConnected;
    };
    const std::int64_t ahead = DeviceUtcSeconds() + 3600;
    // The three methods draw their lines differently. State 2 counts as connected but gives no
    // network time. One second is passed on as a number, yet the date still comes from the device.
    // Zero seconds in state 1 count as no network at all.
    const Case cases[] = {
        {1, -1, true, ahead, true}, {0, -1, false, 0, false}, {1, 1, false, 1, true},
        {2, -1, false, 0, true},    {1, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.connected) + " " + std::to_string(c.seconds));
        const std::int64_t seconds = c.seconds < 0 ? ahead : c.seconds;
        Answer("iNCn", std::int32_t{c.connected});
        Answer("getRNtUTS", seconds);
        const engine::DateTime expected =
            c.network ? MySdkTool::ConvertToNormalDateTime(ahead) : engine::DateTime::UtcNow();
        EXPECT_EQ(Tool()->GetRealNetUTCDateTime().Ticks(), expected.Ticks());
        EXPECT_EQ(Tool()->GetRealNetUTCTimeSec(), c.utcSeconds);
        EXPECT_EQ(Tool()->IsNetworkConnected(), c.isConnected);
    }
    // So many seconds do not fit into a date; the conversion answers the zero date and does not
    // wrap round.
    EXPECT_EQ(MySdkTool::ConvertToNormalDateTime(std::int64_t{1} << 60).Ticks(), 0);
}

TEST_F(SupportTest, LocalNetworkSecondsAddTheDeviceOffset) {
    rt->Clock().SetLocalOffsetHours(8);
    Answer("iNCn", std::int32_t{0});
    // Without a network the seconds are 0, and the eight hours are still added: 0 + 28800. With a
    // network time of 1000 the same sum gives 29800. The local result is therefore no sign of a
    // missing network by being zero.
    EXPECT_EQ(Tool()->GetRealNetLocalTimeSec(), 28800);
    Answer("iNCn", std::int32_t{1});
    Answer("getRNtUTS", std::int64_t{1000});
    EXPECT_EQ(Tool()->GetRealNetLocalTimeSec(), 29800);
}

// The setting has to give the same three answers as connection state 0 in the table above, here
// without a scripted answer.
TEST_F(SupportTest, TheOfflineSettingAnswersNoNetwork) {
    ASSERT_TRUE(engine::Files::WriteAtomic(
        engine::Files::Combine(engine::Application::PersistentDataPath(), "desktop_sdk.json"),
        R"({"offline": true})"));
    native::RegisterDesktopSdk();  // a stand-in that reads the file
    EXPECT_FALSE(Tool()->IsNetworkConnected());
    EXPECT_EQ(Tool()->GetRealNetUTCTimeSec(), 0);
    EXPECT_EQ(Tool()->GetRealNetUTCDateTime().Ticks(), engine::DateTime::UtcNow().Ticks());
}

// The replacement id is made in GetTGADistinctID alone. The chat sends the SDK's own answer, so an
// empty id stays empty there and does not pass as the test id.
TEST_F(SupportTest, AnEmptyDistinctIdReadsAsTheTestIdButTheChatGetsItUnchanged) {
    Answer("gtTGDID", std::string());
    EXPECT_EQ(Tool()->GetTGADistinctID(), "test_tga_id");
    Tool()->OpenHelpshift();
    // Changing the answer between the two calls shows that the id is asked for at each opening and
    // not remembered from the first.
    Answer("gtTGDID", std::string("u7"));
    Tool()->OpenHelpshift2();
    const auto calls = Support().CallsOf(native::DesktopSupport::HelpshiftClass);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "ShowFAQsWithMetadata");
    // The metadata travels as two lists of equal length, names and values. The FAQ call has a
    // leading number that the conversation call lacks.
    EXPECT_EQ(calls[0].args,
              (engine::NativeArgs{1, Strings{"userid"}, Strings{""}, 1, Strings{}, 0}));
    EXPECT_EQ(calls[1].method, "ShowConversationWithMetadata");
    EXPECT_EQ(calls[1].args,
              (engine::NativeArgs{Strings{"userid"}, Strings{"u7"}, 1, Strings{}, 0}));
}

TEST_F(SupportTest, MailsCarryTheVersionedSubjects) {
    Answer("VNgVeN", std::string("1.2.3"));
    MySdkTool* tool = Tool();
    tool->OpenEmail();
    tool->OpenPrivacyEmail("ignored");
    tool->OpenEmergenEmail();
    tool->OpenEmergenEmail(Strings{"/tmp/a"});
    // Four mails but three URLs: the one with an attachment goes through the native call "mlWMA",
    // since it has files to carry.
    ASSERT_EQ(urls.size(), 3u);
    const auto subject = [](const std::string& url) {
        // Nine is the length of "?subject=". When no "&" follows, the length becomes larger than
        // the rest of the text and substr stops at its end.
        const size_t at = url.find("?subject=") + 9;
        return url.substr(at, url.find('&', at) - at);
    };
    // Searching backwards from position 0 tests for a prefix, and the closing "?" makes sure that
    // the address ends there.
    EXPECT_EQ(urls[0].rfind("mailto:" + tool->VelunorEmailAddress + "?", 0), 0u);
    EXPECT_EQ(subject(urls[0]), "Flaskwise_Android_1.2.3_Feedback");
    EXPECT_EQ(urls[1].rfind("mailto:" + tool->PrivacyEmailAddress + "?", 0), 0u);
    EXPECT_EQ(subject(urls[1]), "Flaskwise_Android_1.2.3_PrivacyFeedBack");
    EXPECT_EQ(subject(urls[2]), "Flaskwise_Android_1.2.3_Emergency");
    const auto attached = Sdk().CallsOf("mlWMA");
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(engine::NativeArg<std::string>(attached[0].args, 1),
              "Flaskwise_Android_1.2.3_Emergency");
    EXPECT_FALSE(tool->VelunorEmailAddress.empty()) << "read from sdk.settings";
}

TEST_F(SupportTest, TheDeletedIdCountsOn) {
    // An id without a numbered mark gets "_delete1" at its end, and "a_deletex" counts as such
    // because no digit follows. Otherwise the number goes up by one, from 9 to 10 as a number and
    // not as a digit. With the marks 2 and 5, both become 6.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc_delete1"},         {"abc_delete1", "abc_delete2"},
        {"u1_delete9", "u1_delete10"},  {"a_delete2-b_delete5", "a_delete6-b_delete6"},
        {"a_delete3-x", "a_delete4-x"}, {"a_deletex", "a_deletex_delete1"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(MySdkTool::NextDeletedDistinctId(from), to);
}

TEST_F(SupportTest, TheFacadesPageRegistersItsPathAndItsTwoActions) {
    Started();
    // The receiver is the full path of the page's object, so renaming or moving one of these
    // objects changes the address that the native side has to use.
    EXPECT_EQ(Support().Receiver(), "MonoSingleton/MySdkTool/WebViewTools");
    Answer("isGDPRRegion", std::int32_t{1});
    Tool()->OpenPrivacyWeb();
    const auto calls = Support().CallsOf(native::DesktopSupport::WebViewClass);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "openPrivacyWeb");
    EXPECT_EQ(calls.back().args,
              (engine::NativeArgs{std::string("#"), std::string("1"), std::string("#"),
                                  Tool()->VelunorPrivacyPolicy}));
    rt->Run(2);
    EXPECT_TRUE(Support().PageOpen());
    // The press comes back as a message to that path and ends in the facade's privacy mail,
    // recognised here by its subject.
    Support().PressWrite();
    rt->Run(2);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("PrivacyFeedBack"), std::string::npos);
}

// Three ways in which a deletion request must come to nothing. The stored level 30 stands for the
// player's progress and has to survive each of them, with no deletion flag and no event.
TEST_F(SupportTest, DeletionRunsOnlyAfterTheConfirmationOnTheOpenPage) {
    struct Case {
        const char* what;
        bool openPage, closeFirst, confirm;
    };
    const Case cases[] = {
        {"no page open", false, false, true},
        {"page closed again", true, true, true},
        {"cancelled", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store()->SetIntForKey("MaxLevelSerial", 30, true);
        Started();
        if (c.openPage) Tool()->OpenPrivacyWeb();
        rt->Run(2);
        if (c.closeFirst) Support().ClosePage();
        rt->Run(2);
        // Any page can send the request, also without the panel's button.
        engine::NativeBridge::SendMessage(Support().Receiver(), "DeletePlayerData", "");
        rt->Run(2);
        // The dialog may appear only while the page is open. The first two cases would even
        // confirm it, so a dialog shown by mistake would lead to a real deletion and fail the
        // checks below.
        if (PrivacyDeleteDialog* dialog = PrivacyDeleteDialog::Current()) {
            EXPECT_TRUE(c.openPage && !c.closeFirst);
            c.confirm ? dialog->Confirm() : dialog->Cancel();
        }
        rt->Run(2);
        EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial", 0), 30);
        EXPECT_FALSE(GameFrameWork::GameDef::IsHandleDelteData);
        EXPECT_TRUE(Sent("TGE", "gga_delete").empty());
        // A fresh run for the next case, without the page or dialog of this one.
        Restart();
    }
}

TEST_F(SupportTest, AConfirmedDeletionErasesInOrderAndQuitsAfterThreeAndAHalfSeconds) {
    Store()->SetIntForKey("MaxLevelSerial", 30, true);
    // This key lies in the engine's preferences and not in the store, so the deletion has to clear
    // two places.
    engine::Preferences::SetInt("canshowatt", 1);
    Answer("gtTGDID", std::string("abc"));
    Started();
    Tool()->OpenPrivacyWeb();
    rt->Run(2);
    Support().PressDelete();
    rt->Run(2);
    ASSERT_NE(PrivacyDeleteDialog::Current(), nullptr) << "the game asks first";
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial", 0), 30);
    // The checks up to the quit need no frame in between: the erasing is done when Confirm
    // returns, and only the quit waits.
    PrivacyDeleteDialog::Current()->Confirm();

    EXPECT_TRUE(GameFrameWork::GameDef::IsHandleDelteData);
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial", 0), 0);
    EXPECT_FALSE(engine::Preferences::HasKey("canshowatt"));
    // The event has no parameters, and the helper leaves the space after the name.
    EXPECT_EQ(Sent("TGE", "gga_delete"), Strings{"gga_delete "});
    EXPECT_EQ(Sent("AoDE", "gga_delete"), Strings{"gga_delete "});
    std::vector<std::string> order;
    // Keeps just the four calls whose order matters. "TGE" carries other events too, so it counts
    // only when its first argument is the deletion event.
    for (const auto& call : Sdk().Calls())
        for (const char* m : {"crAlDt", "TGE", "deFiFe", "stTGDID"})
            if (call.method == m && (call.method != "TGE" ||
                                     engine::NativeArg<std::string>(call.args, 0) == "gga_delete"))
                order.push_back(m);
    // The event goes out before the id is changed, so it still belongs to "abc"; the id
    // "abc_delete1" is set last.
    EXPECT_EQ(order, (Strings{"crAlDt", "TGE", "deFiFe", "stTGDID"}));
    EXPECT_EQ(Sdk().CallsOf("deFiFe").back().args,
              (engine::NativeArgs{std::string("flaskwise"), std::string("PlayerData.zip")}));
    EXPECT_EQ(engine::NativeArg<std::string>(Sdk().CallsOf("stTGDID").back().args, 0),
              "abc_delete1");

    // The emptied save is never uploaded in the time before quitting.
    Store()->UploadZipData();
    EXPECT_TRUE(Sdk().CallsOf("ulFiF").empty());
    EXPECT_TRUE(Sdk().CallsOf("fUlFiF").empty());
    // The wait is 3.5 seconds: after 3.4 the game still runs, and 0.2 more bring it to 3.6 and
    // past the limit.
    rt->RunFor(3.4, 0.1);
    EXPECT_FALSE(rt->Rt().QuitRequested());
    rt->RunFor(0.2, 0.1);
    EXPECT_TRUE(rt->Rt().QuitRequested());
}

// A save the store did not open (here: under another crypt word) cannot be
// deleted either: the player is told why, nothing else of the player's goes,
// and the game does not quit.
TEST_F(SupportTest, ADeletionOfASaveThatDidNotOpenDeletesNothingAndSaysWhy) {
    Store()->SetIntForKey("MaxLevelSerial", 30, true);
    engine::Preferences::SetInt("canshowatt", 1);
    cryptWord = "zzzzzzz";
    // The store opens its save at the start, so the changed word takes effect only with a restart.
    Restart();
    // The message is compared in English below, so the language is fixed first.
    LocalizationManager::GetInstance()->CurLanguage = 0;
    Started();
    Tool()->OpenPrivacyWeb();
    rt->Run(2);
    Support().PressDelete();
    rt->Run(2);
    ASSERT_NE(PrivacyDeleteDialog::Current(), nullptr);
    PrivacyDeleteDialog::Current()->Confirm();
    rt->Run(2);
    // Confirming closes the question, and the dialog found now is a second one that carries the
    // explanation.
    PrivacyDeleteDialog* told = PrivacyDeleteDialog::Current();
    ASSERT_NE(told, nullptr) << "the player is not told";
    const auto* text = told->Owner()
                           ->FindChild(PrivacyDeleteDialog::MessageName)
                           ->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text.rfind("Your data could not be deleted: the game's save could not be "
                               "opened at start",
                               0),
              0u)
        << text->text;
    // Longer than the 3.5 seconds a successful deletion waits, so a quit that had been started
    // would have happened by now.
    rt->RunFor(4, 0.1);
    EXPECT_FALSE(rt->Rt().QuitRequested());
    EXPECT_TRUE(engine::Preferences::HasKey("canshowatt"));
    EXPECT_TRUE(Sent("TGE", "gga_delete").empty());
    // With the first word back the save opens again and still holds level 30, so the failed
    // deletion left the file as it was.
    cryptWord = "abcdefg";
    Restart();
    EXPECT_EQ(Store()->GetIntForKey("MaxLevelSerial", 0), 30);
}

TEST_F(SupportTest, PageRequestsSplitAtTheFirstQuestionMark) {
    struct Seen {
        int calls = 0;
        std::optional<std::string> arg;
    };
    // The registration is static and can outlast this test, so the action shares ownership of the
    // counters and does not point into the stack.
    auto seen = std::make_shared<Seen>();
    WebViewTools::RegistJsInterfaceAction("Probe", [](const std::optional<std::string>&) {
        ADD_FAILURE() << "the first registration was replaced";
    });
    // A second registration under the same name takes the place of the first, whose action would
    // report a failure if it were still called.
    WebViewTools::RegistJsInterfaceAction("Probe", [seen](const std::optional<std::string>& arg) {
        ++seen->calls;
        seen->arg = arg;
    });
    engine::SceneObject* root = engine::CreateObject("Root", nullptr);
    engine::SceneObject* canvas = engine::CreateObject("Canvas", root);
    auto* web = engine::CreateObject("Web", canvas)->AddComponent<WebViewTools>();
    rt->Run(1);
    // The path is built from the object names, from the root down, and the component registers
    // that same path as its receiver.
    EXPECT_EQ(web->getFullName(), "Root/Canvas/Web");
    EXPECT_EQ(Support().Receiver(), "Root/Canvas/Web");
    // Only the first question mark separates the name from the argument, so "Probe?x?y" calls
    // Probe with "x?y".
    engine::NativeBridge::SendMessage("Root/Canvas/Web", "OnJsCall", "Probe?x?y");
    rt->Run(1);
    EXPECT_EQ(seen->calls, 1);
    EXPECT_EQ(seen->arg, std::optional<std::string>("x?y"));
    web->OnJsCall("Probe");
    EXPECT_EQ(seen->calls, 2);
    // Without a question mark there is no argument at all, which the action can tell apart from an
    // empty one.
    EXPECT_EQ(seen->arg, std::nullopt);
    web->OnJsCall("Nobody?1");  // logged only
    EXPECT_EQ(seen->calls, 2);
}

TEST_F(SupportTest, TheSupportControllerSubscribesItsThreeHandlers) {
    HelpshiftController::GetInstance();
    rt->Run(1);
    const auto calls = Support().CallsOf(native::DesktopSupport::HelpshiftClass);
    ASSERT_EQ(calls.size(), 3u);
    // The kinds count from 1 and the recorded calls from 0, so the loop also fixes the order of
    // the subscriptions.
    for (int kind = 1; kind <= 3; ++kind) {
        EXPECT_EQ(calls[kind - 1].method, "subscribeCallBackFunctions");
        EXPECT_EQ(engine::NativeArg<int>(calls[kind - 1].args, 0), kind);
        // The native side answers by object name and method name, so both texts have to match the
        // controller's object and its handler.
        EXPECT_EQ(engine::NativeArg<std::string>(calls[kind - 1].args, 1), "HelpshiftController");
    }
    EXPECT_EQ(engine::NativeArg<std::string>(calls[2].args, 2), "onDidReceiveNotificationListener");
}

TEST_F(SupportTest, TheExtraBridgeAndTheCustomBridgeReachTheirClasses) {
    auto* extra = MySdkToolExtra::GetInstance();
    EXPECT_EQ(extra->getAndroidJavaClass(), MySdkToolExtra::ClassName);
    EXPECT_EQ(extra->GetInternalPath(), engine::Application::PersistentDataPath());
    Answer("gCnCd", std::string("FR"));
    EXPECT_EQ(extra->GetCountryByMax(), "FR");
    extra->MoveTaskToBack();
    // Two to the fortieth does not fit into 32 bits, so a narrower type anywhere on the way would
    // change the number.
    CustomSDK::setClouldDataVersion(1LL << 40);
    const auto calls = Support().CallsOf(native::DesktopSupport::CustomClass);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(engine::NativeArg<std::int64_t>(calls[0].args, 0), 1LL << 40);
}

TEST_F(SupportTest, StoreRatingAndSocialPageUseTheSettings) {
    MySdkTool* tool = Tool();
    tool->RateApp();
    tool->OpenStore();
    tool->StartFacebook();
    // The store name comes from the settings, and the rating call adds an empty second argument
    // that the plain store call does not have.
    EXPECT_EQ(Sdk().CallsOf("sRaAp").back().args,
              (engine::NativeArgs{tool->AppStoreName, std::string()}));
    EXPECT_EQ(Sdk().CallsOf("VNOpSoA").back().args, engine::NativeArgs{tool->AppStoreName});
    EXPECT_EQ(Sdk().CallsOf("VNSFB").back().args, engine::NativeArgs{tool->VelunorSocialPage});
    // Two empty texts would have matched in the comparison above, so the setting itself has to
    // hold something.
    EXPECT_FALSE(tool->VelunorSocialPage.empty());
}

}  // namespace
}  // namespace gametest
