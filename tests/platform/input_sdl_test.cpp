// The window loop's events as the game sees them: the mouse is the finger, Esc the back key.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/scene/world.h"

namespace {

// SDL_Event is a union, so it is zeroed first and then just the button part is filled; fields left
// alone read as zero.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The repeat flag is how SDL marks the presses it generates while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(InputSdl, MouseIsTheFingerEscIsBackWheelScrolls) {
    pw::World world;
    auto& input = world.service<pw::Input>();
    // Scale from window coordinates to pixels. A press at (100, 200) must be reported at (200,
    // 400).
    const glm::vec2 hiDpi(2.0f);

    EXPECT_TRUE(pw::queueSdlEvent(input, mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200), hiDpi));
    // The result says whether the event was used. The right button is not, and since it does not
    // move the pointer either, the position checked below is still that of the left press.
    EXPECT_FALSE(pw::queueSdlEvent(input, mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)));
    world.step(1 / 60.0);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 400));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 150;
    motion.motion.y = 210;
    pw::queueSdlEvent(input, motion, hiDpi);
    pw::queueSdlEvent(input, mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 210), hiDpi);
    world.step(1 / 60.0);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(300, 420));

    // A held key repeats in SDL; the game sees one press.
    pw::queueSdlEvent(input, key(SDL_KEYDOWN, SDLK_ESCAPE));
    world.step(1 / 60.0);
    EXPECT_TRUE(input.backPressed());
    pw::queueSdlEvent(input, key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    world.step(1 / 60.0);
    EXPECT_FALSE(input.backPressed());
    // The release and the next press arrive in one step, from two different key codes. Both stand
    // for the back key, so this must count as a new press.
    pw::queueSdlEvent(input, key(SDL_KEYUP, SDLK_ESCAPE));
    pw::queueSdlEvent(input, key(SDL_KEYDOWN, SDLK_AC_BACK));  // a phone's back button
    world.step(1 / 60.0);
    EXPECT_TRUE(input.backPressed());

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    pw::queueSdlEvent(input, wheel);
    // Wheel events within one step add up: -2 and -2 give -4. The step after that starts again
    // from zero.
    pw::queueSdlEvent(input, wheel);
    world.step(1 / 60.0);
    EXPECT_EQ(input.scrollDelta(), glm::vec2(0, -4));
    world.step(1 / 60.0);
    EXPECT_EQ(input.scrollDelta(), glm::vec2(0, 0));
}

}  // namespace

#include "platform/document/document_source.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"

namespace {

TEST(InputSdl, TheWheelScrollsTheListUnderThePointerElseTheGameReadsIt) {
    pw::World world;
    pw::document::install(world, std::string(PAWHOUSE_TEST_DATA) + "/documents");
    ASSERT_TRUE(world.loadSceneNow("shop"));
    pw::GameObject* content = world.find("Canvas/Scroll View/Viewport/Content");
    // Enough rows to give the list something to scroll.
    for (int i = 0; i < 8; ++i) world.instantiate("UI/row_", content);
    auto& input = world.service<pw::Input>();
    world.step(1 / 60.0);
    // The row's place on screen is read next, so the layout must be up to date with the new rows.
    pw::ui::updateLayout(world);
    glm::vec2 row(-1);
    ASSERT_TRUE(pw::ui::screenPoint(*world.find("Canvas/Scroll View/Viewport/Content/row_[0]"), row));
    auto* scroll = world.find("Canvas/Scroll View")->getComponent<pw::ScrollRect>();
    const float top = scroll->verticalNormalizedPosition();

    input.queuePointerMove(row);
    input.queueScroll({0, -1});
    world.step(1 / 60.0);
    // The list used the wheel, so the game must read zero; otherwise one turn would act twice.
    EXPECT_EQ(input.scrollDelta(), glm::vec2(0.0f));
    EXPECT_LT(scroll->verticalNormalizedPosition(), top);

    // Outside the list, so the same wheel movement is now left for the game.
    input.queuePointerMove({5, 5});
    input.queueScroll({0, -1});
    world.step(1 / 60.0);
    EXPECT_EQ(input.scrollDelta(), glm::vec2(0, -1));
}

}  // namespace
