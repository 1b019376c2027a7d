// Every bottle skin ships its own look: a layout whose glass, highlight, cork
// and shadow name sprites of its own, found in the play screen's bundle, and
// an atlas with its shop pictures.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "framework/ui/SceneObjectHelper.h"
#include "puzzle/view/BottleCtrl.h"
#include "support/TestRuntime.h"

using GameFrameWork::AssetHelper::AssetManager;

// Loads the play screen's bundle and the 21 bottle bundles, then checks each skin in turn by
// building its layout and looking up what that layout names. The loads finish through callbacks,
// so the runtime has to be stepped until they have all reported before any object is read from a
// bundle. Each skin's glass name is gathered along the way, and the set is counted at the end to
// show that no two skins share one.
TEST(BottleSkinArt, EverySkinDrawsWithItsOwnSprites) {
    testsupport::TestRuntime rt;
    puzzle::BottleCtrl::RegisterLayoutTypes();
    auto* assets = AssetManager::GetInstance();
    std::set<std::string> loaded;
    // A set, so a key reported twice still counts once; the wait below needs 22 different keys,
    // one for gamelayer and 21 for skins 0 to 20.
    auto note = [&](const std::string& key) { loaded.insert(key); };
    assets->LoadAssetBundle("gamelayer", "gamelayer", note);
    for (int n = 0; n <= 20; ++n) assets->LoadAssetBundle("bottle", std::to_string(n), note);
    for (int i = 0; i < 200 && loaded.size() < 22; ++i) rt.Step();
    ASSERT_EQ(loaded.size(), 22u);
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
    std::set<std::string> glasses;
    for (int n = 0; n <= 20; ++n) {
        const std::string bundle = std::to_string(n);
        auto text = assets->LoadObject<engine::TextAsset>("bottle", bundle, bundle, false);
        ASSERT_TRUE(text) << "skin " << n << " has its layout";
        auto tpl = engine::ui::LayoutTemplate::Parse(text->Text(), "bottle/" + bundle);
        ASSERT_TRUE(tpl) << n;
        engine::SceneObject* bottle = tpl->Instantiate(nullptr);
        ASSERT_NE(bottle->GetComponent<puzzle::BottleCtrl>(), nullptr) << n;
        for (const char* part : {"Glass", "Highlight", "Cork", "Shadow"}) {
            engine::SceneObject* o =
                GameFrameWork::SceneObjectHelper::FindTheChildNode(bottle, part);
            ASSERT_NE(o, nullptr) << part << " of skin " << n;
            const std::string& name = o->GetComponent<engine::ui::Image>()->sprite;
            // The underscore keeps skin 1 apart from skins 10 to 19: a name starting with
            // "skin10_" does not start with "skin1_".
            EXPECT_EQ(name.rfind("skin" + bundle + "_", 0), 0u) << part << " of skin " << n;
            engine::render::SpriteImage image;
            EXPECT_TRUE(sprites.Find(name, image)) << name;
            if (std::string(part) == "Glass") glasses.insert(name);
        }
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_NE(bottle->FindChild("Content")->FindChild(std::to_string(slot)), nullptr);
        auto atlas = assets->LoadObject<engine::SpriteAtlas>("bottle", bundle, bundle, false);
        ASSERT_TRUE(atlas) << "skin " << n << " has its atlas";
        // For skin 7 these are the pictures "bottle7" and "bottle_festival_big_7".
        EXPECT_TRUE(atlas->GetSprite("bottle" + bundle)) << n;
        EXPECT_TRUE(atlas->GetSprite("bottle_festival_big_" + bundle)) << n;
        engine::Destroy(bottle);
    }
    EXPECT_EQ(glasses.size(), 21u) << "no two skins share a glass";
}
