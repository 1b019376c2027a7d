#pragma once
// The SDL2_mixer audio back end: clips decoded into chunks (WAV, OGG), voices on
// mixer channels. Pitch is not supported and is ignored.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine::sdl {

// Opens the sound device; null (logged) when there is none, so the caller keeps
// the null back end: audio::Audio::Get().SetBackend(CreateMixerAudio()).
std::unique_ptr<audio::AudioBackend> CreateMixerAudio();

}  // namespace engine::sdl
