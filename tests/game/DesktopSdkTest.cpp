// The desktop SDK stand-in through the whole road: the game's gateway calls it,
// its events come back through the engine's bridge and the callback receiver.

#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "SharedLooks.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "framework/assets/BundleSpriteSource.h"
#include "native/DesktopDocuments.h"
#include "native/DesktopNatives.h"
#include "native/DesktopSdk.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "support/LogLines.h"
#include "support/TestRuntime.h"

namespace {

using native::DesktopSdk;

// The game's language table, whose texts the stand-in's panels show.
void LoadGameTexts(testsupport::TestRuntime& rt) {
    // The texts arrive over several frames, so the runtime is stepped until the table is there. A
    // failed assertion here leaves only this helper; the calling test still goes on, with the
    // table missing.
    auto* texts = LocalizationManager::GetInstance();
    ASSERT_TRUE(rt.StepUntil([texts] { return texts->LanguageConfig != nullptr; }, 1.0 / 60));
}

class DesktopSdkTest : public testing::Test {
  protected:
    void SetUp() override {
        sdk = DesktopSdk::Current();
        helper = VNSDKCallBackHelper::GetInstance();
        rt.Step();  // the consent report that follows the subscriptions
        LoadGameTexts(rt);
    }
    // Records every ad event the receiver hands on, in order.
    void RecordAds() {
        // Show and close carry no placement and come from videos and interstitials alike; the
        // reward events name the placement and the load event names the kind of ad. All land in
        // one list, so a comparison checks their order as well as their presence.
        helper->delFullScreenAdShow.push_back([this] { got.push_back("show"); });
        helper->delFullScreenAdClose.push_back([this] { got.push_back("close"); });
        helper->delRewardVideoShouldEarnReward.push_back(
            [this](const std::string& t) { got.push_back("earned " + t); });
        helper->delRewardVideoNotEarnReward.push_back(
            [this](const std::string& t) { got.push_back("not " + t); });
        helper->delFullScreenAdLoadSuccess.push_back(
            [this](const std::string& t) { got.push_back("loaded " + t); });
    }
    std::string Data(const std::string& name) { return rt.DataPath() + "/" + name; }

