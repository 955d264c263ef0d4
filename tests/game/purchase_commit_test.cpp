// A purchase, an exchange or a prize that costs something reaches the disk as
// one commit: a kill between the item and its price keeps both or neither.
#include <set>
#include <vector>

#include "economy/shop_items.h"
#include "house_fixture.h"

namespace {

using pawhouse::Res;

// The in-memory store, recording which keys each commit carries.
class CommitRecorder : public pw::ProfileStore {
public:
    // One set of keys per commit, oldest first. A write outside a batch is a commit of its own
    // with a single key.
    std::vector<std::set<std::string>> commits;

    int getInt(std::string_view k, int d) const override { return inner_->getInt(k, d); }
    void setInt(std::string_view k, int v) override {
        inner_->setInt(k, v);
        wrote(k);
    }
    bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
    std::string getString(std::string_view k, const std::string& d) const override {
        return inner_->getString(k, d);
    }
    void setString(std::string_view k, const std::string& v) override {
        inner_->setString(k, v);
        wrote(k);
    }
    // Deletions pass through unrecorded, so the commits list written keys only.
    void deleteKey(std::string_view k) override { inner_->deleteKey(k); }
    bool openedClean() const override { return true; }
    std::string restoreNotice() const override { return {}; }
    void beginBatch() override { ++depth_; }
    // Batches nest: only the outermost end makes a commit, and a batch that wrote nothing leaves
    // none. The set is cleared after the move because a moved-from set has no guaranteed content.
    void endBatch() override {
        if (--depth_ == 0 && !open_.empty()) commits.push_back(std::move(open_)), open_.clear();
    }
    // The commit that wrote `key` last.
    const std::set<std::string>* commitOf(const std::string& key) const {
        // Searches from the newest commit back. The pointer returned goes into `commits`, so it is
        // good only until the next commit is added.
        for (auto it = commits.rbegin(); it != commits.rend(); ++it)
            if (it->count(key)) return &*it;
        return nullptr;
    }

private:
    void wrote(std::string_view key) {
        const std::string k(key);
        if (depth_ > 0)
            open_.insert(k);
        else
            commits.push_back({k});
    }
    std::unique_ptr<pw::ProfileStore> inner_ = pw::ProfileStore::inMemory();
    std::set<std::string> open_;
    int depth_ = 0;
};

class PurchaseCommit : public HouseFixture {
protected:
    CommitRecorder* disk = nullptr;
    void SetUp() override {
        HouseFixture::SetUp();
        auto s = std::make_unique<CommitRecorder>();
        // The raw pointer is taken before ownership passes to the profile store; it must not be
        // used once that store is replaced.
        disk = s.get();
        // Installed before seeding and loading, so the game reads and writes through the recorder
        // from the start.
        pw::setProfileStore(std::move(s));
        seedCat();
        store().setInt("cat1_coin_golds", 500);
        store().setInt("cat1_coin_money", 100);
        loadHouse();
        root().IsChinese = false;
    }
    // Looks only at the last commit holding the first key. Seeding wrote gold and gems one by one,
    // and those older commits cannot pass for the purchase. A later write of the first key alone
    // would make this fail, so the order of the keys matters.
    void expectTogether(const std::vector<std::string>& keys) {
        const std::set<std::string>* commit = disk->commitOf(keys.front());
        ASSERT_NE(commit, nullptr) << keys.front() << " was never written";
        for (const std::string& k : keys) EXPECT_TRUE(commit->count(k)) << k << " landed apart";
    }
};

TEST_F(PurchaseCommit, BuyingFoodPaysInTheSameCommit) {
    click("Canvas/MainUI/cointool/shop");
    component<pawhouse::ShopFoodItem>("Canvas/Shopping/Food/food_1")->PayFood();
    // The price key follows the item's MoneyType: 1 is paid in gold, anything else in gems.
    expectTogether({"cat1_items_" + std::to_string(Res::FoodInfos[1].ItemId),
                    Res::FoodInfos[1].MoneyType == 1 ? "cat1_coin_golds" : "cat1_coin_money"});
}

TEST_F(PurchaseCommit, GoldPackTradesInOneCommit) {
    click("Canvas/MainUI/cointool/shop");
    pw::GameObject* rows = find("Canvas/Shopping/Gold/Scroll View/Viewport/Content");
    rows->child(0)->getComponent<pawhouse::Shop_Gold>()->GotGoldPay();
    click(root().IsChinese ? "Canvas/BuyItemHint/btn" : "Canvas/BuyItemHint/btn_e");
    expectTogether({"cat1_coin_golds", "cat1_coin_money"});
}

TEST_F(PurchaseCommit, GemsCreditedWithTheirItemCount) {
    // Item 2 is the gems: they are counted under their item key and added to the balance, and both
    // writes must share a commit.
    root().GotProps(2, 5);
    expectTogether({"cat1_items_2", "cat1_coin_money"});
}

TEST_F(PurchaseCommit, RestorePotionPaysWithTheNeedsItGives) {
    root().FuYuanPotion();
    expectTogether({"cat1_coin_money", "cat1_state_eat", "cat1_state_sleep", "cat1_state_play"});
}

}  // namespace
