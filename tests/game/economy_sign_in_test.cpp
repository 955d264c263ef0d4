// The seven-day sign-in on the real house: one collection per calendar day,
// the calendar advancing by collections, a new calendar after the seventh.
#include <string>

#include "data/language.h"
#include "data/saved_keys.h"
#include "house_fixture.h"

namespace {

namespace keys = pawhouse::keys;

// Restarts the house at chosen local times and checks what the sign-in panel offers, pays and
// saves. The saved state is the number of days collected, the time of the last collection and one
// reward row for each of the seven days. Loading compares the clock with that last time, so the
// clock is set before each load. A due reward opens the panel by itself, and a click on the
// collect button pays it and advances the calendar.
class EconomySignIn : public HouseFixture {
protected:
    EnglishInterface english_;
    // The game closed and started again at that local time.
    void restartAt(const std::string& local) {
        world().clock().setLocal(*pw::LocalDateTime::parse(local));
        loadHouse();
    }
    // A cat that has never signed in.
    void seedNewcomer() {
        seedCat(80);
        // Without a saved collection time the load counts the cat as due on any date.
        store().deleteKey(keys::SignRewardGotTime);
    }
    bool on(const std::string& path) { return find(path) && find(path)->activeSelf(); }
    std::string day(int d) { return "Canvas/SignReward/Day" + std::to_string(d); }
    // Gives the one highlighted day, 0 for none, or -1 when more than one is lit, so a doubled
    // highlight cannot pass for a valid day.
    int highlighted() {
        int found = 0;
        for (int d = 1; d <= 7; ++d)
            if (on(day(d) + "/sevenday")) found = found ? -1 : d;
        return found;
    }
    int collectedMarks() {
        int n = 0;
        for (int d = 1; d <= 7; ++d) n += on(day(d) + "/Got");
        return n;
    }
};

TEST_F(EconomySignIn, AFirstStartOffersDayOneOfTheFirstCalendarAndOpensThePanel) {
    seedNewcomer();
    loadHouse();
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(store().getInt(keys::signRewardDay(d)), 3 * (d - 1)) << "day " << d;
    EXPECT_TRUE(shown("Canvas/SignReward")) << "opens by itself when due";
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(text(day(1) + "/Text"), "X50");
    EXPECT_EQ(sprite(day(3)), "Props/prop_2");
    EXPECT_TRUE(on("Canvas/SignReward/en/GotBtn_e"));
    EXPECT_FALSE(on("Canvas/SignReward/cn"));

    click("Canvas/SignReward/en/GotBtn_e");
    click("Canvas/SignReward/en/GotBtn_e");  // a second press pays nothing
    EXPECT_EQ(store().getInt(keys::CoinGolds), 50);
    EXPECT_EQ(store().getInt(keys::SignRewardGot), 1);
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(collectedMarks(), 1);
    EXPECT_TRUE(on("Canvas/SignReward/en/GotBtned_e"));
    runSeconds(2.1);
    EXPECT_FALSE(shown("Canvas/SignReward")) << "closes by itself";
    EXPECT_TRUE(shown("MainGame/AllGameObject"));
}

TEST_F(EconomySignIn, OneCollectionPerCalendarDayWhateverTheGapBetweenThem) {
    seedNewcomer();
    restartAt("2026-05-04T23:59:00");  // a Monday
    click("Canvas/SignReward/en/GotBtn_e");

    restartAt("2026-05-04T23:59:50");
    EXPECT_FALSE(root().IsGetSign) << "the same day: collected";
    EXPECT_FALSE(shown("Canvas/SignReward"));
    // The panel stayed shut, so it is opened by hand to see that it offers nothing more today.
    root().ShowSignReward();
    EXPECT_EQ(highlighted(), 0);
    EXPECT_TRUE(on("Canvas/SignReward/en/GotBtned_e"));
    click("Canvas/SignReward/en/GotBtn_e");
    EXPECT_EQ(store().getInt(keys::SignRewardGot), 1);

    restartAt("2026-05-05T00:01:00");
    // Only two minutes have passed since the collection at 23:59:00, so the date decides, not 24
    // hours. IsGetSign is true while a collection is due.
    EXPECT_TRUE(root().IsGetSign) << "a minute past midnight is the next day";
    EXPECT_EQ(highlighted(), 2);

    restartAt("2026-05-07T09:00:00");  // Thursday, nothing taken on Tuesday or Wednesday
    EXPECT_EQ(highlighted(), 2) << "the calendar moves by collections, not by days";
    click("Canvas/SignReward/en/GotBtn_e");
    // Day 1 paid 50 and day 2 pays 80; the skipped days add nothing.
    EXPECT_EQ(store().getInt(keys::CoinGolds), 50 + 80);
}

TEST_F(EconomySignIn, TheDayAfterTheSeventhCollectionANewCalendarStarts) {
    seedCat(80);
    loadHouse();
    // Uses the last row of each group, 2 for day 1 up to 20 for day 7, a calendar unlike the first
    // one.
    for (int d = 1; d <= 7; ++d) store().setInt(keys::signRewardDay(d), 3 * (d - 1) + 2);
    store().setInt(keys::SignRewardGot, 7);
    store().setInt(keys::SignRewardGotTime, nowStamp());

    restartAt("2026-05-04T20:00:00");
    EXPECT_FALSE(root().IsGetSign);
    EXPECT_EQ(collectedMarks(), 7) << "the full calendar shows until tomorrow";

    restartAt("2026-05-05T08:00:00");
    EXPECT_EQ(store().getInt(keys::SignRewardGot), 0);
    // The new rows may be any of a day's group, so only the day they belong to is checked.
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(pawhouse::Res::SignRewardInfos[store().getInt(keys::signRewardDay(d))].Day, d);
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(collectedMarks(), 0);
    const pawhouse::SignRewardInfo& first =
        pawhouse::Res::SignRewardInfos[store().getInt(keys::signRewardDay(1))];
    // The reward of the new calendar can vary, so the balance is compared before and after instead
    // of with a fixed number.
    const int before = root().ShowProp(first.ItemId);
    click("Canvas/SignReward/en/GotBtn_e");
    EXPECT_EQ(root().ShowProp(first.ItemId), before + first.Number);
    EXPECT_EQ(store().getInt(keys::SignRewardGot), 1);
}

}  // namespace