    testsupport::TestRuntime rt;
    std::shared_ptr<DesktopSdk> sdk;
    VNSDKCallBackHelper* helper = nullptr;
    std::vector<std::string> got;
};

TEST_F(DesktopSdkTest, AVideoClosedEarlyIsNotEarnedAndOneWatchedToTheEndIs) {
    RecordAds();
    // The recorder is already subscribed when the unit is set up, so the first load event is part
    // of the expected list.
    VNSDK::initRewardVideoGroup({"rv-unit"}, 1);
    EXPECT_EQ(VNSDK::isCanShowRewardVideoGroup("rv_coin"), 0);  // loading
    // Loading takes time on the runtime's clock; 1.1 s is enough for it to finish.
    rt.RunFor(1.1);
    EXPECT_EQ(VNSDK::isCanShowRewardVideoGroup("rv_coin"), 1);

    VNSDK::showRewardVideoGroup("rv_coin");
    // Two seconds is inside the three-second countdown, so the close that follows counts as an
    // early one.
    rt.RunFor(2);
    ASSERT_TRUE(sdk->AdOpen());
    EXPECT_EQ(VNSDK::isCanShowRewardVideoGroup("rv_coin"), 0);  // one at a time
    // The player presses the panel's close button before the countdown ends.
    auto* close = rt.Rt().FindObject(DesktopSdk::AdCloseName)->GetComponent<engine::ui::Button>();
    // This runs the button's handler directly, without a tap's hit test. The step after it lets
    // the resulting events reach the receiver.
    close->onClick.Invoke();
    rt.Step();
    EXPECT_FALSE(sdk->AdOpen());
    // The verdict on the reward comes before the close event, so a listener to the close already
    // knows whether the video was earned.
    EXPECT_EQ(got,
              (std::vector<std::string>{"loaded RewardVideo", "show", "not rv_coin", "close"}));

    // Clearing here, before the reload, is why the second list begins with a load event again: the
    // next video loads without another init call.
    got.clear();
    rt.RunFor(1.1);  // ready again a moment after the show
    VNSDK::showRewardVideoGroup("rv_hint");
    rt.RunFor(3.2);  // it closes itself once the countdown has run
    EXPECT_FALSE(sdk->AdOpen());
    EXPECT_EQ(got,
              (std::vector<std::string>{"loaded RewardVideo", "show", "earned rv_hint", "close"}));
}

TEST_F(DesktopSdkTest, AnInterstitialRaisesShowThenCloseAndNoReward) {
    RecordAds();
    VNSDK::initInterstitialGroup({"inter-unit"}, 1);
    rt.RunFor(1.1);
    // The call returns the name of the unit it showed, or an empty string when it showed nothing.
    EXPECT_EQ(VNSDK::showInterstitialGroup("pass"), "inter-unit");
    rt.RunFor(3.2);
    // The reward events are recorded too, so an exact match also proves that neither an earned nor
    // a not-earned event was sent.
    EXPECT_EQ(got, (std::vector<std::string>{"loaded Interstitial", "show", "close"}));
    // Nothing is shown while nothing is ready.
    EXPECT_EQ(VNSDK::showInterstitialGroup("pass"), "");
}

// What the open ad panel's countdown says.
std::string Countdown(testsupport::TestRuntime& rt) {
    // Each lookup allows for a missing object, so a closed panel gives a readable mismatch in the
    // test's output instead of a null dereference.
    engine::SceneObject* panel = rt.Rt().FindObject(DesktopSdk::AdPanelName);
    engine::SceneObject* countdown = panel ? panel->FindChild("Countdown") : nullptr;
    auto* text = countdown ? countdown->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return text ? text->text : "(no panel)";
}

// Each kind of ad, left alone or closed by its button or the back key: the panel
// ends within three seconds, or at once on Close or Esc, and its close event
// comes once. The back key never reaches the screen beneath the ad.
TEST_F(DesktopSdkTest, AnAdPanelClosesItselfWithinThreeSecondsOrAtOnceOnClose) {
    // One showing of an ad: how it is ended, what the countdown must say on the way, and the
    // events expected from it without the load events.
    struct Case {
        bool video;
        double pressAt;                // seconds after the show; 0: never pressed
        bool byBackKey;                // Esc in place of the Close button
        std::string saysAfterASecond;  // at 1.2 s
        std::vector<std::string> events;
    };
    // At 1.2 s, 1.8 s of the three remain, and the text gives them as 2 s. The rows differ in the
    // ending: a video left alone is earned, while one closed at 1.5 s is not, whether by button or
    // by Esc.
    const Case cases[] = {
        {false, 0, false, "Closes by itself in 2 s", {"show", "close"}},
        {false, 1.5, false, "Closes by itself in 2 s", {"show", "close"}},
        {false, 1.5, true, "Closes by itself in 2 s", {"show", "close"}},
        {true, 0, false, "Closes with your reward in 2 s", {"show", "earned rv_hint", "close"}},
        {true, 1.5, false, "Closes with your reward in 2 s", {"show", "not rv_hint", "close"}},
        {true, 1.5, true, "Closes with your reward in 2 s", {"show", "not rv_hint", "close"}},
    };
    // A screen beneath that would take the back key if it came through.
    struct Beneath : engine::Component, engine::ui::BackKeyHandler {
        int backKeys = 0;
        void OnBackKey() override { ++backKeys; }
    };
    // The screen covers the whole 1080 by 1920 canvas and handles the back key itself, so a key
    // that passed the ad would be counted.
    engine::SceneObject* screen = engine::CreateObject("ScreenBeneath");
    screen->AddComponent<engine::ui::Canvas>()->sortingLayer = 1;
    screen->AddComponent<engine::ui::Image>();
    screen->Transform().sizeDelta = {1080, 1920};
    auto* beneath = screen->AddComponent<Beneath>();
    VNSDK::initInterstitialGroup({"inter-unit"}, 1);
    VNSDK::initRewardVideoGroup({"rv-unit"}, 1);
    RecordAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.video ? "video" : "interstitial") + " pressed at " +
                     std::to_string(c.pressAt));
        rt.RunFor(1.1);  // ready again a moment after the last one
        // Cleared after the wait, so the list starts at this case's show.
        got.clear();
        if (c.video)
            VNSDK::showRewardVideoGroup("rv_hint");
        else
            ASSERT_EQ(VNSDK::showInterstitialGroup("pass"), "inter-unit");
        rt.RunFor(1.2);
        EXPECT_EQ(Countdown(rt), c.saysAfterASecond);
        double closedAt = 1.2;
        if (c.pressAt > 0) {
            // Only the rest of the time is run: for a press at 1.5 s that is 0.3 s more. A nonzero
            // pressAt must therefore lie after the 1.2 s at which the countdown is read.
            rt.RunFor(c.pressAt - 1.2);
            ASSERT_TRUE(sdk->AdOpen());
            if (c.byBackKey) {
                // The key goes in through the UI system, not straight to the panel, so the choice
                // of who receives it is tested as well.
                engine::ui::UiSystem::Get().KeyDown(engine::ui::Key::Escape);
                rt.Step();
                EXPECT_EQ(beneath->backKeys, 0) << "the back key went past the ad";
            } else {
                rt.Rt()
                    .FindObject(DesktopSdk::AdCloseName)
                    ->GetComponent<engine::ui::Button>()
                    ->onClick.Invoke();
            }
            // After a button press no frame has run yet, so the panel must end within the handler
            // itself. The Esc path has had one step.
            EXPECT_FALSE(sdk->AdOpen()) << "Close ends it at once";
            closedAt = c.pressAt;
        } else {
            // This brings the total to 2.9 s, just before the end; the further 0.15 s makes 3.05
            // s, just after it. Together they pin the closing time from both sides.
            rt.RunFor(1.7);
            ASSERT_TRUE(sdk->AdOpen()) << "closed before its time";
            rt.RunFor(0.15);
            EXPECT_FALSE(sdk->AdOpen()) << "still open after three seconds";
            closedAt = 3;
        }
        // Every case is followed to about five seconds after its show. For a press at 1.5 s that
        // is 3.5 s more, well past the moment the countdown would have ended, so a second close or
        // a late reward would show up in the list.
        rt.RunFor(5 - closedAt);  // nothing more comes of it but the next ad's load
        // The next ad loads during that wait, and its load event is not part of what the table
        // describes.
        std::erase_if(got, [](const std::string& e) { return e.starts_with("loaded"); });
        EXPECT_EQ(got, c.events);
        EXPECT_EQ(rt.Rt().FindObject(DesktopSdk::AdPanelName), nullptr);
    }
}

