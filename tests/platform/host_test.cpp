// The hosts behind the bridge: what the desktop does itself, and the test
// host's script.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/scene/world.h"
#include "support/log_expect.h"

namespace {

namespace fs = std::filesystem;

// Host messages, their receiver and the current host are shared by the whole process. Each test
// therefore starts by discarding what an earlier one left, and ends by putting everything back.
// Answers are read from got after deliver() has stepped the world.
class Hosts : public ::testing::Test {
protected:
    void SetUp() override {
        pw::discardHostMessages();
        pw::setHostMessageReceiver([this](pw::World&, const pw::HostMessage& m) { got.push_back(m); });
        // Process id and test name together give each test its own folder, even when several test
        // processes run at once.
        dir = fs::temp_directory_path() / ("pawhouse_host_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The receiver captures this fixture and must be unset before the fixture goes away.
        pw::setHostMessageReceiver(nullptr);
        pw::setHost(nullptr);
        pw::discardHostMessages();
        fs::remove_all(dir);
    }
    void deliver() { world.step(1.0 / 60.0); }
    void writeFile(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    pw::World world;
    std::vector<pw::HostMessage> got;
    fs::path dir;
};

TEST_F(Hosts, TheDesktopRefusesVideosNamesItsFolderAndQuitsOnBack) {
    auto host = pw::makeDesktopHost((dir / "Pictures").string());
    host->call("IsHaveVideo", {"1"});
    host->call("GetCapturePathe", {});
    host->call("showBannerAD", {});
    host->call("PlayVideo", {});  // never answered: nothing is paid for an unseen video
    deliver();
    // Four calls but two answers: the banner and the video produce no message at all.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "IsHaveVideoCallBack");
    // The call asked about video "1", and an answer of "1" would echo it as available. Anything
    // else counts as a refusal.
    EXPECT_NE(got[0].arg, "1");
    EXPECT_EQ(got[1].method, "PicturePath");
    EXPECT_EQ(got[1].arg, (dir / "Pictures" / "Pawhouse").string());
    EXPECT_FALSE(world.quitRequested());
    host->call("onBackPressed", {});
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(Hosts, TheDesktopCopiesAPhotoUnderTheNameItsContentHas) {
    pwtest::ExpectLogError missing("is not there to copy");
    auto host = pw::makeDesktopHost((dir / "Pictures").string());
    // Starts with the eight bytes of the PNG signature, although the file below is named .jpg. The
    // copy must take its extension from the content.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
    fs::create_directories(dir / "Screenshots");
    // The doubled slash is deliberate: the path must work as it stands and still yield the file
    // name CatPhoto3.
    const std::string source = (dir / "Screenshots").string() + "//CatPhoto3.jpg";
    writeFile(source, png);
    host->call("flushCameraEnviroment", {source});
    host->call("flushCameraEnviroment", {source});  // a second copy never overwrites the first
    deliver();
    const fs::path folder = dir / "Pictures" / "Pawhouse";
    EXPECT_TRUE(fs::exists(folder / "CatPhoto3.png"));
    // The number goes before the extension, and the second copy starts at 2.
    EXPECT_TRUE(fs::exists(folder / "CatPhoto3-2.png"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "SyncPhotoCallback");

    // A missing file is not confirmed.
    got.clear();
    host->call("flushCameraEnviroment", {(dir / "nothing.jpg").string()});
    deliver();
    EXPECT_TRUE(got.empty());
}

TEST_F(Hosts, TheTestHostRecordsAndAnswersAsItsScriptSays) {
    pw::RecordingHost host;
    // No fixed argument is given, so the answer carries the call's own: "2" goes in and "2" comes
    // back.
    host.answer("IsHaveVideo", "IsHaveVideoCallBack");  // echoes the video id
    host.answer("share", "ShareCallBack", "");
    host.call("IsHaveVideo", {"2"});
    host.call("share", {"/p//CatPhoto1.jpg"});
    // Has no scripted answer, so it adds nothing to got, yet it is recorded: three calls against
    // two messages.
    host.call("comment", {});
    deliver();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "IsHaveVideoCallBack");
    EXPECT_EQ(got[0].arg, "2");
    EXPECT_EQ(got[1].method, "ShareCallBack");
    EXPECT_EQ(host.takeCalls().size(), 3u);
    host.answer("IsHaveVideo", "");
    host.call("IsHaveVideo", {"1"});
    // After the script is replaced the same call sends nothing, so the count stays at 2.
    deliver();
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
