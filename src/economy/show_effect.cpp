/*
 * Opens the reward window in one of two views and pays its contents when it closes. ShowEffects
 * stores the item, count and mood bonus in the component, and CloseEffect later reads them back
 * and pays through the GameRoot on the same object. There is room for one pending reward, so a new
 * call replaces the stored one. The level-up view takes its level from the profile store, so the
 * new level must be saved before the window opens. With no unlock to present, that view closes
 * itself after a delay.
 */
#include "economy/show_effect.h"

#include <string>
#include <vector>

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(ShowEffect) {
    r.field("EffectsGameObject", &ShowEffect::EffectsGameObject);
    r.field("effect_levelup", &ShowEffect::effect_levelup);
    r.field("ellect_gotitem", &ShowEffect::ellect_gotitem);
    r.field("GoldEffect", &ShowEffect::GoldEffect);
    r.field("ItemEffect", &ShowEffect::ItemEffect);
    r.field("gotitem", &ShowEffect::gotitem);
    r.field("rewardcount", &ShowEffect::rewardcount);
    r.field("moodtext", &ShowEffect::moodtext);
    r.field("catlevel", &ShowEffect::catlevel);
    r.field("gold_count", &ShowEffect::gold_count);
    r.field("prop_one", &ShowEffect::prop_one);
    r.field("prop_team1", &ShowEffect::prop_team1);
    r.field("prop_team2", &ShowEffect::prop_team2);
    r.field("UnLock_Btn", &ShowEffect::UnLock_Btn);
    r.field("UnLock_Btn_e", &ShowEffect::UnLock_Btn_e);
    r.field("effects", &ShowEffect::effects);
    r.field("_GameData", &ShowEffect::_GameData);
    r.field("effect_type", &ShowEffect::effect_type);
    r.field("curitemid", &ShowEffect::curitemid);
    r.field("curcount", &ShowEffect::curcount);
    r.field("MoodCount", &ShowEffect::MoodCount);
    r.field("unlockitems", &ShowEffect::unlockitems);
    r.field("shownCount", &ShowEffect::shownCount);
    r.method("CloseEffect", &ShowEffect::CloseEffect);
    r.method("seteffectscale", &ShowEffect::seteffectscale);
    r.method("WaitSignShow", &ShowEffect::WaitSignShow);
}

namespace {

// A width of 0 keeps the image's present size, and then the height is ignored too.
void picture(pw::Image* image, const std::string& sprite, float w = 0, float h = 0) {
    if (!image) return;
    image->sprite = sprite;
    if (w > 0)
        if (auto* rect = image->getComponent<pw::RectTransform>()) rect->setSize({w, h});
}

// The level-up view's heights with and without its collect button.
constexpr float kLevelHeight = 640.0f;
constexpr float kLevelHeightAlone = 450.0f;

// An unlocked item's name in the player's language, from the shop's rows; the
// unlock row's own name (Chinese) when neither shop sells it.
std::string itemName(const UnLockedPropInfo& unlock, bool chinese) {
    // Keys are tried from 1 up to the row count, so a row numbered beyond the count would not be
    // found. Food is searched before toys, so an id sold as both takes the food's name. A missing
    // IapName falls back to Name in either language.
    for (int key = 1; key <= Res::FoodInfos.Count(); ++key)
        if (const FoodInfo* f = Res::FoodInfos.find(key); f && f->ItemId == unlock.PropId)
            return chinese || f->IapName.empty() ? f->Name : f->IapName;
    for (int key = 1; key <= Res::ToyInfos.Count(); ++key)
        if (const ToyInfo* t = Res::ToyInfos.find(key); t && t->ItemId == unlock.PropId)
            return chinese || t->IapName.empty() ? t->Name : t->IapName;
    return unlock.Name;
}

// Shows an unlocked item: its picture and, under it, its name.
void unlocked(pw::Image* image, const UnLockedPropInfo& unlock, bool chinese) {
    if (!image) return;
    // Only ever switches a slot on; ShowEffects hides the slots first, so that a picture from an
    // earlier level does not remain.
    pw::setActive(image, true);
    picture(image, "Props/prop_" + std::to_string(unlock.PropId));
    if (pw::GameObject* label = image->gameObject().find("name"))
        if (auto* text = label->getComponent<pw::Text>()) text->text = itemName(unlock, chinese);
}

}  // namespace

