#pragma once
// A back end that plays nothing and writes down what it was asked: for tests
// and for machines without sound. Voices end when their clip's length has
// passed (read from a WAV header, or set by hand; unknown lengths last 1 s).

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

struct PlayRecord {
    std::string clip;
    PlayParams params;
    VoiceId voice;
};

class NullAudio : public AudioBackend {
  public:
    bool LoadClip(const std::string& name, std::span<const unsigned char> bytes) override;
    bool HasClip(std::string_view name) const override;
    void UnloadClip(std::string_view name) override;
    float ClipLength(std::string_view name) const override;
    VoiceId Play(std::string_view clip, const PlayParams& params) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState State(VoiceId voice) const override;
    void Update(double realSeconds) override;

    // Registers a clip without bytes.
    void AddClip(const std::string& name, float seconds);
    // Every Play call that started a voice, oldest first.
    const std::vector<PlayRecord>& Played() const { return played_; }
    void ClearRecord() { played_.clear(); }
    float Volume(VoiceId voice) const;
    // Voices not yet stopped.
    int LiveVoices() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        std::string clip;
        PlayParams params;
        double position = 0;
        bool paused = false;
    };
    std::map<std::string, float, std::less<>> clips_;
    std::map<std::uint32_t, Voice> voices_;
    std::vector<PlayRecord> played_;
    std::uint32_t next_ = 1;
};

// Seconds of a PCM WAV file from its header; negative when it is not one.
float WavSeconds(std::span<const unsigned char> bytes);

}  // namespace engine::audio
