// The desktop stand-ins' own panels (the privacy page, the ad panel) in the whole
// game: every picture they name is one of the game's loaded sprites, their
// buttons carry bold white words and take their taps. The game's deletion
// question over the privacy page looks as the game's other questions do.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LaidOutWords.h"
#include "WholeGame.h"
#include "engine/render/SpriteSource.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/SceneObjectHelper.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopSdk.h"
#include "native/DesktopSupport.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/consent/PrivacyDeleteDialog.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

namespace gametest {
namespace {

// Every image under `root` draws a sprite the game has; every button's word is
// bold and white, and a tap on the button reaches it.
void ExpectPainted(WholeGame& game, engine::SceneObject* root) {
    std::function<void(engine::SceneObject*)> walk = [&](engine::SceneObject* o) {
        if (auto* image = o->GetComponent<engine::ui::Image>()) {
            engine::render::SpriteImage art;
            EXPECT_FALSE(image->sprite.empty()) << o->Name() << " is a flat rectangle";
            EXPECT_TRUE(game.sprites.Find(image->sprite, art))
                << o->Name() << " names " << image->sprite << ", which no loaded bundle has";
        }
        if (o->GetComponent<engine::ui::Button>()) {
            auto* word = o->GetComponentInChildren<engine::ui::Text>(true);
            ASSERT_NE(word, nullptr) << o->Name();
            EXPECT_EQ(word->fontStyle, engine::ui::FontStyle::Bold) << o->Name();
            EXPECT_EQ(word->color, (engine::Color{1, 1, 1, 1})) << o->Name();
            EXPECT_EQ(game.TopAt(o), o) << o->Name() << " does not take a tap";
        }
        for (size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
    };
    walk(root);
}

TEST(DesktopPanels, ThePrivacyPageAndTheAdPanelDrawTheGamesShapes) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));

    MySdkTool::Instance()->OpenPrivacyWeb();
    game.RunFor(0.5);
    engine::SceneObject* page = game.rt->Rt().FindObject(native::DesktopSupport::PageName);
    ASSERT_NE(page, nullptr);
    {
        SCOPED_TRACE("privacy page");
        ExpectPainted(game, page);
    }
    game.PressOnScreen(page->FindChild("Card")->FindChild(native::DesktopSupport::CloseName));
    game.RunFor(0.2);
    EXPECT_FALSE(native::DesktopSupport::Current()->PageOpen());

    ASSERT_TRUE(game.RunUntil([] { return VNSDK::isCanShowRewardVideoGroup("Spin") == 1; }, 10));
    VNSDK::showRewardVideoGroup("Spin");
    game.RunFor(0.2);
    engine::SceneObject* ad = game.rt->Rt().FindObject(native::DesktopSdk::AdPanelName);
    ASSERT_NE(ad, nullptr);
    {
        SCOPED_TRACE("ad panel");
        ExpectPainted(game, ad);
    }
    game.KeepPicture("DesktopAdPanel.png");
    game.PressOnScreen(ad->FindChild(native::DesktopSdk::AdCloseName));
    game.RunFor(0.2);
    EXPECT_FALSE(native::DesktopSdk::Current()->AdOpen());
}

