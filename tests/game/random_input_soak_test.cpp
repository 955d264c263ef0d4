// A seeded soak of random input through the automation driver, in process:
// taps anywhere, clicks on whatever interface button is on show, drags, the
// back key, time away and frames in between. After every event and every
// frame the game must still hold together:
//   - the driver answers every request;
//   - the five needs stay within 0..100 and gold and gems never go negative;
//   - a cat busy with a sequence that ends by itself is free again within the
//     longest such sequence, counted while the house is shown;
//   - the house is hidden only while a panel that hides it is open.
//
// In the suite it plays a few thousand events. By hand, for a long run:
//   PAWHOUSE_SOAK_EVENTS=1000000 PAWHOUSE_SOAK_SEED=7
//   build/release/tests/game_tests --gtest_filter='RandomInputSoak.*'
// prints the events per second at the end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/automation.h"
#include "app/object_view.h"
#include "house_fixture.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"

namespace {

using nlohmann::json;

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// How long a state that ends by itself may last. The sofa, the bathtub, the
// swing and the gift boxes wait for the player and have no bound.
double longestSequence(int code, int room) {
    using namespace pawhouse;
    switch (code) {
        case catstate::OneOff:
            return 12;  // the longest one-off animation plays 9 s
        case catstate::Leaving:
            return 5;
        case catstate::RoomAction:
            if (room == room::Living) return -1;  // resting on the sofa until tapped
            // A sleep from an empty need: 100 points at 6 a minute, then waking.
            if (room == room::Bedroom) return 1100;
            return 40;  // a meal, the litter box, a toy
        default:
            return -1;
    }
}

class RandomInputSoak : public HouseFixture {
protected:
    // Photos the random taps take go to a folder of this run.
    void SetUp() override {
        HouseFixture::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("pawhouse_soak_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        pw::device::setDataDirOverride(dir_.string());
    }
    void TearDown() override {
        HouseFixture::TearDown();
        pw::device::setDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }

    pawhouse::GameRoot* gameRoot() {
        pw::GameObject* data = world().find("GameData");
        return data ? data->getComponent<pawhouse::GameRoot>() : nullptr;
    }

    // Per-frame invariants; the first broken one is kept.
    void checkFrame() {
        ++frames_;
        pawhouse::GameRoot* root = gameRoot();
        pawhouse::CatController* cat = root ? root->cat() : nullptr;
        if (!root || !cat) {
            busyCode_ = 0;
            return;
        }
        for (int need : {root->cat_play_value, root->cat_eat_value, root->cat_shit_value,
                         root->cat_bathe_value, root->cat_sleep_value})
            if (need < 0 || need > 100) broken("a need left 0..100: " + std::to_string(need));
        for (const char* key : {"cat1_coin_golds", "cat1_coin_money"})
            if (store().getInt(key, 0) < 0) broken(std::string(key) + " went negative");
        const bool houseShown = root->MainGameObject && root->MainGameObject->activeInHierarchy();
        if (root->MainGameObject && !root->MainGameObject->activeSelf() && !root->houseCovered())
            broken("the house is hidden with no panel open that hides it");

        const int code = cat->CatStateAnima;
        if (code != busyCode_ || root->roomid != busyRoom_) {
            busyCode_ = code;
            busyRoom_ = root->roomid;
            busySeconds_ = 0;
        } else if (code != 0 && houseShown) {
            busySeconds_ += kFrame;
            const double limit = longestSequence(code, root->roomid);
            if (limit > 0 && busySeconds_ > limit)
                broken("the cat has been busy (code " + std::to_string(code) + ", room " +
                       std::to_string(root->roomid) + ", animation " +
                       (root->anima() ? root->anima()->currentState() : std::string("?")) + ") for " +
                       std::to_string(static_cast<int>(busySeconds_)) + " s");
        }
    }

    void broken(const std::string& what) {
        if (!failure_.empty()) return;
        std::ostringstream s;
        s << what << "\n  at event " << events_ << ", frame " << frames_ << " (seed " << seed_
          << "); last requests:";
        for (const std::string& r : recent_) s << "\n    " << r;
        failure_ = s.str();
    }

    // One request through the driver; it must answer with a reply of that id.
    json request(json body) {
        body["id"] = ++requests_;
        const std::string line = body.dump();
        recent_.push_back(line);
        if (recent_.size() > 12) recent_.pop_front();
        const std::optional<std::string> reply = driver_->handle(line);
        json parsed = reply ? json::parse(*reply, nullptr, false) : json();
        if (!parsed.is_object() || parsed.value("id", -1LL) != requests_ || !parsed.contains("ok"))
            broken("the driver did not answer " + line + (reply ? " (it said " + *reply + ")" : ""));
        return parsed;
    }

    // The interface buttons a player can press now, by screen point.
    std::vector<glm::vec2> buttonsOnShow() {
        std::vector<glm::vec2> points;
        pw::GameObject* canvas = world().find("Canvas");
        if (!canvas) return points;
        std::vector<pw::GameObject*> todo{canvas};
        while (!todo.empty()) {
            pw::GameObject* g = todo.back();
            todo.pop_back();
            if (!g->activeInHierarchy()) continue;
            if (auto* b = g->getComponent<pw::Button>(); b && b->interactable) {
                glm::vec2 p;
                std::string error;
                if (pawhouse::app::screenPointOf(world(), *g, p, error)) points.push_back(p);
            }
            for (const auto& child : g->children()) todo.push_back(child.get());
        }
        return points;
    }

    void randomEvent(std::mt19937& rng) {
        auto uniform = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        const glm::vec2 screen = world().screenSize;
        const int kind = pick(100);
        if (kind < 30) {
            request({{"cmd", "tap"}, {"x", uniform(0, screen.x)}, {"y", uniform(0, screen.y)}});
        } else if (kind < 60) {
            const std::vector<glm::vec2> buttons = buttonsOnShow();
            if (buttons.empty()) return;
            const glm::vec2 p = buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))];
            request({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}});
        } else if (kind < 68) {
            request({{"cmd", "drag"},
                     {"from", {uniform(0, screen.x), uniform(0, screen.y)}},
                     {"to", {uniform(0, screen.x), uniform(0, screen.y)}},
                     {"frames", 2 + pick(12)}});
        } else if (kind < 73) {
            request({{"cmd", "key"}, {"key", "back"}});
        } else if (kind < 75) {
            request({{"cmd", "pause"}});
            request({{"cmd", "clock"}, {"advance", uniform(30, 6 * 3600)}});
            request({{"cmd", "resume"}});
        } else {
            request({{"cmd", "step"}, {"frames", 1 + pick(40)}});
        }
    }

    void play(long events, unsigned seed) {
        seed_ = seed;
        std::mt19937 rng(seed);
        seedCat(20 + static_cast<int>(rng() % 60));
        store().setInt("cat1_coin_golds", 500);
        store().setInt("cat1_coin_money", 20);
        for (int food : {10, 11, 13}) store().setInt("cat1_items_" + std::to_string(food), 3);
        loadHouse();
        driver_ =
            std::make_unique<pawhouse::app::Automation>(world(),
                                                        pawhouse::app::FrameDriver{[this] {
                                                                                       world().step(kFrame);
                                                                                       checkFrame();
                                                                                   },
                                                                                   kFrame},
                                                        nullptr);
        const auto start = std::chrono::steady_clock::now();
        for (events_ = 0; events_ < events && failure_.empty(); ++events_) randomEvent(rng);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("soak: %ld events, %ld frames (%.0f s of play) in %.2f s: %.0f events per second\n",
                    events_, frames_, frames_ * kFrame, seconds, events_ / std::max(seconds, 1e-9));
        EXPECT_EQ(failure_, "");
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<pawhouse::app::Automation> driver_;
    std::deque<std::string> recent_;
    std::string failure_;
    long events_ = 0, frames_ = 0;
    long long requests_ = 0;
    unsigned seed_ = 0;
    int busyCode_ = 0, busyRoom_ = 0;
    double busySeconds_ = 0;
};

TEST_F(RandomInputSoak, NothingLeavesTheGameBrokenOrThePlayerStuck) {
    play(envNumber("PAWHOUSE_SOAK_EVENTS", 1500), static_cast<unsigned>(envNumber("PAWHOUSE_SOAK_SEED", 11)));
}

}  // namespace
