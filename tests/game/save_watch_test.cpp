// A disk that refuses the saved progress: the player is told at once in the
// hint box, in the game's language, and the held changes are retried.
#include "house_fixture.h"

namespace {

// The in-memory store, with a disk that can be made to refuse.
class RefusingStore : public pw::ProfileStore {
public:
    bool refusing = false;
    // Picks the kind of refusal and counts only while refusing is set.
    bool full = true;
    int retries = 0;

    int getInt(std::string_view k, int d) const override { return inner_->getInt(k, d); }
    // Writes reach the inner store even during a refusal; only the reported state changes, so the
    // game still reads its values back.
    void setInt(std::string_view k, int v) override { inner_->setInt(k, v); }
    bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
    std::string getString(std::string_view k, const std::string& d) const override {
        return inner_->getString(k, d);
    }
    void setString(std::string_view k, const std::string& v) override { inner_->setString(k, v); }
    void deleteKey(std::string_view k) override { inner_->deleteKey(k); }
    bool openedClean() const override { return true; }
    std::string restoreNotice() const override { return {}; }
    pw::SaveState saveState() const override {
        return !refusing ? pw::SaveState::Saved : full ? pw::SaveState::DiskFull : pw::SaveState::Failing;
    }
    bool retryPending() override {
        // Counts failed tries as well, which lets the test see both the repeating and its end.
        ++retries;
        return !refusing;
    }

private:
    std::unique_ptr<pw::ProfileStore> inner_ = pw::ProfileStore::inMemory();
};

class SaveWatchTest : public HouseFixture {
protected:
    // Borrowed: the installed profile store owns the object, and the next SetUp sets the pointer
    // anew.
    RefusingStore* disk = nullptr;
    // The base runs first and this store is installed after it, so it is the one the house uses.
    // The pointer is taken before the move, which empties s.
    void SetUp() override {
        HouseFixture::SetUp();
        auto s = std::make_unique<RefusingStore>();
        disk = s.get();
        pw::setProfileStore(std::move(s));
    }
    std::string hint() { return text("Canvas/TextHint/TextHint/box/boxtext"); }
};

TEST_F(SaveWatchTest, FullDiskIsToldAtOnceInBothLanguagesAndRetriedUntilItSaves) {
    struct Case {
        bool chinese;
        bool full;
        const char* words;
    };
    const Case cases[] = {
        {false, true, "Progress cannot be saved: the disk is full."},
        {true, true, "无法保存进度：磁盘已满。"},
        {false, false, "Progress cannot be saved right now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // Gives each case a new store and house, so a message told in one case cannot affect the
        // next.
        TearDown();
        SetUp();
        seedCat();
        loadHouse();
        root().IsChinese = c.chinese;
        runFrames(2);
        EXPECT_FALSE(find("Canvas/TextHint/TextHint") && shown("Canvas/TextHint"));

        disk->refusing = true;
        disk->full = c.full;
        runFrames(1);
        ASSERT_TRUE(shown("Canvas/TextHint"));
        EXPECT_EQ(hint(), c.words);
        // Two tries within 11 s show that retrying repeats while the disk refuses.
        runSeconds(11);
        EXPECT_GE(disk->retries, 2);

        // Space returns: the next retry lands, and a later refusal is told again.
        disk->refusing = false;
        runSeconds(6);
        // The first 6 s let the retry succeed; over the next 6 s the count must stand still, as
        // nothing is held any more.
        const int settled = disk->retries;
        runSeconds(6);
        EXPECT_EQ(disk->retries, settled);
        click("Canvas/TextHint/TextHint/OKBtn/" + std::string(c.chinese ? "OKBtn" : "OKBtn_e"));
        EXPECT_FALSE(shown("Canvas/TextHint"));
        // A success in between must clear the memory of having told the player, or this second
        // refusal would stay silent.
        disk->refusing = true;
        runFrames(1);
        EXPECT_TRUE(shown("Canvas/TextHint"));
    }
}

}  // namespace
