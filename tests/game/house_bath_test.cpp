// The bath as a player gives it: the sponge dragged over the cat raises
// bubbles, the shower dragged over it rinses them, and a quick double tap makes
// the cat shake its head clean.
#include "cat/bath_drag.h"
#include "cat/bathepaomo.h"
#include "data/saved_keys.h"
#include "house_taps.h"
#include "platform/anim/animator.h"

namespace {

// Baths are played through pointer input: toBathtub() brings a saved cat to the tub, and drag()
// moves the sponge or shower across it frame by frame. The tests then compare the bubbles shown on
// a patch with the running totals PaoPaoCount and PaoPaoHead and with the bathe need. A sweep can
// touch patches other than its target, so checks on the overall total use lower bounds or
// differences, while checks on one patch are exact. A second fixture follows one timed visit to
// the litter box.
class HouseBath : public HouseTapFixture {
protected:
    const std::string tub = "MainGame/AllGameObject/bath_room/weishengjian/";
    // Must stay declared above head and back: members are initialised in declaration order, and
    // both paths are built from this one.
    const std::string bathCat = "MainGame/AllGameObject/Cat_Bathe";
    const std::string head = bathCat + "/body/shetou/PaoPao/paomop_";
    const std::string back = bathCat + "/body/PaoPao1/paomo_5";

    void toBathtub(int bathe = 10) {
        seedCat(80);
        // Saved before loadHouse() so that the bath starts from this need; the tests count points
        // from it, such as 10 + 2 = 12.
        store().setInt("cat1_state_bathe", bathe);
        loadHouse();
        root().GoToWcRoom();
        runFrames(2);
        tapObject(tub + "yupen");
        ASSERT_EQ(cat().CatStateAnima, 30);
        ASSERT_EQ(root().roomid, 30);
        runFrames(5);
    }
    // The lift is added in world space before projection, so it shifts the aimed point on the
    // object rather than by a fixed screen distance.
    glm::vec2 pointOf(const std::string& path, glm::vec3 lift = glm::vec3(0)) {
        return screenPointOf(find(path)->transform().position() + lift);
    }
    // Presses at `from`, moves to `to` over the frames (one move a frame) and, unless
    // told to hold on, lets go there.
    void drag(glm::vec2 from, glm::vec2 to, int frames = 30, bool release = true) {
        auto& input = world().service<pw::Input>();
        input.queuePointerDown(from);
        // The press gets a frame of its own, so the object is picked up at the starting point
        // before the first move arrives.
        runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // The cast keeps the fraction from being an integer division, which would give 0 until
            // the last step. With 30 frames, step 15 is exactly halfway.
            input.queuePointerMove(from + (to - from) * (static_cast<float>(i) / frames));
            runFrames(1);
        }
        // With release false the pointer stays down, and the caller has to queue the pointer up
        // itself.
        if (release) {
            input.queuePointerUp(to);
            runFrames(2);
        }
    }
    glm::vec2 sponge() { return pointOf(tub + "zaojin", {0, 0.07f, 0}); }
    glm::vec2 shower() { return pointOf(tub + "huasa", {0, -0.1f, -0.2f}); }
    int shownBubbles(const std::string& patch) {
        int n = 0;
        for (pw::GameObject* b : component<pawhouse::bathepaomo>(patch)->paomos) n += b->activeSelf();
        return n;
    }
    // Sweeps the sponge from its dish over a patch and a little past it.
    void soap(const std::string& patch) {
        const glm::vec2 from = sponge(), over = pointOf(patch);
        ASSERT_EQ(hitAt(from), "zaojin");
        // The end lies 12 units beyond the patch on the same line: from (100, 100) over (100, 300)
        // the drag ends at (100, 312). The two points must differ, since a zero-length direction
        // cannot be normalised.
        drag(from, over + glm::normalize(over - from) * 12.0f);
    }
};

