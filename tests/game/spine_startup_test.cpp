// Start-up of the real house: what it binds and shows before the first frame.
#include "data/store_notice.h"
#include "house_fixture.h"

namespace {

// The in-memory store, reporting that it had to restore the profile.
class RestoredStore : public pw::ProfileStore {
public:
    // Values pass straight through to the inner store, so the house reads and saves as usual; only
    // the two answers about opening differ.
    int getInt(std::string_view k, int d) const override { return inner_->getInt(k, d); }
    void setInt(std::string_view k, int v) override { inner_->setInt(k, v); }
    bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
    std::string getString(std::string_view k, const std::string& d) const override {
        return inner_->getString(k, d);
    }
    void setString(std::string_view k, const std::string& v) override { inner_->setString(k, v); }
    void deleteKey(std::string_view k) override { inner_->deleteKey(k); }
    bool openedClean() const override { return false; }
    std::string restoreNotice() const override {
        return "Your kitten's progress was restored from the last backup.";
    }

private:
    // Owned by the wrapper and empty at first, so a test has to seed the profile after installing
    // it.
    std::unique_ptr<pw::ProfileStore> inner_ = pw::ProfileStore::inMemory();
};

class SpineStartup : public HouseFixture {};

TEST_F(SpineStartup, DrawsTheStoredProgressBeforeTheFirstFrame) {
    seedCat(15, 50, /*level=*/4, /*exp=*/10);
    // Replaces the 15 that seedCat gave to sleep, so the bar must show 0.7 while eat keeps its
    // 15%.
    store().setInt("cat1_state_sleep", 70);
    store().setInt("cat1_coin_golds", 321);
    loadHouse();
    // No frame has run yet, so what is checked here must have been drawn while the house loaded.
    EXPECT_EQ(text("Canvas/MainUI/head/lv"), "4");
    EXPECT_EQ(text("Canvas/MainUI/gold/Text"), "321");
    EXPECT_EQ(text("Canvas/MainUI/money/Text"), "10");
    EXPECT_FLOAT_EQ(fill("Canvas/MainUI/sleep/sleep2"), 0.7f);
    EXPECT_EQ(text("Canvas/MainUI/eat/value"), "15%");
    EXPECT_EQ(root().roomid, 0);
    EXPECT_TRUE(shown("Canvas/MainUI"));
    EXPECT_FALSE(shown("Canvas/Shopping"));
    EXPECT_FALSE(shown("Canvas/Guides")) << "no guide once the tutorial is over";
    EXPECT_EQ(root().UI_Interface.size(), 13u);
    // ManagerUI picks panels by number, so a panel missing from the scene would show up here as a
    // null entry.
    for (pw::GameObject* panel : root().UI_Interface) EXPECT_NE(panel, nullptr);
    EXPECT_EQ(root().cat_exp, 10);
}

TEST_F(SpineStartup, AProfileWithoutALevelStartsAtLevelOne) {
    seedCat(50);
    // Removes the key that seedCat wrote, so the house meets a missing level and not a stored 0.
    store().deleteKey("cat1_property_level");
    loadHouse();
    EXPECT_EQ(root().cat_level, 1);
    EXPECT_EQ(text("Canvas/MainUI/head/lv"), "1");
}

TEST_F(SpineStartup, ARestoredProfileIsToldToThePlayerOnce) {
    // Installed before seedCat, so that the seeded profile lands in this store and not in the one
    // it replaces.
    pw::setProfileStore(std::make_unique<RestoredStore>());
    seedCat(50);
    loadHouse();
    ASSERT_TRUE(shown("Canvas/Hint"));
    EXPECT_EQ(text("Canvas/Hint/wantplay/Text"), pawhouse::storeNoticeText(store(), root().IsChinese));
    // The expected text comes from the same function the house may use, so two empty texts would
    // match; this check rules that out.
    EXPECT_FALSE(text("Canvas/Hint/wantplay/Text").empty());
    click("Canvas/Hint");
    EXPECT_FALSE(shown("Canvas/Hint"));
    // The store still reports a restored profile on this second load, so the notice stays away
    // because it was already shown and not because the report changed.
    loadHouse();
    EXPECT_FALSE(shown("Canvas/Hint")) << "only once per run";
}

}  // namespace
