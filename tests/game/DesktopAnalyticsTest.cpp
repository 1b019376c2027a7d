// The desktop analytics stand-in: one JSON line per event, properties in the
// order the game wrote them, texts escaped, and unreadable properties kept.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "native/DesktopAnalytics.h"
#include "sdk/MySdkTool.h"
#include "support/TestRuntime.h"

namespace {

// Events go in through the calls the game makes and are read back from the data folder, which
// covers the whole path to the file. Five calls leave four lines, so the indices below count lines
// kept, not calls made.
TEST(DesktopAnalytics, EveryEventIsOneLineWithItsPropertiesInOrder) {
    testsupport::TestRuntime rt;
    native::RegisterDesktopAnalytics();
    auto* sdk = MySdkTool::GetInstance();
    // Written raw, the line break in the note would split this event over two lines and upset the
    // count of four.
    sdk->MyTGAEvent("gga_tutorial", {"step", "note"}, {"2007", "say \"hi\"\n"}, true, false);
    sdk->TGAEventGroup("gga_daygame_complete_newLvL", {"level", "time", "seed"},
                       {4, 2.5f, "k4_12"});
    sdk->TGAEventGroup2("gga_user_abilities_confirm", {"newpoint"}, {12.0f}, true);
    sdk->MyFirebaseEvent("gga_daygame_start", {"level"},
                         {"1"});  // the game's own: not for Firebase
    sdk->MyFirebaseEvent("level_start", {"level"}, {"1"});

    const auto lines = native::ReadAnalyticsLines(rt.DataPath());
    ASSERT_EQ(lines.size(), 4u);
    // Parsed as ordered_json, since plain nlohmann::json sorts keys by name and would put "note"
    // before "step".
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["event"], "gga_tutorial");
    EXPECT_EQ(first["services"], nlohmann::json::array({"tga", "kds"}));
    EXPECT_EQ(first["properties"]["note"], "say \"hi\"\n");
    EXPECT_EQ(first["properties"].begin().key(), "step");
    auto second = nlohmann::ordered_json::parse(lines[1]);
    std::vector<std::string> keys;
    for (auto it = second["properties"].begin(); it != second["properties"].end(); ++it)
        keys.push_back(it.key());
    // Sorted by name, "seed" would come before "time", so this order can only be the caller's.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "time", "seed"}));
    EXPECT_EQ(second["properties"]["level"], 4);
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[2])["services"],
              nlohmann::json::array({"tga", "kds"}));
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[3])["services"],
              nlohmann::json::array({"firebase"}));
}

TEST(DesktopAnalytics, PropertiesThatAreNotJsonAreKeptAsText) {
    testsupport::TestRuntime rt;
    // The folder comes from a function that refers to rt, so rt is declared first and outlives it.
    native::DesktopAnalytics analytics([&] { return rt.DataPath(); });
    analytics.Call("track", {std::string("odd"), std::string("tga"), std::string("{not json")});
    const auto lines = native::ReadAnalyticsLines(rt.DataPath());
    ASSERT_EQ(lines.size(), 1u);
    // The line itself is still valid JSON; the unreadable properties are a plain string in it.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["raw"], "{not json");
    EXPECT_THROW(analytics.Call("unknown", {}), engine::NativeCallError);
}

}  // namespace