bool ShowEffect::isOpen() const {
    return EffectsGameObject && EffectsGameObject->activeSelf();
}

// Stores the reward first, then fills in the view. A non-zero type takes the prize branch and
// returns, leaving unlockitems and the level-up widgets as the last level-up set them.
void ShowEffect::ShowEffects(int type, int itemid, int count, int moodcount) {
    auto* root = getComponent<GameRoot>();
    ++shownCount;
    pw::setActive(EffectsGameObject, true);
    if (root) root->hideBanner();
    curitemid = itemid;
    curcount = count;
    effect_type = type;
    MoodCount = moodcount;
    const int room = root ? root->roomid : 0;
    // Rooms 0 and 3 use normal size and other rooms one and a half times. Without a GameRoot the
    // room counts as 0.
    seteffectscale(room == 0 || room == 3 ? 1.0f : 1.5f);
    const bool chinese = root && root->IsChinese;
    pw::GameObject* canvas = world().find("Canvas");
    pw::GameObject* titleCn = canvas ? canvas->find("LevelUp/gotitem_bg/cn/tittle") : nullptr;
    pw::GameObject* titleEn = canvas ? canvas->find("LevelUp/gotitem_bg/en/tittle_en") : nullptr;

    if (type != 0) {
        // Item id 1 is drawn as a pile of coins with no title; any other id finds its picture by
        // number.
        if (itemid == 1) {
            pw::setActive(GoldEffect, true);
            pw::setActive(ItemEffect, false);
            picture(gotitem, "shop/goods/gold_2", 250, 200);
            pw::setActive(titleCn, false);
            pw::setActive(titleEn, false);
        } else {
            pw::setActive(GoldEffect, false);
            pw::setActive(ItemEffect, true);
            picture(gotitem, "Props/prop_" + std::to_string(itemid), 350, 350);
            pw::setActive(titleCn, true);
            pw::setActive(titleEn, true);
        }
        pw::setActive(effect_levelup, false);
        pw::setActive(ellect_gotitem, true);
        if (root) root->playGameSound(sound::RewardShown);
        if (rewardcount) rewardcount->text = "x" + std::to_string(count);
        if (moodtext) {
            // Without a bonus the line is emptied, otherwise the text of an earlier prize would
            // still be there.
            if (moodcount <= 0)
                moodtext->text.clear();
            else if (chinese)
                moodtext->text = "心情值增加 " + std::to_string(moodcount) + "  点";
            else
                moodtext->text = "Mood Index increased " + std::to_string(moodcount) + " points.";
        }
        return;
    }

    // The ids are appended below, so the list has to start empty each time.
    unlockitems.clear();
    pw::setActive(GoldEffect, false);
    pw::setActive(ItemEffect, true);
    pw::setActive(prop_one, false);
    pw::setActive(prop_team1, false);
    pw::setActive(prop_team2, false);
    // Both buttons start switched on because an earlier level without unlocks may have hidden
    // them.
    pw::setActive(UnLock_Btn, true);
    pw::setActive(UnLock_Btn_e, true);
    pw::setActive(effect_levelup, true);
    pw::setActive(ellect_gotitem, false);
    const int level = pw::profileStore().getInt(keys::PropertyLevel, 1);
    if (catlevel) catlevel->text = std::to_string(level);
    const PropertyInfo* row = Res::PropertyInfos.find(level);
    // This label shows the table's amount, while CloseEffect pays curitemid and curcount. The
    // caller has to pass matching values for the player to receive what is shown; a level without
    // a row reads +0.
    if (gold_count) gold_count->text = "+" + std::to_string(row ? row->RewardCount : 0);
    if (root) root->playGameSound(sound::RewardShown);
    std::vector<const UnLockedPropInfo*> unlocks;
    // Collects the rows whose level equals the current one exactly, so goods from a level that was
    // skipped are not listed. The pointers refer to table rows and are used only within this call.
    for (int key = 1; key <= Res::UnLockedPropInfos.Count(); ++key)
        if (const UnLockedPropInfo* u = Res::UnLockedPropInfos.find(key); u && u->UnLocked == level) {
            unlocks.push_back(u);
            unlockitems.push_back(u->PropId);
        }
    // The gold sits to the left of what is unlocked, or alone in the middle.
    pw::Transform* window = catlevel ? catlevel->gameObject().transform().parent() : nullptr;
    if (pw::GameObject* row = window ? window->gameObject().find("gold") : nullptr)
        if (auto* rect = row->getComponent<pw::RectTransform>()) {
            const bool items = unlocks.size() == 1 || unlocks.size() == 2;
            // Only the horizontal place changes; the height set in the layout is kept.
            rect->setAnchoredPosition({items ? -250.0f : -90.0f, rect->anchoredPosition().y});
        }
    // Without its button the window is only as tall as the title, level and gold:
    // its rows hang from the top edge.
    if (pw::RectTransform* rect =
            effect_levelup ? effect_levelup->getComponent<pw::RectTransform>() : nullptr) {
        const bool button = unlocks.size() == 1 || unlocks.size() == 2;
        // Writing just the y part leaves the window's width alone. The condition must agree with
        // the branches below: one or two unlocks keep the button, any other number drops it.
        rect->sizeDelta.y = button ? kLevelHeight : kLevelHeightAlone;
    }
    // There are slots for one item or for a pair. Any other count, zero included, shows no goods
    // and no button, so the window arranges its own closing; unlockitems still holds the ids
    // found.
    if (unlocks.size() == 1) {
        unlocked(prop_one, *unlocks[0], chinese);
    } else if (unlocks.size() == 2) {
        unlocked(prop_team1, *unlocks[0], chinese);
        unlocked(prop_team2, *unlocks[1], chinese);
    } else {
        pw::setActive(UnLock_Btn, false);
        pw::setActive(UnLock_Btn_e, false);
        invoke("CloseEffect", 4.0);
    }
}

