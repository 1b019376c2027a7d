#pragma once
// What plays sound: clips registered by name from their bytes (WAV or OGG),
// played on voices that can be paused, resumed, stopped and turned up or down.
// The null back end plays nothing and records; the SDL2_mixer one is in
// engine/sdl. All calls come from the main thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::audio {

enum class VoiceState { Stopped, Playing, Paused };

// A played sound. Zero means none; a finished voice's id is never reused.
struct VoiceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct PlayParams {
    float volume = 1;  // 0..1
    float pitch = 1;   // back ends without pitch ignore it
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Decodes and keeps the clip under `name` (replacing one of that name); false
    // (logged) when the bytes are not a clip it can read.
    virtual bool LoadClip(const std::string& name, std::span<const unsigned char> bytes) = 0;
    virtual bool HasClip(std::string_view name) const = 0;
    // Stops the voices playing it, then forgets it.
    virtual void UnloadClip(std::string_view name) = 0;
    // Seconds of one pass of the clip; 0 when unknown.
    virtual float ClipLength(std::string_view name) const = 0;
    // Starts the clip; a zero id (logged) when the clip is unknown or no voice is free.
    virtual VoiceId Play(std::string_view clip, const PlayParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Stopped for a finished, stopped or unknown voice.
    virtual VoiceState State(VoiceId voice) const = 0;
    // Once per frame with the real seconds that passed.
    virtual void Update(double realSeconds) = 0;
};

}  // namespace engine::audio