// A developer's setting holds the panel until its button is pressed; the
// video's reward then comes once.
TEST(DesktopSdkAnswers, AdsHoldOpenKeepsThePanelUntilItsCloseIsPressed) {
    testsupport::TestRuntime rt;
    LoadGameTexts(rt);
    ASSERT_TRUE(engine::Files::WriteAtomic(rt.DataPath() + "/" + DesktopSdk::AnswersFile,
                                           R"({"adsHoldOpen": true})"));
    std::vector<std::string> got;
    auto* helper = VNSDKCallBackHelper::GetInstance();
    helper->delFullScreenAdClose.push_back([&] { got.push_back("close"); });
    helper->delRewardVideoShouldEarnReward.push_back(
        [&](const std::string& t) { got.push_back("earned " + t); });
    auto sdk = DesktopSdk::Current();
    VNSDK::initRewardVideoGroup({"rv-unit"}, 1);
    rt.RunFor(1.1);
    VNSDK::showRewardVideoGroup("rv_coin");
    // Ten times the usual three seconds, so a panel that still closed itself would be gone by now.
    rt.RunFor(30);
    ASSERT_TRUE(sdk->AdOpen());
    EXPECT_EQ(Countdown(rt), "Reward earned: press Close");
    // The countdown already calls the reward earned, but the event is held back until the panel
    // closes.
    EXPECT_TRUE(got.empty());
    sdk->CloseAd();
    sdk->CloseAd();  // a second press finds nothing open
    rt.RunFor(1);
    // The reward still comes before the close, and the second CloseAd adds neither again.
    EXPECT_EQ(got, (std::vector<std::string>{"earned rv_coin", "close"}));
}

