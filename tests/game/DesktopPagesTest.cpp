// The desktop's own pages (the privacy policy, the terms of service, the help and
// the privacy settings) and the ad panel in the player's language: each speaks
// the language the game shows, names the data folder in use, and fits its card
// in every one of the game's languages.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/Application.h"
#include "engine/NativeBridge.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/SceneObjectHelper.h"
#include "native/DesktopDocuments.h"
#include "native/DesktopSdk.h"
#include "native/DesktopSupport.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "support/TestRuntime.h"

namespace gametest {
namespace {

using Docs = native::DesktopDocuments;

// Every text under `root` lies inside its own rectangle as laid out with the
// drawn font, at the window's scale.
void ExpectTextsFit(engine::SceneObject* root, const std::string& where) {
    std::vector<engine::ui::Text*> texts;
    root->GetComponentsInChildren(texts);
    for (engine::ui::Text* text : texts) {
        const engine::Rect r = engine::ui::GeometryOf(*text->Owner()).local;
        float top = r.y, bottom = r.y + r.height, left = r.x, right = r.x + r.width;
        for (const auto& v : text->Mesh().vertices) {
            top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
            left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        }
        EXPECT_TRUE(top <= r.y + r.height + 1 && bottom >= r.y - 1 && left >= r.x - 1 &&
                    right <= r.x + r.width + 1)
            << where << ": " << text->Owner()->Name() << " spills out of its " << r.width << " x "
            << r.height << ": \"" << text->text << "\"";
    }
}

// The words of `document`'s panel part `name`.
std::string Words(engine::Runtime& rt, const char* name) {
    engine::SceneObject* panel = rt.FindObject(Docs::PanelName);
    engine::SceneObject* part =
        panel ? GameFrameWork::SceneObjectHelper::FindTheChildNode(panel, name) : nullptr;
    auto* text = part ? part->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return text ? text->text : "(none)";
}

void PressButton(engine::Runtime& rt, const char* name) {
    engine::SceneObject* panel = rt.FindObject(Docs::PanelName);
    GameFrameWork::SceneObjectHelper::FindTheChildNode(panel, name)
        ->GetComponent<engine::ui::Button>()
        ->onClick.Invoke();
}

TEST(DesktopPages, EveryPageAndPanelFitsInEveryLanguage) {
    testsupport::TempDir home;
    engine::RuntimeDef def;
    // A data folder of a usual length: the help and the privacy policy name it.
    def.persistentDataPath = home.Path() + "/home/a-player/.local/share/flaskwise";
    testsupport::TestRuntime rt(def);
    auto* texts = LocalizationManager::GetInstance();
    ASSERT_TRUE(rt.StepUntil([texts] { return texts->LanguageConfig != nullptr; }, 1.0 / 60));
    engine::sdl::TtfFontMetrics metrics(engine::sdl::kDefaultFont);
    metrics.SetPixelsPerUnit(0.5f);  // the 540 x 960 window
    engine::ui::SetFontMetrics(&metrics);
    VNSDK::initInterstitialGroup({"inter-unit"}, 1);
    VNSDK::initRewardVideoGroup({"rv-unit"}, 1);
    auto sdk = native::DesktopSdk::Current();
    for (const char* code : LocalizationManager::NowExistLanguage) {
        SCOPED_TRACE(code);
        texts->CurLanguage = texts->LanguageDic.at(code);
        for (const native::DesktopDocument* document :
             {&Docs::Privacy(), &Docs::Terms(), &Docs::Help()}) {
            Docs::Open(*document);
            rt.Step();
            for (size_t page = 0; page < document->pages.size(); ++page) {
                ExpectTextsFit(rt.Rt().FindObject(Docs::PanelName), document->pages[page]);
                if (page + 1 < document->pages.size()) PressButton(rt.Rt(), Docs::NextName);
            }
            PressButton(rt.Rt(), Docs::CloseName);
            rt.Step();
        }
        engine::NativeBridge::Call(native::DesktopSupport::WebViewClass, "openPrivacyWeb",
                                   std::string("#"), std::string("0"), std::string("#"),
                                   std::string("https://example.com/privacy"));
        ExpectTextsFit(rt.Rt().FindObject(native::DesktopSupport::PageName), "privacy settings");
        native::DesktopSupport::Current()->ClosePage();
        for (const bool video : {false, true}) {
            rt.RunFor(1.1);
            if (video)
                VNSDK::showRewardVideoGroup("rv_coin");
            else
                VNSDK::showInterstitialGroup("end");
            ASSERT_TRUE(sdk->AdOpen());
            ExpectTextsFit(rt.Rt().FindObject(native::DesktopSdk::AdPanelName), "ad panel");
            rt.RunFor(3.1);  // its last words, once its time is up
            sdk->CloseAd();
        }
        rt.Step();
    }
    engine::ui::SetFontMetrics(nullptr);
}

// The pages, opened the game's way, in German, Japanese and Korean: titled as the
// buttons that open them, in that language, and the help and the privacy
// policy name the data folder the game runs on (here a --data folder).
TEST(DesktopPages, ThePagesSpeakThePlayersLanguageAndNameTheDataFolderInUse) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    engine::Runtime& rt = game.rt->Rt();
    MySdkTool* tool = MySdkTool::GetInstance();
    const struct {
        const char* language;
        const char* help;
        const char* privacy;
        const char* terms;
        const char* privacySettings;
        const char* next;
        const char* folderPage;  // how the help says where the progress is kept
    } cases[] = {
        {"DE", "Hilfe", "Datenschutz", "Nutzungsbedingungen", "Datenschutz-Einstellungen", "Weiter",
         "Dein Fortschritt wird beim Spielen gespeichert"},
        {"JP", "ヘルプ", "プライバシーポリシー", "利用規約", "プライバシー設定", "次へ",
         "進行状況はプレイ中に"},
        {"KR", "도움말", "개인정보 처리방침", "이용약관", "개인정보 설정", "다음",
         "진행 상황은 플레이하는 동안"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LocalizationManager::GetInstance()->SwitchLanguage(c.language);
        tool->OpenHelpshift();
        game.RunFor(0.2);
        game.KeepPicture(std::string("DesktopHelp-") + c.language + ".png");
        EXPECT_EQ(Words(rt, Docs::TitleName), c.help);
        EXPECT_EQ(Words(rt, Docs::NextName), c.next);
        PressButton(rt, Docs::NextName);
        const std::string folderPage = Words(rt, Docs::TextName);
        EXPECT_NE(folderPage.find(c.folderPage), std::string::npos) << folderPage;
        EXPECT_NE(folderPage.find(data.Path()), std::string::npos)
            << "the help does not name the folder in use: " << folderPage;
        EXPECT_EQ(folderPage.find(".local/share"), std::string::npos) << folderPage;

        engine::Application::OpenURL(tool->VelunorPrivacyPolicy);
        game.RunFor(0.2);
        game.KeepPicture(std::string("DesktopPrivacy-") + c.language + ".png");
        EXPECT_EQ(Words(rt, Docs::TitleName), c.privacy);
        EXPECT_NE(Words(rt, Docs::TextName).find(data.Path()), std::string::npos);

        engine::Application::OpenURL(tool->VelunorTermsOfService);
        game.RunFor(0.2);
        EXPECT_EQ(Words(rt, Docs::TitleName), c.terms);
        PressButton(rt, Docs::CloseName);

        tool->OpenPrivacyWeb();
        game.RunFor(0.2);
        game.KeepPicture(std::string("DesktopPrivacySettings-") + c.language + ".png");
        engine::SceneObject* page = rt.FindObject(native::DesktopSupport::PageName);
        ASSERT_TRUE(page);
        EXPECT_EQ(
            page->FindChild("Card")->FindChild("Title")->GetComponent<engine::ui::Text>()->text,
            c.privacySettings);
        native::DesktopSupport::Current()->ClosePage();
        game.RunFor(0.2);
    }
}

}  // namespace
}  // namespace gametest
