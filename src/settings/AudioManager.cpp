/*
 * Turns a sound type into an asset name and hands it to the framework's player once the loaded
 * bundle is known to hold that asset. One-shot clips go through PlayClip(type, loop), and music
 * passes the same two checks inside a coroutine. The music and effect switches are flags on the
 * shared AudioHelper, while vibration and the resume in PauseBGM consult the saved player
 * settings. Water-drop sounds add a list of blocked types, from which a delayed main-thread
 * callback removes them.
 */
#include "settings/AudioManager.h"

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "framework/AudioHelper.h"
#include "framework/Loom.h"
#include "framework/Mydebug.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/SingleABLoader.h"
#include "sdk/bridge/VNSDK.h"
#include "settings/PlayerSavedSetManager.h"

using GameFrameWork::AudioHelper;
using GameFrameWork::Mydebug;

namespace {

// By ClipType, in the enumeration's order.
constexpr std::array<const char*, kClipTypeCount> kClipNames = {
    "",
    "button",
    "binggo",
    "click",
    "pour_water_short",
    "pour_water_long",
    "pour_water_long+",
    "rewardBoxOpen",
    "get_prop",
    "get_props",
    "get_coins",
    "SpinRolling_Running",
    "SpinRolling_up_open",
    "SpinRolling_up_close",
    "SpinRolling_Common_close",
    "SpinRolling_props_up",
    "SpinRolling_up_PAD",
    "SpinRolling_props_up02",
    "get_card",
    "GiftBag01",
    "GiftBag02",
    "GiftBag_remind",
    "water_up1",
    "water_up2",
    "water_up3",
    "button_tv",
    "pour_water_short_speed2",
    "pour_water_long_speed2",
    "pour_water_long+_speed2",
    "get_reward_01",
    "get_reward_02",
    "tree_up",
    "water_rise",
    "box_open",
    "CompleteLevel",
    "Active01_page",
    "Active01_remind",
    "Active01_Pop_up",
    "Active01_getprop01",
    "Active01_getprop02",
    "water_rise",
    "get_reward_01",
    "get_reward_02",
    "Active01_page",
    "water_rise",
    "Active01_page",
    "get_reward_01",
    "get_reward_02",
    "arena_start_show",
    "arena_Pop_up",
    "arena_page_show2",
    "arena_page_show01",
    "water_drop01",
    "water_drop02",
    "water_drop03",
    "water_drop04",
    "game_score",
    "new_record",
    "water_refresh",
};
// Names are found by position, so a new ClipType needs its name at the same place in the list and
// a higher kClipTypeCount. This check catches an enumeration that grew without the count; a list
// with too few names still compiles and ends in null pointers.
static_assert(static_cast<int>(ClipType::WaterRefresh) == kClipTypeCount - 1);

// True when the loaded bundle holds the asset. Asking the sound player for an
// absent clip would log an error on every play; absent clips stay silent.
bool InBundle(const char* bundle, const std::string& name) {
    using GameFrameWork::AssetHelper::AssetManager;
    auto* assets = AssetManager::GetInstance();
    if (!assets) return false;
    // The key joins group, bundle and extension, so clips are looked up under "audio/clip.ab".
    auto loader = assets->AllLoadBundle.Find(std::string(AudioManager::ClipBundleGroup) + "/" +
                                             bundle + ".ab");
    // A bundle that has not finished loading counts as lacking the clip: the sound is dropped, not
    // kept for later.
    if (!loader || !loader->IsLoaded()) return false;
    const auto names = loader->RetrivalAllAssetName();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string AudioManager::ClipName(ClipType type) {
    const int i = static_cast<int>(type);
    // The range check covers values cast from plain integers; None is in range and gives the empty
    // name of entry 0.
    return i >= 0 && i < kClipTypeCount ? kClipNames[static_cast<size_t>(i)] : "";
}

std::string AudioManager::MusicName(MusicType type) {
    switch (type) {
        case MusicType::water_BGM:
            return "water_BGM";
        case MusicType::Arena_BGM:
            return "Arena_BGM";
        default:
            return {};  // None, and BGM_1, which has no asset
    }
}

void AudioManager::PlayClip(ClipType type) {
    PlayClip(type, false);
}

engine::Handle<engine::audio::AudioSource> AudioManager::PlayClip(ClipType type, bool loop) {
    const std::string name = ClipName(type);
    // ClipType::None ends here through its empty name, before any bundle is searched.
    if (name.empty() || !InBundle(ClipBundle, name)) return {};
    return AudioHelper::GetInstance()->PlayEffect(ClipBundleGroup, ClipBundle, name, Suffix, true,
                                                  loop);
}

void AudioManager::StopPlayClip(const engine::Handle<engine::audio::AudioSource>& source) {
    // The handle yields null once the source is gone, so a late stop is harmless.
    if (auto* live = source.Get()) AudioHelper::GetInstance()->StopEffectAudio(live);
}

void AudioManager::PlayRewardClip(int count, AnimeManager::AnimeItemType item) {
    // Coins ignore the count; for other items a count of 0 or 1 gives getItem, and 2 gives
    // getItems.
    if (item == AnimeManager::AnimeItemType::coins)
        PlayClip(ClipType::getCoins);
    else
        PlayClip(count <= 1 ? ClipType::getItem : ClipType::getItems);
}

void AudioManager::PlayClip_WaterDroplet(ClipType type) {
    // With effects off nothing is recorded or queued, so a type is not blocked by a sound nobody
    // heard.
    if (!AudioHelper::GetInstance()->CanPlayEffectAudio) return;
    if (std::find(clipTypes.begin(), clipTypes.end(), type) == clipTypes.end()) {
        PlayClip(type);
        clipTypes.push_back(type);
    }
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [type] {
            // The callback runs seconds later, when the manager may be gone, so it captures only
            // the type and looks the instance up again.
            if (!AudioManager::HasInstance()) return;
            auto& blocked = AudioManager::GetInstance()->clipTypes;
            auto it = std::find(blocked.begin(), blocked.end(), type);
            if (it != blocked.end()) blocked.erase(it);
        },
        WaterDropBlockSeconds);
}

void AudioManager::PlayVibrate(std::int64_t milSce, int Count) {
    // A stored value other than STATE_ON counts as off.
    if (PlayerSavedSetManager::GetPlayerData(PlayerDataType::VibrateState) !=
        PlayerSavedSetManager::STATE_ON) {
        Mydebug::Log("vibration is off");
        return;
    }
    VNSDK::vibrate(milSce, Count);
}

engine::Routine AudioManager::PlayMusic(MusicType type) {
    const std::string name = MusicName(type);
    // Without an asset the routine ends at once and the music already playing is left alone.
    if (name.empty() || !InBundle(MusicBundle, name)) co_return;
    // Named: a temporary routine in a co_await expression is destroyed twice by g++ 12.
    engine::Routine bgm =
        AudioHelper::GetInstance()->PlayBgm(ClipBundleGroup, MusicBundle, name, Suffix, true, true);
    co_await bgm;
}

bool AudioManager::SetBGM() {
    AudioHelper* helper = AudioHelper::GetInstance();
    // The flag is read before it is flipped: true pauses the track and returns false, false
    // resumes it and returns true.
    if (helper->CanPlayBgm) {
        helper->PauseBgm();
        helper->CanPlayBgm = false;
    } else {
        helper->ResumeBgm();
        helper->CanPlayBgm = true;
    }
    return helper->CanPlayBgm;
}

bool AudioManager::SetClip() {
    AudioHelper* helper = AudioHelper::GetInstance();
    helper->CanPlayAudio = !helper->CanPlayAudio;
    return helper->CanPlayAudio;
}

void AudioManager::PauseBGM(bool isPlayBGM) {
    AudioHelper* helper = AudioHelper::GetInstance();
    // Leaves CanPlayBgm as it is, so a temporary pause does not change the switch that SetBGM
    // flips.
    if (!isPlayBGM)
        helper->PauseBgm();
    else if (PlayerSavedSetManager::GetPlayerData(PlayerDataType::BGMState) ==
             PlayerSavedSetManager::STATE_ON)
        helper->ResumeBgm();
}
