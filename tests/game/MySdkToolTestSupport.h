#pragma once
// The SDK facade on a running engine with the player store and the desktop
// SDK stand-in; the stand-in's records are what the facade sent.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopSdk.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/facade/MySdkTool.h"

namespace gametest {

class MySdkToolTest : public GameStoreTest {
  protected:
    MySdkToolTest() { OnNewHome(false); }
    ~MySdkToolTest() override {
        GameFrameWork::GameDef::IS_ON_HOMELAYER = true;
        DailyChallengeManager::IsPopWindowMode = true;
    }
    // The home screen showing with the daily challenge as its page, or not on the home screen.
    static void OnNewHome(bool on) {
        GameFrameWork::GameDef::IS_ON_HOMELAYER = on;
        DailyChallengeManager::IsPopWindowMode = !on;
    }

    native::DesktopSdk& Sdk() { return *native::DesktopSdk::Current(); }
    MySdkTool* Tool() { return MySdkTool::GetInstance(); }
    LevelManager* LM() { return LevelManager::GetInstance(); }
    size_t CallCount(std::string_view method) { return Sdk().CallsOf(method).size(); }

    // Analytics lines of one native method ("TGE", "AoDE", "fiEBt"...), as
    // "name properties"; of one event name when given.
    std::vector<std::string> Sent(const std::string& method, const std::string& name = {}) {
        std::vector<std::string> out;
        for (const auto& line : native::ReadAnalyticsLines(data.Path())) {
            auto j = nlohmann::json::parse(line);
            if (j["method"] != method) continue;
            if (!name.empty() && j["name"] != name) continue;
            const std::string props = j.contains("properties") && j["properties"].is_string()
                                          ? j["properties"].get<std::string>()
                                          : std::string();
            out.push_back(j["name"].get<std::string>() + " " + props);
        }
        return out;
    }
    // The stand-in answers `method` with `value` from now on.
    void Answer(const char* method, engine::NativeValue value) {
        Sdk().Answer(method, std::move(value));
    }
};

}  // namespace gametest
