// Supports: WAV clips by name (PCM of any sample format, rate and channel count SDL reads),
// converted once to the device's format, a few at a time, each at its own volume.
// Does not support: music streams, compressed formats, positional sound.
#include "platform/services/sound.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/services/log.h"

namespace platform {

namespace {
constexpr int unity = 256;  // a voice's volume in 256ths
constexpr int unityShift = 8;
constexpr Uint16 deviceSamples = 1024;
constexpr int sampleBytes = sizeof(std::int16_t);

int toLevel(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * unity + 0.5f); }
}  // namespace

void SoundRecorder::play(const SoundClip& clip, float) { played.push_back(clip.name); }

std::shared_ptr<const Samples> loadClip(const std::filesystem::path& file, const AudioFormat& format) {
    const std::string name = file.string();
    SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
    if (!in) {
        log::error("Cannot load sound " + name + ": no such file");
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close the stream whether or not the load succeeds, so no path here closes it.
    if (!SDL_LoadWAV_RW(in, 1, &spec, &data, &length)) {
        log::error("Cannot load sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // The result is negative only on failure; cvt.needed tells whether there is anything to
    // convert.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(format.channels), format.frequency) < 0) {
        log::error("Cannot convert sound " + name + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // Converted in place, in a buffer large enough for the longest step of the conversion.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::error("Cannot convert sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // SDL_ConvertAudio is what fills in len_cvt, so without a conversion the loaded length counts.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    auto samples = std::make_shared<Samples>(bytes / sampleBytes);
    std::memcpy(samples->data(), buffer.data(), samples->size() * sampleBytes);
    // A last frame cut short would shift every channel of a later one.
    samples->resize(samples->size() - samples->size() % static_cast<std::size_t>(format.channels));
    return samples;
}

// One voice at least: play() takes an element of voices_ without checking that there is one.
Mixer::Mixer(int channels, std::size_t voices) : channels_(std::max(1, channels)), voices_(std::max<std::size_t>(1, voices)) {}

void Mixer::play(std::shared_ptr<const Samples> clip, float volume) {
    // Null is what loadClip gives for a clip it could not read. Neither it nor an empty clip may
    // take a voice: a null clip marks a voice as free, and mix() relies on a busy one having
    // samples left.
    if (!clip || clip->empty()) return;
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.clip; });
    // starts_ grows with every clip started, so the smallest number belongs to the oldest voice.
    if (free == voices_.end())
        free = std::min_element(voices_.begin(), voices_.end(),
                                [](const Voice& a, const Voice& b) { return a.started < b.started; });
    *free = Voice{std::move(clip), 0, toLevel(volume), ++starts_};
}

void Mixer::mix(std::int16_t* out, std::size_t count) {
    // The voices are added onto what the buffer holds, so it has to begin as silence.
    std::fill(out, out + count, std::int16_t{0});
    constexpr int lowest = std::numeric_limits<std::int16_t>::min(), highest = std::numeric_limits<std::int16_t>::max();
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        // Cannot wrap below zero: a busy voice has `at` short of its clip's end, because play()
        // refuses empty clips and a finished voice is reset below.
        const std::size_t n = std::min(count, v.clip->size() - v.at);
        const std::int16_t* from = v.clip->data() + v.at;
        for (std::size_t i = 0; i < n; ++i) {
            // The shift rounds down: 255 at level 128 is 32640 >> 8 = 127. The sum is held to the
            // range after each voice, so 30000 + 10000 is already 32767 when a third voice is
            // added.
            const int sum = out[i] + ((from[i] * v.volume) >> unityShift);
            out[i] = static_cast<std::int16_t>(std::clamp(sum, lowest, highest));
        }
        v.at += n;
        if (v.at >= v.clip->size()) v = Voice{};
    }
}

std::size_t Mixer::playing() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

MixerSound::MixerSound(std::string soundsFolder) : folder_(std::move(soundsFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(std::string("No audio device, sound is off: ") + SDL_GetError());
        return;
    }
    started_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = format_.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format_.channels);
    want.samples = deviceSamples;
    want.callback = &MixerSound::fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        // The subsystem stays up until the sound goes: quitting it waits for the device
        // watcher's next look round (ALSA's looks every 100 ms), which would hold back the
        // window's first frame on a machine without a sound card.
        log::error(std::string("No audio device, sound is off: ") + SDL_GetError());
        return;
    }
    format_ = {have.freq, have.channels};
    mixer_ = std::make_unique<Mixer>(format_.channels);
    SDL_PauseAudioDevice(device_, 0);
}

MixerSound::~MixerSound() {
    if (!started_) return;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Called by SDL on its audio thread with the device locked. `bytes` covers all channels: 1024
// stereo frames are 4096 bytes, or 2048 samples.
void MixerSound::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* sound = static_cast<MixerSound*>(self);
    sound->mixer_->mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sampleBytes);
}

// The name is noted first, so `played` also lists clips that stay silent.
void MixerSound::play(const SoundClip& clip, float volume) {
    played.push_back(clip.name);
    if (device_ == 0 || clip.name.empty()) return;
    auto it = clips_.find(clip.name);
    // A name is a plain file name in the sounds folder; a missing clip is looked for once.
    if (it == clips_.end()) {
        const bool plain = clip.name.find('/') == std::string::npos && clip.name.find('\\') == std::string::npos &&
                           clip.name != "." && clip.name != "..";
        if (!plain) log::error("Cannot load sound " + clip.name + ": not a clip name");
        // A null result is stored as well; later plays find it and stop at the next check, without
        // another read or log line.
        it = clips_.emplace(clip.name, plain ? loadClip(folder_ + "/" + clip.name + ".wav", format_) : nullptr).first;
    }
    if (!it->second) return;
    // Keeps the callback out of the voices while one is set. Loading is done before the lock, so
    // reading a file does not hold up the output.
    SDL_LockAudioDevice(device_);
    mixer_->play(it->second, volume);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace platform
