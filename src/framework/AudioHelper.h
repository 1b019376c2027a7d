#pragma once
// The framework's sound player: the music channel (the sound service's one
// music channel) and any number of effect channels (one-shot or looping) on
// its own scene object, a cache of clips loaded from bundles, and master
// switches. The sound manager of the game is its only user.
//
// Ownership: the effect channels are components of this manager's object,
// made and destroyed here; clips belong to the asset loader and are only
// referenced (their bytes are handed to the sound service once, by key).
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioBackend.h"
#include "framework/MonoSingleton.h"

namespace engine {
class AudioClip;
}
namespace engine::audio {
class AudioSource;
}

namespace GameFrameWork {

class AudioHelper : public MonoSingleton<AudioHelper> {
  public:
    using Channel = engine::Handle<engine::audio::AudioSource>;

    bool CanPlayAudio = true;        // master switch for effects
    bool CanPlayEffectAudio = true;  // second switch for effects
    bool CanPlayBgm = true;          // switch for starting music

    float BgVolume() const { return _bgVolume; }
    float EffectVolume() const { return _effectVolume; }

    // Volumes 1.
    void Init() override;

    // Starts an effect channel with the clip `acName` of the bundle (cached under
    // fileName + bundleName + acName when `ifCache`); absent when a switch is off,
    // the name is empty or the clip cannot be had.
    Channel PlayEffect(const std::string& fileName, const std::string& bundleName,
                       const std::string& acName, const std::string& suffix, bool ifCache,
                       bool ifLoop);
    Channel PlayEffect(const std::string& fileName, const std::string& bundleName,
                       const std::string& acName, float pitch, const std::string& suffix,
                       bool ifCache, bool ifLoop);
    // Puts the clip on the music channel; the caller starts the routine. An
    // uncached clip is loaded, then cached a frame later when `ifCache`.
    engine::Routine PlayBgm(std::string fileName, std::string bundleName, std::string acName,
                            std::string suffix, bool ifCache, bool ifLoop);

    void PauseBgm();
    void ResumeBgm();
    void StopBgm();
    // Every effect channel, newest first.
    void PauseEff();
    void ResumeEff();
    void PauseAll();
    void ReusmeAll();
    // Removes and destroys the channel; an absent one is ignored.
    void StopEffectAudio(engine::audio::AudioSource* channel);
    void SetBgmVolume(float volume);
    // Applies to every live effect channel and to later ones.
    void SetEffectVolume(float volume);
    // Stores the music volume only; the channel keeps its volume.
    void SetBgmVolumeByTime(float volume, float time);
    // Plays nothing: screens that want a click sound play it themselves.
    static void NormalBtClickClip() {}

    // The voice of the piece on the music channel (none before the first).
    engine::audio::VoiceId BgmVoice() const { return _bgVoice; }
    // The live effect channels, oldest first.
    const std::vector<Channel>& EffectChannels() const { return _effectAudio; }
    // Clips cached so far, by key.
    size_t CachedClipCount() const { return _audioCache.size(); }
    bool IsCached(std::string_view key) const { return _audioCache.count(key) != 0; }

  protected:
    // Drops the channels that have finished (a paused channel is kept, so that
    // it can be resumed).
    void Update() override;

  private:
    // The clip for the key: from the cache, else loaded from the bundle and
    // handed to the sound service under the key. Null when it cannot be had.
    std::shared_ptr<engine::AudioClip> TakeClip(const std::string& key, const std::string& fileName,
                                                const std::string& bundleName,
                                                const std::string& acName, bool ifCache);
    static bool RegisterWithService(const std::string& key, const engine::AudioClip& clip);

    float _bgVolume = 1;
    float _effectVolume = 1;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _audioCache;
    engine::audio::VoiceId _bgVoice;
    std::vector<Channel> _effectAudio;
};

}  // namespace GameFrameWork
