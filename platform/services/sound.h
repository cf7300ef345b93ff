#pragma once
// Sound effects. The mixer plays clips from the assets' sounds folder through SDL's audio
// device; headless runs and tests use the recorder, which only notes what was played.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/picture.h"

namespace platform {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const SoundClip& clip, float volume) = 0;
};

class SoundRecorder : public Sound {
public:
    void play(const SoundClip& clip, float volume) override;
    std::vector<std::string> played;
};

// The sample format everything is mixed in: signed 16-bit, the channels interleaved.
struct AudioFormat {
    int frequency = 44100;
    int channels = 2;
};

// A clip in the mixer's format, ready to be added to the output as it is.
using Samples = std::vector<std::int16_t>;

// Reads a WAV file (any of the PCM formats SDL reads) and converts it to the format; nothing
// (and one log line naming the file and the reason) when it cannot.
std::shared_ptr<const Samples> loadClip(const std::filesystem::path& file, const AudioFormat& format);

// Adds the clips that are playing into the output, each at its volume, and holds the sum to
// the 16-bit range. A few voices: a clip started while every voice plays takes the one that
// has played longest. Not thread-safe: the device's callback and the game share it under
// the device's lock.
class Mixer {
public:
    explicit Mixer(int channels, std::size_t voices = 8);
    void play(std::shared_ptr<const Samples> clip, float volume);
    // Fills `count` samples (frames times channels); a voice that reaches its clip's end is free.
    void mix(std::int16_t* out, std::size_t count);
    std::size_t playing() const;

private:
    struct Voice {
        std::shared_ptr<const Samples> clip;
        std::size_t at = 0;
        int volume = 0;  // of unity
        std::uint64_t started = 0;
    };
    int channels_;
    std::vector<Voice> voices_;
    std::uint64_t starts_ = 0;
};

// SDL's audio device and the mixer; falls back to silence (one log line) when no audio device
// opens. Clips are loaded on first play, a missing or unreadable one logged once.
class MixerSound : public Sound {
public:
    explicit MixerSound(std::string soundsFolder);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;
    void play(const SoundClip& clip, float volume) override;
    bool open() const { return device_ != 0; }
    const AudioFormat& format() const { return format_; }
    std::vector<std::string> played;

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);
    std::string folder_;
    bool started_ = false;  // the audio subsystem, quit with the sound
    std::uint32_t device_ = 0;
    AudioFormat format_;
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, std::shared_ptr<const Samples>> clips_;
};

}  // namespace platform
