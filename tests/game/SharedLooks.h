#pragma once
// The start-up bundle holds the buttons, panels and icons every screen shares;
// a test that draws a screen loads it as the game does at start-up.

#include <functional>
#include <string>

#include "framework/assets/AssetManager.h"

// Loads the shared looks, stepping frames with `step` until they arrive; true once they have.
inline bool LoadSharedLooks(const std::function<void()>& step) {
    bool arrived = false;
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "frameworkdependencies", "frameworkdependencies",
        [&](const std::string&) { arrived = true; });
    for (int i = 0; i < 10 && !arrived; ++i) step();
    return arrived;
}
