/*
 * Checks the consent and tracking screens and the report of the player's choice. The choice is
 * read from the bits of a consent string, sent as one analytics event and marked in the
 * preferences so that it is not sent again. An open screen holds back the leaderboard's
 * processing; agreeing closes the screen, releases the processing and sends a message. The tests
 * build the bits by position and tap the link text glyph by glyph to see which page opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MySdkToolTestSupport.h"
#include "arena/DataController.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "framework/ui/UIHyperlinkText.h"
#include "sdk/consent/ATTLayer.h"
#include "sdk/consent/GDPRTcfTools.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/GDPRLayer.h"

namespace gametest {
namespace {

// A consent string's core segment from its bit text, base64url without padding.
std::string ConsentString(std::string bits) {
    while (bits.size() % 8) bits.push_back('0');
    // The bits are padded to whole bytes and then to whole groups of six: 192 bits need nothing
    // and give 32 characters, while 100 bits grow to 104 and then to 108, which gives 18.
    static constexpr char kUrl[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    while (bits.size() % 6) bits.push_back('0');
    std::string out;
    for (size_t i = 0; i < bits.size(); i += 6)
        out += kUrl[std::stoi(bits.substr(i, 6), nullptr, 2)];
    return out + ".YAAAAAAAAAAA";
}

// 192 bits: ConsentScreen low bits, special feature 1, purposes 1-10, legitimate interests 2-10.
std::string Bits(bool continueScreen, bool feature1, bool interest4) {
    // Purpose n sits at bit 151 + n and legitimate interest n at bit 175 + n, so interests 2-10
    // are bits 177-185 and interest 4 is bit 179. Bit 107 is the lowest of the six screen bits, so
    // setting it alone makes the screen number 1.
    std::string bits(192, '0');
    if (continueScreen) bits[107] = '1';
    if (feature1) bits[140] = '1';
    for (int i = 152; i <= 161; ++i) bits[static_cast<size_t>(i)] = '1';
    for (int i = 177; i <= 185; ++i) bits[static_cast<size_t>(i)] = '1';
    bits[179] = interest4 ? '1' : '0';
    return bits;
}

// Where a tap on each glyph of a link text leads, as a player taps it: a glyph
// of the i-th label opens the i-th address, any other glyph opens nothing. The
// glyphs are the text's quads, one per character but blanks and line breaks.
// Each fault names the glyph, the words it belongs to and what its tap opened.
std::vector<std::string> TapFaults(GameFrameWork::UIHyperlinkText& link,
                                   const std::vector<std::string>& labels,
                                   const std::vector<std::string>& addresses) {
    std::vector<std::string> faults;
    const std::string shown = link.text;
    std::vector<std::pair<size_t, size_t>> spans;  // each label's bytes in the text
    for (const std::string& label : labels) {
        // The search goes on from the end of the label before, so labels have to be given in the
        // order in which the text shows them.
        const size_t from = spans.empty() ? 0 : spans.back().second;
        const size_t at = shown.find(label, from);
        if (at == std::string::npos) return {"\"" + label + "\" is not shown"};
        spans.emplace_back(at, at + label.size());
    }
    const std::vector<engine::ui::UIVertex> quads = link.Mesh().vertices;
    std::vector<std::string> opened;
    // The opener refers to a local list, so it has to be taken out again before the function
    // returns. The early return above comes before it is set.
    engine::Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    size_t glyph = 0;
    for (size_t at = 0; at < shown.size();) {
        const auto lead = static_cast<unsigned char>(shown[at]);
        // The first byte of a UTF-8 character gives its length: "a" has 1 byte, "ä" starts with
        // 0xC3 and has 2, and the Japanese, Korean and Chinese characters used here start at 0xE3
        // or above and have 3.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string character = shown.substr(at, length);
        size_t k = 0;
        while (k < spans.size() && !(spans[k].first <= at && at < spans[k].second)) ++k;
        at += length;
        // Blanks move on in the text but not in the quads; counting them would shift the glyphs
        // after them by one.
        if (character == " " || character == "\n") continue;
        if ((glyph + 1) * 4 > quads.size()) {
            faults.push_back("no quad for '" + character + "'");
            break;
        }
        // Four vertices make a glyph, and vertices 0 and 2 are opposite corners, so their middle
        // is its centre. The point is then taken from the text's own space to the world's for the
        // tap.
        const engine::Vector2 a = quads[glyph * 4].position, b = quads[glyph * 4 + 2].position;
        ++glyph;
        engine::ui::PointerEvent tap;
        tap.position = engine::ui::GeometryOf(*link.Owner())
                           .toWorld.Apply(engine::Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2});
        opened.clear();
        link.OnPointerClick(tap);
        const std::string expected = k < spans.size() ? addresses[k] : "";
        const std::string got = opened.empty() ? "" : opened.front();
        if (got != expected)
            faults.push_back("'" + character + "' of " +
                             (k < spans.size() ? "\"" + labels[k] + "\"" : "the text") +
                             " opened " + (got.empty() ? "nothing" : got));
    }
    engine::Application::SetUrlOpener(nullptr);
    return faults;
}

class ConsentTest : public MySdkToolTest {
  protected:
    // Listeners in these tests hold references to a test's local lists, so they have to go before
    // another test sends the same messages.
    ~ConsentTest() override {
        GameFrameWork::Messenger::Cleanup();
        OpenViewManager::Reset();
    }
    void Settings(const std::string& json) {
        ASSERT_TRUE(engine::Files::WriteAtomic(data.Path() + "/desktop_sdk.json", json));
    }
    // A sent line is some text, a blank and a JSON object; the part after the first blank is
    // parsed and its "button" value is the choice.
    std::vector<std::string> Choices() {
        std::vector<std::string> out;
        for (const auto& line : Sent("TGE", "gga_GDPR_TCF"))
            out.push_back(nlohmann::json::parse(line.substr(line.find(' ') + 1))["button"]);
        return out;
    }
    std::shared_ptr<GDPRLayer> Screen() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<GDPRLayer>();
    }
};

TEST_F(ConsentTest, TheChoiceIsReadFromTheConsentStringAndSentOncePerInstallation) {
    const struct {
        std::string bits;
        const char* choice;
    } cases[] = {
        {Bits(true, false, false), "Continue"},
        {Bits(false, true, false), "Accept All"},
        {Bits(false, true, true), "Accept All"},
        {Bits(false, false, false), "Confirm choice"},
        {[] {
             // Purpose 9 is taken away (151 + 9 = 160). Special feature 1 is still set, but one
             // missing purpose is enough to turn "Accept All" into "Confirm choice".
             std::string b = Bits(false, true, false);
             b[160] = '0';
             return b;
         }(),
         "Confirm choice"},
    };
    for (const auto& c : cases) {
        // The sent mark is lifted for each row; with it in place the later rows would send
        // nothing.
        engine::Preferences::SetInt("GDPR_TCF_HAVE_SEND", 0);
        Sdk().Answer("getTcfString", ConsentString(c.bits));
        GDPRTcfTools::GetInstance()->HandleGDPRAbout();
        ASSERT_FALSE(Choices().empty());
        EXPECT_EQ(Choices().back(), c.choice);
    }
    // The mark from the last row stays, so neither this call nor the one after a restart may add
    // to the count.
    const size_t sent = Choices().size();
    GDPRTcfTools::GetInstance()->HandleGDPRAbout();
    Restart();
    GDPRTcfTools::GetInstance()->HandleGDPRAbout();
    EXPECT_EQ(Choices().size(), sent) << "once sent, never again on this installation";
}

TEST_F(ConsentTest, AnUnreadableOrShortStringSendsNothingAndIsTriedAgain) {
    // Empty, not decodable, and too short: 100 one-bits end before special feature 1 at bit 140.
    // None of them may set the sent mark, or the good string below would no longer be reported.
    for (const std::string& tcf :
         {std::string(), std::string("***"), ConsentString(std::string(100, '1'))}) {
        Sdk().Answer("getTcfString", tcf);
        GDPRTcfTools::GetInstance()->HandleGDPRAbout();
        EXPECT_TRUE(Choices().empty()) << tcf;
        EXPECT_EQ(engine::Preferences::GetInt("GDPR_TCF_HAVE_SEND", 0), 0) << tcf;
    }
    Sdk().Answer("getTcfString", ConsentString(Bits(true, false, false)));
    GDPRTcfTools::GetInstance()->HandleGDPRAbout();
    EXPECT_EQ(Choices(), std::vector<std::string>{"Continue"});
}

// The SDK asks for the consent screen: it waits for frame 60 (the tracking step)
// and for the loading screen's close; agreeing tells the SDK first.
TEST_F(ConsentTest, TheScreenComesAfterFrameSixtyAndTheLoadingScreenAndAgreeingClosesIt) {
    Settings(R"({"consentReport": "1##"})");
    Tool();
    OpenViewManager::CloseLoadPercentageLayer();
    // The loading screen is already closed, so the frame count is what holds the screen back. The
    // loop checks frame by frame up to 59; the ten frames after it leave room for frame 60 and the
    // opening.
    while (engine::Time::FrameCount() < 59) {
        rt->Step();
        ASSERT_FALSE(OpenViewManager::IsExist("GDPRLayer")) << engine::Time::FrameCount();
    }
    rt->Run(10);
    auto screen = Screen();
    ASSERT_TRUE(screen);
    // A 1080-unit screen: the panel grows back to its full size.
    rt->RunFor(1);
    EXPECT_FLOAT_EQ(screen->_LayerCtrl->Panel->Transform().localScale.x, 1.0f);
    EXPECT_FALSE(screen->_LayerCtrl->Content->ActiveSelf());
    EXPECT_TRUE(screen->_LayerCtrl->ContentAmazon->ActiveSelf());
    EXPECT_EQ(screen->_LayerCtrl->m_UIHyperlinkTextAmazon->Links().size(), 2u);
    EXPECT_FALSE(MyLeaderboard::DataController::GetInstance()->IsCanDoProcess);

    std::vector<std::string> seen;
    // The note is taken while the message is being sent and joins the message, whether the screen
    // still exists and how many results the SDK has got. One string thus proves the order: result
    // and closing first, then the message.
    const auto note = [&](const char* message) {
        return GameFrameWork::MsgCallback<>([&seen, this, message] {
            seen.push_back(std::string(message) +
                           (OpenViewManager::IsExist("GDPRLayer") ? " open" : " closed") +
                           " results " + std::to_string(CallCount("sGRRlt")));
        });
    };
    GameFrameWork::Messenger::AddListener(GameFrameWork::GameDef::MSG_CLOSE_GDPR_LAYER,
                                          note("close"));
    GameFrameWork::Messenger::AddListener(GameFrameWork::GameDef::MSG_GAMELAYER_TIME_CHECK,
                                          note("check"));
    screen->_LayerCtrl->AgreeBtn->GetComponent<GameFrameWork::EventTriggerListener>()
        ->OnPointerClick({});
    EXPECT_EQ(seen, (std::vector<std::string>{"close closed results 1", "check closed results 1"}));
    EXPECT_EQ(engine::NativeArg<std::int32_t>(Sdk().CallsOf("sGRRlt")[0].args, 0), 1);
    EXPECT_TRUE(MyLeaderboard::DataController::GetInstance()->IsCanDoProcess);
    rt->Run(120);
    EXPECT_FALSE(OpenViewManager::IsExist("GDPRLayer")) << "opened once per request";
}

TEST_F(ConsentTest, OnANarrowScreenThePanelKeepsTheDesignProportions) {
    // The size is set before the restart so that the new run begins with it. The panel is designed
    // for 1080 units, so 720 gives a scale of about 0.667.
    screenWidth = 720;
    screenHeight = 1280;
    Restart();
    GameFrameWork::GameDef::GetInstance()->realSize = {720, 1280};
    OpenViewManager::OpenGDPRLayer();
    rt->RunFor(1);
    auto screen = Screen();
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->_LayerCtrl->Panel->Transform().localScale.x, 720.0f / 1080, 1e-5);
}

// Both screens read in the player's language; the consent text's links keep
// leading to the facade's two pages, and its English is the screen's own text.
// Laid out in the drawn font, a tap on each glyph of a link's label (words with
// blanks, a label that wraps) opens its page, and one on the words around them
// opens nothing.
TEST_F(ConsentTest, TheConsentAndTrackingScreensSpeakThePlayersLanguage) {
    auto* texts = LocalizationManager::GetInstance();
    // The language table may need some frames to load; the wait stops after ten, so a missing
    // table cannot hang the test.
    for (int i = 0; i < 10 && !texts->LanguageConfig; ++i) rt->Step();
    const MySdkTool* sdk = Tool();
    // The metrics are unregistered in the destructor, so an ASSERT that leaves the test early does
    // not leave a dangling pointer behind. The destructor's body runs before the member is
    // destroyed.
    struct DrawnFont {
        DrawnFont() {
            metrics.SetPixelsPerUnit(0.5f);  // the 540 x 960 window
            engine::ui::SetFontMetrics(&metrics);
        }
        ~DrawnFont() { engine::ui::SetFontMetrics(nullptr); }
        engine::sdl::TtfFontMetrics metrics{engine::sdl::kDefaultFont};
    } font;
    // A missing node gives a text such as "no Title", so the comparison fails with the node's name
    // and without a null access.
    const auto label = [](engine::SceneObject* under, const char* name) {
        auto* text =
            GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(
                under, name);
        return text ? text->text : "no " + std::string(name);
    };
    const struct {
        const char* language;
        const char* title;
        const char* agree;
        std::vector<std::string> links;
        const char* tracking;
        const char* goOn;
    } cases[] = {
        {"EN",
         "Privacy",
         "Confirm",
         {"PrivacyPolicy", "TermsofService"},
         "Allow tracking",
         "Continue"},
        {"DE",
         "Datenschutz",
         "Bestätigen",
         {"Datenschutzerklärung", "Nutzungsbedingungen"},
         "Erlaube Tracking",
         "Weiter"},
        {"ES",
         "Privacidad",
         "Confirmar",
         {"Política de privacidad", "Términos del servicio"},
         "Permite el seguimiento",
         "Continuar"},
        {"FR",
         "Confidentialité",
         "Confirmer",
         {"Politique de confidentialité", "Conditions d'utilisation"},
         "Autorise le suivi",
         "Continuer"},
        {"JP",
         "プライバシー",
         "決定",
         {"プライバシーポリシー", "利用規約"},
         "トラッキングを許可",
         "続ける"},
        {"KR", "개인정보", "확인", {"개인정보 처리방침", "서비스 약관"}, "추적을 허용", "계속하기"},
        {"PT",
         "Privacidade",
         "Confirmar",
         {"Política de privacidade", "Termos de serviço"},
         "Permita o rastreamento",
         "Continuar"},
        {"ZH", "隐私", "确认", {"隐私政策", "服务条款"}, "允许跟踪", "继续"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        texts->SwitchLanguage(c.language);
        OpenViewManager::OpenGDPRLayer();
        rt->RunFor(1);
        auto screen = Screen();
        ASSERT_TRUE(screen && screen->_LayerCtrl);
        GDPRLayerCtrl* gdpr = screen->_LayerCtrl;
        if (std::string(c.language) == "EN") {
            EXPECT_EQ(screen->ConsentText(), screen->GDPRText_EN_Amazon);
        }
        EXPECT_EQ(label(gdpr->Panel.Get(), "Title"), c.title);
        EXPECT_EQ(label(gdpr->AgreeBtn.Get(), "Label"), c.agree);
        const auto& links = gdpr->m_UIHyperlinkTextAmazon->Links();
        ASSERT_EQ(links.size(), 2u);
        for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i].InnerValue, c.links[i]);
        EXPECT_EQ(links[0].RefValue, sdk->VelunorPrivacyPolicy);
        EXPECT_EQ(links[1].RefValue, sdk->VelunorTermsOfService);
        // The addresses stand in the order of the labels, privacy first and terms second. An empty
        // list means that the tapped glyphs led where they should.
        EXPECT_EQ(TapFaults(*gdpr->m_UIHyperlinkTextAmazon.Get(), c.links,
                            {sdk->VelunorPrivacyPolicy, sdk->VelunorTermsOfService}),
                  std::vector<std::string>{});
        EXPECT_TRUE(OpenViewManager::IsExist("GDPRLayer")) << "a link leaves the screen open";
        OpenViewManager::CloseGDPRLayer();

        OpenViewManager::OpenATTLayer();
        rt->RunFor(1);
        auto att = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<ATTLayer>();
        ASSERT_TRUE(att && att->_LayerCtrl);
        // A result of 0 from rfind means that the text begins with the phrase; more may follow it.
        EXPECT_EQ(label(att->ViewRoot.Get(), "Content").rfind(c.tracking, 0), 0u);
        EXPECT_EQ(label(att->_LayerCtrl->AgreeBtn.Get(), "Label"), c.goOn);
        OpenViewManager::CloseATTLayer();
        rt->Run(3);
    }
}

TEST_F(ConsentTest, WithoutTheSdksRequestNoScreenOpens) {
    Tool();
    OpenViewManager::CloseLoadPercentageLayer();
    // This is far past frame 60 and the loading screen is closed, so the missing request is what
    // keeps the screen away.
    rt->Run(180);
    EXPECT_FALSE(OpenViewManager::IsExist("GDPRLayer"));
    EXPECT_EQ(CallCount("sGRRlt"), 0u);
}

TEST_F(ConsentTest, TheTrackingScreenWarmsUpAndItsAgreeClosesIt) {
    std::vector<std::string> closed;
    // The listener looks for the screen at the moment of the message, so "closed" proves that the
    // message comes after the closing.
    GameFrameWork::Messenger::AddListener(
        GameFrameWork::GameDef::MSG_CLOSE_ATT_LAYER, GameFrameWork::MsgCallback<>([&closed] {
            closed.push_back(OpenViewManager::IsExist("ATTLayer") ? "open" : "closed");
        }));
    OpenViewManager::OpenATTLayer();
    rt->Run(3);
    auto screen = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<ATTLayer>();
    ASSERT_TRUE(screen && screen->_LayerCtrl);
    EXPECT_EQ(Sent("TGE", "gga_warmup").size(), 1u);
    EXPECT_FALSE(MyLeaderboard::DataController::GetInstance()->IsCanDoProcess);
    screen->_LayerCtrl->AgreeBtn->GetComponent<GameFrameWork::EventTriggerListener>()
        ->OnPointerClick({});
    EXPECT_EQ(closed, std::vector<std::string>{"closed"});
    EXPECT_TRUE(MyLeaderboard::DataController::GetInstance()->IsCanDoProcess);
}

}  // namespace
}  // namespace gametest
