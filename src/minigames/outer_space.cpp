/*
 * Runs a round of the shooter from countdown to result, with GameType 0 during a run and 1
 * otherwise. beginCountdown sets the clock and calls StartGame after a delay; update() then sends
 * waves and ticks the clock until time runs out, while HpChange ends the run early when health is
 * gone. Both ways lead to GameOver, which pays into the profile store and starts a timed chain of
 * stars. The chain ends in ShowChange, which lets update() count the reward figures up on the
 * result panel.
 */
#include "minigames/outer_space.h"

#include <limits>

#include "data/language.h"
#include "data/saved_keys.h"
#include "frontend/game_sound.h"
#include "minigames/space_enemy.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(OuterSpace) {
    r.field("Score", &OuterSpace::Score);
    r.field("Hp", &OuterSpace::Hp);
    r.field("EnemyTime", &OuterSpace::EnemyTime);
    r.field("player", &OuterSpace::player);
    r.field("ScoreText", &OuterSpace::ScoreText);
    r.field("HpIcon", &OuterSpace::HpIcon);
    r.field("GameTime", &OuterSpace::GameTime);
    r.field("GameType", &OuterSpace::GameType);
    r.field("TimeLess", &OuterSpace::TimeLess);
    r.field("LessTimeText", &OuterSpace::LessTimeText);
    r.field("Stars", &OuterSpace::Stars);
    r.field("Golds", &OuterSpace::Golds);
    r.field("Exps", &OuterSpace::Exps);
    r.field("win", &OuterSpace::win);
    r.field("IsTimeOver", &OuterSpace::IsTimeOver);
    r.field("now_gold", &OuterSpace::now_gold);
    r.field("old_gold", &OuterSpace::old_gold);
    r.field("IsChange", &OuterSpace::IsChange);
    r.field("changeintime", &OuterSpace::changeintime);
    r.field("lastGameSound", &OuterSpace::lastGameSound);
    r.field("gameSoundCount", &OuterSpace::gameSoundCount);
    r.method("testLangu", &OuterSpace::testLangu);
    r.method("StartGame", &OuterSpace::StartGame);
    r.method("Restart", &OuterSpace::Restart);
    r.method("QuitMiniGame", &OuterSpace::QuitMiniGame);
    r.method("HpChange", &OuterSpace::HpChange);
    r.method("ShowHpIcon", &OuterSpace::ShowHpIcon);
    r.method("ScoreShow", &OuterSpace::ScoreShow);
    r.method("AppearEnemy", &OuterSpace::AppearEnemy);
    r.method("GameOver", &OuterSpace::GameOver);
    r.method("ShowStar", &OuterSpace::ShowStar);
    r.method("ShowStar1", &OuterSpace::ShowStar1);
    r.method("ShowStar2", &OuterSpace::ShowStar2);
    r.method("ShowStar3", &OuterSpace::ShowStar3);
    r.method("ShowChange", &OuterSpace::ShowChange);
}

