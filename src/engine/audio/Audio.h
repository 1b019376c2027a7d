#pragma once
// The engine's sound service (one per runtime) over an AudioBackend, and the
// audio-source component that plays one clip on a scene object.
//
//   audio::Audio::Get().RegisterClip("click", bytes);
//   audio::Audio::Get().PlayOneShot("click");
//   audio::Audio::Get().PlayMusic("theme", /*loop=*/true);

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Clone.h"

namespace engine::audio {

class NullAudio;

class Audio : public FrameSystem {
  public:
    explicit Audio(Runtime& runtime);
    ~Audio() override;
    // The sound service of the running engine (made on first use, with a NullAudio).
    static Audio& Get();

    // The back end in use; owned by this service.
    AudioBackend& Backend() { return *backend_; }
    // Replaces the back end (null: a NullAudio); voices of the old one end with it.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The back end when it is a NullAudio (tests read its record), else null.
    NullAudio* Null() const;

    bool RegisterClip(const std::string& name, std::span<const unsigned char> bytes);
    VoiceId PlayOneShot(std::string_view clip, float volume = 1, float pitch = 1);

    // One music channel: a new piece replaces the old one.
    VoiceId PlayMusic(std::string_view clip, bool loop = true, float volume = 1);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void SetMusicVolume(float volume);
    VoiceState MusicState() const;
    const std::string& MusicClip() const { return musicClip_; }

    void Tick(FramePhase phase) override;

  private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    VoiceId music_;
    std::string musicClip_;
};

// Plays one clip on its object; the voice stops when the component is disabled
// or destroyed.
class AudioSource : public Component, public ui::Copyable {
  public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;

    // From the start (stopping what this source played before).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const { return State() == VoiceState::Playing; }
    VoiceState State() const;
    void SetVolume(float v);
    VoiceId Voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Component* CopyTo(SceneObject& copy) const override;

  private:
    VoiceId voice_;
};

}  // namespace engine::audio