// Hides the window, brings the banner back if the scene allows it, pays the stored reward and then
// refreshes what depends on it.
void ShowEffect::CloseEffect() {
    // A window already closed pays nothing: the self-closing level-up call may
    // come after the player closed a later window by hand.
    if (!isOpen()) return;
    auto* root = getComponent<GameRoot>();
    if (root) root->playGameSound(sound::Click);
    // Hidden before paying, so that a second call stops at the test above and cannot pay twice
    // unless a new window has opened meanwhile.
    pw::setActive(EffectsGameObject, false);
    // Without a GameRoot there is nothing to pay through, so the window merely closes.
    if (!root) return;
    pw::GameObject* canvas = root->UIRoot;
    pw::GameObject* rate = canvas ? canvas->find("Rate") : nullptr;
    pw::GameObject* house = root->MainGame ? root->MainGame->find("AllGameObject") : nullptr;
    // ShowEffects hid the banner. It returns only when the rating panel is not up, the room is not
    // the play room and the house itself is on screen.
    if (!(rate && rate->activeSelf()) && root->roomid != room::PlayRoom && house && house->activeSelf())
        root->showBanner();
    root->GotProps(curitemid, curcount);
    if (MoodCount > 0) {
        const int play = root->getPlay();
        // Passes the old and the new value: a need of 40 with a bonus of 5 is sent as 40 and 45.
        root->value_change(play, play + MoodCount, change::Play);
        // Found and called by name, so this file needs no jigsaw header; an object without that
        // component skips the step. It runs only for rewards with a mood bonus.
        if (pw::Component* jigsaw = owner()->getComponent("JigsawManager"))
            pw::reflect::call(*jigsaw, "CloseJigsaw");
    }
    if (effect_type != 0) root->SyncFoodItems();
    root->SyncCoins();
    if (CatController* cat = root->cat(); cat && cat->CatStateAnima == catstate::TimeRewardBox)
        pw::reflect::call(*cat, "CloseTimeEffect");
    // The guide is ended only if that method is registered on the controller; the sign-in panel is
    // scheduled in the same branch, so it depends on that too.
    if (GameRoot::newplayStep() == 13 && root->typeInfo().findMethod("GuideEnd")) {
        pw::reflect::call(*root, "GuideEnd");
        invoke("WaitSignShow", 10.0);
    }
}

void ShowEffect::seteffectscale(float curscale) {
    // Sets an absolute scale, so reopening in the same room does not enlarge the decorations
    // further. Empty entries are skipped.
    for (pw::GameObject* e : effects)
        if (e) e->transform().setLocalScale(glm::vec3(curscale));
}

void ShowEffect::WaitSignShow() {
    if (auto* root = getComponent<GameRoot>()) root->ManagerUI(panel::SignReward);
}

}  // namespace pawhouse
