/*
 * Checks layout arithmetic, hit testing, group state, buttons and image fill on small object trees
 * built in code. The fixture gives a world with one canvas, and helpers that place a rectangle,
 * measure it on screen or ask what lies under a point. Local positions and canvas points have y
 * pointing up, while screen coordinates start at the top and grow downwards, so a sign changes
 * between what a test sets and what it expects.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/walk.h"

namespace {

using pw::GameObject;

// The default window is two thirds of the 1920 by 1080 reference. Tests that want one pixel for
// one canvas unit set that size before they measure.
struct UiTest : ::testing::Test {
    pw::World world;
    GameObject* canvas = nullptr;

    void SetUp() override {
        world.screenSize = {1280, 720};
        canvas = world.createObject("Canvas");
        canvas->addComponent<pw::Canvas>();
    }
    // Both anchors sit on the same point, so size is the rectangle's own size and pos is the
    // offset of its pivot from that anchor, with y up.
    GameObject* rect(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 pos) {
        GameObject* g = world.createObject(name, parent);
        auto* rt = g->addComponent<pw::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        g->transform().setLocalPosition({pos, 0});
        return g;
    }
    // A missing rectangle is recorded as a failure but does not stop the test, which then goes on
    // with a default ScreenRect.
    pw::ui::ScreenRect screen(GameObject* g) {
        pw::ui::ScreenRect r;
        EXPECT_TRUE(pw::ui::screenRect(*g, r));
        return r;
    }
    // Turns a miss into nullptr, so a test can compare hits and misses in the same way.
    GameObject* hitAt(glm::vec2 p) {
        pw::PointerHit hit;
        return pw::ui::hitTester(world).hitTest(world, p, hit) ? hit.object : nullptr;
    }
};

TEST_F(UiTest, TopLeftAnchoredToolbarSlidesOffTheBottom) {
    // A 16:9 window shows exactly the reference canvas, scaled.
    GameObject* bar = rect(canvas, "toolbar", {0, 1}, {0.5f, 1}, {400, 300}, {1374, -350});
    // The pivot is the top centre, so x gives the middle and y the top edge: 1374 * 2/3 = 916 and
    // 350 * 2/3 = 233.3 pixels.
    auto r = screen(bar);
    float s = 1280.0f / 1920.0f;
    EXPECT_NEAR(r.center().x, 1374 * s, 1e-3);
    EXPECT_NEAR(r.min.y, 350 * s, 1e-3);
    EXPECT_NEAR(r.size().x, 400 * s, 1e-3);
    // 1270 units below the top is 846.7 pixels, past the 720 high window.
    bar->transform().setLocalPosition({1374, -1270, 0});
    EXPECT_GT(screen(bar).min.y, 720.0f);
}

TEST_F(UiTest, WiderScreensKeepTheReferenceVisibleAndAnchorsFollowTheirEdges) {
    world.screenSize = {2560, 1080};  // 21:9
    auto* c = canvas->getComponent<pw::Canvas>();
    // The height equals the reference, so the scale stays 1 and the extra width goes to the
    // canvas, 2560 units instead of 1920.
    EXPECT_FLOAT_EQ(pw::ui::canvasScale(*c), 1.0f);
    EXPECT_FLOAT_EQ(pw::ui::canvasSize(*c).x, 2560.0f);
    GameObject* corner = rect(canvas, "corner", {1, 1}, {1, 1}, {200, 200}, {0, 0});
    EXPECT_NEAR(screen(corner).max.x, 2560.0f, 1e-3);
    EXPECT_NEAR(screen(corner).min.y, 0.0f, 1e-3);
    // The centre anchor moves with the wider canvas to 1280, which puts this rectangle at 780.
    GameObject* centred = rect(canvas, "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {-500, 0});
    EXPECT_NEAR(screen(centred).center().x, 1280.0f - 500.0f, 1e-3);
}

TEST_F(UiTest, StretchedRectsScaleAndCanvasPointsFollowParents) {
    world.screenSize = {1920, 1080};
    GameObject* panel = rect(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 600}, {100, 50});
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    auto* rt = world.createObject("fill", panel)->addComponent<pw::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {-20, -20};
    GameObject* fill = &rt->gameObject();
    // Between stretched anchors sizeDelta is added to the parent's size: 800 - 20 and 600 - 20.
    // size() leaves out the panel's scale of 0.5, while the screen width below includes it and is
    // 390.
    EXPECT_EQ(rt->size(), glm::vec2(780, 580));
    auto r = screen(fill);
    EXPECT_NEAR(r.size().x, 390.0f, 1e-3);
    EXPECT_NEAR(r.center().x, 960.0f + 100.0f, 1e-3);
    EXPECT_NEAR(r.center().y, 540.0f - 50.0f, 1e-3);
    GameObject* marker = rect(panel, "marker", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 100});
    glm::vec2 p;
    ASSERT_TRUE(pw::ui::canvasPoint(*marker, p));
    // The marker lies 100 above the panel's centre, halved by the panel's scale, and the panel
    // itself lies 50 above the canvas centre.
    EXPECT_NEAR(p.y, 50.0f + 50.0f, 1e-3);

    // Placing by canvas point lands the pivot there whatever the anchors and scales.
    GameObject* finger = rect(canvas, "finger", {1, 0}, {0, 1}, {50, 50}, {0, 0});
    ASSERT_TRUE(pw::ui::placeAtCanvasPoint(*finger, p));
    glm::vec2 q;
    ASSERT_TRUE(pw::ui::canvasPoint(*finger, q));
    EXPECT_NEAR(glm::distance(p, q), 0.0f, 1e-3);
}

TEST_F(UiTest, HitsTakeTheTopmostTargetAndSkipLabelsAndOpenGroups) {
    world.screenSize = {1920, 1080};
    GameObject* back = rect(canvas, "back", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000}, {0, 0});
    back->addComponent<pw::Image>();
    GameObject* button = rect(back, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    button->addComponent<pw::Image>();
    GameObject* label = rect(button, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    label->addComponent<pw::Text>()->text = "OK";
    GameObject* later = rect(canvas, "later", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {300, 0});
    later->addComponent<pw::Image>();

    EXPECT_EQ(hitAt({960, 540}), button);       // the caption lets the tap through
    EXPECT_EQ(hitAt({960 + 300, 540}), later);  // later siblings are on top
    // 400 right of the centre is beyond button, which reaches 100, and later, which spans 250 to
    // 350, but within the 500 of back.
    EXPECT_EQ(hitAt({960 + 400, 540}), back);
    EXPECT_EQ(hitAt({10, 10}), nullptr);  // nothing there: the house gets it
    later->getComponent<pw::Image>()->raycastTarget = false;
    EXPECT_EQ(hitAt({960 + 300, 540}), back);
    auto* fade = button->addComponent<pw::CanvasGroup>();
    fade->setAlpha(0.0f);  // faded out: no longer in the way
    EXPECT_EQ(hitAt({960, 540}), back);
    fade->setAlpha(1.0f);
    EXPECT_EQ(hitAt({960, 540}), button);
    // Alpha is back at 1 here, so the flag alone lets the point through.
    fade->blocksRaycasts = false;
    EXPECT_EQ(hitAt({960, 540}), back);
    // button is a child of back and goes inactive with it, so nothing is left at the centre.
    back->setActive(false);
    EXPECT_EQ(hitAt({960, 540}), nullptr);

    GameObject* overlay = world.createObject("Overlay");
    // cover lies exactly where later does, so the order of the canvases decides between them.
    overlay->addComponent<pw::Canvas>()->sortingOrder = 5;
    rect(overlay, "cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {300, 0})->addComponent<pw::Image>();
    later->getComponent<pw::Image>()->raycastTarget = true;
    EXPECT_EQ(hitAt({960 + 300, 540})->name(), "cover");
}

TEST_F(UiTest, GroupsMultiplyAlphaAndClampIt) {
    auto* outer = canvas->addComponent<pw::CanvasGroup>();
    outer->setAlpha(0.5f);
    GameObject* icon = world.createObject("icon", canvas);
    auto* inner = icon->addComponent<pw::CanvasGroup>();
    inner->setAlpha(1.7f);
    EXPECT_FLOAT_EQ(inner->alpha(), 1.0f);
    inner->setAlpha(0.5f);
    // The group on the canvas and the one on the icon multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(pw::ui::effectiveAlpha(*icon), 0.25f);
    // Without the clamp the product would be -1.5.
    inner->setAlpha(-3.0f);
    EXPECT_FLOAT_EQ(pw::ui::effectiveAlpha(*icon), 0.0f);
}

TEST_F(UiTest, ButtonsCallListenersOnlyWhenInteractable) {
    auto* button = world.createObject("b", canvas)->addComponent<pw::Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    button->click();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    button->click();
    button->interactable = true;
    // The button's own flag is true again, so this click is held back by the group on its
    // ancestor.
    canvas->addComponent<pw::CanvasGroup>()->interactable = false;
    button->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->tint(), button->disabledColor);

    // While held, the button and what it carries draw tinted.
    canvas->getComponent<pw::CanvasGroup>()->interactable = true;
    GameObject* icon = world.createObject("icon", &button->gameObject());
    button->onPointerDown(pw::PointerEvent{});
    // Starts at zero, so a walk that does not reach the icon leaves a value no visit has set.
    glm::vec4 iconTint(0.0f);
    pw::ui::walk(*canvas->getComponent<pw::Canvas>(), [&](const pw::ui::Node& n) {
        if (n.object == icon) iconTint = n.tint;
        return true;
    });
    EXPECT_EQ(iconTint, button->pressedColor);
    button->onPointerUp(pw::PointerEvent{});
    EXPECT_EQ(button->tint(), glm::vec4(1.0f));
}

TEST_F(UiTest, FillAmountStaysWithinFull) {
    auto* image = world.createObject("fill", canvas)->addComponent<pw::Image>();
    image->setFillAmount(1.4f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->setFillAmount(-0.1f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

}  // namespace
