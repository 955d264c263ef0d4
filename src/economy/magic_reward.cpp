// A box of the magic hat: laid out over its prize, tapped, slid and turned
// to show what it held (or what the player missed).
#include "economy/magic_reward.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/math.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

// Drives one box from layout to reveal. GameRoot fills it through ShowMagicReward; a tap runs
// Open_Magic, which takes the payment, picks one of the three saved prizes at random and has
// GameRoot deal the other two to the remaining boxes. From then on update() works from flags: the
// tapped box slides to the middle, turns edge-on and opens, while the others wait two seconds
// before they turn. open_magic_reward only queues the prize in Got_Prop_Buffer; GameRoot credits
// it later.
PW_REFLECT(magicreward) {
    r.field("turnoverid", &magicreward::turnoverid);
    r.field("rewardcount", &magicreward::rewardcount);
    r.field("select_reward", &magicreward::select_reward);
    r.field("Icon", &magicreward::Icon);
    r.field("ItemIcon", &magicreward::ItemIcon);
    r.field("Reward_Count", &magicreward::Reward_Count);
    r.field("Effect", &magicreward::Effect);
    r.field("IconTT", &magicreward::IconTT);
    r.field("OpenBg", &magicreward::OpenBg);
    r.field("Anima", &magicreward::Anima);
    r.field("isopenreward", &magicreward::isopenreward);
    r.field("isshowreward", &magicreward::isshowreward);
    r.field("isgetreward", &magicreward::isgetreward);
    r.field("IsMoveReward", &magicreward::IsMoveReward);
    r.method("Open_Magic", &magicreward::Open_Magic);
    r.method("Show_Eather_Magic", &magicreward::Show_Eather_Magic);
    r.method("GetIsShowReward", &magicreward::GetIsShowReward);
    r.method("open_magic_reward", &magicreward::open_magic_reward);
    r.method("open_other_reward", &magicreward::open_other_reward);
    r.method("ShowRewardBG", &magicreward::ShowRewardBG);
}

PW_REFLECT(MagicEffectBG) {
    r.field("rotationSpeed", &MagicEffectBG::rotationSpeed);
}

