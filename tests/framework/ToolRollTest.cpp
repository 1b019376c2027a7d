/*
 * Checks the number rolls that animate a label or slider over time, and the replacement of emoji
 * code words in text. Each roll starts a tween that moves only as the fixture's runtime is
 * stepped, so tests step a little past the duration before they read the final value. The emoji
 * lookup is a plain string conversion and needs no runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/EmojsManager.h"
#include "framework/Tool.h"
#include "support/TestRuntime.h"

using GameFrameWork::EmojsManager;
using GameFrameWork::Tool;

namespace {

class Rolls : public ::testing::Test {
  protected:
    // Declared before obj, because the engine must be running when CreateObject is called.
    testsupport::TestRuntime rt;
    engine::SceneObject* obj = engine::CreateObject("Label");
};

}  // namespace

TEST_F(Rolls, TextCountsInWholeNumbersAndCallsBackAtTheEnd) {
    auto* text = obj->AddComponent<engine::ui::Text>();
    int done = 0;
    Tool::TextNumberRoll(
        text, 10, 15, 1, [&] { ++done; }, "x");
    std::vector<std::string> seen;
    // Twelve steps of 0.1 s overrun the 1 s roll, which shows that the end callback runs once and
    // the text then stays at its final value.
    for (int i = 0; i < 12; ++i) {
        rt.Step(0.1);
        seen.push_back(text->text);
    }
    EXPECT_EQ(seen.front(), "x10");
    EXPECT_EQ(seen.back(), "x15");
    for (const std::string& s : seen) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    EXPECT_EQ(done, 1);
}

TEST_F(Rolls, TextCountsDownAndDiesWithItsText) {
    auto* text = obj->AddComponent<engine::ui::Text>();
    // Without a callback and prefix the label holds the bare number.
    Tool::TextNumberRoll(text, 300, 100, 0.5f);
    rt.RunFor(0.6, 0.1);
    EXPECT_EQ(text->text, "100");
    engine::Destroy(obj);
    rt.Step(0.1);
    EXPECT_EQ(engine::tween::TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(Rolls, SliderEndsExactlyAtItsEndWithTextAndAction) {
    auto* slider = obj->AddComponent<engine::ui::Slider>();
    // The maximum also supplies the second half of the label, as in "4 / 10".
    slider->maxValue = 10;
    engine::SceneObject* label = engine::CreateObject("Value");
    auto* text = label->AddComponent<engine::ui::Text>();
    std::vector<double> acts;
    Tool::SliderTextNumberRoll(
        slider, 3, 4, 1, [&](double v) { acts.push_back(v); }, text);
    rt.RunFor(1.2, 0.1);
    EXPECT_EQ(slider->Value(), 4.0f);
    EXPECT_EQ(text->text, "4 / 10");
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts.back(), 4.0);
    // The action receives values that never fall, and the last one is exactly 4, with no rounding
    // residue.
    EXPECT_TRUE(std::is_sorted(acts.begin(), acts.end()));
}

TEST(Emojis, CodeWordsBecomeCharacters) {
    const EmojsManager* e = EmojsManager::GetInstance();
    EXPECT_EQ(e, EmojsManager::GetInstance());
    EXPECT_EQ(e->emojoStrDic().size(), 35u);
    struct Case {
        const char *in, *want;
    };
    // In the second case the code word ends after 0x1F44D and the extra D stays as text. The
    // expected literal reads the same way, since \U takes exactly eight hex digits.
    const Case cases[] = {
        {"hi 0x1F44D", "hi \U0001F44D"},
        {"0x1F44DD", "\U0001F44DD"},
        {"no code words", "no code words"},
        {"0x263A and 0x2728 0x263A", "\u263A and \u2728 \u263A"},
        {"0x1f44d", "0x1f44d"},  // case matters
    };
    for (const Case& c : cases) EXPECT_EQ(e->CoverToEmojoStr(c.in), c.want) << c.in;
}
