#pragma once
// Every sound of the game: one-shot clips by ClipType, music by MusicType, the
// reward sounds and vibration. Maps the types to asset names in the bundles
// "audio"/"clip" and "audio"/"music", applies the player's switches and hands
// the playing to the framework's sound player. A clip that is absent from the
// bundle plays nothing, quietly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "shell/AnimeManager.h"

namespace engine::audio {
class AudioSource;
}

enum class MusicType : std::int32_t { None = 0, BGM_1 = 1, water_BGM = 2, Arena_BGM = 3 };

enum class ClipType : std::int32_t {
    None,
    Button_1,
    Water_Full,
    click_bottle_1,
    Water_short,
    Water_mid,
    Water_long,
    rewardBoxOpen_1,
    getItem,
    getItems,
    getCoins,
    spinRolling,
    upgradeSpin,
    UnUpgradeSpin,
    RunOutChanceSpin,
    UpgradeRward,
    PaySpinBgmClip,
    FreeSpinSelect,
    ViceCardReawrdClip,
    MainReawrdLoadClip,
    MainReawrdClickClip,
    JumpRewardClip,
    ViceWaterUpClip,
    MainWaterUpClip,
    NextLevelBtnUpClip,
    BubbleBtnClip,
    Water_short_2,
    Water_mid_2,
    Water_long_2,
    DC_GetReward_01,
    DC_GetReward_02,
    DC_Tree_Up,
    DC_Waterr_Rise,
    Rank_Open_Box,
    CompleteLevel,
    Festival_click,
    Festival_remind,
    Festival_pop_up_gen2,
    Festival_fly_item_gen2,
    Festival_fly_tube_gen2,
    Festival_water_rise_gen2,
    Festival_get_Box_rweard_fly_gen2,
    Festival_get_Box_rweard_open_gen2,
    Cyclical_Active,
    Cyclical_Water_Rise,
    Cyclical_Clear,
    Cyclical_Reward_Show,
    Cyclical_Reward_Open,
    ArenaEnter,
    ArenaAddScore,
    ArenaRankEnter,
    ArenaRankFinish,
    WaterDrop01,
    WaterDrop02,
    WaterDrop03,
    WaterDrop04,
    GameScore,
    NewScore,
    WaterRefresh,
    // The button sound under the name the level-leaving paths use; not a clip of its own.
    Button = Button_1,
};
inline constexpr int kClipTypeCount = 59;

class AudioManager : public GameFrameWork::MonoSingleton<AudioManager> {
  public:
    static constexpr const char* ClipBundleGroup = "audio";
    static constexpr const char* ClipBundle = "clip";
    static constexpr const char* MusicBundle = "music";
    static constexpr const char* Suffix = ".mp3";
    // How long a water-drop type stays blocked after it was asked for.
    static constexpr float WaterDropBlockSeconds = 5;

    // Asset names; empty for types that have none.
    static std::string ClipName(ClipType type);
    static std::string MusicName(MusicType type);

    // Plays the clip once.
    void PlayClip(ClipType type);
    // Plays the clip, looping when asked; the source (owned by the sound player),
    // absent when nothing plays.
    engine::Handle<engine::audio::AudioSource> PlayClip(ClipType type, bool loop);
    // Stops and discards a source from PlayClip; an absent one does nothing.
    void StopPlayClip(const engine::Handle<engine::audio::AudioSource>& source);
    // getCoins for coins, getItem for one item or less, getItems otherwise.
    void PlayRewardClip(int count, AnimeManager::AnimeItemType item);
    // A water-drop sound at most once per type in a 5 s window.
    void PlayClip_WaterDroplet(ClipType type);
    // Vibrates when the player's vibration switch is on.
    void PlayVibrate(std::int64_t milSce, int Count);
    // A routine that starts the music; the caller runs it (StartRoutine).
    engine::Routine PlayMusic(MusicType type);
    // Flips the music switch (pausing or resuming the track); the new state.
    bool SetBGM();
    // Flips the sound-effect switch; the new state.
    bool SetClip();
    // false pauses the music; true resumes it when the player's music setting is on.
    void PauseBGM(bool isPlayBGM);

    // Water-drop types blocked from playing again.
    std::vector<ClipType> clipTypes;
};
