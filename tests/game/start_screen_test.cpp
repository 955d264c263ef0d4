// The start screen as a player meets it: start, choose a kitten, music switch,
// the icon advertisement and the back key.
#include <vector>

#include "game/start_fixture.h"
#include "platform/input/input.h"
#include "platform/ui/carousel.h"

namespace {

// Each test gets an empty in-memory profile and loads the real "loading" scene, so a player counts
// as new unless seedCat() ran first. The fixture's click() presses a visible button and then steps
// one frame, and a scene change lands at the end of that frame, so sceneName() can be checked
// straight after it. Tests that need two presses in one frame call the button's own click()
// instead.
class StartScreen : public StartFixture {};

TEST_F(StartScreen, AFirstStartShowsTheSelectionAndChoosingWithoutMovingGivesCatZero) {
    load("loading");
    EXPECT_TRUE(shown("Canvas/Start"));
    EXPECT_FALSE(shown("Canvas/Select"));
    EXPECT_FALSE(shown("Canvas/Loading"));
    // English: the English twins show, the more-games button never does.
    EXPECT_TRUE(shown("Canvas/Start/Logo_e"));
    EXPECT_FALSE(shown("Canvas/Start/Logo_c"));
    EXPECT_FALSE(shown("Canvas/Start/more"));

    click("Canvas/Start/start");
    EXPECT_TRUE(shown("Canvas/Select"));
    EXPECT_FALSE(shown("Canvas/Start"));
    EXPECT_TRUE(shown("Canvas/Select/Buy_e"));
    EXPECT_FALSE(shown("Canvas/Select/Buy"));
    EXPECT_TRUE(shown("Canvas/Select/Scroll View/cat_0/name_e"));
    EXPECT_EQ(world().sceneName(), "loading");
    // Opening the selection must not write this key. Once it is stored, the next start skips the
    // selection, so a player who left here would never get to choose.
    EXPECT_FALSE(store().hasKey("player_cat1"));

    click("Canvas/Select/Buy_e");
    // The new-game values, and on to the loading scene at the end of that frame.
    EXPECT_EQ(store().getString("player_cat1"), "cat1");
    const std::vector<std::pair<const char*, int>> newGame = {
        {"player_cat1_catid", 0},   {"cat1_newplay_step", 0},  {"cat1_state_eat", 20},
        {"cat1_state_play", 20},    {"cat1_state_sleep", 20},  {"cat1_state_bathe", 20},
        {"cat1_state_shit", 20},    {"cat1_coin_golds", 0},    {"cat1_coin_money", 10},
        {"cat1_setting_music", 0},  {"cat1_setting_sound", 0}, {"cat1_property_exp", 0},
        {"cat1_property_level", 1}, {"cat1_magic_count", 2}};
    for (const auto& [key, value] : newGame) {
        EXPECT_TRUE(store().hasKey(key)) << key;
        // The fallback of -1 keeps a missing key apart from the many values that are really stored
        // as 0.
        EXPECT_EQ(store().getInt(key, -1), value) << key;
    }
    EXPECT_EQ(world().sceneName(), "StartLoading");
    // "GameMusic" came along and keeps the start music going.
    auto* music = component<pw::AudioSource>("GameMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(world().isPersistent(&music->gameObject()));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, "music_start");
}

TEST_F(StartScreen, TheCarouselChoosesTheCatAndASecondPressChangesNothing) {
    load("loading");
    click("Canvas/Start/start");
    click("Canvas/Select/right");  // glides to Bella, reported once at rest
    runFrames(60);
    // The choice follows the carousel only once it rests, hence the full second of frames before
    // each check.
    EXPECT_EQ(screen().cat_id, 1);
    component<pw::Carousel>("Canvas/Select/Scroll View")->moveTo(2);
    runFrames(60);
    EXPECT_EQ(screen().cat_id, 2);

    auto* buy = component<pw::Button>("Canvas/Select/Buy_e");
    buy->click();
    // These two values are markers. A second press that ran the new-game setup again would store
    // cat 0 over 2 and put the money back from 99 to 10.
    screen().cat_id = 0;
    store().setInt("cat1_coin_money", 99);
    buy->click();  // the same frame: a double click
    EXPECT_EQ(store().getInt("player_cat1_catid", -1), 2);
    EXPECT_EQ(store().getInt("cat1_coin_money", -1), 99);
    // The play log runs from the start of the test, so this also shows that the start button and
    // the arrow do not play "click".
    EXPECT_EQ(plays("click"), 1);  // the one press that acted
}

TEST_F(StartScreen, AdoptingWhileTheKittenGlidesInTakesTheOneInTheCentre) {
    load("loading");
    click("Canvas/Start/start");
    click("Canvas/Select/right");
    runFrames(20);  // Bella is nearly centred but not yet at rest
    // Guards the premise: if the glide ended within 20 frames, the test would pass without ever
    // adopting in mid-glide.
    ASSERT_TRUE(component<pw::Carousel>("Canvas/Select/Scroll View")->moving());
    click("Canvas/Select/Buy_e");
    EXPECT_EQ(store().getInt("player_cat1_catid", -1), 1);
}

TEST_F(StartScreen, ASecondStartGoesStraightToLoading) {
    // Cat 2 and step 50 both differ from the new-game values of 0, so a reset on the way to
    // loading would show below.
    seedCat();
    load("loading");
    click("Canvas/Start/start");
    EXPECT_EQ(world().sceneName(), "StartLoading");
    // The chosen cat and its progress stay as they were.
    EXPECT_EQ(store().getInt("player_cat1_catid", -1), 2);
    EXPECT_EQ(store().getInt("cat1_newplay_step", -1), 50);
    EXPECT_EQ(plays("start"), 1);
}

TEST_F(StartScreen, StartActsOnceAndTellsTheHostToHideTheIcon) {
    load("loading");
    auto* start = component<pw::Button>("Canvas/Start/start");
    start->click();
    start->click();
    std::vector<std::string> methods;
    for (const auto& call : host().takeCalls()) methods.push_back(call.method);
    // The first call comes from loading the scene, the second from the first press. The second
    // press adds neither a call nor a sound.
    EXPECT_EQ(methods, (std::vector<std::string>{"showOptAD", "hideOptAD"}));
    EXPECT_EQ(plays("start"), 1);
}

TEST_F(StartScreen, TheIconAdvertisementIsPlacedByTheScreenWidth) {
    struct Case {
        int width, height;
        std::vector<std::string> args;
    };
    // The second number is the width less the size again, as the host expects it.
    const Case cases[] = {{1920, 1080, {"1720", "1720", "200", "200"}},
                          {1280, 720, {"1147", "1147", "133", "133"}},
                          {2560, 1080, {"2294", "2294", "266", "266"}}};
    // The sizes fit width * 200 / 1920 cut to a whole number. 1280 gives 133.3, so 133 and 1280 -
    // 133 = 1147; 2560 gives 266.7, so 266 and 2294.
    for (const Case& c : cases) {
        // The size has to be set before the load, because the advertisement is placed while the
        // scene opens and no frame is run here.
        world().screenSize = {c.width, c.height};
        load("loading");
        const auto calls = host().takeCalls();
        ASSERT_EQ(calls.size(), 1u) << c.width;
        EXPECT_EQ(calls[0].method, "showOptAD");
        EXPECT_EQ(calls[0].args, c.args) << c.width;
    }
    // 2560 / 1080 is 2 in whole numbers: the backgrounds are twice as tall.
    EXPECT_EQ(screen().lashenheight, 1960.0f);
}

TEST_F(StartScreen, TheMusicSwitchTogglesAndReopeningSwitchesMusicOn) {
    load("loading");
    auto* music = component<pw::AudioSource>("GameMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    // The stored setting is inverted: 0 means music on and 1 means off.
    EXPECT_EQ(store().getInt("cat1_setting_music", -1), 0);

    click("Canvas/Start/Music");
    EXPECT_EQ(store().getInt("cat1_setting_music", -1), 1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(shown("Canvas/Start/Music"));
    EXPECT_TRUE(shown("Canvas/Start/Musicc"));
    EXPECT_EQ(plays("click"), 1);

    // The two buttons take turns, Music while it plays and Musicc while it is off, and click()
    // fails on a hidden one.
    click("Canvas/Start/Musicc");
    EXPECT_EQ(store().getInt("cat1_setting_music", -1), 0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(shown("Canvas/Start/Music"));
    EXPECT_FALSE(shown("Canvas/Start/Musicc"));

    click("Canvas/Start/Music");
    // The setting must really be off here, or the 0 read after the reload would prove nothing.
    ASSERT_EQ(store().getInt("cat1_setting_music", -1), 1);
    load("loading");  // the start screen opens again: music on
    EXPECT_EQ(store().getInt("cat1_setting_music", -1), 0);
    EXPECT_TRUE(shown("Canvas/Start/Music"));
    // Looked up again by path, so the check holds whichever music object the reload kept.
    EXPECT_TRUE(component<pw::AudioSource>("GameMusic")->isPlaying());
}

TEST_F(StartScreen, TheBackKeyGoesToTheHost) {
    load("loading");
    // Discards the showOptAD call made by the load, leaving only what the key causes.
    host().takeCalls();
    auto& input = world().service<pw::Input>();
    input.queueKey("back", true);
    input.queueKey("back", false);
    runFrames(1);
    const auto calls = host().takeCalls();
    // Press and release arrive in the same frame and must still make one call, not two.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "onBackPressed");
}

TEST_F(StartScreen, EnterPressesTheButtonInView) {
    load("loading");
    auto& input = world().service<pw::Input>();
    auto press = [&](const char* key) {
        input.queueKey(key, true);
        input.queueKey(key, false);
        runFrames(1);
    };
    press("Return");
    EXPECT_TRUE(shown("Canvas/Select"));
    // One key press acts on one screen only: the Return that opened the selection must not also
    // adopt a kitten there.
    EXPECT_FALSE(store().hasKey("player_cat1"));
    press("Right");  // the carousel's arrow keys
    runFrames(60);
    press("Space");
    EXPECT_EQ(store().getInt("player_cat1_catid", -1), 1);
    EXPECT_EQ(world().sceneName(), "StartLoading");
}

TEST_F(StartScreen, ComingBackFromTheHouseKeepsOneMusicObject) {
    seedCat();
    load("loading");
    click("Canvas/Start/start");
    ASSERT_EQ(world().sceneName(), "StartLoading");
    load("loading");  // the house's return dialog comes back here
    runFrames(1);
    int music = 0;
    // Counts the roots by name, because find() returns a single object and would hide a duplicate.
    // The reloaded scene brings its own GameMusic while the persistent one is still alive.
    for (pw::GameObject* root : world().roots()) music += root->name() == "GameMusic";
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(component<pw::AudioSource>("GameMusic")->isPlaying());
    // The start button acts once per opening of the screen, so after the return it has to work
    // again.
    click("Canvas/Start/start");
    EXPECT_EQ(world().sceneName(), "StartLoading");
}

}  // namespace
