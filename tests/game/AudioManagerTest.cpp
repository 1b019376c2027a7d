/*
 * Runs the game's audio manager against a silent backend that records which clips were started, so
 * the tests check sound by asset name and playback state. The fixture first loads two sound
 * bundles and waits for both, because a clip can only be found once its bundle is in. Clip tests
 * play something and then read the record, which empties it for the next check. Music tests hand a
 * routine to a host component and step the runtime before they ask for the state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "framework/AudioHelper.h"
#include "framework/assets/AssetManager.h"
#include "settings/AudioManager.h"

using GameFrameWork::AudioHelper;
using GameFrameWork::AssetHelper::AssetManager;

namespace gametest {
namespace {

// Runs the music routines, as the broadcast layer does.
struct Host : engine::Component {};

class AudioManagerTest : public GameStoreTest {
  protected:
    AudioManagerTest() {
        // The shipped sound bundles, as the loading screen's queue loads them.
        int arrived = 0;
        for (const char* bundle : {"clip", "music"})
            AssetManager::GetInstance()->LoadAssetBundle("audio", bundle,
                                                         [&](const std::string&) { ++arrived; });
        // Loading ends during later steps, so the runtime is stepped until both callbacks have
        // run, at most ten times. The callback holds a reference to the local `arrived`, so it has
        // to fire before the constructor returns.
        for (int i = 0; i < 10 && arrived < 2; ++i) rt->Step();
        EXPECT_EQ(arrived, 2) << "the audio bundles are packed with the game";
        audio = AudioManager::GetInstance();
        helper = AudioHelper::GetInstance();
    }
    // Dereferences the backend pointer unchecked, so it works only while audio runs on the silent
    // backend.
    engine::audio::NullAudio& Null() { return *engine::audio::Audio::Get().Null(); }
    // Clips started since the last call, by the asset name they end with.
    std::vector<std::string> Played() {
        // Copies the names before the record is cleared. Because of the clearing, a second call in
        // a row returns nothing new, so keep the result if it is needed twice.
        std::vector<std::string> names;
        for (const auto& record : Null().Played()) names.push_back(record.clip);
        Null().ClearRecord();
        return names;
    }
    // The length test must come first: the sizes are unsigned, and with a tail longer than the
    // text the subtraction would wrap to a huge offset.
    static bool EndsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    AudioManager* audio = nullptr;
    AudioHelper* helper = nullptr;
};

TEST_F(AudioManagerTest, EveryTypeNamesItsAssetAndTheEmptyOnesPlayNothing) {
    EXPECT_EQ(AudioManager::ClipName(ClipType::Button_1), "button");
    EXPECT_EQ(AudioManager::ClipName(ClipType::Water_long), "pour_water_long+");
    EXPECT_EQ(AudioManager::ClipName(ClipType::Cyclical_Reward_Open), "get_reward_02");
    EXPECT_EQ(AudioManager::ClipName(ClipType::WaterRefresh), "water_refresh");
    EXPECT_EQ(AudioManager::ClipName(ClipType::None), "");
    EXPECT_EQ(AudioManager::ClipName(static_cast<ClipType>(kClipTypeCount)), "");
    EXPECT_EQ(AudioManager::MusicName(MusicType::water_BGM), "water_BGM");
    EXPECT_EQ(AudioManager::MusicName(MusicType::BGM_1), "");

    audio->PlayClip(ClipType::None);
    EXPECT_TRUE(Played().empty());
    audio->PlayClip(ClipType::Button_1);
    const auto played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(EndsWith(played[0], "button")) << played[0];
}

TEST_F(AudioManagerTest, AClipThatIsNotShippedPlaysNothingAndLogsNothing) {
    int errors = 0;
    // The listener holds a reference to the local `errors`, so it must be unsubscribed before the
    // test ends.
    const int id =
        engine::Log::Subscribe([&](std::string_view, std::string_view, engine::LogType t) {
            if (t == engine::LogType::Error) ++errors;
        });
    auto source = audio->PlayClip(ClipType::spinRolling, true);
    audio->PlayClip(ClipType::ArenaEnter);
    engine::Log::Unsubscribe(id);
    EXPECT_FALSE(source);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(errors, 0);
    audio->StopPlayClip(source);  // an absent source is fine
}

TEST_F(AudioManagerTest, RewardSoundsFollowTheItemKindAndCount) {
    using Item = AnimeManager::AnimeItemType;
    struct Case {
        int count;
        Item item;
        const char* clip;
    };
    // Coins sound the same for 1 and 5. For undo, 3 gives the plural clip and 1 the singular. A
    // count of 0 also takes the singular.
    const Case cases[] = {{1, Item::coins, "get_coins"},
                          {5, Item::coins, "get_coins"},
                          {3, Item::undo, "get_props"},
                          {1, Item::undo, "get_prop"},
                          {0, Item::faucet, "get_prop"}};
    for (const Case& c : cases) {
        audio->PlayRewardClip(c.count, c.item);
        const auto played = Played();
        ASSERT_EQ(played.size(), 1u) << c.clip;
        EXPECT_TRUE(EndsWith(played[0], c.clip)) << played[0] << " for " << c.clip;
    }
}

TEST_F(AudioManagerTest, AWaterDropPlaysAtMostOncePerTypeInFiveSeconds) {
    // At 0 s the first drop plays. At 1 s the same type is held back while the other plays, which
    // makes two. At 6 s the first type plays again, and the cleared record shows just that one.
    audio->PlayClip_WaterDroplet(ClipType::WaterDrop02);
    rt->RunFor(1.0);
    audio->PlayClip_WaterDroplet(ClipType::WaterDrop02);
    audio->PlayClip_WaterDroplet(ClipType::WaterDrop03);  // another type is not held back
    EXPECT_EQ(Played().size(), 2u);
    rt->RunFor(5.0);  // 6 s after the first: the first block has ended
    audio->PlayClip_WaterDroplet(ClipType::WaterDrop02);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AudioManagerTest, SoundEffectsOffSilenceClipsAndMusicThatStartsLater) {
    // SetClip flips the switch and returns the new state. Effects start switched on, so the first
    // call answers false.
    EXPECT_FALSE(audio->SetClip());
    audio->PlayClip(ClipType::Button_1);
    EXPECT_TRUE(Played().empty());
    auto* host = engine::CreateObject("MusicHost")->AddComponent<Host>();
    host->StartRoutine(audio->PlayMusic(MusicType::water_BGM));
    rt->Run(3);
    EXPECT_EQ(engine::audio::Audio::Get().MusicState(), engine::audio::VoiceState::Stopped);
    EXPECT_TRUE(audio->SetClip());
    host->StartRoutine(audio->PlayMusic(MusicType::water_BGM));
    rt->Run(3);
    // Music started while effects were off stayed stopped, so the effects switch is consulted at
    // the start. The last part shows that it is not applied to a track already running.
    EXPECT_EQ(engine::audio::Audio::Get().MusicState(), engine::audio::VoiceState::Playing);
    // Effects off again: the music already playing goes on.
    audio->SetClip();
    rt->Run(3);
    EXPECT_EQ(engine::audio::Audio::Get().MusicState(), engine::audio::VoiceState::Playing);
}

TEST_F(AudioManagerTest, TurningTheMusicOffPausesItAndOnResumesIt) {
    auto* host = engine::CreateObject("MusicHost")->AddComponent<Host>();
    host->StartRoutine(audio->PlayMusic(MusicType::water_BGM));
    rt->Run(3);
    ASSERT_EQ(engine::audio::Audio::Get().MusicState(), engine::audio::VoiceState::Playing);
    // SetBGM also flips and returns the new state. The music must be paused and not stopped, since
    // the second flip has to bring it back to playing without another PlayMusic.
    EXPECT_FALSE(audio->SetBGM());
    EXPECT_EQ(engine::audio::Audio::Get().MusicState(), engine::audio::VoiceState::Paused);
    EXPECT_TRUE(audio->SetBGM());
    EXPECT_EQ(engine::audio::Audio::Get().MusicState(), engine::audio::VoiceState::Playing);
}

}  // namespace
}  // namespace gametest
