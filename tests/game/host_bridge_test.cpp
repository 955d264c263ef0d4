// The host bridge as the house uses it: the calls it makes, what each answer
// does, and answers that are late, repeated or malformed.
#include "data/saved_keys.h"
#include "host_fixture.h"

namespace {

// The house runs against a recording host: calls going out are logged, and answers coming in are
// queued and acted on within the next frame. Reading the log through calls() also empties it, so a
// count covers just what was called since the previous look. Most tests begin with startHouse(),
// which drops the start-up calls; the checks then compare the log, the reward window and the saved
// values.
class HostBridge : public HostFixture {};

TEST_F(HostBridge, StartUpShowsTheBannerOnceAndAsksForThePictureFolder) {
    seedCat();
    loadHouse();
    runFrames(1);
    // Taken once into a local because calls() empties the log; a second calls() would find no
    // trace of the other start-up call.
    const auto made = calls();
    EXPECT_EQ(count(made, "showBannerAD"), 1);
    EXPECT_EQ(count(made, "GetCapturePathe"), 1);
    EXPECT_TRUE(root().IsBannerAD);
    send("PicturePath", "/sdcard/Pictures");
    EXPECT_EQ(root().getComponent<pawhouse::PhotoShare>()->PicturePath, "/sdcard/Pictures");
}

TEST_F(HostBridge, WithoutAHostNothingIsCalledAndTheHouseStillPlays) {
    // This has to precede loadHouse(), so that start-up itself finds no host. The fixture's raw
    // pointer belongs to the removed recorder, so this test does not use calls().
    pw::setHost(nullptr);
    seedCat();
    loadHouse();
    runFrames(1);
    EXPECT_EQ(pawhouse::GamePay::GetInstance()->activity, nullptr);
    root().GetStepAD();
    root().GetStepAD();
    root().magicCanPlayVideo();
    runFrames(2);
    EXPECT_FALSE(shown("Canvas/PlayVideoBox"));
}

TEST_F(HostBridge, OfferCallbackPaysOnlyAPositiveWholeNumber) {
    startHouse();
    // 99999999999 is all digits but exceeds the largest 32-bit int, 2147483647, so it is refused
    // like the malformed texts.
    for (const char* bad : {"", "0", "-5", "abc", "12x", " 7", "99999999999"}) {
        send("OfferCallback", bad);
        EXPECT_FALSE(rewardOpen()) << '"' << bad << '"';
    }
    send("OfferCallback", "25");
    ASSERT_TRUE(rewardOpen());
    EXPECT_EQ(effect().curcount, 25);
    EXPECT_EQ(effect().curitemid, 1);
}

TEST_F(HostBridge, TheShareRewardIsPaidOnceEvenForAnswersInARow) {
    startHouse();
    send("ShareCallBack");
    send("ShareCallBack");  // before the first one paid
    runSeconds(1.1);
    ASSERT_TRUE(rewardOpen());
    EXPECT_EQ(effect().curcount, 150);
    EXPECT_EQ(store().getInt(pawhouse::keys::ShareReward, 0), 1);
    const int shownBefore = effect().shownCount;
    effect().CloseEffect();
    // This answer comes after the reward was saved as paid, unlike the pair above, which raced the
    // payment.
    send("ShareCallBack");
    runSeconds(2);
    EXPECT_EQ(effect().shownCount, shownBefore);
}

TEST_F(HostBridge, TheSocialPageRewardIsPaidOnceThenTheButtonOnlySaysSo) {
    startHouse();
    root().FaceBook();
    EXPECT_EQ(count(calls(), "showfacebook"), 1);
    send("FaceBookCallBack");
    runSeconds(2.1);
    ASSERT_TRUE(rewardOpen());
    EXPECT_EQ(effect().curcount, 150);
    effect().CloseEffect();
    root().FaceBook();
    // The first showfacebook left the log when it was counted above, so 0 here means the second
    // press called nothing.
    EXPECT_EQ(count(calls(), "showfacebook"), 0);
    EXPECT_EQ(hintText(), "NO Social Data！");
    const int shownBefore = effect().shownCount;
    send("FaceBookCallBack");
    runSeconds(3);
    EXPECT_EQ(effect().shownCount, shownBefore);
}

TEST_F(HostBridge, ANativeAnswerBeforeTheDialogIsIgnoredAfterItPlacesTheAdvert) {
    startHouse();
    send("IsNativeCallBack", "true");
    EXPECT_EQ(count(calls(), "showNativeAd"), 0);
    pressBack();
    ASSERT_TRUE(shown("Canvas/ReturnTT"));
    send("IsNativeCallBack", "true");
    EXPECT_EQ(count(calls(), "showNativeAd"), 1);
    EXPECT_FLOAT_EQ(find("Canvas/ReturnTT/ReturnTT/box")->transform().localPosition().y, 315.0f);
    send("IsNativeCallBack", "false");
    EXPECT_FLOAT_EQ(find("Canvas/ReturnTT/ReturnTT/box")->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(find("Canvas/ReturnTT/ReturnTT/butten")->transform().localPosition().y, 135.0f);
}

TEST_F(HostBridge, OnlyTheIncomingMessagesCanBeNamed) {
    startHouse();
    send("Share", "x");         // an outgoing call, not a message
    send("NoSuchMethod", "x");  // unknown
    EXPECT_TRUE(calls().empty());
    send("loginedmessgae", "anything");
    send("ShowLoading", "anything");
    EXPECT_FALSE(world().quitRequested());
    send("appquit", "whatever");
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(HostBridge, MessagesArriveInOrderBeforeTheFramesUpdates) {
    startHouse();
    // Posted directly because send() runs a frame after each message, and the two must wait in the
    // queue together.
    pw::postHostMessage("PicturePath", "/a");
    pw::postHostMessage("PicturePath", "/b");
    EXPECT_EQ(root().getComponent<pawhouse::PhotoShare>()->PicturePath, "");
    runFrames(1);
    // Both were delivered in that one frame; "/b" remains because it was handled after "/a".
    EXPECT_EQ(root().getComponent<pawhouse::PhotoShare>()->PicturePath, "/b");
}

}  // namespace
