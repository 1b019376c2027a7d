#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "engine/BundlePacker.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/CSVDataObject.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using Lang = LocalizationManager::SystemLanguage;

namespace gametest {
namespace {

class LocalizationManagerTest : public GameStoreTest {
  protected:
    LocalizationManagerTest() {
        manager = LocalizationManager::GetInstance();
        for (int i = 0; i < 10 && !manager->LanguageConfig; ++i) rt->Step();
        EXPECT_TRUE(manager->LanguageConfig) << "the language table ships in csvconfig/lauguage";
    }
    LocalizationManager* manager = nullptr;
};

TEST(LocalizationFormat, PlaceholdersThatFitAreFilledAndTheRestStaysAsWritten) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Level {0}", {"7"}, "Level 7"},
        {"{1} of {0}", {"a", "b"}, "b of a"},
        {"{0} and {1}", {"one"}, "one and {1}"},  // too few arguments
        {"{x} {0}", {"v"}, "{x} v"},              // not an index
        {"{0", {"v"}, "{0"},                      // never closed
        {"}{0}{", {"v"}, "}v{"},                  // lone braces
        {"{{0}} {0}", {"v"}, "{0} v"},            // escaped braces
        {"[{0,4}] [{0,-4}]", {"ab"}, "[  ab] [ab  ]"},
        {"{0:D2}", {"5"}, "5"},  // the format part is not applied to texts
        {"{99999999999999999999}", {"v"}, "{99999999999999999999}"},
        {"{0}", {}, "{0}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::FormatText(c.format, c.args), c.expected) << c.format;
    EXPECT_EQ(LocalizationManager::ShapeLineBreaks("a\\nb\\n"), "a\nb\n");
}

TEST(LocalizationDevice, TheDeviceLanguageChoosesAmongTheGamesLanguages) {
    EXPECT_EQ(LocalizationManager::LanguageOfLocale("zh_TW.UTF-8"), Lang::ChineseTraditional);
    EXPECT_EQ(LocalizationManager::LanguageOfLocale("zh_CN"), Lang::ChineseSimplified);
    EXPECT_EQ(LocalizationManager::LanguageOfLocale("de_AT.UTF-8"), Lang::German);
    EXPECT_EQ(LocalizationManager::LanguageOfLocale("C"), Lang::Unknown);
}

TEST_F(LocalizationManagerTest, TextsFollowTheLanguage) {
    EXPECT_EQ(manager->GetText("b77"), "English");
    manager->SwitchLanguage("DE");
    EXPECT_EQ(manager->CurLanguage, 1);
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::LanguageState), "1");
    EXPECT_EQ(manager->GetText("b77"), "Deutsch");
    EXPECT_EQ(manager->GetText("b77", std::string_view("FR")), "Français");
    EXPECT_EQ(manager->GetText("loading_text", std::vector<std::string>{".."}), "Lädt..");
    manager->SwitchLanguage("JP");
    const std::string notice = manager->GetText("b43");  // written with a line break
    EXPECT_NE(notice.find('\n'), std::string::npos);
    EXPECT_EQ(notice.find("\\n"), std::string::npos);
    EXPECT_EQ(manager->GetText("no_such_key"), "");
    EXPECT_EQ(manager->SetText("as laid out", "no_such_key", {}), "as laid out");
    EXPECT_EQ(manager->SetText("as laid out", "-1", {}), "as laid out");
}

// A language names a level with one word in every row that names one (a row
// whose English says "level"): home's and the board's title, the level end's
// buttons and the messages read alike. Each language's chosen word comes first,
// then the words a translation might take instead; a row that means something
// else (the stage gift, "Etappengeschenk") names no level in English.
TEST_F(LocalizationManagerTest, EachLanguageNamesALevelWithOneWordInEveryRow) {
    struct Words {
        const char* code;
        // Each word by its spellings, ASCII letters in lower case.
        std::vector<std::vector<std::string>> words;
    };
    const Words languages[] = {
        {"DE", {{"level"}, {"stufe"}}},
        {"ES", {{"nivel"}, {"fase"}, {"etapa"}}},
        {"FR", {{"niveau"}, {"étape", "Étape"}}},
        {"JP", {{"レベル"}, {"ステージ"}}},
        {"KR", {{"레벨"}, {"단계"}, {"스테이지"}}},
        {"PT", {{"nív"}, {"fase"}, {"etapa"}}},
        {"ZH", {{"关"}, {"等级"}}},
    };
    const std::regex namesALevel(R"(\b(levels?|lv)\b)", std::regex::icase);
    const auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    ASSERT_TRUE(manager->LanguageConfig);
    for (const Words& language : languages) {
        // The rows that use each word other than the chosen one.
        std::vector<std::string> others;
        for (const auto& [key, row] : manager->LanguageConfig->DataObjDic()) {
            if (!std::regex_search(row->GetValue("EN"), namesALevel)) continue;
            const std::string text = lower(row->GetValue(language.code));
            for (size_t w = 1; w < language.words.size(); ++w)
                for (const std::string& spelling : language.words[w])
                    if (text.find(spelling) != std::string::npos)
                        others.push_back(key + " (" + spelling + ")");
        }
        EXPECT_EQ(others, std::vector<std::string>{})
            << language.code << ": rows that name a level by another word than \""
            << language.words[0][0] << "\"";
    }
}

