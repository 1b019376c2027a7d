#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"
#include "framework/CSVTable.h"
#include "framework/Localization.h"
#include "support/TestRuntime.h"

using namespace GameFrameWork;

namespace {

class LocalizationTables : public ::testing::Test {
  protected:
    LocalizationTables() {
        root = engine::CreateObject("Root");
        label = engine::CreateObject("Label", engine::CreateObject("Panel", root));
        text = label->AddComponent<engine::ui::Text>();
        helper = LocalizationHelper::GetInstance();
        helper->_LocalizationConfig =
            CSVTable::CreateTable("LauguageConfig_EN",
                                  "ID,Text,FontSize,LineSpace,Color,OffsetX,OffsetY,Width\n"
                                  "hello,Hello {0},40,1.5,#FF000080,10,,\n"
                                  "lines,ab\\ncdef\\nxy,,,,,,\n"
                                  "wide,abcdef,,,notacolour,,,300\n");
    }
    testsupport::TestRuntime rt;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* label = nullptr;
    engine::ui::Text* text = nullptr;
    LocalizationHelper* helper = nullptr;
};

// Every character 50 wide at size 100: the advance sums are easy to read.
class FixedFont : public engine::ui::FontMetrics {
  public:
    float Advance(char32_t, float size, bool) const override { return size / 2; }
};

}  // namespace

TEST(LocalizationNames, TablesByLanguage) {
    struct Case {
        GameLauguage l;
        const char* want;
    };
    const Case cases[] = {{GameLauguage::JP, "LauguageConfig_JP"},
                          {GameLauguage::Null, "LauguageConfig_EN"},
                          {GameLauguage::END, "LauguageConfig_EN"},
                          {GameLauguage::ZH, "LauguageConfig_ZH"},
                          {static_cast<GameLauguage>(42), "LauguageConfig_EN"}};
    for (const Case& c : cases) EXPECT_EQ(LocalizationHelper::ConfigName(c.l), c.want);
}

TEST_F(LocalizationTables, ColumnOfTheCurrentLanguage) {
    Localization* l = Localization::GetInstance();
    l->_localizationConfig =
        CSVTable::CreateTable("LauguageConfig", "ID,DE,EN,FR\ngreet,Hallo,Hi {0},Salut\n");
    l->CurGameLauguage = GameLauguage::FR;
    EXPECT_EQ(l->GetText("greet"), "Salut");
    l->CurGameLauguage = GameLauguage::EN;
    EXPECT_EQ(l->GetText("greet", {"Ann"}), "Hi Ann");
    EXPECT_EQ(l->GetText("missing"), "");
}

TEST_F(LocalizationTables, TextTemplateAndLayout) {
    EXPECT_EQ(helper->GetText("hello", {"Ann"}), "Hello Ann");
    EXPECT_EQ(helper->GetText("hello"), "Hello {0}");
    EXPECT_EQ(helper->SetText(root, "Label", "hello", {"Ann"}), "Hello {0}");
    EXPECT_EQ(text->text, "Hello Ann");
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.5f);
    EXPECT_FLOAT_EQ(text->color.r, 1);
    EXPECT_FLOAT_EQ(text->color.g, 0);
    EXPECT_NEAR(text->color.a, 128.0f / 255, 1e-6);
    // The offsets add up on every call.
    helper->SetText(root, "Label", "hello", {"Ann"});
    EXPECT_FLOAT_EQ(label->Transform().anchoredPosition.x, 20);
    EXPECT_FLOAT_EQ(label->Transform().anchoredPosition.y, 0);
}

TEST_F(LocalizationTables, FailuresGiveTheEmptyText) {
    engine::CreateObject("Bare", root);
    EXPECT_EQ(helper->SetText(root, "Nobody", "hello"), "");
    EXPECT_EQ(helper->SetText(root, "Bare", "hello"), "");
    EXPECT_EQ(helper->SetText(root, "Label", "missing"), "");
    EXPECT_EQ(text->text, "");
    helper->_LocalizationConfig.reset();
    EXPECT_EQ(helper->SetText(root, "Label", "hello"), "");
}

TEST_F(LocalizationTables, FontSizedToTheLongestLine) {
    FixedFont font;
    // "cdef" is 4 x 50 = 200 at size 100; a width of 200 gives 100.
    EXPECT_EQ(helper->SetTextByAutoFontSize(root, "Label", "lines", &font, 200), "ab\ncdef\nxy");
    EXPECT_EQ(text->fontSize, 100);
    // 300 of advance for a width of 200: 66.67, rounded up.
    EXPECT_EQ(helper->SetTextByAutoFontSize(root, "Label", "wide", &font, 200), "abcdef");
    EXPECT_EQ(text->fontSize, 67);
    // No width given: the row's 300 over 300 is 100; a word that is no colour is transparent black.
    helper->SetTextByAutoFontSize(root, "Label", "wide", &font, 0);
    EXPECT_EQ(text->fontSize, 100);
    EXPECT_EQ(text->color, (engine::Color{0, 0, 0, 0}));
}

TEST(HtmlColours, Forms) {
    struct Case {
        const char* text;
        bool ok;
        float r, g, b, a;
    };
    const Case cases[] = {
        {"#FF000080", true, 1, 0, 0, 128.0f / 255},
        {"#f00", true, 1, 0, 0, 1},
        {"#0f08", true, 0, 1, 0, 136.0f / 255},
        {"#00FF00", true, 0, 1, 0, 1},
        {"Red", true, 1, 0, 0, 1},
        {"#12345", false, 0, 0, 0, 0},
        {"nonsense", false, 0, 0, 0, 0},
        {"#GG0000", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float v[4] = {};
        EXPECT_EQ(TryParseHtmlColor(c.text, v), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_NEAR(v[0], c.r, 1e-6) << c.text;
        EXPECT_NEAR(v[1], c.g, 1e-6) << c.text;
        EXPECT_NEAR(v[2], c.b, 1e-6) << c.text;
        EXPECT_NEAR(v[3], c.a, 1e-6) << c.text;
    }
}
