/*
 * Checks that a sprite can be looked up by name among the bundles loaded at that moment, and that
 * the answer carries the picture's encoded bytes and the sheet it came from. Each test builds a
 * TestRuntime first, asks the AssetManager singleton for bundles, then steps the runtime until
 * they are in or a step limit runs out. Only then is the sprite source queried; it is never handed
 * a bundle here, so it has to see the manager's loads by itself.
 */
#include <gtest/gtest.h>

#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "support/LogLines.h"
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
    // The load completes while the runtime steps, so frames are pumped until the callback sets the
    // flag. The limit of 20 turns a load that never finishes into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 20 && !loaded; ++i) rt.Step();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(sprites.Find("SampleSprite", image));
    ASSERT_TRUE(image.bytes);
    // A PNG file begins with the byte 0x89 followed by the letters PNG, so index 1 is 'P' only
    // while the bytes are still in file form and not decoded pixels.
    EXPECT_EQ((*image.bytes)[1], 'P') << "the PNG's own bytes";
    ASSERT_TRUE(sprites.Find("Star", image)) << "a sprite of the bundle's atlas";
    EXPECT_EQ((*image.bytes)[1], 'P');
    EXPECT_FALSE(sprites.Find("SampleText", image)) << "a text asset is no sprite";
    EXPECT_FALSE(sprites.Find("NoSuchSprite", image));
}

// "button" is a sound of the audio bundle and a sprite of the reward box's
// atlas: the sprite is found, and the sound is not taken for a missing sprite.
TEST(BundleSpriteSource, AnAssetOfAnotherKindThatSharesANameIsPassedOver) {
    testsupport::TestRuntime rt;
    BundleSpriteSource sprites;
    AssetManager* assets = AssetManager::Instance();
    assets->LoadAssetBundle("audio", "clip", [](const std::string&) {});
    assets->LoadAssetBundle("generalrewardboxlayer", "generalrewardboxlayer",
                            [](const std::string&) {});
    // Both bundles must be in before the lookup, otherwise the two meanings of "button" would not
    // compete and the test would prove nothing.
    const auto loaded = [assets] {
        return assets->AssetBundleReady("audio", "clip") &&
               assets->AssetBundleReady("generalrewardboxlayer", "generalrewardboxlayer");
    };
    for (int i = 0; i < 60 && !loaded(); ++i) rt.Step();
    ASSERT_TRUE(loaded());
    // The capture starts after loading, so a message logged by the load itself cannot upset the
    // check for "button".
    testsupport::LogLines log;
    engine::render::SpriteImage image;
    ASSERT_TRUE(sprites.Find("button", image));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the sheet name has this bundle's prefix.
    EXPECT_EQ(image.sheet.rfind("generalrewardboxlayer/", 0), 0u) << image.sheet;
    EXPECT_TRUE(log.Containing("button").empty());
}

// Two loaded bundles share the name "1" (a background and a stream piece): a
// name that says its bundle gets that bundle's picture.
TEST(BundleSpriteSource, ANameWithItsBundleTellsSharedNamesApart) {
    testsupport::TestRuntime rt;
    BundleSpriteSource sprites;
    int loaded = 0;
    AssetManager::Instance()->LoadAssetBundle("background", "background",
                                              [&](const std::string&) { ++loaded; });
    AssetManager::Instance()->LoadAssetBundle("gamelayer", "gamelayer",
                                              [&](const std::string&) { ++loaded; });
    for (int i = 0; i < 60 && loaded < 2; ++i) rt.Step();
    ASSERT_GE(loaded, 2);
    engine::render::SpriteImage background, stream;
    ASSERT_TRUE(
        sprites.Find(BundleSpriteSource::Qualified("background", "background", "1"), background));
    ASSERT_TRUE(sprites.Find(BundleSpriteSource::Qualified("gamelayer", "gamelayer", "1"), stream));
    EXPECT_NE(*background.bytes, *stream.bytes);
    EXPECT_NE(background.sheet, stream.sheet);
    // Two loaded bundles do hold a "1" at this point, so falling back from the qualified name to
    // the bare one would show up here as a false success.
    EXPECT_FALSE(sprites.Find(BundleSpriteSource::Qualified("sample", "base", "1"), stream))
        << "a bundle that is not loaded holds nothing";
}
