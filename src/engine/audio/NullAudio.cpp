#include "engine/audio/NullAudio.h"

#include <cstring>

#include "engine/Log.h"

namespace engine::audio {

namespace {

std::uint32_t U32(std::span<const unsigned char> b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool Tag(std::span<const unsigned char> b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

float WavSeconds(std::span<const unsigned char> b) {
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return -1;
    std::uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = U32(b, at + 4);
        if (Tag(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) byteRate = U32(b, at + 16);
        if (Tag(b, at, "data")) {
            if (byteRate == 0) return -1;
            std::uint64_t avail = b.size() - (at + 8);
            std::uint64_t dataSize = size < avail ? size : avail;
            return static_cast<float>(static_cast<double>(dataSize) / byteRate);
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

bool NullAudio::LoadClip(const std::string& name, std::span<const unsigned char> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        clips_[name] = 1;  // no decoder here: a nominal second
        return true;
    }
    float seconds = WavSeconds(bytes);
    if (seconds < 0) {
        Log::Error("audio: clip \"" + name + "\" is neither WAV nor OGG");
        return false;
    }
    clips_[name] = seconds;
    return true;
}

void NullAudio::AddClip(const std::string& name, float seconds) {
    clips_[name] = seconds;
}

bool NullAudio::HasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

void NullAudio::UnloadClip(std::string_view name) {
    std::erase_if(voices_, [&](const auto& v) { return v.second.clip == name; });
    if (auto it = clips_.find(name); it != clips_.end()) clips_.erase(it);
}

float NullAudio::ClipLength(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : it->second;
}

VoiceId NullAudio::Play(std::string_view clip, const PlayParams& params) {
    if (!HasClip(clip)) {
        Log::Error("audio: no clip \"" + std::string(clip) + "\"");
        return {};
    }
    VoiceId id{next_++};
    voices_[id.value] = Voice{std::string(clip), params, 0, false};
    played_.push_back({std::string(clip), params, id});
    return id;
}

void NullAudio::Stop(VoiceId voice) {
    voices_.erase(voice.value);
}

void NullAudio::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice.value); it != voices_.end()) it->second.paused = true;
}

void NullAudio::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice.value); it != voices_.end()) it->second.paused = false;
}

void NullAudio::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice.value); it != voices_.end()) it->second.params.volume = volume;
}

float NullAudio::Volume(VoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? 0 : it->second.params.volume;
}

VoiceState NullAudio::State(VoiceId voice) const {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudio::Update(double realSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += realSeconds * (v.params.pitch > 0 ? v.params.pitch : 1);
        double length = ClipLength(v.clip);
        if (!v.params.loop && v.position >= length)
            it = voices_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine::audio
