#include <gtest/gtest.h>

#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "support/TestRuntime.h"

using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::AssetHelper::BundleSpriteSource;

TEST(BundleSpriteSource, FindsSpritesOfLoadedBundlesOnly) {
    testsupport::TestRuntime rt;
    BundleSpriteSource sprites;
    engine::render::SpriteImage image;
    EXPECT_FALSE(sprites.Find("SampleSprite", image)) << "nothing is loaded yet";

    bool loaded = false;
    AssetManager::Instance()->LoadAssetBundle("sample", "base",
                                              [&](const std::string&) { loaded = true; });
    for (int i = 0; i < 20 && !loaded; ++i) rt.Step();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(sprites.Find("SampleSprite", image));
    ASSERT_TRUE(image.bytes);
    EXPECT_EQ((*image.bytes)[1], 'P') << "the PNG's own bytes";
    ASSERT_TRUE(sprites.Find("Star", image)) << "a sprite of the bundle's atlas";
    EXPECT_EQ((*image.bytes)[1], 'P');
    EXPECT_FALSE(sprites.Find("SampleText", image)) << "a text asset is no sprite";
    EXPECT_FALSE(sprites.Find("NoSuchSprite", image));
}
