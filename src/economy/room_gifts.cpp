// The props' small gifts on their cooldowns (the jumping fish, the flower, the
// bath bubbles, the sofa, the ice box), the two potions bought with gems, and
// the alarm clock. Each gift's last prize time is saved under its own key.
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "economy/show_effect.h"
#include "minigames/gotgold.h"
#include "platform/anim/animator.h"
#include "platform/anim/sprite_frame_player.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

// Pays the room props' gifts and handles the potions and the alarm clock. The fish, flower, bath
// and sofa gifts go through payRoomGift, which checks the cooldown, credits a random amount and
// saves the time; its result tells the caller whether to show coins. The ice box makes the same
// check itself, because it hands its prize to showEffect_. The potions take gems straight from the
// profile store and then raise the cat's needs.
PW_REFLECT(GameRoot) {
    r.method("GotFishReward", &GameRoot::GotFishReward);
    r.method("GotFlowerReward", &GameRoot::GotFlowerReward);
    r.method("GotBatheReward", &GameRoot::GotBatheReward);
    r.method("GotSofaReward", &GameRoot::GotSofaReward);
    r.method("GotIceBoxReward", &GameRoot::GotIceBoxReward);
    r.method("BatheGotGoldEffect", &GameRoot::BatheGotGoldEffect);
    r.method("NengLiangPotion", &GameRoot::NengLiangPotion);
    r.method("FuYuanPotion", &GameRoot::FuYuanPotion);
    r.method("NaoZhongDing", &GameRoot::NaoZhongDing);
}

namespace {

// Three props share this row, but each saves its time under its own key, so their cooldowns run
// separately.
constexpr int kRowFishFlowerBubbles = 69;
constexpr int kRowSofa = 49;
constexpr int kRowIceBox = 66;
constexpr int kEnergyPrice = 5;
constexpr int kRestorePrice = 10;
constexpr int kMinute = 60;
constexpr int kHour = 3600;

// Null when the row is missing; callers must test it before reading the row.
const RewardInfo* row(int rid) {
    const RewardInfo* r = Res::RewardInfos.find(rid);
    if (!r) PW_ERROR("the configuration has no reward row %d; that gift pays nothing", rid);
    return r;
}

// Absent, or strictly more than `cooldown` seconds ago. A clock put back makes
// the time since negative, so the prop waits until the clock passes it again.
bool cooledDown(const char* key, long long cooldown, int now) {
    pw::ProfileStore& store = pw::profileStore();
    if (!store.hasKey(key)) return true;
    // With a cooldown of 600 seconds, 600 is still too early and 601 pays. The subtraction is done
    // in long long so that no saved value can overflow it.
    return static_cast<long long>(now) - store.getInt(key, 0) > cooldown;
}

}  // namespace

// Pays row `rid` once its cooldown (`CD` units of `unitSeconds`) has passed:
// the amount credited, or -1.
int GameRoot::payRoomGift(const char* key, int rid, int unitSeconds) {
    const RewardInfo* r = row(rid);
    // Nothing has been credited or saved at this point, so a refused call can simply be repeated
    // later.
    if (!r || !cooledDown(key, static_cast<long long>(r->CD) * unitSeconds, nowStamp())) return -1;
    const int amount = pw::random::range(r->MiniReward, r->MaxReward);
    GotProps(r->Itemid, amount);
    // Saving the time starts the next cooldown. It also creates the key, which is how the flower
    // and bath gifts recognise their first payment.
    pw::profileStore().setInt(key, nowStamp());
    return amount;
}

// Places one coin at the world position `at` and hands the other two points to its gotgold
// component for the flight. The sound plays once per coin.
void GameRoot::spawnGiftCoin(const glm::vec3& start, const glm::vec3& middle, const glm::vec3& at) {
    pw::GameObject* parent = MainGame ? MainGame->find("AllGameObject/living_room/showgold") : nullptr;
    pw::GameObject* coin = world().instantiate("jinbi", parent);
    if (!coin) return;
    coin->setName("jinbi");
    coin->transform().setPosition(at);
    if (auto* g = coin->getComponent<gotgold>()) g->ShowGold(start, middle);
    playGameSound(sound::FlowerCoins);
}

void GameRoot::GotFishReward() {
    if (payRoomGift(keys::FishTime, kRowFishFlowerBubbles, kMinute) < 0) return;
    // Between 1 and 5 coins, drawn separately from the amount credited: the number of coins does
    // not show how much was paid.
    const int coins = pw::random::range(1, 6);
    for (int i = 0; i < coins; ++i) {
        // One k moves the middle point in both x and z, so the coins spread out. A k of 0.5 gives
        // (0.83, 0.2, 1.5).
        const float k = pw::random::range(0.0f, 0.7f);
        const glm::vec3 start{1.33f, 1.3f, 1.0f};
        spawnGiftCoin(start, {1.33f - k, 0.2f, 1.0f + k}, start);
    }
}

