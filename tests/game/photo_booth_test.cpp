// The photo booth played through the real house: each picture is the next
// numbered file (PNG data under a ".jpg" name), handed to the gallery, and the
// share button always sends the newest one.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/saved_keys.h"
#include "host_fixture.h"
#include "platform/render/render_context.h"
#include "support/log_expect.h"

namespace {

namespace fs = std::filesystem;

class PhotoBooth : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // pictures. The folder is emptied first in case an earlier run with the same id left
        // files, which would upset the checks for files that must not exist.
        dir_ = fs::temp_directory_path() / ("pawhouse_photos_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        pw::device::setDataDirOverride(dir_.string());
        world().screenSize = {320, 180};  // small pictures keep the test fast
    }
    // The base fixture goes down while the override still points here, so a late write would land
    // in the temporary folder. Only then is the override cleared and the folder removed.
    void TearDown() override {
        HostFixture::TearDown();
        pw::device::setDataDirOverride("");
        fs::remove_all(dir_);
    }
    // The double slash is part of the expected text. Host arguments are compared with this as
    // strings, not as paths, so tidying it would break those checks even though the file would
    // still open.
    std::string photoPath(int n) {
        return dir_.string() + "/Screenshots//CatPhoto" + std::to_string(n) + ".jpg";
    }
    // A PNG file starts with one non-text byte and then the letters "PNG", hence the check from
    // index 1. A missing or shorter file gives gcount() below 4 and counts as no PNG.
    bool isPng(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        char head[4] = {};
        in.read(head, 4);
        return in.gcount() == 4 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
    }
    // Taking the calls empties the host's record, and calls of other methods are dropped here. Ask
    // for one method per step, and do it before the next action whose calls matter.
    std::vector<pw::HostCall> callsOf(const std::string& method) {
        std::vector<pw::HostCall> out;
        for (auto& c : host().takeCalls())
            if (c.method == method) out.push_back(c);
        return out;
    }

    fs::path dir_;
};

TEST_F(PhotoBooth, PicturesAreNumberedOnAndTheShareSendsTheNewest) {
    std::string why;
    if (!pw::render::acquireRenderer(why)) GTEST_SKIP() << "no OpenGL context: " << why;
    seedCat();
    // The stored number is that of the last picture, so two shots starting from 4 make files 5 and
    // 6 and leave 6 stored.
    store().setInt(pawhouse::keys::PhotoId, 4);  // four pictures taken before
    loadHouse();
    runFrames(1);
    host().takeCalls();

    click("Canvas/MainUI/camera");
    runFrames(1);
    ASSERT_TRUE(shown("Canvas/Photo"));
    EXPECT_EQ(sprite("Canvas/Photo/picture"), "Photo/last");
    EXPECT_FALSE(find("PhotoCamera")->activeSelf());
    EXPECT_EQ(audio().lastGameSound, 70);
    click("Canvas/Photo/Close");
    click("Canvas/MainUI/camera");
    runFrames(1);

    EXPECT_EQ(store().getInt(pawhouse::keys::PhotoId, 0), 6);
    for (int n : {5, 6}) EXPECT_TRUE(isPng(photoPath(n))) << n;
    EXPECT_FALSE(fs::exists(photoPath(7)));
    const auto gallery = callsOf("flushCameraEnviroment");
    ASSERT_EQ(gallery.size(), 2u);
    EXPECT_EQ(gallery[0].args, std::vector<std::string>{photoPath(5)});
    EXPECT_EQ(gallery[1].args, std::vector<std::string>{photoPath(6)});

    // The unpaid share reward is pointed at; the host confirms the gallery.
    EXPECT_TRUE(shown("Canvas/Photo/reward"));
    send("SyncPhotoCallback");
    EXPECT_EQ(hintText(), "Succeeded! The created picture has been added into your Photos Album!");

    click("Canvas/Photo/share_btn_e");
    const auto shares = callsOf("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, std::vector<std::string>{photoPath(6)});
}

TEST_F(PhotoBooth, AShareBeforeAnyPictureNamesNumberZeroAndAPaidRewardHidesTheBadge) {
    seedCat();
    store().setInt(pawhouse::keys::ShareReward, 1);
    loadHouse();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().getInt(pawhouse::keys::PhotoId, -1), 0);
    runFrames(1);
    host().takeCalls();
    root().Share();
    const auto shares = callsOf("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, std::vector<std::string>{photoPath(0)});
    root().ShareOrRateReward();
    EXPECT_FALSE(find("Canvas/Photo/reward")->activeSelf());
    EXPECT_FALSE(find("Canvas/Rate/reward")->activeSelf());
}

}  // namespace

namespace {

// What ./play does: the desktop host copies the picture into the pictures
// folder and confirms, and the player is told.
TEST_F(PhotoBooth, OnTheDesktopThePictureLandsInThePicturesFolderWithTheHint) {
    std::string why;
    if (!pw::render::acquireRenderer(why)) GTEST_SKIP() << "no OpenGL context: " << why;
    // This replaces the fixture's recording host, so the result is checked by the file on disk
    // instead of through callsOf.
    pw::setHost(pw::makeDesktopHost((dir_ / "Pictures").string()));
    seedCat();
    loadHouse();
    runFrames(1);
    root().CloseSignReward();
    click("Canvas/MainUI/camera");
    runFrames(2);
    EXPECT_TRUE(isPng((dir_ / "Pictures/Pawhouse/CatPhoto1.png").string()));
    EXPECT_EQ(hintText(), "Succeeded! The created picture has been added into your Photos Album!");
    // No adverts on a desktop: the video offer is refused and said so.
    root().magicCanPlayVideo();
    runFrames(1);
    EXPECT_EQ(hintText(), "Reward Video is not available. Please wait a moment!");
}

}  // namespace

namespace {

TEST_F(PhotoBooth, AFolderThatCannotBeMadeSavesNothingAndAsksTheGalleryNothing) {
    seedCat();
    loadHouse();
    runFrames(1);
    host().takeCalls();
    // SetUp removed the folder and ofstream does not create parents, so it has to be made before
    // the blocking file can be written.
    fs::create_directories(dir_);
    std::ofstream(dir_ / "Screenshots") << "a file in the folder's place";
    auto* photos = root().getComponent<pawhouse::PhotoShare>();
    // Filling the bytes by hand skips the camera, so this test needs no renderer and has no skip.
    photos->Picturebyte = {1, 2, 3};
    pwtest::ExpectLogError refused("cannot create the photo folder");
    photos->SavePhoto();
    // The number is still 0: a failed save does not use one up.
    EXPECT_EQ(store().getInt(pawhouse::keys::PhotoId, -1), 0);
    EXPECT_TRUE(callsOf("flushCameraEnviroment").empty());
}

}  // namespace
