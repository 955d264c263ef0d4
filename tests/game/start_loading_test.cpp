// The loading scenes: the bar climbs one percent per frame after a short
// delay, follows the load, and the next scene takes over at 100.
#include "frontend/start_loading.h"
#include "game/start_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/log_expect.h"

namespace {

class LoadingScene : public StartFixture {};

TEST_F(LoadingScene, ACompleteLoadStillCountsUpOneStepPerFrame) {
    seedCat();
    load("StartLoading");
    auto* loader = component<pawhouse::StartLoading>("Canvas");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->nextSceneName, "house");
    EXPECT_EQ(component<pw::Text>("Canvas/Loading/Text")->text, "0%");
    // The bar fills under the chosen kitten (Chloe) alone.
    EXPECT_TRUE(shown("Canvas/Loading/cats/cat_2"));
    EXPECT_FALSE(shown("Canvas/Loading/cats/cat_0"));
    EXPECT_FALSE(shown("Canvas/Loading/cats/cat_1"));

    // Half a second before the load begins.
    int delay = 0;
    while (!world().isLoading() && delay < 60) {
        runFrames(1);
        ++delay;
    }
    EXPECT_GE(delay, 30);
    EXPECT_LE(delay, 31);
    EXPECT_EQ(loader->displayProgress, 0);

    int frames = 0, shown = 0;
    while (world().sceneName() == "StartLoading" && frames < 400) {
        runFrames(1);
        ++frames;
        if (world().sceneName() != "StartLoading") break;
        ASSERT_EQ(loader->displayProgress, shown + 1) << "frame " << frames;
        shown = loader->displayProgress;
        EXPECT_EQ(component<pw::Text>("Canvas/Loading/Text")->text, std::to_string(shown) + "%");
        EXPECT_FLOAT_EQ(component<pw::Image>("Canvas/Loading/fillment")->fillAmount(), shown * 0.01f);
    }
    EXPECT_EQ(world().sceneName(), "house");
    // One step per frame from the start of the load; a frame ends (and is drawn)
    // with the bar full, and the next lets the house in.
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(frames, 101);
    EXPECT_NE(find("GameData"), nullptr);
}

TEST_F(LoadingScene, AMissingSceneLeavesTheBarWhereItIsWithoutACrash) {
    pwtest::ExpectLogError missing("there is no scene \"no_such_scene\"");
    load("LoadingMini");
    auto* loader = component<pawhouse::StartLoading>("Canvas");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->nextSceneName, "shooter");
    EXPECT_TRUE(shown("Canvas/Loading/cats/cat_0"));  // no kitten chosen yet: all three
    EXPECT_TRUE(shown("Canvas/Loading/cats/cat_1"));
    loader->nextSceneName = "no_such_scene";
    runFrames(120);
    EXPECT_EQ(world().sceneName(), "LoadingMini");
    EXPECT_EQ(loader->displayProgress, 0);
    EXPECT_EQ(component<pw::Text>("Canvas/Loading/Text")->text,
              "This could not be loaded. Please restart the game.");
}

}  // namespace