// The question before a deletion lies on the card of the game's own question
// (the daily challenge's "leave?"): its dim, its cream card, its ink; the
// words and the buttons on the card, in the game's shapes.
TEST(DesktopPanels, TheDeletionQuestionLiesOnTheGamesQuestionCard) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));

    OpenViewManager::OpenConfirmationLayer();
    ASSERT_TRUE(game.RunUntil([] { return OpenViewManager::IsExist("ConfirmationLayer"); }, 5));
    engine::SceneObject* asked = OpenViewManager::GetView("ConfirmationLayer")->ViewRoot.Get();
    const auto part = [](engine::SceneObject* root, const char* name) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name);
    };
    const engine::Color shade = part(asked, "Shade")->GetComponent<engine::ui::Image>()->color;
    const auto* card = part(asked, "Back")->GetComponent<engine::ui::Image>();
    const std::string cardSprite = card->sprite;
    const engine::Color cardColour = card->color;
    const engine::Color ink = part(asked, "ContentText")->GetComponent<engine::ui::Text>()->color;
    OpenViewManager::CloseConfirmationLayer();

    MySdkTool::Instance()->OpenPrivacyWeb();
    game.RunFor(0.5);
    engine::SceneObject* page = game.rt->Rt().FindObject(native::DesktopSupport::PageName);
    ASSERT_NE(page, nullptr);
    game.PressOnScreen(page->FindChild("Card")->FindChild(native::DesktopSupport::DeleteName));
    game.RunFor(0.2);
    PrivacyDeleteDialog* question = PrivacyDeleteDialog::Current();
    ASSERT_NE(question, nullptr) << "the game did not ask";
    engine::SceneObject* root = question->Owner();
    EXPECT_EQ(root->GetComponent<engine::ui::Image>()->color, shade);
    engine::SceneObject* back = root->FindChild(PrivacyDeleteDialog::CardName);
    ASSERT_NE(back, nullptr) << "the question has no card";
    const auto* face = back->GetComponent<engine::ui::Image>();
    EXPECT_EQ(face->sprite, cardSprite);
    EXPECT_EQ(face->color, cardColour);
    const engine::Rect onCard = engine::ui::WorldRect(*back);
    for (const char* name : {PrivacyDeleteDialog::MessageName, PrivacyDeleteDialog::ConfirmName,
                             PrivacyDeleteDialog::CancelName}) {
        SCOPED_TRACE(name);
        engine::SceneObject* element = root->FindChild(name);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(Inside(engine::ui::WorldRect(*element), onCard)) << "off the card";
        if (auto* words = element->GetComponent<engine::ui::Text>()) {
            EXPECT_EQ(words->color, ink);
        } else {
            ExpectPainted(game, element);
        }
    }
    game.KeepPicture("PrivacyDeleteDialog.png");
    question->Cancel();
    game.RunFor(0.1);

    // In every language, the question and the longest notices keep their words
    // on their cards, laid out with the font the pictures are drawn in.
    const DrawnFont font;
    const std::string copies =
        "\n" + data.Path() + "/userfile/VNBase.db.bak\n" + data.Path() + "/userfile/VNBase.db-wal";
    const struct {
        const char* key;
        std::vector<std::string> args;
    } notices[] = {{PrivacyDeleteDialog::CannotWriteKey, {}},
                   {PrivacyDeleteDialog::NotOpenKey, {}},
                   {PrivacyDeleteDialog::CopiesLeftKey, {copies}}};
    const auto expectWordsInPlace = [&](const char* key) {
        SCOPED_TRACE(key);
        PrivacyDeleteDialog* shown = PrivacyDeleteDialog::Current();
        ASSERT_NE(shown, nullptr);
        engine::SceneObject* message = shown->Owner()->FindChild(PrivacyDeleteDialog::MessageName);
        const auto words = WordsRect(*message);
        ASSERT_TRUE(words) << "no words";
        EXPECT_TRUE(Inside(*words, engine::ui::WorldRect(*message), -0.5f))
            << "the words run off their place";
        shown->Cancel();
        game.RunFor(0.1);
    };
    for (int language = 0; language < 8; ++language) {
        LocalizationManager::GetInstance()->CurLanguage = language;
        SCOPED_TRACE(language);
        PrivacyDeleteDialog::Open({});
        expectWordsInPlace(PrivacyDeleteDialog::QuestionKey);
        for (const auto& notice : notices) {
            PrivacyDeleteDialog::Tell(notice.key, notice.args);
            expectWordsInPlace(notice.key);
        }
    }
    LocalizationManager::GetInstance()->CurLanguage = 0;
}

// The interstitial after a won level from 6 on: it covers the level end, closes
// itself within three seconds as a real ad's close does (its completion sent
// once), and the level end goes on without a press.
TEST(DesktopPanels, TheLevelEndsInterstitialClosesItselfAndTheLevelEndGoesOn) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    game.PlayLevel(6);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(game.RunUntil([] { return VNSDK::isCanShowInterstitialGroup("end") == 1; }, 10));
    game.WinOnScreen(6);
    if (::testing::Test::HasFatalFailure()) return;
    auto sdk = native::DesktopSdk::Current();
    ASSERT_TRUE(game.RunUntil([&] { return sdk->AdOpen(); }, 5)) << "no interstitial showed";
    EXPECT_EQ(MySdkTool::Instance()->CurBigAdType, MySdkTool::BigAdType::Interstitial);
    EXPECT_TRUE(game.RunUntil([&] { return !sdk->AdOpen(); }, 3.1))
        << "the interstitial waits for its close button";
    game.CollectLevelEnd();
    EXPECT_TRUE(game.SettlementReady()) << "the level end did not go on under the closed ad";
    game.RunFor(4);  // the completion's own 3-second watch has run out
    EXPECT_EQ(MySdkTool::Instance()->CurBigAdType, MySdkTool::BigAdType::Null);
    int completes = 0, feedback = 0;
    for (const std::string& line : native::ReadAnalyticsLines(data.Path())) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("method", "") != "TGE") continue;
        const std::string name = j.value("name", "");
        completes += name == "gga_interstitial_complete";
        feedback += name == "gga_ads_complete";
    }
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(feedback, 1);
}

}  // namespace
}  // namespace gametest
