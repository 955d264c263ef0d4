// The real mixer on SDL's disk driver: the start music and a button click must
// reach the output as sound, not just as calls.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/house_fixture.h"
#include "platform/audio/audio.h"

namespace {

class DiskAudio : public HouseFixture {
protected:
    void SetUp() override {
        HouseFixture::SetUp();
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver_ = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // faster than real time
    }
    void TearDown() override {
        pw::audio::initialize(pw::audio::BackendKind::Null);
        setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
        for (const std::string& f : files_) std::filesystem::remove(f);
        HouseFixture::TearDown();
    }

    // Opens the mixer writing into a fresh file; false when SDL cannot.
    bool openMixer() {
        file_ = (std::filesystem::temp_directory_path() / ("pawhouse_disk_" + std::to_string(::getpid()) +
                                                           "_" + std::to_string(files_.size()) + ".raw"))
                    .string();
        std::filesystem::remove(file_);
        files_.push_back(file_);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        pw::audio::initialize(pw::audio::BackendKind::Mixer);
        return pw::audio::backend().kind() == pw::audio::BackendKind::Mixer;
    }
    // Lets the mixer run, closes it, and counts the loud samples it wrote.
    int loudSamples(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        pw::audio::initialize(pw::audio::BackendKind::Null);
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_GT(bytes.size(), 4000u) << "the disk driver wrote nothing";
        int loud = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                     (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            if (std::abs(v) > 1000) ++loud;
        }
        return loud;
    }

private:
    std::string savedDriver_, file_;
    std::vector<std::string> files_;
};

TEST_F(DiskAudio, TheStartMusicIsAudible) {
    ASSERT_TRUE(openMixer()) << "SDL's disk audio driver did not open";
    ASSERT_TRUE(world().loadSceneNow("loading"));
    world().startPendingComponents();
    EXPECT_GT(loudSamples(150), 2000);
}

TEST_F(DiskAudio, AButtonClickWritesSound) {
    // Music off, so the house is silent until something is clicked.
    seedCat();
    store().setInt("cat1_setting_music", 1);
    ASSERT_TRUE(openMixer()) << "SDL's disk audio driver did not open";
    loadHouse();
    runFrames(2);
    EXPECT_EQ(loudSamples(100), 0);

    ASSERT_TRUE(openMixer());
    click("Canvas/MainUI/eat");  // a need button: the click sound
    runFrames(2);
    EXPECT_GT(loudSamples(150), 200);
}

}  // namespace