namespace {

// Sound numbers of the shooter's own bank.
constexpr int kSoundLastSecond = 5;
constexpr int kSoundReady = 6;

constexpr float kStartDelay = 3.0f;
constexpr float kWaveEvery = 2.0f;

// What a damaged save near the limit plus a payment must not wrap into.
int saturatingAdd(int a, int b) {
    // Compares against the room left, as adding first would already overflow. With a 5 below the
    // limit and b at 10, the result is the limit itself.
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    return a + b;
}

void show(pw::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

std::string OuterSpace::clockText(int seconds) {
    // A negative time shows as 0:00. Otherwise 125 gives "2:05", the extra zero coming in when the
    // seconds are below ten.
    if (seconds < 0) seconds = 0;
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void OuterSpace::start() {
    testLangu();
    Hp = kFullHp;
    ScoreShow();
    beginCountdown();
}

// The three seconds before a run; the clock shows the full two minutes meanwhile.
void OuterSpace::beginCountdown() {
    // TimeLess is what remains of the current second, so the first tick comes a full second into
    // the run.
    TimeLess = 1;
    GameTime = kRunSeconds;
    showTimeLeft();
    // Keeps update() out of its run branch, so no wave comes and the clock stands still until
    // StartGame.
    GameType = 1;
    invoke("StartGame", kStartDelay);
    PlayGameSound(kSoundReady, 5, false);
    // Lets the last-second sound play once more in the new run.
    IsTimeOver = false;
}

void OuterSpace::testLangu() {
    const bool chinese = systemIsChinese();
    pw::GameObject* panel = win ? win : gameObject().find("win");
    if (!panel) {
        PW_WARN_AT(owner(), "the shooter has no result panel \"win\"");
        return;
    }
    for (const char* pair : {"Bg/GameOver_", "Bg/Rewards/Exp_", "Bg/Btn/Continiue_", "Bg/Btn/Quit_"}) {
        const std::string base(pair);
        // "GameOver_Cn" is spelled so; the others end in "_C".
        const std::string cn = base + (base == "Bg/GameOver_" ? "Cn" : "C");
        const std::string en = base + (base == "Bg/GameOver_" ? "En" : "E");
        pw::GameObject* c = panel->find(cn);
        pw::GameObject* e = panel->find(en);
        // A missing label is only reported; show() skips null, so the other language's label is
        // still set.
        if (!c || !e) PW_WARN_AT(owner(), "the result panel lacks win/%s or win/%s", cn.c_str(), en.c_str());
        show(c, chinese);
        show(e, !chinese);
    }
}

void OuterSpace::StartGame() {
    GameType = 0;
}

void OuterSpace::Restart() {
    Score = 0;
    Hp = kFullHp;
    ScoreShow();
    ShowHpIcon(kFullHp);
    beginCountdown();
    if (player) player->transform().setLocalPosition({-776.0f, 0.0f, 0.0f});
    show(win, false);
}

void OuterSpace::QuitMiniGame() {
    world().loadScene("StartLoading");
}

void OuterSpace::HpChange(int value) {
    // A negative value is damage, a positive one healing, held between 0 and kFullHp.
    Hp += value;
    if (Hp > kFullHp) Hp = kFullHp;
    if (Hp <= 0) {
        Hp = 0;
        GameOver();
    }
    ShowHpIcon(Hp);
}

void OuterSpace::ShowHpIcon(int n) {
    // Clears the whole row first, then lights the first n: with 2 left, icons 0 and 1 show. An n
    // beyond the list lights what there is.
    for (pw::GameObject* icon : HpIcon) show(icon, false);
    for (int i = 0; i < n && i < static_cast<int>(HpIcon.size()); ++i)
        show(HpIcon[static_cast<std::size_t>(i)], true);
}

void OuterSpace::ScoreShow() {
    if (ScoreText) ScoreText->text = std::to_string(Score);
}

void OuterSpace::PlayGameSound(int id, float staytime, bool isloop) {
    // Noted before the sound object is made, so a sound that cannot be played is counted too.
    lastGameSound = id;
    ++gameSoundCount;
    pw::World& w = world();
    pw::GameObject* music = w.find("GameMusic");
    pw::GameObject* sound = w.instantiate("GameSound", music);
    auto* player = sound ? sound->getComponent<ShowSound>() : nullptr;
    if (!player) {
        PW_WARN_AT(owner(), "shooter sound %d: the one-shot resource \"GameSound\" has no ShowSound", id);
        // Without ShowSound nothing would use the object, so it is not left in the scene.
        if (sound) w.destroy(sound);
        return;
    }
    player->GameSoundController(id, staytime, isloop);
}

void OuterSpace::update() {
    const float dt = static_cast<float>(world().time().deltaTime);
    if (GameType == 0) {
        // The wave comes on the first frame that finds the timer used up, and the next follows
        // about two seconds later.
        if (EnemyTime <= 0) {
            AppearEnemy();
            EnemyTime = kWaveEvery;
        } else {
            EnemyTime -= dt;
        }
        // Tested before the tick below, so the clock shows 0:00 for a frame before the result
        // panel opens.
        if (GameTime <= 0) {
            GameOver();
            return;
        }
        if (TimeLess > 0) {
            TimeLess -= dt;
        } else {
            // Starts a fresh second, so the clock drops by one at most per frame, even after a
            // long one.
            TimeLess = 1;
            GameTime -= 1;
            showTimeLeft();
            if (!IsTimeOver && GameTime == 1) {
                IsTimeOver = true;
                PlayGameSound(kSoundLastSecond, 5, false);
            }
        }
        return;
    }
    if (IsChange && now_gold > 0) {
        // The count ends on an exact match. That works because GameOver starts old_gold at a tenth
        // of the score and now_gold at 11 to 13 hundredths, so for a score of 0 or more old_gold
        // never starts above it.
        if (old_gold == now_gold) {
            IsChange = false;
            now_gold = 0;
            old_gold = 0;
        } else {
            // Falls from 1 to below 0 in just over a twentieth of a second, then adds one. Going
            // from 50 to 65 therefore takes at least three quarters of a second.
            changeintime -= 20.0f * dt;
            if (changeintime < 0) {
                old_gold += 1;
                showFigures(old_gold);
                changeintime = 1;
            }
        }
    }
}

void OuterSpace::showTimeLeft() {
    if (LessTimeText) LessTimeText->text = clockText(GameTime);
}

void OuterSpace::showFigures(int value) {
    const std::string shown = "+" + std::to_string(value);
    if (Golds) Golds->text = shown;
    if (Exps) Exps->text = shown;
}

void OuterSpace::AppearEnemy() {
    // The upper bound is left out, so kinds run from 1 to 4. Kind 4 comes in groups of 1 to 3,
    // kind 3 in groups of 4 to 6, and kinds 1 and 2 singly.
    const int kind = pw::random::range(1, 5);
    int count = 1;
    if (kind == 4) count = pw::random::range(1, 4);
    if (kind == 3) count = pw::random::range(4, 7);
    const glm::vec3 ship = player ? player->transform().localPosition() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        pw::GameObject* enemy = spawn("Enemys");
        auto* e = enemy ? enemy->getComponent<Enemy>() : nullptr;
        if (!e) {
            PW_WARN_AT(owner(), "the resource \"Enemys\" has no Enemy");
            if (enemy) world().destroy(enemy);
            // Gives up the whole wave, as the rest of it would be made from the same resource.
            return;
        }
        enemy->transform().setLocalScale({2.0f, 2.0f, 2.0f});
        const int y = pw::random::range(-400, 400);
        enemy->transform().setLocalPosition({1000.0f, static_cast<float>(y), 0.0f});
        e->ShowEnemy(kind, ship);
    }
}

pw::GameObject* OuterSpace::spawn(const std::string& resource) {
    pw::GameObject* object = world().instantiate(resource, owner());
    // Puts the new object at the ship's place among its siblings. That index means something only
    // under the same parent, hence the check.
    if (object && player && player->parent() == owner()) object->setSiblingIndex(player->siblingIndex());
    return object;
}

void OuterSpace::GameOver() {
    GameType = 1;
    show(win, true);
    int stars = 3;
    int rate = 13;
    // The longer the run lasted, the better: more than 60 seconds left gives one star, 1 to 60
    // two, and none left three.
    if (GameTime > 60) {
        stars = 1;
        rate = 11;
    } else if (GameTime > 0) {
        stars = 2;
        rate = 12;
    }
    ShowStar(stars);
    // Multiplies before dividing, since rate / 100 alone would be 0 in whole numbers. A score of
    // 500 with 45 seconds left pays 500 * 12 / 100 = 60, and the figures start at 50.
    now_gold = Score * rate / 100;
    old_gold = Score / 10;
    showFigures(old_gold);
    pw::ProfileStore& store = pw::profileStore();
    // The full amount goes in here, once as experience and once as gold; the figures that count up
    // afterwards are for show and do not change it.
    store.setInt(keys::PropertyExp, saturatingAdd(store.getInt(keys::PropertyExp, 0), now_gold));
    store.setInt(keys::CoinGolds, saturatingAdd(store.getInt(keys::CoinGolds, 0), now_gold));
    PW_INFO_AT(owner(), "run over: %d points, %d star(s), %d gold and experience paid", Score, stars,
               now_gold);
}

// Hides the stars of an earlier run, then brings them in one after another. ShowChange follows a
// tenth of a second after the last star, so the figures start to move only when all of them are
// out.
void OuterSpace::ShowStar(int type) {
    for (pw::GameObject* star : Stars) show(star, false);
    invoke("ShowStar1", 1.0);
    if (type == 1) {
        invoke("ShowChange", 1.1);
    } else if (type == 2) {
        invoke("ShowStar2", 1.5);
        invoke("ShowChange", 1.6);
    } else {
        invoke("ShowStar2", 1.5);
        invoke("ShowStar3", 2.0);
        invoke("ShowChange", 2.1);
    }
}

void OuterSpace::ShowStar1() {
    if (!Stars.empty()) show(Stars[0], true);
}
void OuterSpace::ShowStar2() {
    if (Stars.size() > 1) show(Stars[1], true);
}
void OuterSpace::ShowStar3() {
    if (Stars.size() > 2) show(Stars[2], true);
}
void OuterSpace::ShowChange() {
    // Takes effect in update() only while no run is on.
    IsChange = true;
}

}  // namespace pawhouse