TEST_F(HouseBath, OneSweepRaisesTwoBubblesAndTheSpongeGoesBack) {
    toBathtub(10);
    soap(head);
    EXPECT_EQ(shownBubbles(head), 2);
    EXPECT_EQ(root().PaoPaoHead, 2);
    // Only a lower bound, because the sweep may also raise bubbles on patches it crosses; the head
    // count above is exact.
    EXPECT_GE(root().PaoPaoCount, 2);
    EXPECT_EQ(root().cat_bathe_value, 10 + root().PaoPaoCount);
    EXPECT_TRUE(shown(tub + "yupen/paopao")) << "the foam in the tub";
    EXPECT_EQ(text("Canvas/batheroom/Text"),
              std::to_string(root().PaoPaoCount) + "头部泡泡：" + std::to_string(root().PaoPaoHead));
    const glm::vec3 rest = find(tub + "zaojin_rest")->transform().position();
    EXPECT_LT(glm::length(find(tub + "zaojin")->transform().position() - rest), 1e-4f);
    EXPECT_TRUE(shown(tub + "zaojinsd"));

    // The new bubbles swell past their size and settle back.
    pw::GameObject* bubble = component<pawhouse::bathepaomo>(head)->paomos[0];
    runSeconds(0.5);
    EXPECT_GT(bubble->transform().localScale().x, 0.9f);
    runSeconds(2);
    EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 0.05f);
}

TEST_F(HouseBath, TheFiftiethBubblePaysTheGiftInsteadOfAPoint) {
    toBathtub(10);
    root().PaoPaoCount = 47;  // as if most of the cat were soaped already
    soap(back);               // the sweep crosses other patches on its way
    const int raised = root().PaoPaoCount - 47;
    // At least four new bubbles bring the count to 51 or more, so the sweep passes the fiftieth
    // and the need must still stop at 10 + 2 = 12.
    ASSERT_GT(raised, 3);
    EXPECT_EQ(shownBubbles(back), 2);
    // The 48th and 49th add a point each, the 50th and later none: they pay the bath gift.
    EXPECT_EQ(root().cat_bathe_value, 12);
    EXPECT_TRUE(store().hasKey(pawhouse::keys::BatheTime)) << "the gift's clock starts";
    EXPECT_TRUE(shown("Canvas/batheroom/GotGold"));
}

TEST_F(HouseBath, TheShowerRinsesBubblesOneByOneForAPointEach) {
    toBathtub(10);
    soap(back);
    soap(back);
    ASSERT_EQ(shownBubbles(back), 4);
    // Written straight to the counter, so it adds no points and shows no bubbles; the baselines on
    // the next line are read after it.
    root().PaoPaoCount += 50;  // past the gift: rinsing still pays
    const int bathe = root().cat_bathe_value, count = root().PaoPaoCount;
    const glm::vec2 from = shower();
    ASSERT_EQ(hitAt(from), "huasa");
    const glm::vec2 over = pointOf(back);
    // The drag is level: x comes from the patch, y stays at the grip. The pointer is held so that
    // the shower keeps running during the checks below.
    drag(from, {over.x, from.y}, 20, false);
    EXPECT_FALSE(find(bathCat)->getComponent<pw::Collider>()->enabled()) << "no taps on the cat meanwhile";
    EXPECT_TRUE(shown(tub + "huasa/huasa"));
    EXPECT_TRUE(component<pawhouse::movelinyu>(tub + "huasa")->isopenwater);
    runSeconds(3);
    EXPECT_EQ(shownBubbles(back), 0);
    EXPECT_FALSE(shown(tub + "yupen/paopao"));
    // Four bubbles were on this patch, but the water may rinse neighbouring ones too, so the next
    // check pays by the actual drop in the count.
    EXPECT_GE(count - root().PaoPaoCount, 4);
    EXPECT_EQ(root().cat_bathe_value, bathe + count - root().PaoPaoCount) << "a point a rinsed bubble";
    world().service<pw::Input>().queuePointerUp(over);
    runFrames(2);
    EXPECT_FALSE(shown(tub + "huasa/huasa"));
    EXPECT_FALSE(component<pawhouse::movelinyu>(tub + "huasa")->isopenwater);
    EXPECT_TRUE(find(bathCat)->getComponent<pw::Collider>()->enabled());
    const glm::vec3 rest = find(tub + "huasa_rest")->transform().position();
    EXPECT_LT(glm::length(find(tub + "huasa")->transform().position() - rest), 1e-4f);
}

