// The five needs: setters with clamping and saving, the bars, the want rule,
// the animated increase and the label fades.
#include <algorithm>
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "core/need_table.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

// Holds the five needs within 0 to 100 as they change, and turns each change into bars, labels,
// experience and a saved value. A setter clamps the new value, rewards a rise, redraws through
// set_state_value and writes the profile. An animated increase is queued by value_change, and
// valueChangeStep then feeds it to the same setters one point at a time. Label flags are raised by
// the setters and lowered by delayed calls, while labelFades turns them into alpha. Those delayed
// calls name their methods as strings, which have to match the names registered here.
PW_REFLECT(GameRoot) {
    r.field("cat_play_value", &GameRoot::cat_play_value);
    r.field("cat_eat_value", &GameRoot::cat_eat_value);
    r.field("cat_shit_value", &GameRoot::cat_shit_value);
    r.field("cat_bathe_value", &GameRoot::cat_bathe_value);
    r.field("cat_sleep_value", &GameRoot::cat_sleep_value);
    r.field("cat_want_state", &GameRoot::cat_want_state);
    r.field("del_play", &GameRoot::del_play);
    r.field("del_eat", &GameRoot::del_eat);
    r.field("del_bathe", &GameRoot::del_bathe);
    r.field("del_shit", &GameRoot::del_shit);
    r.field("del_sleep", &GameRoot::del_sleep);
    r.field("del_play_time", &GameRoot::del_play_time);
    r.field("del_eat_time", &GameRoot::del_eat_time);
    r.field("del_bathe_time", &GameRoot::del_bathe_time);
    r.field("del_shit_time", &GameRoot::del_shit_time);
    r.field("del_sleep_time", &GameRoot::del_sleep_time);
    r.field("old_value", &GameRoot::old_value);
    r.field("now_value", &GameRoot::now_value);
    r.field("changevaluetype", &GameRoot::changevaluetype);
    r.field("changeintime", &GameRoot::changeintime);
    r.field("show_play_text", &GameRoot::show_play_text);
    r.field("show_eat_text", &GameRoot::show_eat_text);
    r.field("show_shit_text", &GameRoot::show_shit_text);
    r.field("show_bathe_text", &GameRoot::show_bathe_text);
    r.field("show_sleep_text", &GameRoot::show_sleep_text);
    r.field("CatStates", &GameRoot::CatStates);
    r.field("Select_State", &GameRoot::Select_State);
    r.property("Cat_Play_Value", &GameRoot::getPlay, &GameRoot::setPlay);
    r.property("Cat_Eat_Value", &GameRoot::getEat, &GameRoot::setEat);
    r.property("Cat_Shit_Value", &GameRoot::getShit, &GameRoot::setShit);
    r.property("Cat_Bathe_Value", &GameRoot::getBathe, &GameRoot::setBathe);
    r.property("Cat_Sleep_Value", &GameRoot::getSleep, &GameRoot::setSleep);
    r.method("GoToShit", &GameRoot::GoToShit);
    r.method("ShowSelectState", &GameRoot::ShowSelectState);
    r.method("ChangeCatSkin", &GameRoot::ChangeCatSkin);
    r.method("state_change", &GameRoot::state_change);
    r.method("catrest", &GameRoot::catrest);
    r.method("WaitClosePlay", &GameRoot::WaitClosePlay);
    r.method("WaitCloseEat", &GameRoot::WaitCloseEat);
    r.method("WaitCloseShit", &GameRoot::WaitCloseShit);
    r.method("WaitCloseSleep", &GameRoot::WaitCloseSleep);
    r.method("WaitCloseBathe", &GameRoot::WaitCloseBathe);
    r.method("WaitCloseState", &GameRoot::WaitCloseState);
    r.method("del_bathe_effect", &GameRoot::del_bathe_effect);
}

