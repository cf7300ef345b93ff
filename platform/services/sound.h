#pragma once
// Sound effects. The mixer plays clips from the assets' sounds folder; headless runs and
// tests use the recorder, which only notes what was played.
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

// SDL2_mixer; falls back to silence (one log line) when no audio device opens.
class MixerSound : public Sound {
public:
    explicit MixerSound(std::string soundsFolder);
    ~MixerSound() override;
    void play(const SoundClip& clip, float volume) override;
    std::vector<std::string> played;

private:
    struct Chunk;
    std::string folder_;
    bool open_ = false;
    std::map<std::string, std::shared_ptr<Chunk>> chunks_;
};

}  // namespace platform
