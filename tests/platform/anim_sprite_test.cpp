// The sprite frame player on an interface image, time stepped by hand.
#include <gtest/gtest.h>

#include "platform/anim/sprite_frame_player.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace {

// Stands in for an interface image: the player sets its sprite field.
class FrameImage : public pw::Component {
    PW_COMPONENT(FrameImage)
public:
    std::string sprite;
};

PW_REFLECT(FrameImage) {
    r.field("sprite", &FrameImage::sprite);
}

struct SpriteFrameTest : ::testing::Test {
    pw::World world;
    pw::GameObject* coin = world.createObject("GotGold");
    pw::Image* image = coin->addComponent<pw::Image>();
    pw::SpriteFramePlayer* player = nullptr;

    void SetUp() override {
        // The fields are set before addComponent takes ownership, because the first frame is
        // already showing once the player is added. After that, player is a plain pointer that
        // owns nothing.
        auto* p = std::make_unique<pw::SpriteFramePlayer>().release();
        p->sprites = {"coin_0", "coin_1", "coin_2"};
        p->framesPerSecond = 10;
        player = static_cast<pw::SpriteFramePlayer*>(coin->addComponent(std::unique_ptr<pw::Component>(p)));
    }
};

TEST_F(SpriteFrameTest, LoopsThroughTheFramesAtItsRate) {
    EXPECT_EQ(image->sprite, "coin_0");  // shown at once
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        // Half a frame at 10 frames per second: the image changes at 0.1, 0.2 and 0.3 s, and the
        // last change wraps to coin_0.
        world.step(0.05);
        seen.push_back(image->sprite);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"coin_0", "coin_1", "coin_1", "coin_2", "coin_2", "coin_0",
                                              "coin_0"}));
}

TEST_F(SpriteFrameTest, OnceStopsOnTheLastFrameAndShowingRestartsIt) {
    player->loop = false;
    // This is ten frames' time, well beyond the 0.3 s run; a looping player would have wrapped to
    // coin_1 (10 mod 3 = 1).
    world.step(1.0);
    EXPECT_EQ(image->sprite, "coin_2");
    EXPECT_FALSE(player->isPlaying());
    coin->setActive(false);
    coin->setActive(true);  // shown again: from the first frame
    EXPECT_EQ(image->sprite, "coin_0");
    EXPECT_TRUE(player->isPlaying());
    // 0.15 s after the restart falls within coin_1, which lasts from 0.1 to 0.2 s; stop must hold
    // that frame through the next second.
    world.step(0.15);
    player->stop();
    world.step(1.0);
    EXPECT_EQ(image->sprite, "coin_1");
    ASSERT_TRUE(pw::reflect::call(*player, "play"));
    EXPECT_EQ(image->sprite, "coin_0");
}

TEST_F(SpriteFrameTest, AHiddenImageDoesNotFlip) {
    world.step(0.1);
    coin->setActive(false);
    const std::string before = image->sprite;
    // A full frame's time, enough to move a visible image from coin_1 to coin_2.
    world.step(0.1);
    EXPECT_EQ(image->sprite, before);
}

}  // namespace