TEST_F(HouseBath, TheShowerHeadStopsAtTheTubsEnds) {
    toBathtub();
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 from = shower();
        // 1500 units is far past either end, so the position shows the limit and not the pointer.
        // It is read while held, because letting go sends the shower back to its rest.
        drag(from, from + glm::vec2(side * 1500.0f, 0.0f), 20, false);
        EXPECT_FLOAT_EQ(find(tub + "huasa")->transform().position().x, side < 0 ? -3.5f : -2.1f);
        world().service<pw::Input>().queuePointerUp(from);
        runFrames(2);
    }
}

TEST_F(HouseBath, AQuickDoubleTapShakesTheHeadBubblesOff) {
    toBathtub();
    // Without head bubbles a tap only pets.
    tapObject(bathCat);
    EXPECT_EQ(find(bathCat)->getComponent<pw::Animator>()->currentStateName(), "bathetouch");
    // Lets the petting finish and keeps this tap from pairing with the later ones as a double tap.
    runSeconds(2);
    soap(head);
    ASSERT_EQ(root().PaoPaoHead, 2);
    const int count = root().PaoPaoCount, bathe = root().cat_bathe_value;
    runSeconds(1);
    tapObject(bathCat);
    tapObject(bathCat);  // 2 frames apart
    EXPECT_EQ(find(bathCat)->getComponent<pw::Animator>()->currentStateName(), "ClearPaoPao");
    runSeconds(2.1);
    EXPECT_EQ(root().PaoPaoHead, 2) << "the shake takes 2.2 s";
    // Together with the 2.1 s above this makes 3.6 s, well past the end of the shake.
    runSeconds(1.5);
    EXPECT_EQ(root().PaoPaoHead, 0);
    EXPECT_EQ(root().PaoPaoCount, count - 2);
    EXPECT_EQ(root().cat_bathe_value, bathe) << "shaken-off bubbles give nothing";
}

TEST_F(HouseBath, ANewBathStartsWithoutTheOldBubbles) {
    toBathtub();
    soap(back);
    ASSERT_GT(root().PaoPaoCount, 0);
    click("Canvas/batheroom/back");
    runSeconds(3.5);
    ASSERT_EQ(cat().CatStateAnima, 0);
    root().GoToWcRoom();
    tapObject(tub + "yupen");
    // Checked after the second entry to the tub, with no new soaping, so the totals and the patch
    // itself must all have been cleared.
    EXPECT_EQ(root().PaoPaoCount, 0);
    EXPECT_EQ(root().PaoPaoHead, 0);
    EXPECT_EQ(shownBubbles(back), 0);
}

}  // namespace

namespace {

class HouseLitterBox : public HouseTapFixture {};

TEST_F(HouseLitterBox, AVisitFillsTheToiletNeedAndEndsWithTheDoorClosed) {
    seedCat(80);
    store().setInt("cat1_state_shit", 30);
    loadHouse();
    root().GoToWcRoom();
    runFrames(2);
    tapVisible("MainGame/AllGameObject/bath_room/weishengjian/wc_door");  // beside the cat
    ASSERT_EQ(cat().CatStateAnima, 1);
    runFrames(1);
    EXPECT_EQ(catState(), "gotowc");
    runSeconds(7.9);
    EXPECT_EQ(root().cat_shit_value, 30) << "the need fills at 8 s";
    // 70 points at 40 a second take 1.75 s, so the need is full at about 9.75 s; this look comes
    // at about 10.4 s.
    runSeconds(2.5);  // 70 points at 40 a second
    EXPECT_EQ(root().cat_shit_value, 100);
    EXPECT_EQ(cat().CatStateAnima, 1);
    // Now about 15.1 s into the visit: the cat was still busy at 10.4 s and must be free by here.
    runSeconds(4.7);
    EXPECT_EQ(cat().CatStateAnima, 0);
    EXPECT_FALSE(cat().iswcdoor_open);
    // The door is flagged closed before it has necessarily come to rest, so its position gets
    // another second before the comparison on all three axes.
    runSeconds(1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(
        find("MainGame/AllGameObject/bath_room/weishengjian/wc_door")->transform().position(),
        find("MainGame/AllGameObject/bath_room/weishengjian/wc_door_close")->transform().position(), 1e-5f)));
}

}  // namespace
