/*
 * Checks how AssetManager turns a file and bundle name into a key such as "top/top.ab", loads what
 * that bundle depends on first, and shares loaded bundles between requests by counting references.
 * The fixture's Request() appends every answer to one list, which KeysOf() filters by requester
 * and RunUntilAnswered() polls while stepping frames. Objects can be loaded once their bundle has
 * been answered, and are asked for by the key of the bundle that holds them. Releasing a bundle
 * also releases its hold on its dependencies. The last test reads the bundles of the build through
 * a default runtime instead of packed fixtures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/Files.h"
#include "framework/CSVDataHelper.h"
#include "framework/assets/AssetManager.h"
#include "support/TestRuntime.h"

using GameFrameWork::CSVDataHelper;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

// One callback as it happened. Frame and thread are taken inside the callback, so a test can check
// afterwards that the answer came in a later frame and on the main thread.
struct Answer {
    std::string requester;
    std::string key;
    long long frame;
    std::thread::id thread;
};

class AssetManagerTest : public ::testing::Test {
  protected:
    AssetManagerTest() { Start(true); }

    // Starts the runtime, or restarts it on the same folder. The old runtime is dropped first so
    // that two never exist together, and the manager is fetched again for the new one. Pass false
    // to keep changes a test made in the folder, as packing again would overwrite them.
    void Start(bool pack) {
        rt_.reset();
        if (pack) assettest::PackFixtures(bundles_.Path());
        engine::RuntimeDef def;
        def.bundlePath = bundles_.Path();
        rt_ = std::make_unique<testsupport::TestRuntime>(def);
        am_ = AssetManager::GetInstance();
    }

    // Requests a bundle, recording every answer under the requester's name.
    void Request(const std::string& requester, const std::string& file, const std::string& bundle) {
        // The requester is captured by copy because the answer may come frames after Request() has
        // returned and its parameter is gone.
        am_->LoadAssetBundle(file, bundle, [this, requester](const std::string& key) {
            answers_.push_back(
                {requester, key, rt_->Rt().Time().frameCount, std::this_thread::get_id()});
        });
    }
    std::vector<std::string> KeysOf(const std::string& requester) const {
        std::vector<std::string> out;
        for (const Answer& a : answers_)
            if (a.requester == requester) out.push_back(a.key);
        return out;
    }
    // Steps frames until the requester has heard `key` (at most 100 frames).
    bool RunUntilAnswered(const std::string& requester, const std::string& key) {
        // Looks before it steps, so an answer that was given inside the request costs no frame.
        for (int i = 0; i < 100; ++i) {
            for (const Answer& a : answers_)
                if (a.requester == requester && a.key == key) return true;
            rt_->Step();
        }
        return false;
    }
    std::shared_ptr<engine::TextAsset> Text(const std::string& file, const std::string& bundle,
                                            const std::string& name, bool cache = false) {
        return am_->LoadObject<engine::TextAsset>(file, bundle, name, cache, ".txt");
    }

    testsupport::TempDir bundles_;
    std::unique_ptr<testsupport::TestRuntime> rt_;
    AssetManager* am_ = nullptr;
    std::vector<Answer> answers_;
};

TEST_F(AssetManagerTest, DependenciesAreAnsweredDeepestFirstOnTheMainThreadInLaterFrames) {
    const long long requestFrame = rt_->Rt().Time().frameCount;
    Request("a", "top", "top");
    EXPECT_TRUE(am_->AssetBundleLoaded("top", "top"));  // from the moment of the request
    EXPECT_TRUE(answers_.empty());
    // The requested bundle answers after its dependencies, so once its key is heard the whole list
    // is complete.
    ASSERT_TRUE(RunUntilAnswered("a", "top/top.ab"));
    EXPECT_EQ(KeysOf("a"), (std::vector<std::string>{"deep/deep.ab", "mid/mid.ab",
                                                     "common/common.ab", "top/top.ab"}));
    for (const Answer& a : answers_) {
        EXPECT_GT(a.frame, requestFrame);
        EXPECT_EQ(a.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(Text("top", "top", "Top")->Text(), "top\n");
    // A dependency's objects are reached by naming the dependency's own key.
    EXPECT_EQ(Text("deep", "deep", "Deep")->Text(), "deep\n");
}

TEST_F(AssetManagerTest, ARequestWhileLoadingIsAnsweredOnceItHasLoaded) {
    // The second request arrives while the first is still loading the same bundle. It joins that
    // load, and hears the bundle's own key but none of its dependencies.
    Request("first", "top", "top");
    bool usableWhenAnswered = false;
    am_->LoadAssetBundle("top", "top", [&](const std::string& key) {
        answers_.push_back(
            {"second", key, rt_->Rt().Time().frameCount, std::this_thread::get_id()});
        // Tried inside the callback because that is the earliest moment at which a caller may rely
        // on the bundle.
        usableWhenAnswered = Text("top", "top", "Top") != nullptr;
    });
    // AssetBundleLoaded() is already true at this stage, but that alone must not produce an
    // answer: nothing is heard until the load is done.
    rt_->Step();
    EXPECT_TRUE(KeysOf("second").empty());
    ASSERT_TRUE(RunUntilAnswered("second", "top/top.ab"));
    EXPECT_EQ(KeysOf("second"), std::vector<std::string>{"top/top.ab"});
    EXPECT_TRUE(usableWhenAnswered);
    EXPECT_EQ(KeysOf("first").back(), "top/top.ab");

    // Once loaded, a request is answered at once, inside the call.
    Request("third", "top", "top");
    EXPECT_EQ(KeysOf("third"), std::vector<std::string>{"top/top.ab"});
}

TEST_F(AssetManagerTest, ASharedDependencyStaysUntilTheLastGroupReleasesIt) {
    Request("top", "top", "top");
    ASSERT_TRUE(RunUntilAnswered("top", "top/top.ab"));
    Request("other", "other", "other");
    ASSERT_TRUE(RunUntilAnswered("other", "other/other.ab"));
    // "common" was loaded once, by the first group, and is held by both.
    EXPECT_EQ(KeysOf("other"), std::vector<std::string>{"other/other.ab"});
    // The count is per group, not per object: one for "top" and one for "other".
    EXPECT_EQ(am_->AllLoadBundle.ReferenceCount("common/common.ab"), 2);

    auto common = Text("common", "common", "Common");
    ASSERT_TRUE(common);
    // Takes the count of "common" from 2 to 1. The bundles needed by "top" alone leave the table,
    // while "common" stays with its loaded objects intact.
    am_->DisposeAssetBundle("top", "top", true);
    EXPECT_FALSE(am_->AssetBundleLoaded("top", "top"));
    EXPECT_EQ(am_->AllLoadBundle.Keys(),
              (std::vector<std::string>{"common/common.ab", "other/other.ab"}));
    EXPECT_FALSE(common->IsDestroyed());
    EXPECT_EQ(Text("common", "common", "Common")->Text(), "common\n");

    // Now the count falls from 1 to 0, so the bundle goes too, and the true argument destroys the
    // object still held by this test.
    am_->DisposeAssetBundle("other", "other", true);
    EXPECT_EQ(am_->AllLoadBundle.Count(), 0u);
    EXPECT_TRUE(common->IsDestroyed());
    assettest::LogCapture log;
    EXPECT_EQ(Text("common", "common", "Common"), nullptr);
    EXPECT_TRUE(log.HasError("GetSingleABLoader == null, 请检查！common/common.ab"));

    // Loaded again from storage by the next group that needs it.
    Request("again", "other", "other");
    ASSERT_TRUE(RunUntilAnswered("again", "other/other.ab"));
    EXPECT_EQ(KeysOf("again"), (std::vector<std::string>{"common/common.ab", "other/other.ab"}));
}

TEST_F(AssetManagerTest, ABundleLoadedAsADependencyIsAnsweredWhenRequestedItself) {
    Request("top", "top", "top");
    ASSERT_TRUE(RunUntilAnswered("top", "top/top.ab"));
    // Asking for a dependency by name makes the request a holder in its own right. When "top" is
    // released, "common" therefore stays usable, while "deep", held through "top" alone, is gone.
    Request("common", "common", "common");
    ASSERT_TRUE(RunUntilAnswered("common", "common/common.ab"));
    am_->DisposeAssetBundle("top", "top", false);
    EXPECT_EQ(Text("common", "common", "Common")->Text(), "common\n");
    EXPECT_EQ(Text("deep", "deep", "Deep", false), nullptr);
}

TEST_F(AssetManagerTest, ACorruptBundleIsRefusedAndARequestAfterTheFixLoadsIt) {
    const std::string mid = bundles_.Path() + "/mid/mid.ab";
    auto good = engine::Files::ReadText(mid);
    ASSERT_TRUE(good);
    // Half a file is enough to be recognised as truncated. The copy in memory is written back
    // later to stand for a repaired download.
    ASSERT_TRUE(engine::Files::WriteAtomic(mid, good->substr(0, good->size() / 2)));

    assettest::LogCapture log;
    Request("a", "top", "top");
    // Runs a fixed number of frames, since the final answer this request would wait for does not
    // come.
    rt_->Run(30);
    // "deep" loads before "mid" and so is still answered. The failure of "mid" then makes "top"
    // unusable, and the whole group is dropped, including the bundle that did load.
    EXPECT_EQ(KeysOf("a"), std::vector<std::string>{"deep/deep.ab"});
    EXPECT_TRUE(log.HasError(mid + " (truncated"));
    EXPECT_TRUE(
        log.HasError("top/top.ab is not usable: the bundle it needs, mid/mid.ab, did not load"));
    EXPECT_FALSE(am_->AssetBundleLoaded("top", "top"));
    EXPECT_EQ(am_->AllLoadBundle.Count(), 0u);

    ASSERT_TRUE(engine::Files::WriteAtomic(mid, *good));
    // Works because the failed group left nothing behind: the name counts as not loaded, so this
    // request starts a new load from storage.
    Request("b", "top", "top");
    ASSERT_TRUE(RunUntilAnswered("b", "top/top.ab"));
}

TEST_F(AssetManagerTest, ReleasingWhileLoadingEndsTheLoadQuietly) {
    Request("a", "top", "top");
    rt_->Run(3);
    am_->DisposeAssetBundle("top", "top", true);
    // Some dependencies may have been answered in the three frames before the release. The count
    // is taken here so that only answers after the release would fail the test.
    size_t heard = answers_.size();
    rt_->Run(30);
    EXPECT_EQ(answers_.size(), heard);
    EXPECT_EQ(am_->AllLoadBundle.Count(), 0u);
}

TEST_F(AssetManagerTest, ReleasingAnUnknownBundleLogsAndChangesNothing) {
    Request("a", "other", "other");
    ASSERT_TRUE(RunUntilAnswered("a", "other/other.ab"));
    assettest::LogCapture log;
    am_->DisposeAssetBundle("nope", "nope", true);
    EXPECT_TRUE(
        log.HasError("/DisposeAllAssets()/找不到场景名称，无法释放资源，请检查！fileName=nope"));
    EXPECT_TRUE(am_->AssetBundleLoaded("other", "other"));
}

TEST_F(AssetManagerTest, SpritesComeFromTheirAtlas) {
    Request("a", "art", "art");
    ASSERT_TRUE(RunUntilAnswered("a", "art/art.ab"));
    auto star = am_->LoadSpriteFromSpriteAtlas("art", "art", "icons", "star", true);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Name(), "star");
    // Asking for caching does not make the atlas path return the same sprite: a new object comes
    // back for the same name.
    EXPECT_NE(am_->LoadSpriteFromSpriteAtlas("art", "art", "icons", "star", true), star);
    assettest::LogCapture log;
    EXPECT_EQ(am_->LoadSpriteFromSpriteAtlas("art", "art", "icons", "moon", true), nullptr);
    EXPECT_EQ(am_->LoadSpriteFromSpriteAtlas("art", "art", "nothing", "star", true), nullptr);
    // One error for the sprite missing from an existing atlas and one for the missing atlas.
    EXPECT_EQ(log.Errors().size(), 2u);
    auto coin = am_->LoadObjectFromAssetBundleSubAssets<engine::Sprite>("art", "art", "icons",
                                                                        "coin", false);
    ASSERT_TRUE(coin);
}

TEST_F(AssetManagerTest, TablesAreReadFromLoadedBundles) {
    Request("a", "art", "art");
    ASSERT_TRUE(RunUntilAnswered("a", "art/art.ab"));
    auto table =
        CSVDataHelper::GetInstance()->LoadFromAssetBundle("art", "art", "TableTurnConfig", false);
    ASSERT_TRUE(table);
    // The table is named after file, bundle and asset, joined with slashes.
    EXPECT_EQ(table->Name(), "art/art/TableTurnConfig");
    EXPECT_EQ(table->GetDataObject("f1")->GetValue("name"), "coins, small");
    EXPECT_EQ(table->GetDataObject("f2")->GetIntForKey("count"), 2);
    assettest::LogCapture log;
    // Both a missing asset in a loaded bundle and a bundle that was not requested give null, so
    // callers have to test the result.
    EXPECT_EQ(CSVDataHelper::GetInstance()->LoadFromAssetBundle("art", "art", "Missing", false),
              nullptr);
    EXPECT_EQ(CSVDataHelper::GetInstance()->LoadFromAssetBundle("nope", "nope", "X", false),
              nullptr);
}

TEST_F(AssetManagerTest, WithoutAManifestRequestsAreRefused) {
    ASSERT_TRUE(engine::Files::Remove(bundles_.Path() + "/ab_local"));
    // Restarts without packing, because packing would write the manifest file again.
    Start(false);
    assettest::LogCapture log;
    Request("a", "top", "top");
    rt_->Run(10);
    EXPECT_TRUE(answers_.empty());
    EXPECT_TRUE(log.HasError("加载失败："));
    EXPECT_TRUE(log.HasError("_ManifestObj is null"));
    EXPECT_FALSE(am_->AssetBundleLoaded("top", "top"));
}

// The bundles the build packed from assets/bundles.
TEST(PackedBundles, LoadFromTheBuildsBundleFolder) {
    testsupport::TestRuntime rt;
    std::vector<std::string> keys;
    AssetManager::GetInstance()->LoadAssetBundle(
        "sample", "table", [&](const std::string& key) { keys.push_back(key); });
    // Waits for two keys, the dependency and the requested bundle, and gives up after 100 frames
    // so that a failed load cannot hang the test.
    for (int i = 0; i < 100 && keys.size() < 2; ++i) rt.Step();
    EXPECT_EQ(keys, (std::vector<std::string>{"sample/base.ab", "sample/table.ab"}));
    auto table =
        CSVDataHelper::GetInstance()->LoadFromAssetBundle("sample", "table", "SampleConfig", false);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetDataObject("2")->GetValue("name"), "pear, green");
    auto text = AssetManager::GetInstance()->LoadObject<engine::TextAsset>("sample", "base",
                                                                           "SampleText", false);
    ASSERT_TRUE(text);
    EXPECT_NE(text->Text().find("sample/base"), std::string::npos);
}

}  // namespace
