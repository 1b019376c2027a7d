/*
 * Plays decoded clips on a fixed set of SDL_mixer channels and hands out voice ids in place of
 * channel numbers. CreateMixerAudio opens the device, then builds the back end, whose destructor
 * closes it again. Play records the new id in `owners_` for the channel it got, and the voice
 * calls look the channel up there, so an id whose channel has passed to another voice does
 * nothing.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine::sdl {

namespace {

constexpr int kChannels = 32;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudio final : public audio::AudioBackend {
  public:
    // The device must be open by now; `owners_` has one entry for each mixer channel.
    MixerAudio() : owners_(kChannels, 0) { Mix_AllocateChannels(kChannels); }
    // Playback stops before the chunks it reads are freed, and the chunks go before the device
    // closes. The last three calls undo the set-up of CreateMixerAudio in reverse.
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool LoadClip(const std::string& name, std::span<const unsigned char> bytes) override {
        // The stream reads `bytes` in place, without a copy. Decoding finishes inside this call,
        // so the caller may drop them afterwards. The 1 below has the loader close the stream, on
        // failure too.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Error("audio: clip \"" + name + "\" cannot be decoded: " + Mix_GetError());
            return false;
        }
        // Done only after the new bytes have decoded, so a failed reload keeps the old clip and
        // the voices playing it.
        UnloadClip(name);
        clips_[name] = chunk;
        return true;
    }

    bool HasClip(std::string_view name) const override { return clips_.find(name) != clips_.end(); }

    void UnloadClip(std::string_view name) override {
        auto it = clips_.find(name);
        if (it == clips_.end()) return;
        // Stops the voices on this clip before its samples are freed, and clears their owners so
        // that their ids read as stopped.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == it->second) {
                Mix_HaltChannel(ch);
                owners_[static_cast<size_t>(ch)] = 0;
            }
        Mix_FreeChunk(it->second);
        clips_.erase(it);
    }

    float ClipLength(std::string_view name) const override {
        auto it = clips_.find(name);
        if (it == clips_.end()) return 0;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0) return 0;
        // Chunks are held in the device's format, so length follows from bytes. In 16-bit stereo a
        // sample frame is 4 bytes; at 44100 Hz, 176400 bytes last one second.
        int bytesPerSample = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        return static_cast<float>(it->second->alen) / static_cast<float>(bytesPerSample * freq);
    }

    audio::VoiceId Play(std::string_view clip, const audio::PlayParams& params) override {
        auto it = clips_.find(clip);
        if (it == clips_.end()) {
            Log::Error("audio: no clip \"" + std::string(clip) + "\"");
            return {};
        }
        // Channel -1 asks for a free one; with none free the call fails and an empty id is
        // returned. A loop count of -1 repeats without end, 0 plays once.
        int ch = Mix_PlayChannel(-1, it->second, params.loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) {
            Log::Warning(std::string("audio: no free voice: ") + Mix_GetError());
            return {};
        }
        // A mixer channel keeps the volume of its last voice, so it is set for each new one.
        Mix_Volume(ch, MixVolume(params.volume));
        audio::VoiceId id{next_++};
        // Overwrites the id of a finished voice that Update has not cleared yet, so the old id no
        // longer reaches this channel.
        owners_[static_cast<size_t>(ch)] = id.value;
        return id;
    }

    void Stop(audio::VoiceId v) override {
        if (int ch = Channel(v); ch >= 0) {
            Mix_HaltChannel(ch);
            owners_[static_cast<size_t>(ch)] = 0;
        }
    }
    void Pause(audio::VoiceId v) override {
        if (int ch = Channel(v); ch >= 0) Mix_Pause(ch);
    }
    void Resume(audio::VoiceId v) override {
        if (int ch = Channel(v); ch >= 0) Mix_Resume(ch);
    }
    void SetVolume(audio::VoiceId v, float volume) override {
        if (int ch = Channel(v); ch >= 0) Mix_Volume(ch, MixVolume(volume));
    }
    audio::VoiceState State(audio::VoiceId v) const override {
        int ch = Channel(v);
        // Mix_Playing also counts a paused channel as playing, so the pause test has to come
        // second.
        if (ch < 0 || !Mix_Playing(ch)) return audio::VoiceState::Stopped;
        return Mix_Paused(ch) ? audio::VoiceState::Paused : audio::VoiceState::Playing;
    }
    void Update(double) override {
        // Channels that went quiet no longer belong to their voice.
        for (int ch = 0; ch < kChannels; ++ch)
            if (owners_[static_cast<size_t>(ch)] && !Mix_Playing(ch))
                owners_[static_cast<size_t>(ch)] = 0;
    }

  private:
    // Without the first test, an id of value 0 would match a free channel, whose owner is 0 too.
    int Channel(audio::VoiceId v) const {
        if (!v) return -1;
        for (int ch = 0; ch < kChannels; ++ch)
            if (owners_[static_cast<size_t>(ch)] == v.value) return ch;
        return -1;
    }
    std::map<std::string, Mix_Chunk*, std::less<>> clips_;
    std::vector<std::uint32_t> owners_;  // voice id per channel, 0 when free
    std::uint32_t next_ = 1;
};

}  // namespace

namespace {
// Takes the exact signature of ALSA's error handler and drops the message.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to the console when it finds no sound card; the
// one warning below says it all. SDL loads ALSA, so its error hook is reached
// through the loaded library and nothing is added to the build.
void SilenceAlsa() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string_view(driver) != "alsa") return;
    // RTLD_NOLOAD yields a handle only if the library is already loaded, so this does not bring
    // ALSA in by itself.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(Handler)>(set)(&IgnoreAlsaMessage);
    dlclose(alsa);  // SDL still holds the library, so the hook stays
}
}  // namespace

std::unique_ptr<audio::AudioBackend> CreateMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound device: ") + SDL_GetError());
        return nullptr;
    }
    // Runs once SDL has chosen its driver, whose name it tests, and before the device is opened,
    // so messages from opening are dropped.
    SilenceAlsa();
    Mix_Init(MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: cannot open the sound device: ") + Mix_GetError());
        // Undoes the steps above, so a failed attempt leaves audio shut down.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudio>();
}

}  // namespace engine::sdl
