/*
 * Checks the sound player against a back end that records voices instead of sounding them, so that
 * tests can read what was played, at which volume and in which state. The fixture loads the bundle
 * "art" before any test body runs, because clips are taken from loaded bundles. Effects return a
 * Channel handle that turns false once its channel is destroyed, which happens as frames pass.
 * Music instead runs as a routine that has to be started on the player and needs a frame before
 * its clip is cached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssetTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "framework/AudioHelper.h"
#include "framework/assets/AssetManager.h"
#include "support/TestRuntime.h"

using engine::audio::AudioSource;
using engine::audio::VoiceState;
using GameFrameWork::AudioHelper;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

// The sound player over the recording back end, with the fixture bundle "art"
// (which holds the clip "click", 1 ms long) loaded.
class AudioHelperTest : public ::testing::Test {
  protected:
    // The runtime must exist before the manager, the player and the recording back end are fetched
    // from it. Loading takes several frames, so the constructor steps until the bundle has
    // answered, at most 50 times.
    AudioHelperTest() {
        assettest::PackFixtures(bundles.Path());
        engine::RuntimeDef def;
        def.bundlePath = bundles.Path();
        rt = std::make_unique<testsupport::TestRuntime>(def);
        bool done = false;
        AssetManager::GetInstance()->LoadAssetBundle("art", "art",
                                                     [&](const std::string&) { done = true; });
        for (int i = 0; i < 50 && !done; ++i) rt->Step();
        EXPECT_TRUE(done);
        sound = AudioHelper::GetInstance();
        null = engine::audio::Audio::Get().Null();
    }
    AudioHelper::Channel Play(bool cache, bool loop) {
        return sound->PlayEffect("art", "art", "click", "", cache, loop);
    }

    // Declared before the runtime so that the folder outlives it; the two plain pointers below own
    // nothing.
    testsupport::TempDir bundles;
    std::unique_ptr<testsupport::TestRuntime> rt;
    AudioHelper* sound = nullptr;
    engine::audio::NullAudio* null = nullptr;
};

}  // namespace

TEST_F(AudioHelperTest, SwitchesAndEmptyNamesPlayNothing) {
    // The two switches are turned off one at a time, which shows that either of them alone
    // silences effects.
    sound->CanPlayEffectAudio = false;
    EXPECT_FALSE(Play(false, false));
    sound->CanPlayEffectAudio = true;
    sound->CanPlayAudio = false;
    EXPECT_FALSE(Play(false, false));
    sound->CanPlayAudio = true;
    EXPECT_FALSE(sound->PlayEffect("art", "art", "", "", false, false));
    EXPECT_TRUE(sound->EffectChannels().empty());
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(null->Played().empty());

    assettest::LogCapture log;
    EXPECT_FALSE(sound->PlayEffect("art", "art", "missing", "", true, false));
    // Cache keys are file, bundle and clip name run together, here "art" + "art" + "missing". A
    // clip that could not be loaded leaves no entry even though caching was asked for.
    EXPECT_FALSE(sound->IsCached("artartmissing"));
}

TEST_F(AudioHelperTest, ClipsAreCachedOnlyWhenAskedUnderFileBundleAndClipName) {
    ASSERT_TRUE(Play(false, false));
    EXPECT_EQ(sound->CachedClipCount(), 0u);
    ASSERT_TRUE(Play(true, false));
    EXPECT_TRUE(sound->IsCached("artartclick"));
    ASSERT_TRUE(Play(true, false));
    // The second caching play reuses the entry, so there is one clip for three plays: one uncached
    // and two cached.
    EXPECT_EQ(sound->CachedClipCount(), 1u);
    EXPECT_EQ(null->Played().size(), 3u);
    EXPECT_EQ(null->Played().back().clip, "artartclick");
}

TEST_F(AudioHelperTest, FinishedOneShotsGoLoopsStayUntilStopped) {
    AudioHelper::Channel shot = Play(false, false);
    AudioHelper::Channel loop = Play(false, true);
    EXPECT_EQ(sound->EffectChannels().size(), 2u);
    // Three frames of 0.02 s make 60 ms, far more than the clip's 1 ms.
    rt->Run(3, 0.02);  // the 1 ms clip has ended; the looping one plays on
    EXPECT_FALSE(shot) << "destroyed after it ended";
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->State(), VoiceState::Playing);
    EXPECT_EQ(sound->EffectChannels().size(), 1u);
    sound->StopEffectAudio(loop.Get());
    // Stopping a null channel must do no harm, as callers may hold a handle whose channel has
    // already gone.
    sound->StopEffectAudio(nullptr);
    // A stopped channel is cleared away in the next frame, after which its handle turns false.
    rt->Step();
    EXPECT_FALSE(loop);
    EXPECT_TRUE(sound->EffectChannels().empty());
    EXPECT_EQ(null->LiveVoices(), 0);
}

TEST_F(AudioHelperTest, PausedEffectsSurviveTheCleanUpAndResume) {
    AudioHelper::Channel loop = Play(false, true);
    sound->PauseEff();
    // The same frames that clear finished effects run here, so the handle would turn false if
    // paused were taken for finished.
    rt->Run(3, 0.02);
    ASSERT_TRUE(loop) << "a paused channel has not finished";
    EXPECT_EQ(loop->State(), VoiceState::Paused);
    sound->ReusmeAll();
    EXPECT_EQ(loop->State(), VoiceState::Playing);
}

TEST_F(AudioHelperTest, EffectVolumeReachesLiveAndLaterChannels) {
    AudioHelper::Channel first = Play(false, true);
    // Set between the two plays, so one channel is reached while live and the other takes the
    // volume when it starts.
    sound->SetEffectVolume(0.5f);
    AudioHelper::Channel second = Play(false, true);
    EXPECT_FLOAT_EQ(null->Volume(first->Voice()), 0.5f);
    EXPECT_FLOAT_EQ(null->Volume(second->Voice()), 0.5f);
    EXPECT_FLOAT_EQ(sound->EffectVolume(), 0.5f);

    sound->StartRoutine(sound->PlayBgm("art", "art", "click", "", true, true));
    rt->Step();
    sound->SetBgmVolumeByTime(0.25f, 3);
    EXPECT_FLOAT_EQ(sound->BgVolume(), 0.25f);
    EXPECT_FLOAT_EQ(null->Volume(sound->BgmVoice()), 1.0f) << "the channel keeps its volume";
    sound->SetBgmVolume(0.3f);
    EXPECT_FLOAT_EQ(null->Volume(sound->BgmVoice()), 0.3f);
}

TEST_F(AudioHelperTest, MusicRoutineLoadsWaitsAFrameCachesAndPlays) {
    sound->StartRoutine(sound->PlayBgm("art", "art", "click", "", true, true));
    // Starting the routine runs it only as far as its first wait, and the clip enters the cache
    // after that.
    EXPECT_FALSE(sound->IsCached("artartclick")) << "cached only after a frame";
    rt->Step();
    EXPECT_TRUE(sound->IsCached("artartclick"));
    engine::audio::Audio& service = engine::audio::Audio::Get();
    EXPECT_EQ(service.MusicClip(), "artartclick");
    EXPECT_TRUE(null->Played().back().params.loop);
    EXPECT_EQ(service.MusicState(), VoiceState::Playing);
    sound->PauseAll();
    EXPECT_EQ(service.MusicState(), VoiceState::Paused);
    sound->ResumeBgm();
    EXPECT_EQ(service.MusicState(), VoiceState::Playing);
    sound->StopBgm();
    EXPECT_EQ(service.MusicState(), VoiceState::Stopped);

    sound->CanPlayBgm = false;
    // Clears the plays recorded above, so that an empty record proves that the disabled music did
    // not start.
    null->ClearRecord();
    sound->StartRoutine(sound->PlayBgm("art", "art", "click", "", true, true));
    rt->Step();
    EXPECT_TRUE(null->Played().empty());
}
