/*
 * Plays music through the sound service's single music channel and effects through AudioSource
 * components added to this object. Both kinds of play build one string key, take the clip from the
 * shared cache or load it, and register it with the service under that key before any sound
 * starts. Effect channels stay in one list, which pausing, resuming and volume changes walk and
 * which the per-frame update prunes. Music is tracked only by the voice the service returned.
 */
#include "framework/AudioHelper.h"

#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"
#include "framework/assets/AssetManager.h"

namespace GameFrameWork {

using engine::audio::AudioSource;
using engine::audio::VoiceState;

void AudioHelper::Init() {
    _bgVolume = 1;
    _effectVolume = 1;
}

// A key the service already holds counts as success without reading the clip's bytes, so replaying
// a sound registers it once.
bool AudioHelper::RegisterWithService(const std::string& key, const engine::AudioClip& clip) {
    engine::audio::Audio& audio = engine::audio::Audio::Get();
    if (audio.Backend().HasClip(key)) return true;
    return audio.RegisterClip(key, clip.Bytes());
}

// A cached clip is returned whatever ifCache says; the flag only decides whether a fresh load is
// stored. A failed load stores nothing, so the next call tries again.
std::shared_ptr<engine::AudioClip> AudioHelper::TakeClip(const std::string& key,
                                                         const std::string& fileName,
                                                         const std::string& bundleName,
                                                         const std::string& acName, bool ifCache) {
    if (auto it = _audioCache.find(key); it != _audioCache.end()) return it->second;
    auto clip = AssetHelper::AssetManager::GetInstance()->LoadObject<engine::AudioClip>(
        fileName, bundleName, acName, false, {}, true);
    if (!clip) return nullptr;
    if (ifCache) _audioCache[key] = clip;
    return clip;
}

AudioHelper::Channel AudioHelper::PlayEffect(const std::string& fileName,
                                             const std::string& bundleName,
                                             const std::string& acName, const std::string& suffix,
                                             bool ifCache, bool ifLoop) {
    return PlayEffect(fileName, bundleName, acName, 1.0f, suffix, ifCache, ifLoop);
}

AudioHelper::Channel AudioHelper::PlayEffect(const std::string& fileName,
                                             const std::string& bundleName,
                                             const std::string& acName, float pitch,
                                             const std::string& /*suffix*/, bool ifCache,
                                             bool ifLoop) {
    if (!CanPlayAudio || !CanPlayEffectAudio || acName.empty()) return {};
    const std::string key = fileName + bundleName + acName;
    auto clip = TakeClip(key, fileName, bundleName, acName, ifCache);
    if (!clip || !RegisterWithService(key, *clip)) return {};
    auto* channel = Owner()->AddComponent<AudioSource>();
    // Volume, clip key, loop and pitch are set before Play, so the sound starts with them.
    channel->volume = _effectVolume;
    channel->clip = key;
    channel->loop = ifLoop;
    channel->pitch = pitch;
    channel->Play();
    _effectAudio.emplace_back(channel);
    return _effectAudio.back();
}

// The strings are taken by value because the routine suspends for a frame and still needs them
// afterwards; references could outlive the caller's strings.
engine::Routine AudioHelper::PlayBgm(std::string fileName, std::string bundleName,
                                     std::string acName, std::string /*suffix*/, bool ifCache,
                                     bool ifLoop) {
    if (!CanPlayAudio || !CanPlayBgm || acName.empty()) co_return;
    const std::string key = fileName + bundleName + acName;
    std::shared_ptr<engine::AudioClip> clip;
    if (auto it = _audioCache.find(key); it != _audioCache.end()) {
        clip = it->second;
    } else {
        clip = AssetHelper::AssetManager::GetInstance()->LoadObject<engine::AudioClip>(
            fileName, bundleName, acName, false, {}, false);
        co_await engine::NextFrame{};
        // Another request for the same key may have filled the cache during the waiting frame; the
        // entry already there is kept.
        if (clip && ifCache && !_audioCache.count(key)) _audioCache[key] = clip;
    }
    if (!clip || !RegisterWithService(key, *clip)) co_return;
    // The volume is read after the wait, so a change made in that frame applies to this piece.
    _bgVoice = engine::audio::Audio::Get().PlayMusic(key, ifLoop, _bgVolume);
}

void AudioHelper::PauseBgm() {
    engine::audio::Audio::Get().PauseMusic();
}

void AudioHelper::ResumeBgm() {
    engine::audio::Audio::Get().ResumeMusic();
}

void AudioHelper::StopBgm() {
    engine::audio::Audio::Get().StopMusic();
    _bgVoice = {};
}

void AudioHelper::PauseEff() {
    // A handle is empty once its component is gone, hence the test before each call.
    for (auto it = _effectAudio.rbegin(); it != _effectAudio.rend(); ++it)
        if (AudioSource* c = it->Get()) c->Pause();
}

void AudioHelper::ResumeEff() {
    for (auto it = _effectAudio.rbegin(); it != _effectAudio.rend(); ++it)
        if (AudioSource* c = it->Get()) c->UnPause();
}

void AudioHelper::PauseAll() {
    PauseBgm();
    PauseEff();
}

void AudioHelper::ReusmeAll() {
    ResumeBgm();
    ResumeEff();
}

void AudioHelper::StopEffectAudio(AudioSource* channel) {
    if (!channel) return;
    for (auto it = _effectAudio.begin(); it != _effectAudio.end(); ++it) {
        if (it->Get() == channel) {
            // Erasing invalidates the iterator, so the loop must end here. A channel that is not
            // in the list is still stopped and destroyed below.
            _effectAudio.erase(it);
            break;
        }
    }
    channel->Stop();
    engine::Destroy(channel);
}

void AudioHelper::SetBgmVolume(float volume) {
    _bgVolume = volume;
    engine::audio::Audio::Get().SetMusicVolume(volume);
}

void AudioHelper::SetEffectVolume(float volume) {
    _effectVolume = volume;
    for (const Channel& c : _effectAudio)
        if (AudioSource* s = c.Get()) s->SetVolume(volume);
}

void AudioHelper::SetBgmVolumeByTime(float volume, float /*time*/) {
    // The stored value reaches the service when PlayBgm next starts a piece.
    _bgVolume = volume;
}

void AudioHelper::Update() {
    // Walks backwards so that an erase shifts only entries already visited: with three channels
    // and the middle one finished, index 1 is erased, the last moves into its place, and index 0
    // follows. The test comes before the decrement, so an empty list never enters the body.
    for (size_t i = _effectAudio.size(); i-- > 0;) {
        AudioSource* c = _effectAudio[i].Get();
        if (c && c->State() != VoiceState::Stopped) continue;
        _effectAudio.erase(_effectAudio.begin() + static_cast<std::ptrdiff_t>(i));
        // An entry whose component is already gone is dropped from the list with nothing left to
        // destroy.
        if (c) engine::Destroy(c);
    }
}

}  // namespace GameFrameWork
