// The magic hat on the house controller: two free draws a day (refilled at
// the first start of a new day), further draws for gold, three boxes over
// three prizes drawn for the cat's level, and the collection.
#include <string>
#include <vector>

#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "economy/magic_reward.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/text.h"

namespace pawhouse {

// Runs the hat's rounds from refill to payout. Start_Magic tops up the free draws; Show_Magic
// opens the panel, and Open_Magic lays three boxes over the prizes kept in the profile store. A
// tapped box leaves its prize in Got_Prop_Buffer as text, and MagicOneReward or MagicDoubleReward
// credits it through creditMagicPrize. GotPropClose then zeroes the saved prizes and lays out the
// next round.
PW_REFLECT(GameRoot) {
    r.field("magic_rewards", &GameRoot::magic_rewards);
    r.method("Open_Magic", &GameRoot::Open_Magic);
    r.method("draw_magic_reward", &GameRoot::draw_magic_reward);
    r.method("MagicOneReward", &GameRoot::MagicOneReward);
    r.method("MagicDoubleReward", &GameRoot::MagicDoubleReward);
    r.method("GotPropClose", &GameRoot::GotPropClose);
    r.method("DelMagicRewards", &GameRoot::DelMagicRewards);
}

namespace {

constexpr int kFreeDraws = 2;
constexpr double kDay = 86400.0;

// Levels from 100 up keep the top group, so the hat never comes up empty.
int prizeGroup(int level) {
    // Both bounds belong to the lower group: level 5 draws from group 1, 6 and 20 from group 2, 21
    // from group 3.
    if (level <= 5) return 1;
    if (level <= 20) return 2;
    return 3;
}

}  // namespace

void GameRoot::Start_Magic() {
    pw::ProfileStore& store = pw::profileStore();
    if (!store.hasKey(keys::magicReward(0)))
        for (int i = 0; i < 3; ++i) store.setInt(keys::magicReward(i), 0);
    pw::LocalDateTime midnight = world().clock().local();
    // Both stamps are midnights, so the hour of the start does not matter: a start at 23:50 is
    // saved as 00:00, and ten minutes after the next midnight a 24-hour day already gives 86400.
    midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
    const int today = DateTimeToStamp(midnight);
    if (!store.hasKey(keys::MagicTime) || today - store.getInt(keys::MagicTime, 0) >= kDay) {
        store.setInt(keys::MagicTime, today);
        // The count is set, not added to, so unused free draws do not carry over.
        store.setInt(keys::MagicCount, kFreeDraws);
    }
}

void GameRoot::Show_Magic() {
    if (cat_ && cat_->CatStateAnima != catstate::Free) return;
    ManagerUI(panel::MagicCat);
    playGameSound(sound::PanelOpen);
    setActive(magic_shade, true);
    setActive(got_magic_btn, false);
    setActive(magic_close, true);
    CloseMainAll();
    Open_Magic();
    hideBanner();
}

void GameRoot::Open_Magic() {
    draw_magic_reward();
    pw::GameObject* countText = UIRoot ? UIRoot->find("MagicCat/CountText") : nullptr;
    // A tapped box hides this counter, so a new layout has to show it again.
    setActive(countText, true);
    setActive(magic_shade, true);
    invoke("WaitCloseMagicShade", 2.0);
    const std::string count = std::to_string(pw::profileStore().getInt(keys::MagicCount, 0));
    if (auto* text = countText ? countText->getComponent<pw::Text>() : nullptr)
        text->text = IsChinese ? "今天可以免费抽奖" + count + "次"
                               : "Free prize drawing " + count + " times for today";
}

void GameRoot::draw_magic_reward() {
    playGameSound(sound::MagicHatDraw, 7.0f);
    setActive(UIRoot ? UIRoot->find("MagicCat/OpenEffect") : nullptr, false);
    // Boxes of an earlier layout never pile up under the new ones.
    DelMagicRewards();

    pw::ProfileStore& store = pw::profileStore();
    // Zero in slot 0 means no prizes are drawn. Otherwise the round is still open and keeps its
    // prizes, so closing and reopening the panel does not reroll them.
    if (store.getInt(keys::magicReward(0), 0) == 0) {
        std::vector<const RewardInfo*> candidates;
        const int group = prizeGroup(cat_level);
        for (int rid = 1; rid <= Res::RewardInfos.Count(); ++rid)
            if (const RewardInfo* row = Res::RewardInfos.find(rid); row && row->RewardGroup == group)
                candidates.push_back(row);
        if (candidates.size() < 3) {
            PW_ERROR_AT(owner(), "the magic hat's group %d has %zu prizes; it needs three", group,
                        candidates.size());
            return;
        }
        for (int i = 0; i < 3; ++i) {
            const int at = pw::random::range(0, static_cast<int>(candidates.size()));
            const RewardInfo* row = candidates[at];
            store.setInt(keys::magicReward(i), row->Rid);
            // The integer range leaves out its upper end, hence the + 1: a row from 2 to 5 can
            // give 5.
            store.setInt(keys::magicRewardCount(i), pw::random::range(row->MiniReward, row->MaxReward + 1));
            // Taking the row out of the candidates keeps the three prizes on different rows.
            candidates.erase(candidates.begin() + at);
        }
    }

    pw::GameObject* parent = UIRoot ? UIRoot->find("MagicCat/rewards") : nullptr;
    if (!parent) {
        PW_WARN_AT(owner(), "the house has no \"Canvas/MagicCat/rewards\"");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        pw::GameObject* box = world().instantiate("UI/prop_item_", parent);
        if (!box) continue;
        box->transform().setLocalScale({1, 1, 1});
        box->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        box->transform().setLocalPosition({-255.0f + 490.0f * i, 126.0f, 0.0f});
        if (auto* m = box->getComponent<magicreward>()) m->ShowMagicReward(magicreward::prizeRow(i), i);
        magic_rewards.push_back(box);
    }
}

// Deals the two prizes not won to the boxes not tapped. selectid is a prize slot, id a box
// position: with selectid 2 and id 0, box 1 shows prize (2+1+0)%3 = 0 and box 2 prize (2+1+1)%3 =
// 1.
void GameRoot::ShowEatherMagic(int selectid, int id) {
    int other = 0;
    for (pw::GameObject* box : magic_rewards) {
        auto* m = box ? box->getComponent<magicreward>() : nullptr;
        if (!m || m->turnoverid == id) continue;
        m->ShowMagicRewardNoGet((selectid + 1 + other) % 3, id);
        ++other;
    }
}

// Credits the waiting prize times over: "12&3" with times 2 gives six of item 12. False means
// nothing was waiting; an entry that fails to parse is used up and still returns true.
bool GameRoot::creditMagicPrize(int times) {
    if (Got_Prop_Buffer.empty()) return false;
    const std::string entry = Got_Prop_Buffer.front();
    // Emptied before crediting, so a second press finds nothing to pay.
    Got_Prop_Buffer.clear();
    const auto amp = entry.find('&');
    try {
        GotProps(std::stoi(entry.substr(0, amp)), times * std::stoi(entry.substr(amp + 1)));
    } catch (const std::exception&) {
        PW_ERROR_AT(owner(), "a prize \"%s\" that is not item&count; dropped", entry.c_str());
    }
    SyncCoins();
    SyncFoodItems();
    SyncToyCount();
    return true;
}

void GameRoot::MagicOneReward() {
    if (creditMagicPrize(1)) GotItFinish();
    GotPropClose();
}

void GameRoot::MagicDoubleReward() {
    if (!creditMagicPrize(2)) return;
    GotPropClose();
    GotItFinish();
}

void GameRoot::GotPropClose() {
    DelMagicRewards();
    setActive(got_magic_btn, false);
    setActive(magic_close, true);
    pw::ProfileStore& store = pw::profileStore();
    // The slots must be zero before Open_Magic, or the same prizes would be laid out again.
    for (int i = 0; i < 3; ++i) store.setInt(keys::magicReward(i), 0);
    Open_Magic();
}

void GameRoot::DelMagicRewards() {
    for (pw::GameObject* box : magic_rewards) {
        if (!box) continue;
        box->setActive(false);
        world().destroy(box);
    }
    // ShowEatherMagic walks this list, so it must not keep pointers to destroyed boxes.
    magic_rewards.clear();
}

}  // namespace pawhouse