// The shipped table has every text in every language; a table of its own has one
// that Spanish lacks, which shows in English rather than as nothing.
TEST_F(LocalizationManagerTest, AnUntranslatedTextShowsInEnglish) {
    testsupport::TempDir dir;
    const std::string folder = engine::Files::Combine(dir.Path(), "src/csvconfig/lauguage");
    engine::Files::CreateDirectories(folder);
    ASSERT_TRUE(engine::Files::WriteAtomic(engine::Files::Combine(folder, "LauguageConfig.csv"),
                                           "key,EN,DE,ES,FR,JP,KR,PT,ZH\n"
                                           "tip,Pour,Gieße,,Verse,注ぐ,붓기,Despeje,倒入\n"));
    std::string error;
    ASSERT_TRUE(
        engine::BundlePacker::Pack({engine::Files::Combine(dir.Path(), "src"),
                                    engine::Files::Combine(dir.Path(), "out"), "t3st#Key!9"},
                                   error))
        << error;
    bundlePath = engine::Files::Combine(dir.Path(), "out");
    Restart();
    manager = LocalizationManager::GetInstance();
    for (int i = 0; i < 10 && !manager->LanguageConfig; ++i) rt->Step();
    ASSERT_TRUE(manager->LanguageConfig);
    manager->SwitchLanguage("DE");
    EXPECT_EQ(manager->GetText("tip"), "Gieße");
    manager->SwitchLanguage("ES");
    EXPECT_EQ(manager->GetText("tip"), "Pour");
}

TEST_F(LocalizationManagerTest, UnknownCodesChangeNothingAndNullShowsTheLayoutsTexts) {
    manager->SwitchLanguage("XX");
    EXPECT_EQ(manager->CurLanguage, 0);
    EXPECT_EQ(manager->GetText("b77", std::string_view("XX")), "");
    int switches = 0;
    GameFrameWork::MsgCallback<> count([&switches] { ++switches; });
    Messenger::AddListener(GameDef::MSG_SWITCH_LANGUAGE, count);
    manager->SwitchLanguage("NULL");
    Messenger::RemoveListener(GameDef::MSG_SWITCH_LANGUAGE, count);
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(manager->CurLanguage, -1);
    EXPECT_EQ(manager->SetText("fallback", "b77", {}), "fallback");
    EXPECT_EQ(manager->GetText("loading_text", std::vector<std::string>{"."}), "");
}

TEST_F(LocalizationManagerTest, TheFirstStartTakesTheDeviceLanguage) {
    struct Case {
        Lang device;
        int expected;
    };
    for (const Case& c : {Case{Lang::ChineseTraditional, 7}, Case{Lang::Italian, 0},
                          Case{Lang::Portuguese, 6}, Case{Lang::Unknown, 0}}) {
        device = c.device;
        manager->CheckLanguage();
        EXPECT_EQ(manager->CurLanguage, c.expected);
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::LanguageState),
                  std::to_string(c.expected));
    }
}

