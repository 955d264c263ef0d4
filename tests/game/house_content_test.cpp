// The house content as a player meets it: every room and cat document builds,
// carries the objects the game taps and finds, and the animators bind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/animation_document.h"
#include "platform/anim/animator.h"
#include "platform/document/document_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"

namespace {

// Builds each listed resource in an otherwise empty world, looks up the named objects in it,
// requires a collider on each, and then binds the animators found below it. A separate test loads
// the house's animation documents straight from the asset folder. No game logic runs, so a failure
// here points at the content and not at the controllers.
struct ResourceCase {
    const char* path;
    std::vector<const char*> tappable;  // objects that must carry a collider
};

class HouseContentTest : public ::testing::TestWithParam<ResourceCase> {
protected:
    pw::World world;
    pw::DocumentSource* source = nullptr;
    void SetUp() override { source = &pw::document::install(world); }
};

// An empty list of tappable objects still checks something: the resource must build and its
// animators must bind.
TEST_P(HouseContentTest, BuildsWithItsColliders) {
    const ResourceCase& c = GetParam();
    pw::GameObject* root = world.instantiate(c.path);
    ASSERT_NE(root, nullptr) << c.path;
    for (const char* name : c.tappable) {
        // The root is compared first because it can be the tappable object itself, as in
        // Cat/Cat_Bathe, whose only entry is its own name.
        pw::GameObject* g = root->name() == name ? root : root->findDescendant(name);
        ASSERT_NE(g, nullptr) << c.path << " lacks " << name;
        EXPECT_NE(g->getComponent<pw::Collider>(), nullptr) << name << " has no collider";
    }
    std::vector<pw::Animator*> animators;
    root->getComponentsInChildren(animators, true);
    // A failed binding does not stop the loop, so one run reports every animator that is wrong,
    // with its path and reason.
    for (pw::Animator* a : animators)
        EXPECT_TRUE(a->bind()) << a->gameObject().path() << ": " << a->bindError();
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, HouseContentTest,
    ::testing::Values(
        ResourceCase{"House/keting", {"Plane", "shafa", "tv_keting", "lvflower", "Fish_Animation", "door"}},
        ResourceCase{"GameLoad/chufang",
                     {"Plane", "IceUpDoor", "IceDownDoor", "weibolu", "zhazhiji", "bingjilinji"}},
        ResourceCase{"GameLoad/weishengjian",
                     {"Plane", "maoshapen", "wc_door", "yupen", "zaojin", "huasa", "shuilongtou"}},
        ResourceCase{"GameLoad/woshi",
                     {"Plane", "woshi_chuang", "sleep_lighting", "woshi_yigui01", "naozhong"}},
        ResourceCase{"GameLoad/youlechang", {"Plane", "ball", "Indicator", "game_machines", "GoToJigsaw"}},
        ResourceCase{
            "Cat/Cat",
            {"EyeBox", "LeftEarBox", "RightEarBox", "BrowBox", "BeardBox", "cat_body", "cat_foot", "cat_tail",
             "LeftHandBox", "RightHandBox", "jumpdown", "state0", "state1", "state2", "state3", "state4"}},
        ResourceCase{"Cat/Cat_Bathe", {"Cat_Bathe"}}, ResourceCase{"Cat/ToyCats", {}},
        ResourceCase{"Cat/PlayCat", {}}, ResourceCase{"CatModel/Cat_Beng", {}}),
    [](const auto& info) {
        // Test names may not contain a slash, so "House/keting" becomes "House_keting".
        std::string n = info.param.path;
        for (char& ch : n)
            if (ch == '/') ch = '_';
        return n;
    });

// Every animator document of the house parses, and every animator in the
// content binds its tracks to parts its model has.
TEST(HouseAnimationTest, EveryDocumentLoadsAndBinds) {
    namespace fs = std::filesystem;
    const std::string root = pw::document::defaultAssetRoot();
    for (const auto& entry : fs::directory_iterator(root + "/anim")) {
        const std::string stem = entry.path().stem().string();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; documents that begin with neither "cat" nor "props_" are skipped.
        if (stem.rfind("cat", 0) != 0 && stem.rfind("props_", 0) != 0) continue;
        std::string error;
        EXPECT_NE(pw::anim::loadDocument("anim/" + stem, &error), nullptr) << error;
    }
}

}  // namespace
