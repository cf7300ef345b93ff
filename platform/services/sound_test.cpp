// The game's sound: WAV clips read and converted to the device's format, mixed a few at a
// time, and played through SDL's audio device (here its disk driver, which writes what it
// plays to a file).
#include "platform/services/sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/services/log.h"
#include "platform/testing/test_engine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A RIFF WAVE file of PCM samples as given (`bits` 8 or 16, interleaved).
std::string wav(int rate, int channels, int bits, const std::string& data, int formatTag = 1) {
    // WAV numbers are little-endian, lowest byte first: 22050 is 0x5622 and becomes 22 56 00 00.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Bytes in one frame: two channels of 16 bits make 4.
    const int block = channels * bits / 8;
    std::string fmt = u16(static_cast<std::uint16_t>(formatTag)) + u16(static_cast<std::uint16_t>(channels)) +
                      u32(static_cast<std::uint32_t>(rate)) + u32(static_cast<std::uint32_t>(rate * block)) +
                      u16(static_cast<std::uint16_t>(block)) + u16(static_cast<std::uint16_t>(bits));
    std::string body = "WAVEfmt " + u32(static_cast<std::uint32_t>(fmt.size())) + fmt + "data" +
                       u32(static_cast<std::uint32_t>(data.size())) + data;
    // The RIFF size counts everything after itself: 36 bytes of headers plus the data, so three
    // 16-bit samples give 42.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// Copies the samples in the host's byte order, which is the order a WAV file needs on a
// little-endian machine.
std::string pcm16(const std::vector<std::int16_t>& samples) {
    std::string out(samples.size() * 2, '\0');
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

// SDL converts through floating point: a sample may come out one step off.
void expectClose(const Samples& got, const Samples& expected) {
    // The sizes are settled first, so the loop below cannot index past the shorter of the two.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1) << "sample " << i;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a folder of its own for the clips it writes, and a log whose lines it can read
// back.
class Sounds : public ::testing::Test {
protected:
    Sounds() : sink(log) {}

    fs::path write(const std::string& name, const std::string& bytes) {
        fs::path file = folder / (name + ".wav");
        // The stream is a temporary, closed at the end of the statement, so the bytes are on file
        // before a test loads them.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // The order of these members matters: `sink` is built from `log`, and `folder` from
    // `temporary`.
    MemoryLog log;
    ScopedLogSink sink;
    testing::TemporaryFolder temporary{"zentrove-sounds"};
    fs::path folder = temporary.path();
};

TEST_F(Sounds, ClipsAreConvertedToTheDevicesFormat) {
    const fs::path shipped = fs::path(testing::builtAssetsFolder()) / "sounds" / "quiz_success.wav";
    const std::string file = readFile(shipped);
    // 44 bytes is what the headers alone take in a plain PCM file, as in wav(): 8 for RIFF and its
    // size, then 36.
    ASSERT_GT(file.size(), 44u);
    const std::size_t data = file.find("data");
    ASSERT_NE(data, std::string::npos);
    // Skips the "data" tag and its length, 4 bytes each, and takes the rest of the file as 16-bit
    // samples.
    std::vector<std::int16_t> original((file.size() - data - 8) / 2);
    std::memcpy(original.data(), file.data() + data + 8, original.size() * 2);

    // The shipped clip, in its own format: the very samples of the file.
    auto same = loadClip(shipped, {22050, 1});
    ASSERT_NE(same, nullptr);
    // Compared exactly, unlike the cases below: with equal formats no conversion runs, so there is
    // no rounding to allow for.
    EXPECT_EQ(*same, original);

    // Mono into stereo: each sample on both sides.
    auto stereo = loadClip(write("mono", wav(22050, 1, 16, pcm16({1000, -2000, 3000}))), {22050, 2});
    ASSERT_NE(stereo, nullptr);
    expectClose(*stereo, {1000, 1000, -2000, -2000, 3000, 3000});

    // Unsigned 8-bit: the middle is silence, the ends the ends of the 16-bit range.
    auto bytes = loadClip(write("bytes", wav(22050, 1, 8, std::string{char(0x80), char(0xFF), char(0x00)})), {22050, 1});
    ASSERT_NE(bytes, nullptr);
    // 0xFF is 127 steps above the middle and 127 * 256 = 0x7F00; 0x00 is 128 below it, which gives
    // -0x8000.
    expectClose(*bytes, {0, 0x7F00, -0x8000});

    // Half the rate: twice the frames, and a steady level stays where it was.
    auto slow = loadClip(write("slow", wav(11025, 1, 16, pcm16(std::vector<std::int16_t>(1000, 8000)))), {22050, 1});
    ASSERT_NE(slow, nullptr);
    // 1000 frames at 11025 make about 2000 at 22050; the resampler may differ by a few at the
    // ends.
    EXPECT_NEAR(static_cast<double>(slow->size()), 2000.0, 20.0);
    // Taken from the middle, away from the edges where resampling blends the level with what lies
    // outside the clip.
    EXPECT_NEAR((*slow)[slow->size() / 2], 8000, 40);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(Sounds, AMissingOrBrokenClipIsLoggedNamingItsFile) {
    const std::string whole = wav(22050, 1, 16, pcm16({1, 2, 3, 4}));
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        const char* reason;
    };
    // "cut" stops inside the format chunk: 30 bytes are 12 of RIFF and WAVE, 8 of the chunk's head
    // and 10 of its 16. "compressed" is an ordinary PCM file in all but its format tag.
    const Case cases[] = {
        {"absent", "", "no such file"},
        {"text", "just some words, no sound at all", ""},
        {"cut", whole.substr(0, 30), ""},
        {"compressed", wav(22050, 1, 16, pcm16({1, 2}), 0x55), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One log serves all the cases, so it is emptied for the count of one line to hold in
        // each.
        log.clear();
        const fs::path file = c.bytes.empty() ? folder / (std::string(c.name) + ".wav") : write(c.name, c.bytes);
        EXPECT_EQ(loadClip(file, {44100, 2}), nullptr);
        const auto texts = log.texts();
        ASSERT_EQ(texts.size(), 1u);
        // rfind from position 0 can match only at the start, so this asks whether the line begins
        // with the text.
        EXPECT_EQ(texts[0].rfind("Cannot load sound " + file.string() + ": ", 0), 0u) << texts[0];
        EXPECT_NE(texts[0].find(c.reason), std::string::npos) << texts[0];
        EXPECT_GT(texts[0].size(), ("Cannot load sound " + file.string() + ": ").size()) << "a reason is given";
    }
}

// Drives the mixer directly, with no device or callback, so each output sample can be worked out
// by hand.
TEST(SoundMixer, VoicesAreAddedAtTheirVolumeAndHeldToTheRange) {
    auto clip = [](std::vector<std::int16_t> s) { return std::make_shared<const Samples>(std::move(s)); };
    struct Play {
        std::vector<std::int16_t> samples;
        float volume;
    };
    struct Case {
        const char* what;
        std::vector<Play> plays;
        Samples expected;  // the first six samples out
    };
    // Half volume is level 128, and 255 * 128 / 256 = 127.5 is rounded down to 127. In the last
    // case the sums 40000, -40000 and 40000 are held to 32767, -32768 and 32767.
    const Case cases[] = {
        {"one clip at full volume, then silence", {{{100, -200, 300}, 1.0f}}, {100, -200, 300, 0, 0, 0}},
        {"two clips add", {{{100, 100, 100, 100}, 1.0f}, {{-50, 20}, 1.0f}}, {50, 120, 100, 100, 0, 0}},
        {"half volume halves", {{{1000, -1000, 255}, 0.5f}}, {500, -500, 127, 0, 0, 0}},
        {"silent at volume zero", {{{1000, 1000}, 0.0f}}, {0, 0, 0, 0, 0, 0}},
        {"loud clips are held to the range, never wrapped",
         {{{30000, -30000, 20000}, 1.0f}, {{10000, -10000, 20000}, 1.0f}},
         {32767, -32768, 32767, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer(2);
        for (const Play& p : c.plays) mixer.play(clip(p.samples), p.volume);
        // Filled with 77 so that any sample mix() failed to overwrite would show.
        Samples out(6, 77);
        mixer.mix(out.data(), out.size());
        EXPECT_EQ(out, c.expected);
        // No clip is longer than the six samples mixed, so one call ends them all, the one at
        // volume zero included.
        EXPECT_EQ(mixer.playing(), 0u) << "every clip has ended";
    }
}

// With two voices, `a` has start number 1 and `b` 2, so `c` takes over the voice of `a`, whose
// samples 3, 4 and 5 are never heard.
TEST(SoundMixer, AClipPlaysOnAcrossBuffersAndAFullMixerGivesUpItsOldestVoice) {
    Mixer mixer(1, 2);
    auto a = std::make_shared<const Samples>(Samples{1, 2, 3, 4, 5});
    auto b = std::make_shared<const Samples>(Samples(5, 10));
    auto c = std::make_shared<const Samples>(Samples(5, 100));
    mixer.play(a, 1.0f);
    Samples out(2);
    mixer.mix(out.data(), out.size());
    EXPECT_EQ(out, (Samples{1, 2}));
    mixer.play(b, 1.0f);
    mixer.play(c, 1.0f);  // both voices busy: the first clip, the oldest, stops for it
    EXPECT_EQ(mixer.playing(), 2u);
    // One sample more than the clips hold: five sums of 10 + 100, then silence, and both voices
    // come free.
    out.assign(6, 0);
    mixer.mix(out.data(), out.size());
    EXPECT_EQ(out, (Samples{110, 110, 110, 110, 110, 0}));
    EXPECT_EQ(mixer.playing(), 0u);
    // Neither a null nor an empty clip may take up a voice.
    mixer.play(nullptr, 1.0f);
    mixer.play(std::make_shared<const Samples>(), 1.0f);
    EXPECT_EQ(mixer.playing(), 0u);
}

// SDL's disk driver stands in for a sound card and writes out what it is given to play.
class SoundDevice : public Sounds {
protected:
    // To be called before a MixerSound is made, because SDL reads these variables as it starts the
    // audio subsystem and opens the device. The delay, in milliseconds, is far below the 23 that
    // 1024 frames last at 44100 Hz, so the test need not wait for real time.
    void useDriver(const char* driver) {
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
        SDL_setenv("SDL_DISKAUDIOFILE", output.string().c_str(), 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "2", 1);
    }
    ~SoundDevice() override {
        // The environment belongs to the process and outlives the fixture, so the driver's name is
        // replaced for the tests that follow.
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }
    fs::path output = folder / "played.raw";
};

TEST_F(SoundDevice, AClipPlaysThroughTheDeviceSampleForSample) {
    useDriver("disk");
    const std::string sounds = testing::builtAssetsFolder() + "/sounds";
    std::shared_ptr<const Samples> expected;
    {
        MixerSound sound(sounds);
        ASSERT_TRUE(sound.open()) << (log.texts().empty() ? "" : log.texts()[0]);
        // Loaded in the format the device settled on, the one MixerSound converts to, so both go
        // through the same conversion.
        expected = loadClip(sounds + "/quiz_success.wav", sound.format());
        ASSERT_NE(expected, nullptr);
        sound.play(SoundClip{"quiz_success"}, 1.0f);
        // Asked for twice to show that the failed load is remembered: `played` lists it twice, the
        // log once.
        sound.play(SoundClip{"nothing_here"}, 1.0f);
        sound.play(SoundClip{"nothing_here"}, 1.0f);
        // The path leads to a clip that exists, so it is the form of the name that gets it
        // refused.
        sound.play(SoundClip{"../sounds/quiz_success"}, 1.0f);
        EXPECT_EQ(sound.played, (std::vector<std::string>{"quiz_success", "nothing_here", "nothing_here",
                                                          "../sounds/quiz_success"}));
        // Written out as it is played: wait until the clip and a little silence are out.
        const auto wanted = (expected->size() + 4096) * sizeof(std::int16_t);
        // Limits the wait; once it runs out the checks below judge whatever was written.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // exists() comes first because file_size() throws for a file that is not there yet.
        while (std::chrono::steady_clock::now() < deadline &&
               (!fs::exists(output) || fs::file_size(output) < wanted * 2))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Read only after the block has destroyed `sound`, which closes the device and so ends the
    // writing.
    const std::string raw = readFile(output);
    Samples played(raw.size() / 2);
    std::memcpy(played.data(), raw.data(), played.size() * 2);
    // The device may have written buffers of silence before play() was called, so the clip's place
    // has to be found.
    auto first = std::find_if(played.begin(), played.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first, played.end()) << "something was played";
    // The clip may begin with silence of its own.
    auto clipFirst = std::find_if(expected->begin(), expected->end(), [](std::int16_t s) { return s != 0; });
    // Lines the two up by their first sound: if the clip opens with 3 silent samples and the
    // output is first heard at 2051, the clip began at 2048.
    const auto lead = static_cast<std::size_t>(clipFirst - expected->begin());
    const auto start = static_cast<std::size_t>(first - played.begin());
    // This and the next check keep the subtraction from wrapping and the comparison inside
    // `played`.
    ASSERT_GE(start, lead);
    ASSERT_GE(played.size() - (start - lead), expected->size());
    // An exact match is possible because full volume is level 256, which the mixer's shift undoes
    // completely.
    EXPECT_TRUE(std::equal(expected->begin(), expected->end(), played.begin() + static_cast<std::ptrdiff_t>(start - lead)));
    EXPECT_TRUE(std::all_of(played.begin() + static_cast<std::ptrdiff_t>(start - lead + expected->size()), played.end(),
                            [](std::int16_t s) { return s == 0; }))
        << "silence once the clip has ended";

    const auto texts = log.texts();
    // One line for the missing clip and one for the refused name, in the order they were played.
    ASSERT_EQ(texts.size(), 2u) << "a missing clip is logged once";
    EXPECT_NE(texts[0].find("nothing_here.wav: no such file"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("../sounds/quiz_success: not a clip name"), std::string::npos) << texts[1];
}

// SDL refuses to start with a driver it does not know, so device_ stays 0. play() then notes the
// name and returns before looking for a clip, which leaves the constructor's line as the only one
// logged.
TEST_F(SoundDevice, WithoutADeviceTheGameRunsSilent) {
    useDriver("no-such-driver");
    MixerSound sound(testing::builtAssetsFolder() + "/sounds");
    EXPECT_FALSE(sound.open());
    sound.play(SoundClip{"quiz_success"}, 1.0f);
    EXPECT_EQ(sound.played, std::vector<std::string>{"quiz_success"});
    const auto texts = log.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("No audio device, sound is off: ", 0), 0u) << texts[0];
}

}  // namespace
}  // namespace platform
