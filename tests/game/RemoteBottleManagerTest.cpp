/*
 * Checks where bottle skin templates come from: local bundles, downloaded bundles, or skin 0 when
 * the asked one cannot be used. The fixture packs small skins into a temporary folder, damages
 * one, starts a runtime on the result and copies some bundles to the download folder. Downloaded
 * skins are registered, by a scan or by InitStorePath(), before Template() asks for them; it steps
 * the runtime until the answer arrives and notes which skin was really drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/BundleObjects.h"
#include "engine/BundlePacker.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/assets/AssetManager.h"
#include "levels/RemoteBottleManager.h"
#include "puzzle/view/BottleParametersManager.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;
using puzzle::BottleParametersManager;

namespace {

constexpr const char* kKey = "sk1nTest#9";
// The last argument of the angle getters picks the columns: for End and index 3, true reads S3,
// 90, where N3 holds 88.
constexpr const char* kConfig =
    "Key,Value,N0,N1,N2,N3,S0,S1,S2,S3\nSerial,4\nStart,,40,60,70,80,40,60,70,80\n"
    "End,,50,66,77,88,60,70,80,90\n";

// Binary mode writes the text byte for byte, without line-end changes.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Skin bundles 0 and 3 (with templates), and two downloadable skins 25 and 31;
// skin 31's table lacks its "End" row; a third, 32, packed but not downloaded,
// lacks its template.
class RemoteBottleManagerTest : public ::testing::Test {
  protected:
    // Order matters: the sources are packed first, then skin 5 is damaged in the packed output, so
    // the manifest still lists it, and only then is the runtime started on that folder.
    RemoteBottleManagerTest() {
        const fs::path src = sources.Path();
        WriteFile(src / "bottle/0/Config.csv", kConfig);
        WriteFile(src / "bottle/0/0.json", R"({"name":"skin0"})");
        WriteFile(src / "bottle/3/Config.csv", kConfig);
        WriteFile(src / "bottle/3/3.json", R"({"name":"skin3"})");
        WriteFile(src / "dl/25/Config.txt", kConfig);
        WriteFile(src / "dl/25/25.json", R"({"name":"skin25"})");
        WriteFile(src / "dl/31/Config.txt", "Key,Value,N0\nSerial,1\nStart,,40\n");
        WriteFile(src / "dl/31/31.json", R"({"name":"skin31"})");
        WriteFile(src / "dl/32/Config.txt", kConfig);  // and no template
        WriteFile(src / "bottle/5/Config.csv", kConfig);
        WriteFile(src / "bottle/5/5.json", R"({"name":"skin5"})");
        std::string error;
        EXPECT_TRUE(engine::BundlePacker::Pack({src.string(), bundles.Path(), kKey}, error))
            << error;
        // Skin 5 is in the manifest, but its file is damaged.
        WriteFile(fs::path(bundles.Path()) / "bottle/5.ab", "damaged bundle bytes");
        engine::RuntimeDef def;
        def.bundlePath = bundles.Path();
        rt = std::make_unique<testsupport::TestRuntime>(def);
        // Downloaded files: 25.ab, sub/31.ab and a file that is no skin.
        const fs::path dl = fs::path(RemoteBottleManager::DownloadPath());
        // The subfolder shows that the scan goes below the download folder. The readme has the
        // right ending but no skin number as its name.
        fs::create_directories(dl / "sub");
        fs::copy_file(fs::path(bundles.Path()) / "dl/25.ab", dl / "25.ab");
        fs::copy_file(fs::path(bundles.Path()) / "dl/31.ab", dl / "sub/31.ab");
        WriteFile(dl / "readme.ab", "not a bundle");
        manager = RemoteBottleManager::GetInstance();
    }
    // The template handed out for a skin, after the loads have run; the skin it
    // was said to be of goes to `drawn`.
    std::shared_ptr<engine::TextAsset> Template(int index) {
        bool answered = false;
        std::shared_ptr<engine::TextAsset> got;
        // Reset so that a skin left from an earlier call cannot pass for this answer.
        drawn = -1;
        manager->GetBottleTemplate(index, [&](std::shared_ptr<engine::TextAsset> t, int skin) {
            answered = true;
            got = std::move(t);
            drawn = skin;
        });
        // The answer may need several steps of the runtime; the limit of 100 turns a missing
        // answer into a failure instead of an endless loop.
        for (int i = 0; i < 100 && !answered; ++i) rt->Step();
        EXPECT_TRUE(answered);
        return got;
    }
    static std::string Name(const std::shared_ptr<engine::TextAsset>& t) {
        return t ? std::string(t->Text()) : std::string("none");
    }

    int drawn = -1;
    // Declared before the runtime, so they are destroyed after it and the bundle folder outlives
    // its user.
    testsupport::TempDir sources, bundles;
    std::unique_ptr<testsupport::TestRuntime> rt;
    RemoteBottleManager* manager = nullptr;
};

}  // namespace

TEST_F(RemoteBottleManagerTest, DownloadedSkinsAreRegisteredByTheirFileNames) {
    manager->LoadDonwloadedBottles();
    const std::string dl = RemoteBottleManager::DownloadPath();
    EXPECT_EQ(manager->RemoteBottles, (std::vector<int>{25, 31}));
    EXPECT_EQ(manager->GetStorePath(25), engine::Files::Combine(dl, "25.ab"));
    EXPECT_EQ(manager->GetStorePath(31),
              engine::Files::Combine(engine::Files::Combine(dl, "sub"), "31.ab"));
    EXPECT_EQ(manager->GetStorePath(40), "");
    EXPECT_FALSE(manager->Exists(40));
    // Registering skin 25 a second time must not add another entry.
    manager->InitStorePath("25", engine::Files::Combine(dl, "25.ab"));
    EXPECT_EQ(manager->RemoteBottles.size(), 2u);
    for (int i = 0; i < 20; ++i) rt->Step();
}

TEST_F(RemoteBottleManagerTest, TemplatesComeWithTheirAnglesAndFallBackToSkinZero) {
    for (int i = 0; i < 20; ++i) rt->Step();  // the local skins' tables arrive
    EXPECT_FLOAT_EQ(BottleParametersManager::GetBottleStartAngleConfig(3, 0, false), 40);
    manager->LoadDonwloadedBottles();
    EXPECT_EQ(Name(Template(3)), R"({"name":"skin3"})");
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(Name(Template(25)), R"({"name":"skin25"})");
    EXPECT_EQ(drawn, 25);
    EXPECT_FLOAT_EQ(BottleParametersManager::GetBottleEndAngleConfig(25, 3, true), 90);
    EXPECT_EQ(Name(Template(31)), R"({"name":"skin0"})") << "a table without End falls back";
    EXPECT_EQ(drawn, 0) << "and says so";
    EXPECT_EQ(Name(Template(99)), R"({"name":"skin0"})") << "an unknown skin falls back";
    EXPECT_EQ(drawn, 0);
}

TEST_F(RemoteBottleManagerTest, ChoosingATemplateKeepsTheOneInUseValid) {
    auto inUse = Template(3);
    ASSERT_TRUE(inUse);
    // Taking another template unloads the bundle of skin 3, but the held asset has to stay
    // readable: unloading the bundle must not destroy what was loaded from it.
    auto next = Template(0);
    ASSERT_TRUE(next);
    // The bottles built from skin 3 still read their template.
    EXPECT_FALSE(inUse->IsDestroyed());
    EXPECT_EQ(Name(inUse), R"({"name":"skin3"})");
    EXPECT_FALSE(
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->AssetBundleLoaded("bottle", "3"));
}

TEST_F(RemoteBottleManagerTest, ASkinBundleThatCannotBeReadDrawsSkinZero) {
    std::vector<std::string> errors;
    // The callback refers to the local list of errors, so it has to be unsubscribed before the
    // test ends.
    const int id =
        engine::Log::Subscribe([&errors](std::string_view m, std::string_view, engine::LogType t) {
            if (t == engine::LogType::Error) errors.emplace_back(m);
        });
    const std::string damaged =
        engine::Files::Combine(RemoteBottleManager::DownloadPath(), "40.ab");
    WriteFile(damaged, "not a bundle either");
    manager->InitStorePath("40", damaged);
    // A local skin and a downloaded one, each unreadable; each answer comes.
    for (int skin : {5, 40}) {
        // Cleared per skin, so the message found below belongs to this skin. It must name the skin
        // that failed and say that skin 0 is drawn.
        errors.clear();
        EXPECT_EQ(Name(Template(skin)), R"({"name":"skin0"})") << skin;
        EXPECT_EQ(drawn, 0) << skin;
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [skin](const std::string& e) {
            return e.find("skin") != std::string::npos &&
                   e.find(std::to_string(skin)) != std::string::npos &&
                   e.find("skin 0 is drawn") != std::string::npos;
        })) << skin;
    }
    engine::Log::Unsubscribe(id);
}

TEST_F(RemoteBottleManagerTest, ADownloadedSkinWithoutItsTemplateDrawsSkinZero) {
    const std::string path = engine::Files::Combine(RemoteBottleManager::DownloadPath(), "32.ab");
    fs::copy_file(fs::path(bundles.Path()) / "dl/32.ab", path);
    manager->InitStorePath("32", path);
    // These steps let the table of skin 32 load before its template is asked for, so a good table
    // with no template is tested.
    for (int i = 0; i < 20; ++i) rt->Step();
    EXPECT_EQ(Name(Template(32)), R"({"name":"skin0"})");
    EXPECT_EQ(drawn, 0) << "its own table was read, but skin 0 is drawn";
    // A second request must fall back too, when the failed first one is already behind it.
    EXPECT_EQ(Name(Template(32)), R"({"name":"skin0"})") << "asked again";
    EXPECT_EQ(drawn, 0);
}
