/*
 * Tests the audio layer on its null backend, which keeps a record of played voices and lets them
 * run out on the runtime's clock. One test follows a one-shot and the music through the Audio
 * interface; the other follows a source component up to the destruction of its object. Clips come
 * either from a WAV built in memory, which exercises the parsing, or from a bare name and length
 * given to the backend.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::audio;

namespace {

// A mono 16-bit PCM WAV of the given length at 8 kHz.
std::vector<unsigned char> Wav(float seconds) {
    // For 0.25 s this gives 2000 samples, 4000 data bytes and a 4044-byte file, since the header
    // takes 44.
    auto samples = static_cast<std::uint32_t>(seconds * 8000);
    std::uint32_t data = samples * 2;
    std::vector<unsigned char> b;
    b.reserve(44 + data);
    auto put = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        // Shifting out the low byte first writes little-endian, as WAV requires, whatever the
        // host's byte order.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    put("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 36 and not 44.
    u32(36 + data);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of 2 bytes. It has to change together with the rate or sample
    // width.
    u32(16000);
    u16(2);
    u16(16);
    put("data");
    u32(data);
    // Zero samples are silence; only the length matters to the tests.
    b.resize(b.size() + data, 0);
    return b;
}

}  // namespace

TEST(AudioNull, RecordsWhatPlayedAndEndsOneShotsAfterTheirLength) {
    testsupport::TestRuntime rt;
    Audio& audio = Audio::Get();
    NullAudio* null = audio.Null();
    // The backend pointer is used throughout, so the test stops here if the null backend is not
    // the active one.
    ASSERT_NE(null, nullptr);
    auto wav = Wav(0.25f);
    ASSERT_TRUE(audio.RegisterClip("click", wav));
    EXPECT_FLOAT_EQ(null->ClipLength("click"), 0.25f);
    std::vector<unsigned char> junk{1, 2, 3, 4, 5};
    EXPECT_FALSE(audio.RegisterClip("junk", junk));
    null->AddClip("theme", 10);

    VoiceId click = audio.PlayOneShot("click", 0.5f);
    audio.PlayMusic("theme", true, 0.8f);
    EXPECT_FALSE(audio.PlayOneShot("missing")) << "an unknown clip plays nothing";
    ASSERT_EQ(null->Played().size(), 2u);
    EXPECT_EQ(null->Played()[0].clip, "click");
    EXPECT_FLOAT_EQ(null->Played()[0].params.volume, 0.5f);
    EXPECT_EQ(null->Played()[1].clip, "theme");
    EXPECT_TRUE(null->Played()[1].params.loop);

    // One step reaches 0.125 s of the 0.25 s clip, so it still plays; the second reaches its end.
    rt.Run(1, 0.125);
    EXPECT_EQ(null->State(click), VoiceState::Playing);
    rt.Run(1, 0.125);
    EXPECT_EQ(null->State(click), VoiceState::Stopped);

    audio.PauseMusic();
    EXPECT_EQ(audio.MusicState(), VoiceState::Paused);
    rt.Run(200, 0.125);  // paused music does not run out
    audio.ResumeMusic();
    audio.SetMusicVolume(0.3f);
    EXPECT_EQ(audio.MusicState(), VoiceState::Playing);
    audio.StopMusic();
    EXPECT_EQ(audio.MusicState(), VoiceState::Stopped);
}

TEST(AudioNull, SourcesStopWithTheirObject) {
    testsupport::TestRuntime rt;
    NullAudio* null = Audio::Get().Null();
    null->AddClip("water", 0.5f);
    SceneObject* holder = CreateObject("AudioHelper");
    auto* loop = holder->AddComponent<AudioSource>();
    loop->clip = "water";
    loop->loop = true;
    loop->Play();
    // Ten steps are 1.25 s, two and a half times the clip's length.
    rt.Run(10, 0.125);
    EXPECT_TRUE(loop->IsPlaying()) << "a looping source outlasts its clip";
    loop->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(null->Volume(loop->Voice()), 0.5f);
    loop->Pause();
    EXPECT_EQ(loop->State(), VoiceState::Paused);
    EXPECT_FALSE(loop->IsPlaying());
    Destroy(holder);
    // The voice count is checked after a frame has run following Destroy. The source was only
    // paused before that, so its voice has to be released by the destruction.
    rt.Step();
    EXPECT_EQ(null->LiveVoices(), 0);
}