namespace {

// These resolve to 5, 7, 8 and 9. Play and shit are the two ends of the range, so set_state_value
// uses them as its bounds check.
constexpr int kPlayId = need::displayId(need::Play), kSleepId = need::displayId(need::Sleep),
              kBatheId = need::displayId(need::Bathe), kShitId = need::displayId(need::Shit);

std::string percent(int value) {
    return std::to_string(value) + "%";
}

}  // namespace

// ---- setters

void GameRoot::setPlay(int value) {
    setPlainNeed(need::Play, value);
}

void GameRoot::setEat(int value) {
    setPlainNeed(need::Eat, value);
}

void GameRoot::setShit(int value) {
    setPlainNeed(need::Shit, value);
}

// Play, eat and toilet share one shape; only a rise of eat counts for the tasks.
void GameRoot::setPlainNeed(int bar, int value) {
    const NeedInfo& n = kNeeds[bar];
    // A reference to the member itself, so the old value has to be copied before anything is
    // written through it.
    int& current = this->*n.value;
    const int old = current;
    const int id = need::displayId(bar);
    if (value <= 0) {
        current = 0;
        set_state_value(id, 0, false);
    } else {
        current = std::min(value, 100);
        // The comparison uses the clamped value: from 95, a call with 120 stores 100 and pays 5
        // points of experience, and a second such call pays nothing.
        if (current > old) {
            gainExp(current - old);
            if (bar == need::Eat) countTask(n.taskKind);
            // The flag makes labelFades brighten the label; the delayed call named in the table
            // lowers it again.
            this->*n.labelShown = true;
            invoke(n.labelClose, 4.0);
            set_state_value(id, current, true);
        } else {
            set_state_value(id, current, false);
        }
    }
    // Reached by rises, falls and the drop to zero alike, so the profile matches the value after
    // each call.
    pw::profileStore().setInt(n.key, current);
}

// Bathing has its own setter because it also drives the gauge effect, the wash task and the cat's
// clean or dirty look.
void GameRoot::setBathe(int value) {
    const int old = cat_bathe_value;
    if (value <= 0) {
        cat_bathe_value = 0;
        set_state_value(kBatheId, 0, false);
        pw::profileStore().setInt(kNeeds[need::Bathe].key, 0);
        return;
    }
    cat_bathe_value = std::min(value, 100);
    // Taken after clamping, so a call at 100 already is no rise and gives no experience.
    const bool rose = cat_bathe_value > old;
    if (rose) {
        gainExp(cat_bathe_value - old);
        show_bathe_text = true;
        invoke("WaitCloseState", 4.0);
        // The effect is shown for a short burst; del_bathe_effect hides it after a delay of 1.5.
        setActive(batheGaugeEffect_, true);
        invoke("del_bathe_effect", 1.5);
    }
    // Every call that finds the cat fully bathed counts, also at 100 already.
    if (cat_bathe_value == 100) countTask(kNeeds[need::Bathe].taskKind);
    if (cat_) {
        // 50 still counts as dirty and 51 is the first clean value, the same boundary as in
        // ChangeCatSkin.
        if (cat_bathe_value > 50)
            cat_->CatClear();
        else
            cat_->CatDirty();
    }
    set_state_value(kBatheId, cat_bathe_value, rose);
    pw::profileStore().setInt(kNeeds[need::Bathe].key, cat_bathe_value);
}

