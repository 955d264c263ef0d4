// Atlas pages as the game reads them: straight from the PNG, or begun on a
// worker thread before the first frame and taken over when first drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/render/image.h"
#include "platform/render/page_prefetch.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "support/log_expect.h"

namespace {

namespace fs = std::filesystem;
using pw::render::Image;

// A fixed pattern of four bytes a pixel, the same for the same size, so a test can build it again
// to compare. The i / 13 term shifts it along: byte 13 is 91 + 1 = 92.
Image checker(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    return img;
}

// Writes a small atlas of two pages: page 0 is a real PNG and page 1 is plain text under a PNG
// name.
struct SpritePages : ::testing::Test {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("pawhouse_pages_" + std::to_string(::getpid()));
    pw::render::SpriteLibrary lib;
    void SetUp() override {
        fs::create_directories(dir);
        std::string error;
        ASSERT_TRUE(pw::render::writeFile((dir / "page_0.png").string(),
                                          pw::render::encodePng(checker(64, 32)), error));
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before load looks at the folder.
        std::ofstream(dir / "page_1.png") << "not a picture";
        std::ofstream(dir / "atlas.txt") << "page page_0.png 64 32\npage page_1.png 16 16\n"
                                         << "sprite A/one 0 0 0 8 8\nsprite B/two 1 0 0 4 4\n";
        // Loading succeeds in spite of the broken page 1; the damage comes to light only when that
        // page is asked for.
        ASSERT_TRUE(lib.load(dir.string(), error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SpritePages, APageReadAheadIsTheSameAsOneReadWhenDrawn) {
    lib.prefetch(0);
    lib.prefetch(0);  // asked twice, read once
    const std::shared_ptr<Image> ahead = lib.pageImage(0);
    ASSERT_TRUE(ahead);
    // Makes the next pageImage read the file again. The first picture lives on through the shared
    // pointer held in ahead.
    lib.releasePageImage(0);
    const std::shared_ptr<Image> later = lib.pageImage(0);
    ASSERT_TRUE(later);
    EXPECT_EQ(ahead->width, 64);
    EXPECT_EQ(ahead->height, 32);
    EXPECT_EQ(ahead->pixels, checker(64, 32).pixels);
    EXPECT_EQ(later->pixels, ahead->pixels);
}

TEST_F(SpritePages, ABrokenPageReadAheadIsLoggedOnceAndDrawsAsPlainColour) {
    pwtest::ExpectLogError broken("sprite atlas page unreadable");
    lib.prefetch(1);
    // A page that cannot be read gives null instead of throwing.
    EXPECT_FALSE(lib.pageImage(1));
    EXPECT_EQ(broken.count(), 1);
    lib.prefetch(1);  // known broken: not read again
    EXPECT_FALSE(lib.pageImage(1));
    EXPECT_EQ(broken.count(), 1);
    // Out of range and run-time pages are not read ahead.
    lib.prefetch(-1);
    // The atlas has pages 0 and 1 only.
    lib.prefetch(7);
    // Adds a page after the two from the atlas, so it gets index 2. It has no file behind it, and
    // prefetch must leave its picture as it is.
    lib.setImage("Photo/now", checker(4, 4));
    lib.prefetch(2);
    EXPECT_EQ(lib.pageImage(2)->width, 4);
}

TEST(SpritePagesShown, OnlyThePagesOfWhatIsShownAreReadAhead) {
    pw::render::SpriteLibrary& lib = pw::render::sprites();
    // Uses the program-wide library, so the real atlas has to be loaded before this test runs.
    ASSERT_TRUE(lib.has("State/white"));
    pw::World world;
    auto* shown = world.createObject("shown")->addComponent<pw::Image>();
    shown->sprite = "State/white";
    const int page = lib.find("State/white")->page;
    std::string elsewhere;
    // Keeps the last sprite found on some other page; any such sprite will do.
    for (const std::string& name : lib.names())
        if (lib.find(name)->page != page) elsewhere = name;
    ASSERT_FALSE(elsewhere.empty());
    pw::GameObject* hidden = world.createObject("hidden");
    hidden->addComponent<pw::Image>()->sprite = elsewhere;
    hidden->setActive(false);
    // Steps one frame before the pages in use are gathered.
    world.step(1.0 / 60.0);
    pw::render::prefetchPagesShown(world);
    // The hidden object's page must not even have been started.
    EXPECT_FALSE(lib.page(lib.find(elsewhere)->page).reading);
    // Either state is right, depending on how far the worker has come.
    EXPECT_TRUE(lib.page(page).reading || lib.page(page).image);
    EXPECT_TRUE(lib.pageImage(page));
    // The library outlives this test, so the page is given back for the next one.
    lib.releasePageImage(page);
}

TEST(Png, BrokenBytesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> good = pw::render::encodePng(checker(8, 8));
    const std::vector<std::vector<std::uint8_t>> bad{
        {},
        {'n', 'o', 't', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 40),  // cut short in its first chunk
        std::vector<std::uint8_t>(good.begin(), good.end() - 20),    // the pixels cut short
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        Image img;
        std::string error;
        EXPECT_FALSE(pw::render::decodePng(bad[i], img, error)) << i;
        // Each refusal has to name the format in its reason, the empty input included.
        EXPECT_NE(error.find("PNG"), std::string::npos) << i << ": " << error;
    }
    Image img;
    std::string error;
    // The same bytes uncut do decode, so the refusals above come from the damage.
    ASSERT_TRUE(pw::render::decodePng(good, img, error)) << error;
    EXPECT_EQ(img.pixels, checker(8, 8).pixels);
}

}  // namespace

// A jigsaw picture, its background and its pieces are shown together: one page
// holds them all and nothing else, so a puzzle reads one page beside the interface's.
TEST(SpritePagesShown, EachJigsawPictureHasAPageOfItsOwn) {
    pw::render::SpriteLibrary& lib = pw::render::sprites();
    // Maps a sprite to the jigsaw picture it belongs to: "Jigsaw/x_3" gives "Jigsaw/x" if that is
    // a sprite wider than 256. Everything else gives an empty string. A name without an underscore
    // is its own stem, since substr then takes it whole.
    auto pictureOf = [&](const std::string& name) {
        const std::string stem = name.substr(0, name.find('_'));
        const pw::render::Sprite* picture = lib.find(stem);
        return name.rfind("Jigsaw/", 0) == 0 && picture && picture->size().x > 256 ? stem : std::string();
    };
    std::map<int, std::set<std::string>> onPage;  // what each page holds: pictures' names, or ""
    for (const std::string& name : lib.names()) onPage[lib.find(name)->page].insert(pictureOf(name));
    int pictures = 0;
    for (const std::string& name : lib.names()) {
        // Only the picture itself equals its stem; pieces, backgrounds and other sprites are
        // passed over.
        if (pictureOf(name) != name) continue;
        ++pictures;
        // A sprite of another picture would add a second name to the set, and an unrelated one an
        // empty string; both fail here.
        EXPECT_EQ(onPage[lib.find(name)->page], std::set<std::string>{name});
    }
    // Keeps the test from passing on an atlas where no picture was recognised.
    EXPECT_GE(pictures, 3);
}