namespace {

// Gold for a draw once MagicCount has run out.
constexpr int kDrawPrice = 100;
constexpr float kSlide = 40.0f;  // units per frame
constexpr float kTurn = 4.0f;    // degrees per frame
constexpr float kRowY = -25.0f;

glm::quat edgeOn() {
    return pw::eulerToQuat({0.0f, 90.0f, 0.0f});
}

// The rotation moved towards the target by at most maxDegrees.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const float d = std::fabs(glm::dot(from, to));
    // Rounding can push the dot product slightly above 1, where acos would give NaN; fmin prevents
    // that.
    const float angle = glm::degrees(2.0f * std::acos(std::fmin(d, 1.0f)));
    // Returning the target itself makes the turn end exactly, and keeps a zero angle out of the
    // division below. An upright box needs 23 steps to 90 degrees: 22 of 4 and one of 2.
    if (angle <= maxDegrees) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

// Reads the saved Rid afresh on every call, so the slots must stay filled while boxes can still
// open. GotPropClose therefore removes the boxes before it zeroes the slots.
const RewardInfo& magicreward::prizeRow(int i) {
    return Res::RewardInfos[pw::profileStore().getInt(keys::magicReward(i), 0)];
}

int magicreward::prizeCount(int i) {
    return pw::profileStore().getInt(keys::magicRewardCount(i), 0);
}

void magicreward::awake() {
    bind();
}

// Boxes are made under a panel that may still be closed; the first layout binds them.
void magicreward::bind() {
    // Both awake() and the first layout come here. A second pass would add a second listener, and
    // one tap would then pay for two draws.
    if (bound_) return;
    bound_ = true;
    _GameData = world().find("GameData");
    UI_GameRoot = _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
    if (!Anima) Anima = getComponent<pw::Animator>();
    if (auto* button = getComponent<pw::Button>()) button->addListener([this] { Open_Magic(); });
}

void magicreward::ShowMagicReward(const RewardInfo& cur_reward, int animaid) {
    bind();
    reward = cur_reward;
    turnoverid = animaid;
    rewardcount = prizeCount(animaid);
    if (Anima) Anima->play("CreateReward " + std::to_string(animaid));
    // Read at layout time: with no free draw left, IconTT is shown on the box, with the child for
    // the current language.
    const bool paid = pw::profileStore().getInt(keys::MagicCount, 0) <= 0;
    setActive(IconTT, paid);
    if (IconTT) {
        const bool chinese = UI_GameRoot && UI_GameRoot->IsChinese;
        setActive(IconTT->find("TT"), chinese);
        setActive(IconTT->find("TT_e"), !chinese);
    }
    if (ItemIcon) ItemIcon->sprite = "Props/prop_" + std::to_string(cur_reward.Itemid);
    if (Reward_Count) Reward_Count->text = "X" + std::to_string(rewardcount);
    setActive(OpenBg, true);
}

void magicreward::Open_Magic() {
    if (!UI_GameRoot) return;
    GameRoot& r = *UI_GameRoot;
    pw::ProfileStore& store = pw::profileStore();
    // Decided once, before anything is paid, so the check and the payment below agree on whether
    // gold is due.
    const bool free = store.getInt(keys::MagicCount, 0) >= 1;
    // A refusal comes before any change to the box or the store. Exactly 100 gold is enough and
    // leaves 0.
    if (!free && store.getInt(keys::CoinGolds, 0) < kDrawPrice) {
        r.GoldLess();
        return;
    }
    setActive(r.UIRoot ? r.UIRoot->find("MagicCat/CountText") : nullptr, false);
    // Gives 0, 1 or 2, a prize slot and not a box position: which box is tapped has no influence
    // on the prize.
    select_reward = pw::random::range(0, 3);
    isopenreward = true;
    // From here update() moves and turns the box, so the layout animation must not drive it too.
    if (Anima) Anima->setEnabled(false);
    if (free)
        store.setInt(keys::MagicCount, store.getInt(keys::MagicCount, 0) - 1);
    else
        store.setInt(keys::CoinGolds, store.getInt(keys::CoinGolds, 0) - kDrawPrice);
    r.SyncCoins();
    r.SyncMagicPoint();
    Show_Eather_Magic();
    setActive(r.magic_shade, true);
}

void magicreward::Show_Eather_Magic() {
    if (UI_GameRoot) UI_GameRoot->ShowEatherMagic(select_reward, turnoverid);
}

void magicreward::showPrize(int prize) {
    if (ItemIcon) ItemIcon->sprite = "Props/prop_" + std::to_string(prizeRow(prize).Itemid);
    if (Reward_Count) Reward_Count->text = "X" + std::to_string(prizeCount(prize));
}

// otherid is the prize slot to show, positionid the box that was tapped. The tapped box goes to
// the middle, so the middle box moves out to the side it left: to 540 if the right box was tapped,
// to -540 if the left. The outer boxes stay in place.
void magicreward::ShowMagicRewardNoGet(int otherid, int positionid) {
    if (Anima) Anima->setEnabled(false);
    if (turnoverid == 1) {
        if (positionid == 2) IsMoveReward = 540;
        if (positionid == 0) IsMoveReward = -540;
    }
    showPrize(otherid);
    // The method is named by a string, so renaming GetIsShowReward means changing this call too.
    invoke("GetIsShowReward", 2.0);
}

void magicreward::GetIsShowReward() {
    isshowreward = true;
}

// Makes one turning step per call and reports whether the box is edge-on. The tolerance on the dot
// product allows about 0.16 degrees of rounding.
bool magicreward::turnEdgeOn() {
    pw::Transform& t = transform();
    const glm::quat target = edgeOn();
    t.setLocalRotation(rotateTowards(t.localRotation(), target, kTurn));
    return std::fabs(glm::dot(t.localRotation(), target)) > 0.999999f;
}

void magicreward::update() {
    // Set once the box has opened; nothing moves or opens it after that.
    if (isgetreward) return;
    pw::Transform& t = transform();
    if (isopenreward) {
        glm::vec3 p = t.localPosition();
        // The exact comparison works because the last step assigns the target itself. From (-255,
        // 126) the way is about 296 units: seven steps of 40, then the rest in the eighth. Turning
        // starts only after that.
        if (p.x != 0.0f) {
            const glm::vec3 to{0.0f, kRowY, 0.0f};
            const glm::vec3 d = to - p;
            const float len = glm::length(d);
            t.setLocalPosition(len <= kSlide ? to : p + d / len * kSlide);
        } else if (turnEdgeOn()) {
            isgetreward = true;
            open_magic_reward();
            return;
        }
    }
    if (isshowreward && turnEdgeOn()) {
        isgetreward = true;
        open_other_reward();
        return;
    }
    // Runs beside the two-second wait, so the box can slide before its turn begins.
    if (IsMoveReward != 0) {
        const glm::vec3 p = t.localPosition();
        if (p.x != static_cast<float>(IsMoveReward)) {
            const glm::vec3 to{static_cast<float>(IsMoveReward), kRowY, 0.0f};
            const glm::vec3 d = to - p;
            const float len = glm::length(d);
            t.setLocalPosition(len <= kSlide ? to : p + d / len * kSlide);
        } else {
            IsMoveReward = 0;
        }
    }
}

void magicreward::open_magic_reward() {
    if (Anima) Anima->setEnabled(false);
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    transform().setLocalScale({1.2f, 1.2f, 1.0f});
    setActive(OpenBg, true);
    if (!UI_GameRoot) return;
    GameRoot& r = *UI_GameRoot;
    // creditMagicPrize reads the front entry, so an older one must not stay ahead of this prize.
    r.Got_Prop_Buffer.clear();
    // Stays hidden until GotPropClose shows it again.
    setActive(r.magic_close, false);
    r.playGameSound(sound::RewardShown);
    setActive(IconTT, false);
    const RewardInfo& row = prizeRow(select_reward);
    const int amount = prizeCount(select_reward);
    // The item&count form that creditMagicPrize splits, such as "12&3".
    r.Got_Prop_Buffer.push_back(std::to_string(row.Itemid) + "&" + std::to_string(amount));
    showPrize(select_reward);
    setActive(r.magic_shade, true);
    setActive(r.got_magic_btn, true);
    setActive(Effect, true);
    setActive(r.UIRoot ? r.UIRoot->find("MagicCat/OpenEffect") : nullptr, true);
    r.playGameSound(sound::MagicBoxOpen);
}

// Turns a box that was not tapped upright again; its prize is only shown, and nothing goes into
// Got_Prop_Buffer.
void magicreward::open_other_reward() {
    if (Anima) Anima->setEnabled(false);
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    setActive(OpenBg, true);
    setActive(IconTT, false);
}

// Hides OpenBg, despite the name.
void magicreward::ShowRewardBG() {
    setActive(OpenBg, false);
}

void MagicEffectBG::update() {
    pw::Transform& t = transform();
    // The step is per frame and not scaled by elapsed time: at 30 degrees a full turn takes 12
    // frames.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(rotationSpeed), glm::vec3(0, 0, 1)));
}

}  // namespace pawhouse