void GameRoot::setSleep(int value) {
    const int old = cat_sleep_value;
    if (value <= 0) {
        cat_sleep_value = 0;
        // This branch returns before the below-50 test further down, so the potion marks have to
        // be switched on here.
        for (auto* mark : potionMarks_) setActive(mark, true);
        set_state_value(kSleepId, 0, false);
        pw::profileStore().setInt(kNeeds[need::Sleep].key, 0);
        return;
    }
    cat_sleep_value = std::min(value, 100);
    // Tests the requested value, not a rise, so a call with 100 or more ends the sleep even when
    // the need was full before. Outside the bedroom the cat is left alone.
    if (value >= 100 && roomid == room::Bedroom && cat_) cat_->CatSleepEndTo();
    const bool rose = cat_sleep_value > old;
    if (rose) {
        gainExp(cat_sleep_value - old);
        show_sleep_text = true;
        invoke("WaitCloseSleep", 4.0);
    }
    // The energy potion is offered while the cat is tired.
    for (auto* mark : potionMarks_) setActive(mark, value < 50);
    set_state_value(kSleepId, cat_sleep_value, rose);
    pw::profileStore().setInt(kNeeds[need::Sleep].key, cat_sleep_value);
}

// ---- display

void GameRoot::set_state_value(int id, int value, bool isadd) {
    // The id becomes an index into arrays of five below, so anything outside 5 to 9 is turned away
    // here.
    if (id < kPlayId || id > kShitId) {
        PW_WARN_AT(owner(), "set_state_value: no need bar %d", id);
        return;
    }
    const int bar = id - kPlayId;  // play, eat, sleep, bathe, shit
    const float amount = static_cast<float>(value) / 100.0f;
    pw::Image* fill = fills_[bar];
    if (fill) fill->setFillAmount(amount);

    // Play and bathe have a second, larger display besides their bar: a gauge with its own fill,
    // effect and percentage. The other three needs skip this block.
    if (id == kPlayId || id == kBatheId) {
        pw::Image* gauge = id == kPlayId ? playGaugeFill_ : batheGaugeFill_;
        pw::GameObject* effect = id == kPlayId ? playGaugeEffect_ : batheGaugeEffect_;
        pw::Text* text = id == kPlayId ? playGaugeText_ : batheGaugeText_;
        if (gauge) gauge->setFillAmount(amount);
        // Moves the effect along with the fill level: 0 gives -170, 50 gives 0 and 100 gives 170.
        if (effect)
            effect->transform().setLocalPosition({0.0f, static_cast<float>(value) * 3.4f - 170.0f, 0.0f});
        if (text) text->text = percent(value);
    }
    if (valueTexts_[bar]) valueTexts_[bar]->text = percent(value);

    // Red below 20 on the way down, white again only above 50 on the way up.
    pw::Image* background = backgrounds_[bar];
    // Between the two limits the sprite stays as it was, so a bar that turned red at 19 is still
    // red when it has climbed to 40.
    if (fill && background) {
        const float f = fill->fillAmount();
        if (isadd && f > 0.5f)
            background->sprite = "State/white";
        else if (!isadd && f < 0.2f)
            background->sprite = "State/red";
    }
}

// An index that matches no mark clears them all. The order here is that of Select_State, which
// differs from the bar order; NeedInfo::selectMark translates.
void GameRoot::ShowSelectState(int selectid) {
    for (std::size_t i = 0; i < Select_State.size(); ++i)
        setActive(Select_State[i], static_cast<int>(i) == selectid);
}

// Reapplies the look from the stored value without changing, saving or rewarding anything.
void GameRoot::ChangeCatSkin() {
    if (!cat_) return;
    if (cat_bathe_value <= 50)
        cat_->CatDirty();
    else
        cat_->CatClear();
}

// ---- want rule

int GameRoot::wantState() const {
    // The order of the tests is the priority. With eat at 10 and sleep at 5 the cat asks for food,
    // because eat is tested first, however low the later need is.
    if (cat_shit_value < 20) return want::Toilet;
    if (cat_bathe_value < 20) return want::Bath;
    if (cat_eat_value < 20) return want::Eat;
    if (cat_sleep_value < 20) return want::Sleep;
    if (cat_play_value < 20) return want::Play;
    return want::None;
}

// ---- rates

