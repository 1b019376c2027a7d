#include "engine/audio/Audio.h"

#include <cassert>
#include <map>

#include "engine/SceneObject.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Layout.h"

namespace engine::audio {

Audio::Audio(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullAudio>()) {}

Audio::~Audio() = default;

Audio& Audio::Get() {
    Runtime* rt = Runtime::Current();
    assert(rt && "the sound service needs a running engine");
    return rt->Service<Audio>();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudio>();
    music_ = {};
    musicClip_.clear();
}

NullAudio* Audio::Null() const {
    return dynamic_cast<NullAudio*>(backend_.get());
}

bool Audio::RegisterClip(const std::string& name, std::span<const unsigned char> bytes) {
    return backend_->LoadClip(name, bytes);
}

VoiceId Audio::PlayOneShot(std::string_view clip, float volume, float pitch) {
    return backend_->Play(clip, PlayParams{volume, pitch, false});
}

VoiceId Audio::PlayMusic(std::string_view clip, bool loop, float volume) {
    if (music_) backend_->Stop(music_);
    music_ = backend_->Play(clip, PlayParams{volume, 1, loop});
    musicClip_ = music_ ? std::string(clip) : std::string();
    return music_;
}

void Audio::PauseMusic() {
    backend_->Pause(music_);
}
void Audio::ResumeMusic() {
    backend_->Resume(music_);
}
void Audio::StopMusic() {
    backend_->Stop(music_);
    music_ = {};
    musicClip_.clear();
}
void Audio::SetMusicVolume(float volume) {
    backend_->SetVolume(music_, volume);
}
VoiceState Audio::MusicState() const {
    return backend_->State(music_);
}

void Audio::Tick(FramePhase phase) {
    if (phase == FramePhase::Late) backend_->Update(runtime_.Time().unscaledDeltaTime);
}

// --- source -------------------------------------------------------------------------------

void AudioSource::Play() {
    Audio& a = Audio::Get();
    if (voice_) a.Backend().Stop(voice_);
    voice_ = clip.empty() ? VoiceId{} : a.Backend().Play(clip, PlayParams{volume, pitch, loop});
}

void AudioSource::Pause() {
    Audio::Get().Backend().Pause(voice_);
}
void AudioSource::UnPause() {
    Audio::Get().Backend().Resume(voice_);
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (Runtime* rt = Runtime::Current())
        if (Audio* a = rt->FindService<Audio>()) a->Backend().Stop(voice_);
    voice_ = {};
}

VoiceState AudioSource::State() const {
    if (!voice_) return VoiceState::Stopped;
    Runtime* rt = Runtime::Current();
    Audio* a = rt ? rt->FindService<Audio>() : nullptr;
    return a ? a->Backend().State(voice_) : VoiceState::Stopped;
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_) Audio::Get().Backend().SetVolume(voice_, v);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}
void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

Component* AudioSource::CopyTo(SceneObject& copy) const {
    auto* s = copy.AddComponent<AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->pitch = pitch;
    s->loop = loop;
    s->playOnEnable = playOnEnable;
    return s;
}

}  // namespace engine::audio

namespace engine::ui {

void RegisterAudioLayoutComponents(std::map<std::string, LayoutComponentFactory, std::less<>>& m) {
    m["AudioSource"] = [](SceneObject& o, const LayoutFields& f) {
        auto* s = o.AddComponent<audio::AudioSource>();
        s->clip = f.String("clip");
        s->volume = f.Float("volume", 1);
        s->pitch = f.Float("pitch", 1);
        s->loop = f.Bool("loop", false);
        s->playOnEnable = f.Bool("playOnEnable", false);
    };
}

}  // namespace engine::ui