// Every link the game opens is kept in the outbox; the privacy policy and the
// terms open as the stand-in's own pages, a mail or another web page goes to the
// desktop's opener, and anything else is only kept.
TEST_F(DesktopSdkTest, EachLinkOpensItsPageOrGoesToTheDesktopOrIsKept) {
    std::vector<std::string> opened;
    // The recorder takes the place of the desktop's opener and reports success, so the test starts
    // no browser or mail program.
    sdk->SetDesktopOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The path decides which links get a page: the terms are recognised despite a trailing slash
    // and a query. The file link has neither a page nor the desktop, so it must end up in the
    // outbox alone.
    const struct {
        std::string url;
        std::string page;  // the title of the stand-in's page, or ""
        bool desktop;      // handed to the desktop's opener
    } cases[] = {
        {"https://example.com/privacy", "Privacy policy", false},
        {"https://example.com/legal/terms/?lang=de", "Terms of service", false},
        {"https://example.com/social", "", true},
        {"https://example.com", "", true},
        {"mailto:a@b.example?subject=Hi", "", true},
        {"file:///etc/passwd", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        engine::Application::OpenURL(c.url);
        rt.Step();
        engine::SceneObject* page = rt.Rt().FindObject(native::DesktopDocuments::PanelName);
        const auto* title = page ? page->FindChild("Card")
                                       ->FindChild(native::DesktopDocuments::TitleName)
                                       ->GetComponent<engine::ui::Text>()
                                 : nullptr;
        EXPECT_EQ(title ? title->text : "", c.page);
        EXPECT_EQ(opened, c.desktop ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        // Exactly one of the two appears: a page without a notice, or a notice without a page.
        EXPECT_EQ(rt.Rt().FindObject(DesktopSdk::NoticeName) != nullptr, c.page.empty())
            << "a page says nothing; everything else says what became of it";
        // A missing outbox reads as empty text, so the search below fails with a plain message.
        const auto outbox = engine::Files::ReadText(Data(DesktopSdk::OutboxFile)).value_or("");
        EXPECT_NE(outbox.find("\"what\":\"" + c.url + "\""), std::string::npos) << outbox;
        // Page and notice are removed before the next link, or its lookups would find this one's.
        if (page) engine::Destroy(page);
        if (engine::SceneObject* n = rt.Rt().FindObject(DesktopSdk::NoticeName)) engine::Destroy(n);
        rt.Step();
    }
}

TEST_F(DesktopSdkTest, AnOpenAdPanelIsDrawnOverTheGame) {
    // The last argument keeps a video driver that the environment already names; offscreen is only
    // the fallback. It has to be set before SDL starts its video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(LoadSharedLooks([&] { rt.Step(); }));
    VNSDK::initRewardVideoGroup({"rv-unit"}, 1);
    rt.RunFor(1.1);
    VNSDK::showRewardVideoGroup("rv_coin");
    const std::string png = Data("ad.png");
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
    // The picture is a tenth of the 1080 by 1920 canvas and counts its rows from the top, while
    // the canvas counts from the bottom. Canvas (100, 1720) is therefore pixel (10, 192 - 172),
    // that is (10, 20), and (390, 740) is (39, 118).
    engine::sdl::OffscreenDef def{108, 192};
    def.sprites = &sprites;
    ASSERT_TRUE(engine::sdl::RenderToPng(rt.Rt(), png, 2, def));
    // The picture comes back as an optional value, so it is checked before its pixels are read.
    auto pic = engine::sdl::LoadPicture(png);
    ASSERT_TRUE(pic);
    // Canvas (100, 1720): the panel's night backdrop, opaque over the game.
    const auto shade = pic->At(10, 20);
    // Wide bounds instead of exact colours leave room for shading in the art; what counts is dark
    // with clearly more blue than red.
    EXPECT_LT(shade.r, 80);
    EXPECT_GT(shade.b, shade.r + 30);
    // Canvas (390, 740): the red close button, off its label.
    const auto button = pic->At(39, 118);
    EXPECT_GT(button.r, 150);
    EXPECT_LT(button.g, 80);
    EXPECT_TRUE(sdk->AdOpen());
}

TEST_F(DesktopSdkTest, TheBannerIsABottomStrip) {
    std::vector<std::string> banner;
    helper->delBannerShow.push_back([&] { banner.push_back("shown"); });
    helper->delBannerFailed.push_back([&] { banner.push_back("failed"); });
    VNSDK::showBanner();  // no unit yet
    VNSDK::initBannerNav({"banner-unit"}, 1, 1, 0);
    VNSDK::showBanner();
    rt.Step();
    // The show without a unit is answered with a failure, not with silence, and both answers
    // arrive in the order of the calls.
    EXPECT_EQ(banner, (std::vector<std::string>{"failed", "shown"}));
    engine::SceneObject* strip = rt.Rt().FindObject(DesktopSdk::BannerName);
    ASSERT_NE(strip, nullptr);
    // A top anchor of zero ties the strip to the canvas's lower edge.
    EXPECT_EQ(strip->Transform().anchorMax.y, 0);
    // The drawn height must equal the height the gateway reports, or a layout that relies on that
    // figure would leave a gap or an overlap.
    EXPECT_EQ(static_cast<int>(strip->Transform().sizeDelta.y), VNSDK::getBannerHeightPx());
    helper->delBannerClick.push_back([&] { banner.push_back("clicked"); });
    strip->GetComponent<engine::ui::Button>()->onClick.Invoke();
    rt.Step();
    EXPECT_EQ(banner.back(), "clicked");
    VNSDK::hideBanner();
    // No step lies between the two lines: hiding removes the object at once.
    EXPECT_EQ(rt.Rt().FindObject(DesktopSdk::BannerName), nullptr);
}

// The ad panel and the banner say what they stand for in the player's words and
// language, never the game's placements or the units' names; the banner, which
// stays up, follows a switch of the language.
TEST_F(DesktopSdkTest, TheAdPanelAndTheBannerSpeakThePlayersLanguage) {
    // Collects the texts in hierarchy order, inactive ones included, so both the wording and its
    // sequence are compared. A missing root gives an empty list, which matches no row.
    const auto words = [&](engine::SceneObject* root) {
        std::vector<engine::ui::Text*> texts;
        if (root) root->GetComponentsInChildren(texts, true);
        std::vector<std::string> out;
        for (const auto* t : texts) out.push_back(t->text);
        return out;
    };
    const struct {
        const char* language;
        std::vector<std::string> panel, banner;
    } cases[] = {
        {"EN",
         {"Advert", "No real advert plays on this computer.", "Closes by itself in 3 s", "Close"},
         {"Advertising space"}},
        {"DE",
         {"Werbung", "Auf diesem Computer läuft keine echte Werbung.",
          "Schließt sich in 3 s von selbst", "Schließen"},
         {"Werbefläche"}},
        {"JP",
         {"広告", "このパソコンでは本物の広告は流れません。", "あと3秒で自動的に閉じます",
          "閉じる"},
         {"広告スペース"}},
    };
    VNSDK::initInterstitialGroup({"inter-unit"}, 1);
    VNSDK::initBannerNav({"banner-unit"}, 1, 1, 0);
    VNSDK::showBanner();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The lookup with at throws on an unknown code, so a misspelt language cannot quietly test
        // another one.
        LocalizationManager::GetInstance()->CurLanguage =
            LocalizationManager::GetInstance()->LanguageDic.at(c.language);
        // One wait serves two ends: the next interstitial loads, and the banner that is already up
        // gets frames in which to change its words.
        rt.RunFor(1.1);
        EXPECT_EQ(words(rt.Rt().FindObject(DesktopSdk::BannerName)), c.banner);
        ASSERT_EQ(VNSDK::showInterstitialGroup("end"), "inter-unit");
        // Read before any frame has passed since the show, so the countdown still says the full 3
        // s.
        EXPECT_EQ(words(rt.Rt().FindObject(DesktopSdk::AdPanelName)), c.panel);
        // One ad is open at a time, so this one has to go before the next language can show its
        // own.
        sdk->CloseAd();
    }
}

// A banner shown before the language table has arrived takes its words once it has.
TEST(DesktopSdkBanner, ABannerUpBeforeTheTextsTakesItsWordsWhenTheyCome) {
    // The fixture is not used here because its SetUp waits for the texts, and the banner must be
    // up before them.
    testsupport::TestRuntime rt;
    VNSDK::initBannerNav({"banner-unit"}, 1, 1, 0);
    VNSDK::showBanner();
    rt.Step();
    auto* label =
        rt.Rt().FindObject(DesktopSdk::BannerName)->GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(label);
    LoadGameTexts(rt);
    rt.Step();
    // The label found earlier is read again, so the banner has to change the words of that same
    // object and not build a new one.
    EXPECT_EQ(label->text, "Advertising space");
}

TEST_F(DesktopSdkTest, EveryAnalyticsCallIsOneValidJsonLineWhateverItsText) {
    // A valid object, broken JSON, characters that need escaping, nothing at all, and bytes that
    // are not UTF-8.
    const std::string texts[] = {R"({"level": 3})", "{not json", "quote \" slash \\ line \n end",
                                 "", "bytes \xff\xfe"};
    for (const std::string& text : texts) VNSDK::TGAEvent("gga_probe", text);
    VNSDK::tenjinEventWithValue("tj", 4);
    const auto lines = native::ReadAnalyticsLines(rt.DataPath());
    // Five probes and one value event. A line feed written out unescaped would split the third
    // probe in two and make the count seven.
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        // With exceptions turned off, a bad line comes back as a discarded value, so the assertion
        // can print it.
        auto j = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << lines[i];
        EXPECT_EQ(j["method"], "TGE");
        EXPECT_EQ(j["service"], "tga");
        EXPECT_EQ(j["name"], "gga_probe");
        // The properties stay a string even when the text is itself valid JSON; they are not
        // nested as an object.
        ASSERT_TRUE(j["properties"].is_string());
        if (i < 4) {
            EXPECT_EQ(j["properties"], texts[i]);  // the last one's bytes are replaced
        }
    }
    auto last = nlohmann::json::parse(lines[5]);
    EXPECT_EQ(last["service"], "tenjin");
    EXPECT_EQ(last["value"], 4);
}