void GameRoot::state_change() {
    const StateInfo* row = Res::StateInfos.find(cur_state);
    if (!row) {
        PW_ERROR_AT(owner(), "no state row %d in the configuration; the needs keep their rates", cur_state);
    } else {
        del_play = row->Play;
        del_eat = row->Eat;
        del_bathe = row->Bathe;
        del_shit = row->Shit;
        del_sleep = row->Sleep;
    }
    // The countdowns restart at 1 even when the row was not found and the old rates stay.
    del_play_time = del_eat_time = del_bathe_time = del_shit_time = del_sleep_time = 1.0f;
}

// cur_state has to be set first, since state_change looks up its row by it.
void GameRoot::catrest(int id) {
    cur_state = id;
    state_change();
}

// ---- animated increase

void GameRoot::value_change(int old, int now, int type) {
    // A request made while another climb runs is dropped, not queued. The target should not be
    // below the start, since the climb only counts up and ends when both are equal.
    if (now <= 0 || type == change::None || changevaluetype != change::None) return;
    changevaluetype = type;
    old_value = old;
    now_value = now;
}

void GameRoot::GoToShit() {
    value_change(cat_shit_value, 100, change::Toilet);
}

void GameRoot::valueChangeStep() {
    // A target of 0 means that no climb is running.
    if (now_value < 1) return;
    // The end is noticed on the call after the last point. Clearing the type is what lets
    // value_change accept the next request.
    if (old_value == now_value) {
        old_value = now_value = 0;
        changevaluetype = change::None;
        setActive(playGaugeEffect_, false);
        return;
    }
    // At 60 frames a second each call takes off about 0.67: from 1 the countdown goes to 0.33,
    // then to -0.33, which adds a point and leaves 0.67.
    changeintime -= 40.0f * static_cast<float>(world().time().deltaTime);
    if (changeintime >= 0.0f) return;
    // Only counts the steps. The setters add to the need's present value instead of copying this
    // counter, so decay during the climb is kept, and each point earns experience and is saved
    // like any other rise.
    old_value += 1;
    switch (changevaluetype) {
        case change::Play:
            setPlay(cat_play_value + 1);
            setActive(playGaugeEffect_, true);
            break;
        case change::Eat:
            setEat(cat_eat_value + 1);
            break;
        case change::Toilet:
            setShit(cat_shit_value + 1);
            break;
        case change::Sleep:
            setSleep(cat_sleep_value + 1);
            break;
        case change::Bath:
            setBathe(cat_bathe_value + 1);
            break;
        default:
            break;
    }
    // The remainder carries over, so the climb keeps its pace of 40 points a
    // second whatever the frame rate.
    changeintime += 1.0f;
}

// ---- label fades

void GameRoot::labelFades() {
    const float dt = static_cast<float>(world().time().deltaTime);
    // Must follow the order of valueAlpha_, which is the bar order and not that of Select_State.
    const bool flags[5] = {show_play_text, show_eat_text, show_sleep_text, show_bathe_text, show_shit_text};
    for (int i = 0; i < 5; ++i) {
        pw::CanvasGroup* group = valueAlpha_[i];
        if (!group) continue;
        // Alpha moves by the frame time, so a full fade takes about one second in either
        // direction.
        group->setAlpha(group->alpha() + (flags[i] ? dt : -dt));
    }
}

// Like the closers below, this only lowers the flag; the label dims over the following labelFades
// calls.
void GameRoot::WaitClosePlay() {
    show_play_text = false;
}
void GameRoot::WaitCloseEat() {
    show_eat_text = false;
}
void GameRoot::WaitCloseShit() {
    show_shit_text = false;
}
void GameRoot::WaitCloseSleep() {
    show_sleep_text = false;
}
void GameRoot::WaitCloseBathe() {
    show_bathe_text = false;
}
void GameRoot::WaitCloseState() {
    show_play_text = show_eat_text = show_shit_text = show_bathe_text = show_sleep_text = false;
}
void GameRoot::del_bathe_effect() {
    setActive(batheGaugeEffect_, false);
}

}  // namespace pawhouse
