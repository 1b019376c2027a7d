/*
 * Drives SingleABLoader against bundles packed into a temporary folder, checking when a load
 * completes, what its object cache answers, what disposal leaves alive and how bad files are
 * reported. The fixture packs the folder, starts a runtime on it and then creates a driver object
 * whose component runs the loaders' routines. Tests either load synchronously through Loaded() or
 * start the async routine on the driver and step frames with Run(), because a started load has not
 * called back when StartRoutine returns. Failures are read from HasFailed() and the captured log,
 * since a failed load does not invoke the completion callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "framework/assets/SingleABLoader.h"
#include "support/TestRuntime.h"

using GameFrameWork::AssetHelper::SingleABLoader;

namespace {

// Runs routines for the loaders under test.
class Driver : public engine::Component {};

class AssetLoaderTest : public ::testing::Test {
  protected:
    // The folder is filled before the runtime is pointed at it, and the runtime exists before an
    // engine object is created in it. Keep this order when adding set-up steps.
    AssetLoaderTest() {
        assettest::PackFixtures(bundles_.Path());
        engine::RuntimeDef def;
        def.bundlePath = bundles_.Path();
        rt_ = std::make_unique<testsupport::TestRuntime>(def);
        driver_ = engine::CreateObject("driver")->AddComponent<Driver>();
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function. After a
    // failed load the test is marked failed but still receives the loader.
    std::unique_ptr<SingleABLoader> Loaded(const std::string& key) {
        auto loader = std::make_unique<SingleABLoader>(key, nullptr);
        loader->LoadAssetBundleLocalSync();
        EXPECT_TRUE(loader->IsLoaded()) << key;
        return loader;
    }

    // Members are destroyed in reverse order, so the runtime ends before the folder its bundle
    // path names. The driver pointer does not own its component and is of use only while the
    // runtime lives.
    testsupport::TempDir bundles_;
    std::unique_ptr<testsupport::TestRuntime> rt_;
    Driver* driver_ = nullptr;
};

TEST_F(AssetLoaderTest, AsyncLoadCompletesInALaterFrameOnTheMainThread) {
    std::vector<std::string> done;
    long long requestFrame = rt_->Rt().Time().frameCount;
    // Starts below any real frame number, so the later EXPECT_GT also fails if the callback did
    // not run.
    long long doneFrame = -1;
    std::thread::id doneThread;
    SingleABLoader loader("art/art.ab", [&](const std::string& key) {
        done.push_back(key);
        doneFrame = rt_->Rt().Time().frameCount;
        doneThread = std::this_thread::get_id();
    });
    EXPECT_EQ(loader.Location(), bundles_.Path() + "/art/art.ab");
    driver_->StartRoutine(loader.LoadAssetBundleLocalAsync());
    // StartRoutine already runs the routine up to its first wait: the loader is loading by now,
    // yet the callback has not been called from inside this call.
    EXPECT_TRUE(loader.IsLoading());
    EXPECT_TRUE(done.empty());
    rt_->Run(2);
    EXPECT_EQ(done, std::vector<std::string>{"art/art.ab"});
    EXPECT_GT(doneFrame, requestFrame);
    EXPECT_EQ(doneThread, std::this_thread::get_id());
    EXPECT_TRUE(loader.IsLoaded());
}

TEST_F(AssetLoaderTest, CacheServesTheSameObjectAndRespectsItsClass) {
    auto loader = Loaded("art/art.ab");
    auto a = loader->LoadResource<engine::TextAsset>("TableTurnConfig", true);
    auto b = loader->LoadResource<engine::TextAsset>("TableTurnConfig", true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    auto c = loader->LoadResource<engine::TextAsset>("logo", false);
    auto d = loader->LoadResource<engine::TextAsset>("logo", false);
    ASSERT_TRUE(c && d);
    EXPECT_NE(c, d);  // loaded again from the bundle
    // Once the sprite "logo" is cached, the text of that name answers absent.
    ASSERT_TRUE(loader->LoadResource<engine::Sprite>("logo", true));
    // Capturing starts here so that the two kinds of miss can be told apart. A cached object of
    // another class yields null silently, although the bundle does hold a text "logo"; a name
    // found in neither cache nor bundle yields null with an error.
    assettest::LogCapture log;
    EXPECT_EQ(loader->LoadResource<engine::TextAsset>("logo", true), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(loader->LoadResource<engine::TextAsset>("nothing", false), nullptr);
    EXPECT_TRUE(log.HasError("/LoadResource<T>()/参数 tmpTResources==null, 请检查！nothing"));
}

TEST_F(AssetLoaderTest, SubObjectsAreCachedUnderTheirOwnName) {
    auto loader = Loaded("art/art.ab");
    auto star = loader->LoadResourceFromAssetBundleSubAsset<engine::Sprite>("icons", "star", true);
    ASSERT_TRUE(star);
    // A PNG starts with an 8-byte signature, so more than 8 bytes means that image data follows
    // it.
    EXPECT_GT(star->PngBytes().size(), 8u);
    // "star" is no asset of its own: only the cache can answer this.
    EXPECT_EQ(loader->LoadResource<engine::Sprite>("star", false), star);
    assettest::LogCapture log;
    // The number in the message tells which lookup failed: 2 when the parent asset exists but has
    // no such sub-object, 1 when the parent itself is missing.
    EXPECT_EQ(loader->LoadResourceFromAssetBundleSubAsset<engine::Sprite>("icons", "moon", false),
              nullptr);
    EXPECT_TRUE(log.HasError("/LoadResourceFromSubAsset null 2, 请检查: moon"));
    EXPECT_EQ(loader->LoadResourceFromAssetBundleSubAsset<engine::Sprite>("nothing", "x", false),
              nullptr);
    EXPECT_TRUE(log.HasError("/LoadResourceFromSubAsset null 1, 请检查: nothing"));
}

TEST_F(AssetLoaderTest, DisposeKeepsObjectsAndDisposeAllDestroysThem) {
    auto loader = Loaded("art/art.ab");
    auto kept = loader->LoadResource<engine::TextAsset>("TableTurnConfig", true);
    // Dispose gives up the bundle but not the objects served from it, so the text stays readable
    // through the pointer still held.
    loader->Dispose();
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_NE(kept->Text().find("coins, small"), std::string::npos);

    assettest::LogCapture log;
    // This name was cached before the disposal, yet the answer is null: a disposed loader does not
    // serve from its old cache.
    EXPECT_EQ(loader->LoadResource<engine::TextAsset>("TableTurnConfig", true), nullptr);
    EXPECT_TRUE(log.HasError("/LoadResource()/ 参数_AssetLoader==null  ,请检查！TableTurnConfig"));
    loader->Dispose();
    EXPECT_TRUE(log.HasError("/Dispose()/参数 _AssetLoader==Null , 请检查！"));

    loader->LoadAssetBundleLocalSync();  // can load anew
    auto gone = loader->LoadResource<engine::TextAsset>("TableTurnConfig", false);
    auto clip = loader->LoadResource<engine::AudioClip>("click", false);
    ASSERT_TRUE(gone && clip);
    EXPECT_EQ(clip->Format(), engine::AudioFormat::Wav);
    // Destroys objects that were loaded without caching as well. The shared pointers held here
    // stay valid, but what they point to is marked destroyed and has lost its content.
    loader->DisposeALL();
    EXPECT_TRUE(gone->IsDestroyed());
    EXPECT_TRUE(gone->Text().empty());
    EXPECT_TRUE(clip->Bytes().empty());
}

TEST_F(AssetLoaderTest, TruncatedOrCorruptFilesAreRefusedWithoutCompletion) {
    auto bytes = engine::Files::ReadText(bundles_.Path() + "/art/art.ab");
    ASSERT_TRUE(bytes);
    testsupport::TempDir downloads;
    const std::string truncated = downloads.Path() + "/cut.ab";
    const std::string flipped = downloads.Path() + "/flip.ab";
    ASSERT_TRUE(engine::Files::WriteAtomic(truncated, bytes->substr(0, bytes->size() - 7)));
    std::string damaged = *bytes;
    // The length is unchanged and the byte lies ahead of the four checksum bytes at the end, so
    // this copy fails on its checksum, while the shortened one fails on its length.
    damaged[damaged.size() - 20] ^= 0x40;
    ASSERT_TRUE(engine::Files::WriteAtomic(flipped, damaged));

    assettest::LogCapture log;
    int completions = 0;
    auto count = [&](const std::string&) { ++completions; };
    SingleABLoader cut("cut", truncated, count, true);
    SingleABLoader flip("flip", flipped, count, true);
    SingleABLoader missing("missing", downloads.Path() + "/none.ab", count, true);
    EXPECT_EQ(cut.Location(), "file://" + truncated);
    driver_->StartRoutine(cut.LoadAssetBundleLocalAsync());
    driver_->StartRoutine(flip.LoadAssetBundleLocalAsync());
    driver_->StartRoutine(missing.LoadAssetBundleLocalAsync());
    rt_->Run(3);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(cut.HasFailed() && flip.HasFailed() && missing.HasFailed());
    EXPECT_TRUE(
        log.HasError("下载出错，请检查！ AssetBundle URL: file://" + truncated + " (truncated"));
    EXPECT_TRUE(log.HasError("file://" + flipped + " (checksum mismatch"));
    EXPECT_TRUE(
        log.HasError("cannot read the bundle file file://" + downloads.Path() + "/none.ab"));
    EXPECT_EQ(cut.LoadResource<engine::TextAsset>("TableTurnConfig", false), nullptr);
}

TEST_F(AssetLoaderTest, ALoaderDestroyedWhileLoadingNeverCallsBack) {
    int completions = 0;
    auto loader =
        std::make_unique<SingleABLoader>("art/art.ab", [&](const std::string&) { ++completions; });
    driver_->StartRoutine(loader->LoadAssetBundleLocalAsync());
    // The driver still holds the started routine when its loader goes away, so the frames run
    // below must neither touch the loader nor call its callback. The second loader covers the same
    // rule for Cancel(), where the object survives.
    loader.reset();
    SingleABLoader cancelled("art/art.ab", [&](const std::string&) { ++completions; });
    driver_->StartRoutine(cancelled.LoadAssetBundleLocalAsync());
    cancelled.Cancel();
    rt_->Run(3);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(cancelled.IsLoaded());
}

TEST(AssetLoaderSettings, BundlesWithoutTheirSettingsCannotBeRead) {
    testsupport::TempDir bundles;
    assettest::PackFixtures(bundles.Path());
    // The settings file has to go before the runtime starts, which is why this test builds its own
    // runtime instead of using the fixture.
    ASSERT_TRUE(engine::Files::Remove(bundles.Path() + "/bundle.settings"));
    engine::RuntimeDef def;
    def.bundlePath = bundles.Path();
    testsupport::TestRuntime rt(def);
    assettest::LogCapture log;
    SingleABLoader loader("art/art.ab", nullptr);
    loader.LoadAssetBundleLocalSync();
    EXPECT_TRUE(loader.HasFailed());
    // Two errors follow from one cause: the key cannot be read, so the bundle's leading bytes stay
    // scrambled and the decoder does not recognise the file.
    EXPECT_TRUE(log.HasError("bundle settings: cannot read"));
    EXPECT_TRUE(log.HasError("not a bundle file"));
}

}  // namespace