TEST_F(DesktopSdkTest, TheFacadesEventsTakeTheGatewayToEachService) {
    auto* facade = MySdkTool::GetInstance();
    // With the last flag false the event goes to two services; with it true, as in the next call,
    // it goes to four. The direct Firebase call reaches one.
    facade->MyTGAEvent("gga_fb_lead", {"click"}, {"no"}, true, false);
    facade->MyTGAEvent("level_start", {"mode"}, {"sink"}, true, true);
    facade->MyFirebaseEvent("m_iin_bin_63", {"n"}, {"x"}, true);
    std::vector<std::string> seen;
    for (const auto& line : native::ReadAnalyticsLines(rt.DataPath())) {
        auto j = nlohmann::json::parse(line);
        // Method, name and properties are joined by spaces. The channel entries have an empty
        // name, which is why their expected lines hold two spaces in a row.
        seen.push_back(j["method"].get<std::string>() + " " + j["name"].get<std::string>() + " " +
                       j["properties"].get<std::string>());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        // The facade's start names the channel.
                        R"(setTGEPP  {"channel": "Android"})",
                        R"(AoDPEPr  {"channel": "Android"})",
                        R"(TGE gga_fb_lead {"click": "no"})",
                        R"(AoDE gga_fb_lead {"click": "no"})",
                        R"(TGE level_start {"mode": "sink"})",
                        R"(AoDE level_start {"mode": "sink"})",
                        R"(YAME level_start {"mode": "sink"})",
                        R"(fiEBt level_start {"mode": "sink"})",
                        R"(fiEBt m_iin_bin_63 {"n": "x"})",
                    }));
}

