// The interface played as a person would: documents loaded headless, pointer
// events through the input service, frames stepped.
#include <gtest/gtest.h>

#include "platform/document/document_source.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/carousel.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"

namespace {

struct UiPlay : ::testing::Test {
    pw::World world;
    pw::Input* input = nullptr;
    void SetUp() override {
        pw::document::install(world, std::string(PAWHOUSE_TEST_DATA) + "/documents");
        input = &world.service<pw::Input>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1 / 60.0);
    }
    glm::vec2 at(const char* path) {
        glm::vec2 p(-1);
        pw::ui::updateLayout(world);
        EXPECT_TRUE(pw::ui::screenPoint(*world.find(path), p)) << path;
        return p;
    }
    void drag(glm::vec2 from, glm::vec2 to, int steps) {
        input->queuePointerDown(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input->queuePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        input->queuePointerUp(to);
        frames(1);
    }
    void tap(glm::vec2 p) {
        input->queuePointerDown(p);
        input->queuePointerUp(p);
        frames(1);
    }
};

TEST_F(UiPlay, CarouselReportsTheCatItComesToRestOn) {
    ASSERT_TRUE(world.loadSceneNow("select"));
    auto* carousel = world.find("Canvas/Select/Scroll View")->getComponent<pw::Carousel>();
    std::vector<int> settled;
    carousel->addSettledListener([&](int i) { settled.push_back(i); });
    frames(2);
    EXPECT_EQ(carousel->index(), 0);  // choosing without moving gives cat 0
    EXPECT_TRUE(settled.empty());

    // A slow drag of most of an item to the left brings the next cat to the centre.
    glm::vec2 centre = at("Canvas/Select/Scroll View/cat_0");
    drag(centre, centre - glm::vec2(400, 0), 40);
    frames(60);
    EXPECT_EQ(settled, std::vector<int>{1});
    EXPECT_EQ(carousel->index(), 1);
    EXPECT_NEAR(at("Canvas/Select/Scroll View/cat_1").x, 960, 0.5);

    // A short, quick flick still moves on by one; dragging past the end stops at the last.
    drag(centre, centre - glm::vec2(120, 0), 3);
    frames(60);
    EXPECT_EQ(carousel->index(), 2);
    drag(centre, centre - glm::vec2(900, 0), 30);
    frames(60);
    EXPECT_EQ(carousel->index(), 2);

    // Tapping the cat on the left brings it to the centre.
    tap(at("Canvas/Select/Scroll View/cat_1"));
    frames(60);
    EXPECT_EQ(carousel->index(), 1);
    EXPECT_EQ(settled.back(), 1);
}

TEST_F(UiPlay, ScrollViewListsTilesScrollsAndClicksThroughIcons) {
    ASSERT_TRUE(world.loadSceneNow("shop"));
    pw::GameObject* content = world.find("Canvas/Scroll View/Viewport/Content");
    int clicked = -1;
    for (int i = 0; i < 8; ++i) {
        pw::GameObject* row = world.instantiate("UI/row_", content);
        row->transform().setLocalPosition({-265, -166, 0});  // the list places it
        row->getComponent<pw::Button>()->addListener([&clicked, i] { clicked = i; });
    }
    frames(1);
    auto* scroll = world.find("Canvas/Scroll View")->getComponent<pw::ScrollRect>();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    // Rows sit in a column from the top: 10 padding, 100 high, 10 apart.
    glm::vec2 first = at("Canvas/Scroll View/Viewport/Content/row_[0]");
    glm::vec2 second = at("Canvas/Scroll View/Viewport/Content/row_[1]");
    EXPECT_NEAR(first.y, 540 - 200 + 10 + 50, 1e-3);
    EXPECT_NEAR(second.y - first.y, 110, 1e-3);
    EXPECT_NEAR(first.x, 960, 1e-3);  // centred in the 600-wide list

    // A tap on a row's icon clicks the row.
    tap(at("Canvas/Scroll View/Viewport/Content/row_[1]/icon"));
    EXPECT_EQ(clicked, 1);

    // A drag that starts on a row scrolls the list and clicks nothing.
    clicked = -1;
    drag(second, second - glm::vec2(0, 200), 10);
    EXPECT_EQ(clicked, -1);
    // It follows the finger, then glides on after the release.
    EXPECT_LE(at("Canvas/Scroll View/Viewport/Content/row_[1]").y, second.y - 200 + 0.5);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
    frames(120);  // the glide ends at the bottom at the latest
    EXPECT_GE(scroll->verticalNormalizedPosition(), 0.0f);

    // The mouse wheel scrolls the list under the pointer, a notch at a time.
    scroll->setVerticalNormalizedPosition(1.0f);
    glm::vec2 row = at("Canvas/Scroll View/Viewport/Content/row_[0]");
    EXPECT_TRUE(pw::ui::scrollWheel(world, row, {0, -1}));
    EXPECT_NEAR(at("Canvas/Scroll View/Viewport/Content/row_[0]").y, row.y - scroll->wheelStep, 1e-2);
    EXPECT_TRUE(pw::ui::scrollWheel(world, row, {0, 3}));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    EXPECT_FALSE(pw::ui::scrollWheel(world, {5, 5}, {0, 1}));

    // Rows scrolled out of the viewport take no taps.
    glm::vec2 hidden = at("Canvas/Scroll View/Viewport/Content/row_[7]");
    EXPECT_GT(hidden.y, 540 + 200);
    tap(hidden);
    EXPECT_EQ(clicked, -1);
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(at("Canvas/Scroll View/Viewport/Content/row_[7]").y, 540 + 200 - 10 - 50, 1e-2);
}

TEST_F(UiPlay, InterfaceTapsAreReportedAsInterface) {
    ASSERT_TRUE(world.loadSceneNow("shop"));
    tap(at("Canvas/Scroll View/Viewport"));
    EXPECT_TRUE(input->lastPress().interface);
    EXPECT_EQ(input->lastPressName(), "Viewport");
    tap({5, 5});
    EXPECT_FALSE(input->lastPress().object);
}

}  // namespace
