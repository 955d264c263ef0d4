#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace {

// Points SDL at one audio driver for a test and gives the old choice back after it.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::optional<std::string> saved_;
};

// The house's looping music, playing.
pw::AudioSource* houseMusic(pw::World& world) {
    auto* music = world.createObject("GameMusic")->addComponent<pw::AudioSource>();
    music->clip = "music_house";
    music->loop = true;
    music->play();
    return music;
}

struct AudioNull : ::testing::Test {
    void SetUp() override {
        pw::audio::initialize(pw::audio::BackendKind::Null);
        pw::audio::clearPlayLog();
    }
    pw::World world;
    pw::AudioSource* source(const char* name, const char* clip, bool loop = false) {
        auto* s = world.createObject(name)->addComponent<pw::AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioNull, GeneratedClipsExistAndNamesCannotLeaveTheFolder) {
    for (const char* name :
         {"click", "pop", "coin", "chime", "water", "meow_short", "purr", "music_house", "music_play"})
        EXPECT_TRUE(pw::audio::clipExists(name)) << name;
    for (const char* name : {"", "nothing", "../sounds/click", "/etc/passwd", "sub/click"})
        EXPECT_FALSE(pw::audio::clipExists(name)) << name;
}

TEST_F(AudioNull, SourcesPlayStopAndOverlap) {
    auto* music = source("GameMusic", "music_house", true);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    // Two one-shot objects play at once, each on its own voice.
    auto* a = source("GameSound", "click");
    auto* b = source("GameSound", "click");
    a->play();
    b->play();
    ASSERT_EQ(pw::audio::playLog().size(), 3u);
    EXPECT_NE(pw::audio::playLog()[1].voice, pw::audio::playLog()[2].voice);
    EXPECT_TRUE(pw::audio::playLog()[0].loop);
    // A one-shot object destroyed after its hold time stops its sound.
    world.destroy(&a->gameObject(), 5.0);
    world.step(1.0);
    EXPECT_TRUE(a->isPlaying());
    for (int i = 0; i < 5; ++i) world.step(1.0);
    EXPECT_EQ(world.find("GameSound"), &b->gameObject());
    EXPECT_TRUE(b->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioNull, DisabledSourceIsSilentAndUnknownClipsAreRefused) {
    auto* music = source("GameMusic", "music_house", true);
    music->play();
    music->setEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    music->play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(pw::audio::playLog().size(), 1u);
    music->setEnabled(true);
    music->clip = "no_such_clip";
    music->play();
    EXPECT_FALSE(music->isPlaying());
}

// Hours of headless play keep only the latest plays, the newest last.
TEST_F(AudioNull, ThePlayRecordKeepsTheLatestPlays) {
    auto* click = source("GameSound", "click");
    auto* pop = source("GameSound", "pop");
    for (int i = 0; i < 2000; ++i) click->play();
    pop->play();
    const auto& log = pw::audio::playLog();
    EXPECT_LE(log.size(), 512u);
    EXPECT_GE(log.size(), 256u);
    EXPECT_EQ(log.back().clip, "pop");
    EXPECT_EQ(log[log.size() - 2].clip, "click");
}

// No sound device (as on CI machines): one log line, then silence, never a crash.
TEST(AudioMixer, NoDeviceFallsBackToSilence) {
    const AudioDriver driver("no_such_driver");
    std::vector<std::string> lines;
    pw::log::setListener([&](pw::LogLevel level, const std::string& line) {
        if (level >= pw::LogLevel::Warning) lines.push_back(line);
    });
    pw::audio::initialize(pw::audio::BackendKind::Mixer);
    pw::log::setListener(nullptr);
    EXPECT_EQ(pw::audio::backend().kind(), pw::audio::BackendKind::Null);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound device"), std::string::npos);
    pw::World world;
    auto* s = houseMusic(world);
    EXPECT_TRUE(s->isPlaying());
}

// Every clip the generator lists must be one the mixer can decode: a format
// SDL_mixer cannot read would leave the game silent with only a log line.
TEST(AudioMixer, EveryGeneratedClipDecodes) {
    std::ifstream index(std::string(PAWHOUSE_GENERATED_DIR) + "/sounds/sounds.txt");
    ASSERT_TRUE(index) << "no sounds.txt: the sound generator did not run";
    std::vector<std::string> clips;
    for (std::string line; std::getline(index, line);)
        if (!line.empty() && line[0] != '#') clips.push_back(line.substr(0, line.find(' ')));
    ASSERT_GT(clips.size(), 40u);
    const AudioDriver driver("dummy");  // decodes like a device, plays nothing
    pw::audio::initialize(pw::audio::BackendKind::Mixer);
    if (pw::audio::backend().kind() != pw::audio::BackendKind::Mixer) {
        pw::audio::initialize(pw::audio::BackendKind::Null);
        GTEST_SKIP() << "SDL's dummy audio driver did not open";
    }
    pw::audio::Backend& mixer = pw::audio::backend();
    const int voice = mixer.newVoice();
    for (const std::string& clip : clips) {
        EXPECT_TRUE(mixer.play(voice, clip, false, 0.0f)) << clip;
        mixer.stop(voice);
    }
    pw::audio::initialize(pw::audio::BackendKind::Null);
}

// The device opens on a worker thread while the start screen's music has begun
// on the null backend: the music goes on on the device, and no sound started
// later takes the music's voice.
TEST(AudioMixer, MusicBegunBeforeTheDeviceOpensGoesOnPlayingOnIt) {
    const AudioDriver driver("dummy");
    pw::audio::initialize(pw::audio::BackendKind::Null);
    pw::World world;
    auto* music = houseMusic(world);
    auto* stopped = world.createObject("GameSound")->addComponent<pw::AudioSource>();
    stopped->clip = "click";
    stopped->play();
    stopped->stop();
    pw::audio::beginInitialize(pw::audio::BackendKind::Mixer);
    EXPECT_TRUE(music->isPlaying());  // on the null backend meanwhile
    EXPECT_TRUE(pw::audio::finishInitialize(true));
    const bool mixer = pw::audio::backend().kind() == pw::audio::BackendKind::Mixer;
    if (mixer) {
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FALSE(stopped->isPlaying());
        auto* later = world.createObject("CatSound")->addComponent<pw::AudioSource>();
        later->clip = "coin";
        later->play();
        EXPECT_TRUE(later->isPlaying());
        EXPECT_TRUE(music->isPlaying());
        stopped->play();  // its own voice still works
        EXPECT_TRUE(stopped->isPlaying());
    }
    pw::audio::initialize(pw::audio::BackendKind::Null);
    if (!mixer) GTEST_SKIP() << "SDL's dummy audio driver did not open";
}

// No device, found on the worker thread: one log line, and the game plays on silently.
TEST(AudioMixer, NoDeviceFoundAheadFallsBackToSilence) {
    const AudioDriver driver("no_such_driver");
    pw::audio::initialize(pw::audio::BackendKind::Null);
    pw::World world;
    auto* music = houseMusic(world);
    std::vector<std::string> lines;
    pw::log::setListener([&](pw::LogLevel level, const std::string& line) {
        if (level >= pw::LogLevel::Warning) lines.push_back(line);
    });
    pw::audio::beginInitialize(pw::audio::BackendKind::Mixer);
    while (!pw::audio::finishInitialize()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pw::log::setListener(nullptr);
    EXPECT_EQ(pw::audio::backend().kind(), pw::audio::BackendKind::Null);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound device"), std::string::npos);
    EXPECT_TRUE(music->isPlaying());
}

// The real mixer on SDL's disk driver: a played clip must reach the output as sound.
TEST(AudioMixer, PlayedClipWritesNonSilentSamples) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("pawhouse_audio_disk_" + std::to_string(::getpid()) + ".raw"))
                                 .string();
    std::filesystem::remove(file);
    const AudioDriver driver("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    pw::audio::initialize(pw::audio::BackendKind::Mixer);
    const bool mixer = pw::audio::backend().kind() == pw::audio::BackendKind::Mixer;
    if (mixer) {
        pw::World world;
        auto* s = world.createObject("CatSound")->addComponent<pw::AudioSource>();
        s->clip = "coin";
        s->play();
        EXPECT_TRUE(s->isPlaying());
        for (int i = 0; i < 100 && s->isPlaying(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pw::audio::initialize(pw::audio::BackendKind::Null);
    if (!mixer) GTEST_SKIP() << "SDL's disk audio driver did not open";
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    int loud = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | (bytes[i + 1] << 8));
        if (std::abs(v) > 1000) ++loud;
    }
    EXPECT_GT(loud, 500);
    std::filesystem::remove(file);
}

}  // namespace