void GameRoot::GotFlowerReward() {
    // Has to be read before payRoomGift, which writes FlowerTime and would make every payment look
    // like a repeat.
    const bool paidBefore = pw::profileStore().hasKey(keys::FlowerTime);
    if (payRoomGift(keys::FlowerTime, kRowFishFlowerBubbles, kMinute) < 0) return;
    pw::GameObject* flower = MainGame ? MainGame->find("AllGameObject/living_room/keting/lvflower") : nullptr;
    // Without the flower object the coins are placed at the origin; the gift has already been paid
    // by then.
    const glm::vec3 at = flower ? flower->transform().position() : glm::vec3(0.0f);
    const int coins = pw::random::range(1, 6);
    for (int i = 0; i < coins; ++i) {
        const float k = pw::random::range(0.0f, 0.7f);
        // Repeat payments use a fixed start at x 0.57. The first one starts at the flower's own x
        // and spreads to the right: a flower at x 2 with k 0.5 gives a middle point at x 2.5.
        if (paidBefore)
            spawnGiftCoin({0.57f, 0.85f, 0.0f}, {1.33f - k, 0.35f, k}, at);
        else
            spawnGiftCoin({at.x, 0.85f, 0.0f}, {at.x + k, 0.35f, k}, at);
    }
}

void GameRoot::GotBatheReward() {
    // Read before payRoomGift creates the key. It only affects how long the coin animation stays
    // visible.
    const bool first = !pw::profileStore().hasKey(keys::BatheTime);
    if (payRoomGift(keys::BatheTime, kRowFishFlowerBubbles, kMinute) < 0) return;
    if (pw::GameObject* coins = ui("batheroom/GotGold")) {
        coins->setActive(true);
        if (auto* frames = coins->getComponent<pw::SpriteFramePlayer>()) frames->play();
    }
    playGameSound(sound::BubbleGold);
    // BatheGotGoldEffect hides the coins again, after 1.5 seconds the first time and after 1
    // second later on.
    invoke("BatheGotGoldEffect", first ? 1.5 : 1.0);
    invoke("SyncCoins", 1.5);
}

void GameRoot::GotSofaReward() {
    // Its cooldown counts hours.
    payRoomGift(keys::SofaTime, kRowSofa, kHour);
}

void GameRoot::BatheGotGoldEffect() {
    setActive(ui("batheroom/GotGold"), false);
}

void GameRoot::GotIceBoxReward() {
    const RewardInfo* r = row(kRowIceBox);
    if (!r || !cooledDown(keys::IceboxTime, static_cast<long long>(r->CD) * kMinute, nowStamp())) return;
    // The + 1 makes MaxReward itself a possible result.
    const int amount = pw::random::range(r->MiniReward, r->MaxReward + 1);
    // The amount goes to the prize view instead of to GotProps, which is why payRoomGift is not
    // used here.
    if (showEffect_) showEffect_->ShowEffects(1, r->Itemid, amount, 0);
    // The cooldown starts now, also while the prize view is still open.
    pw::profileStore().setInt(keys::IceboxTime, nowStamp());
}

void GameRoot::NengLiangPotion() {
    playGameSound(sound::Click);
    pw::ProfileStore& store = pw::profileStore();
    const int gems = store.getInt(keys::CoinMoney, 0);
    if (gems >= kEnergyPrice) {
        store.setInt(keys::CoinMoney, gems - kEnergyPrice);
        if (changevaluetype == 0) value_change(cat_sleep_value, 100, change::Sleep);
        if (anima_ && anima_->isIdle()) {
            // While the cat is in this state the magic hat and the gold shop refuse to open.
            if (cat_) cat_->CatStateAnima = catstate::Leaving;
            anima_->play("catlevel");
            invoke("happyplayend", 3.5);
        }
        // Tested separately from the idle case: a sleeping cat is woken instead of playing
        // "catlevel".
        if (anima_ && cat_ && anima_->isStateOn("sleepidle")) wakeForPotion();
        SyncCoins();
    }
    // Runs whether or not the potion was bought, so the hint also closes when gems are short.
    if (pw::GameObject* hint = ui("Hint"); hint && hint->activeSelf()) hint->setActive(false);
}

// The one place the energy potion wakes the cat.
void GameRoot::wakeForPotion() {
    // Uses cat_ without a test; the caller has to make sure there is a cat.
    cat_->WakeUp();
}

void GameRoot::FuYuanPotion() {
    pw::ProfileStore& store = pw::profileStore();
    const int gems = store.getInt(keys::CoinMoney, 0);
    // Exactly 10 gems is enough. With fewer, the method returns without a hint or any change.
    if (gems < kRestorePrice) return;
    // Must be opened before the first write, so that the price is part of the batch.
    pw::StoreBatch purchase(store);  // the price and the five needs together
    store.setInt(keys::CoinMoney, gems - kRestorePrice);
    setSleep(100);
    setPlay(100);
    setEat(100);
    setShit(100);
    setBathe(100);
    SyncCoins();
}

void GameRoot::NaoZhongDing() {
    if (pw::GameObject* clock = house("AllGameObject/sleep_room/woshi/naozhong"))
        if (auto* a = clock->getComponent<pw::Animator>()) a->play("naozhongding");
    playGameSound(sound::AlarmClock);
}

}  // namespace pawhouse
