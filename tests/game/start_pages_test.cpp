// The start screens draw from the first atlas page alone: a window opens with
// one page read and held, not every page a start picture happens to fall on.
#include "game/start_fixture.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"

namespace {

class StartPages : public StartFixture {};

TEST_F(StartPages, EveryPictureOfTheStartScreensIsOnTheFirstPage) {
    pw::render::SpriteLibrary& lib = pw::render::sprites();
    ASSERT_TRUE(lib.loaded());
    for (const char* scene : {"loading", "StartLoading", "LoadingMini"}) {
        load(scene);
        int pictures = 0;
        for (pw::Component* c : world().components()) {
            const auto* image = dynamic_cast<const pw::Image*>(c);
            if (!image || image->sprite.empty()) continue;
            const pw::render::Sprite* sprite = lib.find(image->sprite);
            ASSERT_NE(sprite, nullptr) << scene << ": " << image->sprite;
            EXPECT_EQ(sprite->page, 0) << scene << ": " << image->sprite;
            ++pictures;
        }
        EXPECT_GT(pictures, 0) << scene;
    }
}

}  // namespace
