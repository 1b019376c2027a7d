/*
 * Turns the screen's pixel size into the layout numbers the screens work with, and answers small
 * questions that depend on other managers. Init has to run before the scale, shape and size fields
 * mean anything, while GetBannerHeight measures the screen afresh on each call.
 */
#include "framework/GameDef.h"

#include <cmath>

#include "engine/Application.h"
#include "events/DailyChallengeManager.h"
#include "sdk/MySdkTool.h"
#include "sdk/VNSDK.h"

namespace GameFrameWork {

MyCloudSync::CS_MyData GameDef::Sync_CloudData, GameDef::Sync_LocalData, GameDef::Sync_KeepData,
    GameDef::Sync_DeleteData;

// Before the SDK tool exists the group counts as 0, giving "==level2304_0== " with its closing
// space.
std::string GameDef::Level2304Lable() {
    int group =
        MySdkTool::HasInstance() ? MySdkTool::Instance()->LevelTest2304AndroidFirebaseGroup : 0;
    return "==level2304_" + std::to_string(group) + "== ";
}

bool GameDef::IS_ON_NEW_HOMELAYER() {
    return IS_ON_HOMELAYER && !DailyChallengeManager::IsPopWindowMode;
}

void GameDef::Init() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    engine::Screen::fullScreen = true;
    VisibleWidth = w / (h / ResolutionHeight);
    FullScreenScaleW = VisibleWidth / ResolutionWidth;
    // 1080 x 2340 (ratio 2.17) shows about 886 units across, so both scales become 0.82.
    if (h / w >= 1.9f) {
        IsFullScreen = true;
        FullScreenScale = FullScreenScaleW;
        DeviceScreen = ScreenType::FullScreen;
    } else if (w / h >= 0.65f) {
        DeviceScreen = ScreenType::PAD;
    }
    // Height-matched scale, written in the blend form the layouts were tuned with.
    const float lw = std::log2(w / ResolutionWidth);
    const float lh = std::log2(h / ResolutionHeight);
    // With weight 1 this equals h / 1920, so realSize comes out as VisibleWidth x 1920.
    const float s = std::pow(2.0f, lw + (lh - lw) * 1.0f);
    realSize = {w / s, h / s};
    engine::Screen::orientation = engine::ScreenOrientation::Portrait;
    engine::Application::targetFrameRate = 60;
}

float GameDef::GetBannerHeight() const {
    const float h = static_cast<float>(engine::Screen::Height());
    float pixels = static_cast<float>(VNSDK::getBannerHeightPx());
    // A height of 0 falls back to 150 units on any screen.
    if (pixels == 0) pixels = 150.0f * (h / ResolutionHeight);
    return pixels / h * ResolutionHeight;
}

}  // namespace GameFrameWork