TEST_F(DesktopSdkTest, CloudFilesMakeARoundTripAndRefuseAnythingButPlainNames) {
    std::vector<std::string> events;
    helper->delFirebaseDownloadFileSuccess.push_back([&] { events.push_back("downloaded"); });
    helper->delFirebaseDownloadFileFailed.push_back(
        [&](const std::string& c) { events.push_back("failed " + c); });
    helper->delFirebaseGetMetaDataSuccess.push_back(
        [&](const std::string& m) { events.push_back("meta " + m); });
    helper->delFirebaseGetMetaDataFailed.push_back([&] { events.push_back("no meta"); });
    helper->delFirebaseIsNeedDownloadFile.push_back(
        [&](int n) { events.push_back("need " + std::to_string(n)); });

    ASSERT_TRUE(engine::Files::WriteAtomic(Data("PlayerData.zip"), "zip bytes"));
    VNSDK::uploadFirebaseFile("flaskwise", Data("PlayerData.zip"), R"({"level": 12})");
    // The upload came from this same install, so its data is not new and the answer is 0.
    VNSDK::isNeedDownloadFirebaseFile("flaskwise", "PlayerData.zip");  // this install's own
    VNSDK::getFirebaseMetaData("flaskwise", "PlayerData.zip", "{}");
    VNSDK::forceDownloadFirebaseFile("flaskwise", "PlayerData.zip", Data("tmp/download.zip"));
    // A file is named by its path's last part, inside the game's cloud folder.
    VNSDK::forceDownloadFirebaseFile("flaskwise", "../a", Data("tmp/evil.zip"));
    // Here the folder is the bad name, which is refused with 400. A bad file name is cut to its
    // last part instead, so "../a" looks for "a" and gives 404.
    VNSDK::forceDownloadFirebaseFile("../a", "PlayerData.zip", Data("tmp/evil.zip"));
    VNSDK::getFirebaseMetaData("flaskwise", "..", "{}");
    VNSDK::isNeedDownloadFirebaseFile("flaskwise", "a/b");
    VNSDK::forceDownloadFirebaseFile("flaskwise", "Missing.zip", Data("tmp/m.zip"));
    rt.Step();
    // One step delivers all eight answers in the order of the calls. A name that cannot be used
    // gets an answer too, so a caller waiting for one is not left hanging.
    EXPECT_EQ(events, (std::vector<std::string>{"need 0", R"(meta {"level": 12})", "downloaded",
                                                "failed 404", "failed 400", "no meta", "need 0",
                                                "failed 404"}));
    EXPECT_EQ(engine::Files::ReadText(Data("tmp/download.zip")), "zip bytes");
    EXPECT_FALSE(engine::Files::Exists(Data("tmp/evil.zip")));

    // An upload under a name that leaves the cloud folder writes nothing.
    VNSDK::uploadFirebaseFile("..", Data("PlayerData.zip"), "{}");
    // The zip itself is in this folder anyway, as the upload's source, so the record beside it is
    // what would reveal a write here.
    EXPECT_FALSE(engine::Files::Exists(Data("PlayerData.zip.meta")));

    VNSDK::DeleteFirebaseFile("flaskwise", "PlayerData.zip");
    events.clear();
    VNSDK::getFirebaseMetaData("flaskwise", "PlayerData.zip", "{}");
    rt.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"meta {}"})) << "no copy: an empty record";
}

