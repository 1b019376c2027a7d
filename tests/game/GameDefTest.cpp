/*
 * Pins down the screen-derived values of GameDef, the exact key strings other code stores and
 * broadcasts under, and the switch and context prefix of Mydebug. The screen cases set a size
 * first and then ask for the instance, so the derived values are read for that size. Screen size
 * and the log switch are static and outlive a test, so the tests that change them end by setting
 * the size to 0 by 0 and the switch to off.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/GameDef.h"
#include "framework/Mydebug.h"
#include "support/TestRuntime.h"

using GameFrameWork::GameDef;
using GameFrameWork::StorageKeys;

namespace {
GameDef* GameDefOn(int w, int h) {
    engine::Screen::SetSize(w, h);
    GameDef* def = GameDef::Instance();
    return def;
}
}  // namespace

TEST(GameDef, ScreenAdaptationClassifiesTheScreen) {
    struct Case {
        int w, h;
        GameDef::ScreenType type;
        float realW, realH, fullScale;
    };
    // The reference height is 1920. A 1080x2400 screen scales by 1920 / 2400 = 0.8, giving a width
    // of 864; 1536x2048 scales by 0.9375 to 1440, yet its full-screen scale stays 1.
    for (Case c : {Case{1080, 2400, GameDef::ScreenType::FullScreen, 864, 1920, 0.8f},
                   Case{1536, 2048, GameDef::ScreenType::PAD, 1440, 1920, 1},
                   Case{1080, 1920, GameDef::ScreenType::Normal, 1080, 1920, 1}}) {
        testsupport::TestRuntime rt;
        GameDef* def = GameDefOn(c.w, c.h);
        EXPECT_EQ(def->DeviceScreen, c.type) << c.w << "x" << c.h;
        EXPECT_NEAR(def->realSize.x, c.realW, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(def->realSize.y, c.realH, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(def->FullScreenScale, c.fullScale, 1e-4) << c.w << "x" << c.h;
    }
    engine::Screen::SetSize(0, 0);
}

TEST(GameDef, BannerHeightIsInReferenceUnitsAndFallsBackTo150) {
    testsupport::TestRuntime rt;
    GameDef* def = GameDefOn(1080, 2400);
    // On this screen 168 pixels become 168 * 0.8 = 134.4 units.
    EXPECT_NEAR(def->GetBannerHeight(168), 134.4f, 1e-3);
    EXPECT_NEAR(def->GetBannerHeight(0), 150.0f, 1e-3);
    engine::Screen::SetSize(0, 0);
}

TEST(StorageKeys, BuildTheBuffKeys) {
    EXPECT_EQ(StorageKeys::BuffOngoingKey(3), "BuffOngoingKey3");
    EXPECT_EQ(StorageKeys::BuffStartTime(3), "BuffStartTime_3");
    EXPECT_EQ(StorageKeys::BuffEndTime(12), "BuffEndTime_12");
    EXPECT_STREQ(GameDef::SpinleLayer, "SpinLayer");
    EXPECT_STREQ(GameDef::MSG_MOBILEREWARD_RE, "MSG_MOBILEREWARD_ANIME_KEY");
    EXPECT_STREQ(GameDef::ASSET_PATH_ROOT_CSV, "csvconfig");
}

TEST(Mydebug, WritesOnlyWhenSwitchedOnAndNamesTheContext) {
    testsupport::TestRuntime rt;
    std::vector<std::pair<engine::LogType, std::string>> lines;
    // The callback holds a reference to the local list, so it has to be unsubscribed before the
    // list goes out of scope.
    const int id =
        engine::Log::Subscribe([&lines](std::string_view m, std::string_view, engine::LogType t) {
            lines.emplace_back(t, std::string(m));
        });
    engine::SceneObject* bottle = engine::CreateObject("Bottle3");
    struct Summary {
        std::string ToString() const { return "summary"; }
    };
    using GameFrameWork::Mydebug;
    Mydebug::EnableLog = false;
    Mydebug::LogError("quiet");
    Mydebug::Log(42, bottle);
    EXPECT_TRUE(lines.empty()) << "the switch is off";
    Mydebug::EnableLog = true;
    Mydebug::Log("plain");
    Mydebug::LogWarning(7, bottle);
    Mydebug::LogError(Summary{});
    Mydebug::Log(true);
    Mydebug::EnableLog = false;
    engine::Log::Unsubscribe(id);
    // The two calls made while the switch was off leave no entry. A context object puts its name
    // in brackets before the text, and a bool is written as "True".
    const std::vector<std::pair<engine::LogType, std::string>> expected = {
        {engine::LogType::Log, "plain"},
        {engine::LogType::Warning, "[Bottle3] 7"},
        {engine::LogType::Error, "summary"},
        {engine::LogType::Log, "True"},
    };
    EXPECT_EQ(lines, expected);
}
