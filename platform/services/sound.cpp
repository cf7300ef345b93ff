// Supports: WAV and OGG clips by name, one play per call on a free channel.
// Does not support: music streams, positional sound.
#include "platform/services/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/services/log.h"

namespace platform {

namespace {
constexpr int mixFrequency = 44100;
constexpr int mixChannels = 2;
constexpr int mixChunkSize = 1024;
constexpr int playChannels = 16;
const char* const clipExtensions[] = {".wav", ".ogg"};
}  // namespace

void SoundRecorder::play(const SoundClip& clip, float) { played.push_back(clip.name); }

struct MixerSound::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

MixerSound::MixerSound(std::string soundsFolder) : folder_(std::move(soundsFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(mixFrequency, MIX_DEFAULT_FORMAT, mixChannels, mixChunkSize) != 0) {
        log::error(std::string("No audio device, sound is off: ") + SDL_GetError());
        return;
    }
    Mix_AllocateChannels(playChannels);
    open_ = true;
}

MixerSound::~MixerSound() {
    chunks_.clear();
    if (open_) Mix_CloseAudio();
}

void MixerSound::play(const SoundClip& clip, float volume) {
    played.push_back(clip.name);
    if (!open_ || clip.name.empty()) return;
    auto it = chunks_.find(clip.name);
    if (it == chunks_.end()) {
        auto chunk = std::make_shared<Chunk>();
        for (const char* ext : clipExtensions) {
            chunk->chunk = Mix_LoadWAV((folder_ + "/" + clip.name + ext).c_str());
            if (chunk->chunk) break;
        }
        if (!chunk->chunk) log::error("Cannot load sound " + clip.name + ": " + Mix_GetError());
        it = chunks_.emplace(clip.name, chunk).first;
    }
    if (!it->second->chunk) return;
    Mix_VolumeChunk(it->second->chunk, static_cast<int>(volume * MIX_MAX_VOLUME));
    Mix_PlayChannel(-1, it->second->chunk, 0);
}

}  // namespace platform
