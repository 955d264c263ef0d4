// Where adverts show, played through the real house with the test host: the
// room-change interstitial, the banner under panels, rewarded videos, the
// return dialog and the suspended icons.
#include "host_fixture.h"
#include "minigames/jigsaw.h"
#include "platform/ui/canvas_group.h"

namespace {

// Each test opens the house, drives it through clicks, taps, back presses or direct calls on the
// root object, and then checks which calls reached the test host. Reading the names with calls()
// also empties the record, so each check covers what happened since the previous read, and a bare
// calls() discards earlier noise. Answers from the platform are played in with send(), which makes
// an advert round trip explicit: the game asks, the test answers, and the game opens a box, shows
// a hint or pays. Long timers are shortened by writing the root's fields before running the last
// part in frames.
class AdPlacements : public HostFixture {
protected:
    void pressNeed(const char* bar) {
        click(std::string("Canvas/MainUI/") + bar);
        runFrames(2);
        cat().CatStateAnima = 0;  // the next press finds the cat free
    }
};

TEST_F(AdPlacements, EverySecondNeedButtonRoomChangeShowsAnInterstitialAndTheToiletNeverCounts) {
    startHouse();
    struct Press {
        const char* bar;
        bool advert;
    };
    // Leaving out the toilet, the presses run play, eat, sleep, bathe, eat, play, and the advert
    // falls on the second, fourth and sixth. The toilet presses sit between them on purpose: if
    // one counted, the first advert would already come at "shit" instead of "eat".
    const Press presses[] = {{"play", false},  {"shit", false}, {"eat", true},
                             {"sleep", false}, {"shit", false}, {"shit", false},
                             {"bathe", true},  {"eat", false},  {"play", true}};
    for (const Press& p : presses) {
        pressNeed(p.bar);
        EXPECT_EQ(count(calls(), "showSuccessAdBegin"), p.advert ? 1 : 0) << p.bar;
    }
}

TEST_F(AdPlacements, PanelsHideAndShowTheBannerOnlyWhenItChanges) {
    startHouse();
    ASSERT_TRUE(root().IsBannerAD);
    root().ShowShop(0);
    root().ManagerUI(4);  // a second full-screen panel: already hidden
    // The whole list is compared, not a count, so a second hide from ManagerUI(4) or any other
    // host call since the start would fail here.
    EXPECT_EQ(calls(), std::vector<std::string>{"hideBannerAD"});
    root().Close_Magic();
    root().ManagerUI(0);  // already shown
    EXPECT_EQ(calls(), std::vector<std::string>{"showBannerAD"});
    root().ManagerUI(5);  // the task list leaves it
    root().CloseSignReward();
    EXPECT_TRUE(calls().empty());

    // In the play room closing a panel leaves the banner off.
    root().WaitGoToPlayRoom();
    runFrames(1);
    EXPECT_EQ(count(calls(), "hideBannerAD"), 1);
    root().ManagerUI(5);
    root().CloseSignReward();
    root().ManagerUI(0);
    EXPECT_EQ(count(calls(), "showBannerAD"), 0);
}

TEST_F(AdPlacements, TheGameMachineShowsTheMiniGameInterstitial) {
    startHouse();
    root().WaitGoToPlayRoom();
    runFrames(2);
    // Drops the calls made by the room change, so the loop below sees only what the tap on the
    // machine causes.
    calls();
    tapVisible("MainGame/AllGameObject/play_room/youlechang/game_machines");
    ASSERT_TRUE(shown("Canvas/LittleGame"));
    bool interstitial = false;
    // The argument matters here as well as the name, so the full records are taken instead of the
    // names from calls(). If the method were called more than once, the last call would decide.
    for (const auto& c : host().takeCalls())
        if (c.method == "ShowAdInterstitial") interstitial = c.args == std::vector<std::string>{"1"};
    EXPECT_TRUE(interstitial);
}

TEST_F(AdPlacements, TheRatingPromptComesOnceAfterSixMinutesAndTakesTheBanner) {
    startHouse();
    root().CloseSignReward();  // the day's calendar out of the way
    calls();
    // One frame has already been taken off the 360 seconds by the time the house is open.
    EXPECT_FLOAT_EQ(root().ratetime, 360.0f - static_cast<float>(kFrame));
    root().ratetime = 0.5f;  // the rest of the six minutes
    runSeconds(0.6);
    ASSERT_TRUE(shown("Canvas/Rate"));
    EXPECT_EQ(count(calls(), "hideBannerAD"), 1);
    click("Canvas/Rate/butten/YES (1)");
    EXPECT_EQ(count(calls(), "comment"), 1);
    click("Canvas/Rate/butten/NO (1)");
    EXPECT_FALSE(shown("Canvas/Rate"));
    EXPECT_EQ(count(calls(), "showBannerAD"), 1);
    // The timer is not wound again in this visit.
    runSeconds(1);
    // A timer wound again would be close to 360 here; staying at or below zero must not reopen the
    // panel either.
    EXPECT_LE(root().ratetime, 0.0f);
    EXPECT_FALSE(shown("Canvas/Rate"));
}

TEST_F(AdPlacements, RewardWindowsAndTheRatePanelKeepTheBannerHidden) {
    startHouse();
    root().ShowGotGoldBox(5, 0);
    // ManagerUI(0) would normally bring the banner back, but the open reward window holds it off,
    // so the show has to come from CloseEffect.
    root().ManagerUI(0);  // the main view under an open reward window
    EXPECT_EQ(count(calls(), "showBannerAD"), 0);
    effect().CloseEffect();
    EXPECT_EQ(count(calls(), "showBannerAD"), 1);
    // Two covers are now stacked. Closing the reward window alone must not show the banner,
    // because the rating panel is still open; the show comes with the last one closed.
    root().ShowRate();
    root().ShowGotGoldBox(5, 0);
    effect().CloseEffect();
    EXPECT_EQ(count(calls(), "showBannerAD"), 0);
    root().CloseRate();
    EXPECT_EQ(count(calls(), "showBannerAD"), 1);
}

TEST_F(AdPlacements, AVideoOfferWithoutNetworkOrVideoShowsTheHint) {
    startHouse();
    const std::string noVideo = "Reward Video is not available. Please wait a moment!";
    root().magicCanPlayVideo();
    // The question carries the number of the offer, 1 for the magic hat, and the host's answer
    // repeats it. Other values, such as "no" below, count as no video.
    EXPECT_EQ(host().calls().back().args, std::vector<std::string>{"1"});
    pw::device::setNetworkReachable(false);
    // The host says yes, yet the lost network wins and the hint appears instead of the box.
    send("IsHaveVideoCallBack", "1");
    EXPECT_EQ(hintText(), noVideo);
    EXPECT_FALSE(shown("Canvas/PlayVideoBox"));
    root().getComponent<pawhouse::GamePay>();
    find("Canvas/TextHint")->setActive(false);

    pw::device::setNetworkReachable(true);
    send("IsHaveVideoCallBack", "no");
    EXPECT_EQ(hintText(), noVideo);
    find("Canvas/TextHint")->setActive(false);
    send("IsHaveVideoCallBack", "1");
    EXPECT_TRUE(shown("Canvas/PlayVideoBox/PlayVideoBox"));
    EXPECT_EQ(root().playvideoid, 1);
    EXPECT_TRUE(shown("Canvas/PlayVideoBox/PlayVideoBox/tittle_e"));
}

TEST_F(AdPlacements, TheDoublePrizeVideoIsPlayedOnlyWhenConfirmed) {
    startHouse();
    root().PlayVideoBoxShow(1);
    // Opening the box may have made host calls of its own; they are dropped so that the counts
    // below belong to the buttons.
    calls();
    click("Canvas/PlayVideoBox/PlayVideoBox/box/close");
    EXPECT_FALSE(shown("Canvas/PlayVideoBox"));
    EXPECT_EQ(count(calls(), "PlayVideo"), 0);
    root().PlayVideoBoxShow(1);
    click("Canvas/PlayVideoBox/PlayVideoBox/btn_e");
    EXPECT_EQ(count(calls(), "PlayVideo"), 1);
    // With no prize waiting the answer pays nothing.
    send("PlayVideoCallBack");
    EXPECT_FALSE(rewardOpen());
}

TEST_F(AdPlacements, BackOpensTheReturnDialogOnceAndNoStaysInTheHouse) {
    startHouse();
    pressBack();
    ASSERT_TRUE(shown("Canvas/ReturnTT/ReturnTT"));
    EXPECT_EQ(text("Canvas/ReturnTT/ReturnTT/box/Text"), "Are you sure to start over?");
    EXPECT_TRUE(shown("Canvas/ReturnTT/ReturnTT/butten/YES (1)"));
    EXPECT_EQ(count(calls(), "IsNativeShow"), 1);
    // The second back press must still click, though it opens nothing new. The sound counter
    // proves the key was handled, while the zero count of IsNativeShow proves the dialog was not
    // opened again.
    const int clicks = audio().gameSoundCount;
    pressBack();
    EXPECT_EQ(count(calls(), "IsNativeShow"), 0);
    EXPECT_GT(audio().gameSoundCount, clicks);
    EXPECT_EQ(audio().lastGameSound, 70);

    click("Canvas/ReturnTT/ReturnTT/butten/NO (1)");
    EXPECT_FALSE(shown("Canvas/ReturnTT"));
    EXPECT_EQ(count(calls(), "hideNativeAd"), 1);
    EXPECT_EQ(world().sceneName(), "house");
}

TEST_F(AdPlacements, YesInTheReturnDialogGoesBackToTheStartScreen) {
    startHouse();
    pressBack();
    click("Canvas/ReturnTT/ReturnTT/butten/YES (1)");
    // The record is kept in a variable because two names are counted in it; a second calls() would
    // come back empty.
    const auto made = calls();
    EXPECT_EQ(count(made, "hideNativeAd"), 1);
    EXPECT_EQ(count(made, "hideBannerAD"), 1);
    // The scene is checked after one more frame, since the click alone is not expected to have
    // changed it yet.
    runFrames(1);
    EXPECT_EQ(world().sceneName(), "loading");
}

TEST_F(AdPlacements, TheWatchedVideoPaysTheMagicHatPrizeTwice) {
    startHouse();
    const int gold = store().getInt("cat1_coin_golds", 0);
    root().Got_Prop_Buffer = {"1&30"};  // a box opened: 30 gold waiting
    root().magicCanPlayVideo();
    send("IsHaveVideoCallBack", "1");
    ASSERT_TRUE(shown("Canvas/PlayVideoBox"));
    click("Canvas/PlayVideoBox/PlayVideoBox/btn_e");
    EXPECT_EQ(count(calls(), "PlayVideo"), 1);
    // Confirming the box only starts the video. Gold is paid by the callback, so a player who
    // leaves the video early gets nothing from the click.
    EXPECT_EQ(store().getInt("cat1_coin_golds", 0), gold);  // not before the video was watched
    send("PlayVideoCallBack");
    // The waiting 30 gold is paid twice, 2 x 30 = 60. The buffer is emptied in the same callback,
    // which is what stops the repeated answer below from paying again.
    EXPECT_EQ(store().getInt("cat1_coin_golds", 0), gold + 60);
    EXPECT_TRUE(root().Got_Prop_Buffer.empty());
    send("PlayVideoCallBack");  // a second answer finds nothing waiting
    EXPECT_EQ(store().getInt("cat1_coin_golds", 0), gold + 60);
}

TEST_F(AdPlacements, YesDuringTheJigsawClosesItAndStaysInTheHouse) {
    startHouse();
    root().WaitGoToPlayRoom();
    runFrames(2);
    auto* jigsaw = root().getComponent<pawhouse::JigsawManager>();
    ASSERT_NE(jigsaw, nullptr);
    jigsaw->ShowJigsaw();
    ASSERT_TRUE(shown("Canvas/Jigsaw"));
    // Clears the calls from entering the play room and opening the jigsaw, so the single
    // showBannerAD below belongs to the way out.
    calls();
    pressBack();
    ASSERT_TRUE(shown("Canvas/ReturnTT"));
    // This is the same button that loads the start screen in the house; an open jigsaw turns it
    // into a return to the living house view, with music 0 playing again.
    click("Canvas/ReturnTT/ReturnTT/butten/YES (1)");
    runFrames(1);
    EXPECT_EQ(world().sceneName(), "house");
    EXPECT_FALSE(shown("Canvas/Jigsaw"));
    EXPECT_FALSE(shown("Canvas/ReturnTT"));
    EXPECT_TRUE(find("MainGame/AllGameObject")->activeInHierarchy());
    EXPECT_EQ(count(calls(), "showBannerAD"), 1);
    EXPECT_EQ(audio().lastMusic, 0);
}

class SuspendIcons : public AdPlacements {
protected:
    pw::GameObject* icon(int id) { return find("Canvas/MainUI/SuspendAD/Icon" + std::to_string(id)); }
    // The group's alpha is what the fade changes. The component is used without a null check, so
    // each icon asked for must carry a CanvasGroup.
    float iconAlpha(int id) { return icon(id)->getComponent<pw::CanvasGroup>()->alpha(); }
};

TEST_F(SuspendIcons, TheFirstIconComesUpAfterTwoMinutesOfPlayWithANetwork) {
    startHouse();
    // Neither the kitchen nor a lost network counts towards the two minutes.
    root().GoToEatingRoom();
    runSeconds(5);
    root().GoToLivingRoom();
    pw::device::setNetworkReachable(false);
    runSeconds(5);
    pw::device::setNetworkReachable(true);
    // Ten seconds have run, five in the kitchen and five offline, and the timer still stands at
    // about 120. The tolerance covers the few frames that did count.
    EXPECT_NEAR(root().SuspendTime, 120.0f, 0.1f);
    runSeconds(10);
    EXPECT_NEAR(root().SuspendTime, 110.0f, 0.1f);
    root().SuspendTime = 1.0f;  // the rest of the two minutes
    // Of the 1.0 second left, 0.9 is used here and the icon must still be off; the next 0.2
    // crosses zero and brings it up.
    runSeconds(0.9);
    EXPECT_FALSE(icon(1)->activeSelf());
    runSeconds(0.2);
    ASSERT_TRUE(icon(1)->activeInHierarchy());
    EXPECT_TRUE(root().SuspendIcon1);
    EXPECT_FALSE(icon(2)->activeSelf());
    EXPECT_LT(iconAlpha(1), 1.0f);  // fading in
    runSeconds(1.1);
    EXPECT_FLOAT_EQ(iconAlpha(1), 1.0f);

    // Used, it fades out and goes; it does not come back in this run.
    click("Canvas/MainUI/SuspendAD/Icon1");
    EXPECT_EQ(count(calls(), "More"), 1);
    // The icon is still visible while it fades out, so a second click must not send "More" again.
    click("Canvas/MainUI/SuspendAD/Icon1");
    EXPECT_EQ(count(calls(), "More"), 0);
    runSeconds(1);
    EXPECT_LE(iconAlpha(1), 0.05f);
    runSeconds(1.1);
    EXPECT_FALSE(icon(1)->activeSelf());
    // The alpha is back at 1 once the object is off, so the end of the fade does not leave a
    // transparent icon behind.
    EXPECT_FLOAT_EQ(iconAlpha(1), 1.0f);
}

TEST_F(SuspendIcons, TheVideoIconOffersItsVideoOnlyWhileClickable) {
    startHouse();
    root().suspendCanPlayVideo();
    EXPECT_EQ(host().calls().back().args, std::vector<std::string>{"2"});
    // The host offers a video, but icon 2 is not up yet, so the answer is ignored. After
    // ShowAndUp(2) the same answer opens the box.
    send("IsHaveVideoCallBack", "2");
    EXPECT_FALSE(shown("Canvas/PlayVideoBox"));
    root().ShowAndUp(2);
    send("IsHaveVideoCallBack", "2");
    ASSERT_TRUE(shown("Canvas/PlayVideoBox"));
    EXPECT_EQ(root().playvideoid, 0);
    calls();
    click("Canvas/PlayVideoBox/PlayVideoBox/btn_e");
    // Offer 0 goes out as playRewardVideo, not as the PlayVideo of the magic hat, and comes back
    // through its own callback. The icon's flag drops at the click, before that answer.
    EXPECT_EQ(count(calls(), "playRewardVideo"), 1);
    EXPECT_FALSE(root().SuspendIcon2);
    send("PlayVideoSuspendCallback");
    runSeconds(1.1);
    ASSERT_TRUE(rewardOpen());
    EXPECT_EQ(effect().curcount, 10);
}

}  // namespace