TEST_F(LocalizationManagerTest, ABoundTextRefreshesOnASwitchUntilItsElementIsGone) {
    auto* object = engine::CreateObject("Label");
    auto* text = object->AddComponent<engine::ui::Text>();
    text->text = "layout text";
    text->fontSize = 20;
    auto* ctrl = object->AddComponent<LocalizationCtrl>();
    ctrl->Key = "loading_text";
    ctrl->UserData = {"..."};
    ctrl->myFontSize = 48;
    rt->Step();  // starts
    EXPECT_EQ(text->text, "Loading...");
    EXPECT_EQ(text->fontSize, 48);
    manager->SwitchLanguage("DE");
    EXPECT_EQ(text->text, "Lädt...");

    auto* plain = engine::CreateObject("Plain");
    auto* plainText = plain->AddComponent<engine::ui::Text>();
    plainText->text = "kept";
    plain->AddComponent<LocalizationCtrl>()->myFontSize = 30;
    rt->Step();
    EXPECT_EQ(plainText->text, "kept");
    EXPECT_EQ(plainText->fontSize, 30);

    const int listening = Messenger::ListenerCount(GameDef::MSG_SWITCH_LANGUAGE);
    engine::Destroy(object);
    rt->Step();
    EXPECT_EQ(Messenger::ListenerCount(GameDef::MSG_SWITCH_LANGUAGE), listening - 1);
    manager->SwitchLanguage("EN");
}

// A text code wrote into a label that keeps a key is told to the hook when the
// key's refresh takes it back; the label's own refreshes, a text code wrote as
// the key writes it, and a label whose key is "-1" are not.
TEST_F(LocalizationManagerTest, ARefreshOverATextCodeWroteIsTold) {
    static std::vector<std::string> told;
    told.clear();
    const auto guard = LocalizationCtrl::overwriteHook;
    LocalizationCtrl::overwriteHook = [](const LocalizationCtrl& label, const std::string& found,
                                         const std::string& next) {
        told.push_back(label.Key + ": " + found + " -> " + next);
    };
    auto* object = engine::CreateObject("Label");
    auto* text = object->AddComponent<engine::ui::Text>();
    auto* ctrl = object->AddComponent<LocalizationCtrl>();
    ctrl->Key = "b58";
    rt->Step();  // starts
    manager->SwitchLanguage("DE");
    EXPECT_TRUE(told.empty()) << "its own refreshes";
    text->text = manager->GetText("b58");
    ctrl->SetTextByKey();
    EXPECT_TRUE(told.empty()) << "the key's own text";
    text->text = "All skins unlocked!";
    manager->SwitchLanguage("EN");
    EXPECT_EQ(told, std::vector<std::string>{"b58: All skins unlocked! -> Collect"});
    told.clear();
    ctrl->SetKey("-1");
    text->text = "12";
    manager->SwitchLanguage("DE");
    ctrl->SetKey("b58");
    EXPECT_TRUE(told.empty()) << "a text of its own under the key \"-1\"";
    manager->SwitchLanguage("EN");
    LocalizationCtrl::overwriteHook = guard;
}

// A screen is built and drawn in the same frame: its labels show their language
// before that frame ends, whichever component the layout lists first; a part
// switched on later does the same as it shows, and both follow a switch made
// before their first start.
TEST_F(LocalizationManagerTest, ALayoutsLabelsShowTheirLanguageInTheFrameTheyAreMade) {
    LocalizationCtrl::RegisterLayoutType();
    manager->SwitchLanguage("DE");
    const char* layout = R"({"name": "Panel", "children": [
        {"name": "Loading", "components": [
            {"type": "LocalizationCtrl", "Key": "loading_text", "UserData": ["..."]},
            {"type": "Text", "text": "Loading{0}"}]},
        {"name": "Later", "active": false, "components": [
            {"type": "Text", "text": "Collect"},
            {"type": "LocalizationCtrl", "Key": "b58"}]}]})";
    engine::SceneObject* panel = engine::ui::InstantiateLayout(layout, nullptr, "test");
    ASSERT_NE(panel, nullptr);
    auto text = [panel](const char* node) {
        return panel->FindChild(node)->GetComponent<engine::ui::Text>()->text;
    };
    EXPECT_EQ(text("Loading"), "Lädt...");
    engine::SceneObject* later = panel->FindChild("Later");
    EXPECT_EQ(text("Later"), "Collect") << "a hidden part waits until it shows";
    later->SetActive(true);
    EXPECT_EQ(text("Later"), "Abholen");
    manager->SwitchLanguage("ES");
    EXPECT_EQ(text("Loading"), "Cargando...");
    EXPECT_EQ(text("Later"), "Recoger");
    rt->Step();
    EXPECT_EQ(text("Loading"), "Cargando...") << "its start keeps its language";
    manager->SwitchLanguage("EN");
}

}  // namespace
}  // namespace gametest