TEST(DesktopSdkCloud, AnotherInstallSeesTheUploadAsNewData) {
    // Declared outside both runtimes, so the shared folder outlives the first install and is still
    // there for the second.
    testsupport::TempDir cloud;
    // Built with the JSON library so that the path is escaped correctly whatever characters it
    // holds.
    const std::string answers = nlohmann::json{{"cloudFolder", cloud.Path()}}.dump();
    {
        testsupport::TestRuntime first;
        ASSERT_TRUE(
            engine::Files::WriteAtomic(first.DataPath() + "/" + DesktopSdk::AnswersFile, answers));
        ASSERT_TRUE(engine::Files::WriteAtomic(first.DataPath() + "/PlayerData.zip", "v1"));
        VNSDK::uploadFirebaseFile("flaskwise", first.DataPath() + "/PlayerData.zip", "{}");
    }
    testsupport::TestRuntime second;  // another device with its own data folder
    ASSERT_TRUE(
        engine::Files::WriteAtomic(second.DataPath() + "/" + DesktopSdk::AnswersFile, answers));
    std::vector<int> need;
    VNSDKCallBackHelper::GetInstance()->delFirebaseIsNeedDownloadFile.push_back(
        [&](int n) { need.push_back(n); });
    VNSDK::isNeedDownloadFirebaseFile("flaskwise", "PlayerData.zip");
    VNSDK::forceDownloadFirebaseFile("flaskwise", "PlayerData.zip", second.DataPath() + "/d.zip");
    // The same question is asked again after the download: the first answer is 1 because the
    // upload came from elsewhere, the second is 0 because this install now has that data.
    VNSDK::isNeedDownloadFirebaseFile("flaskwise", "PlayerData.zip");
    second.Step();
    EXPECT_EQ(need, (std::vector<int>{1, 0}));
    EXPECT_EQ(engine::Files::ReadText(second.DataPath() + "/d.zip"), "v1");
}

TEST_F(DesktopSdkTest, LocalAccountsLogInAndOutAndTheIdStaysWithTheInstall) {
    std::vector<std::string> events;
    helper->delFacebookLoginSuccess.push_back([&] { events.push_back("fb in"); });
    helper->delGoogleLoginFailed.push_back([&] { events.push_back("google failed"); });
    EXPECT_FALSE(VNSDK::isFacebookAlreadyLogin());
    EXPECT_EQ(VNSDK::getFacebookUserID(), "");
    VNSDK::loginFacebook();
    // The login is answered after a short delay, not on the next frame; 0.6 s covers it.
    rt.RunFor(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"fb in"}));
    EXPECT_TRUE(VNSDK::isFacebookAlreadyLogin());
    const std::string id = VNSDK::getFacebookUserID();
    EXPECT_TRUE(id.starts_with("fb-")) << id;
    EXPECT_EQ(VNSDK::getFacebookUserName(), "Desktop Player");

    // A scripted answer stands in for the method's own.
    sdk->AnswerWithEvents("VNLgGg", {{76, ""}});
    VNSDK::loginGoogle("client");
    // A scripted answer comes with the next step, without the wait that the real login needed
    // above.
    rt.Step();
    EXPECT_EQ(events.back(), "google failed");
    EXPECT_FALSE(VNSDK::isGoogleAlreadyLogin());

    const std::string device = VNSDK::getDeviceID();
    native::RegisterDesktopNatives();  // the next run of the same install
    // The device id, the login and the user id must all survive the new registration, so they have
    // to be kept with the install.
    EXPECT_EQ(VNSDK::getDeviceID(), device);
    EXPECT_TRUE(VNSDK::isFacebookAlreadyLogin());
    EXPECT_EQ(VNSDK::getFacebookUserID(), id);
    VNSDK::logoutFacebook();
    EXPECT_FALSE(VNSDK::isFacebookAlreadyLogin());
}

TEST_F(DesktopSdkTest, TheConsentReportFollowsItsSubscription) {
    // SetUp's step has already sent the report. Its text is split at the # signs, so "0##" means
    // the number 0 with two empty links.
    EXPECT_EQ(sdk->Fired().front(), (DesktopSdk::Event{68, "0##"}));
}

TEST(DesktopSdkAnswers, AFileOfAnswersInTheDataFolderScriptsTheStandIn) {
    // The fixture's SetUp would already have sent the default consent report, so this test writes
    // its file into a runtime of its own first.
    testsupport::TestRuntime rt;
    ASSERT_TRUE(engine::Files::WriteAtomic(
        rt.DataPath() + "/" + DesktopSdk::AnswersFile,
        R"({"consentReport": "1#https://p.example#https://v.example", "answers": {"gCnCd": "DE"},
            "redeem": {"GIFT": "{\"code\": 0}"}, "callbacks": {"CmRd": [[81, "1#{}"]]}})"));
    auto* receiver = VNSDKCallBackHelper::GetInstance();
    std::vector<std::string> got;
    receiver->delGDPR.push_back([&](int n, const std::string& p, const std::string& v) {
        got.push_back(std::to_string(n) + " " + p + " " + v);
    });
    receiver->delUseRedeem.push_back([&](const std::string& j) { got.push_back(j); });
    receiver->delRankTryClaimReward.push_back(
        [&](int n, const std::string& j) { got.push_back(std::to_string(n) + j); });
    VNSDK::UseRedeem("GIFT");
    VNSDK::UseRedeem("OTHER");
    // The file gives this method an event with the text "1#{}", which reaches the subscriber as
    // the number 1 and the text "{}", recorded as "1{}".
    VNSDK::ClaimReward();
    rt.Step();
    EXPECT_EQ(got, (std::vector<std::string>{"1 https://p.example https://v.example",
                                             R"({"code": 0})", R"({"code": 1})", "1{}"}));
    EXPECT_EQ(VNSDK::getCountryCode(), "DE");
}

TEST_F(DesktopSdkTest, ADamagedAnswersFileIsLoggedAndTheDefaultsStand) {
    native::RegisterDesktopNatives();
    ASSERT_TRUE(engine::Files::WriteAtomic(Data(DesktopSdk::AnswersFile), "{broken"));
    testsupport::LogLines log;
    EXPECT_EQ(VNSDK::getCountryCode(), "US");
    // Exactly one line: the damage is reported, but not repeated.
    EXPECT_EQ(log.Containing("desktop_sdk.json is not a JSON object").size(), 1u);
}

TEST_F(DesktopSdkTest, NetworkTimeIsTheEnginesClock) {
    const std::int64_t before = VNSDK::getRealNetUTCTimeSec();
    EXPECT_EQ(before, 1772445600);  // the hand-driven clock's start, 2026-03-02 10:00 UTC
    // The clock is moved by hand and no frame is run, so the second reading must come straight
    // from the clock.
    rt.Clock().Advance(90);
    EXPECT_EQ(VNSDK::getRealNetUTCTimeSec(), before + 90);
}

}  // namespace
