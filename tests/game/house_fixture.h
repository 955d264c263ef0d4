#pragma once
// The real house scene, headless: a World with the document loader, an
// in-memory profile store and a fixed wall clock that moves only with the
// frames (or when a test moves it). Frames are 1/60 s, as headless runs are.
//
//   class MyTest : public HouseFixture {};
//   TEST_F(MyTest, Something) {
//       seedCat();              // a cat past the tutorial, needs at 80
//       loadHouse();            // start-up has run, no frame yet
//       tap("Canvas/MainUI/eat");
//       runSeconds(15);
//       EXPECT_EQ(root().cat_eat_value, ...);
//   }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/language.h"
#include "data/res.h"
#include "frontend/audio_controller.h"
#include "platform/document/document_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The interface in English for as long as it lives, whatever the machine's
// language: a fixture member, so it is set before the house starts.
struct EnglishInterface {
    EnglishInterface() { pawhouse::setLanguageOverride("en"); }
    ~EnglishInterface() { pawhouse::setLanguageOverride(""); }
    EnglishInterface(const EnglishInterface&) = delete;
    EnglishInterface& operator=(const EnglishInterface&) = delete;
};

class HouseFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // 2026-05-04 10:00:00 local (a Monday), in a zone without daylight saving.
    static constexpr const char* kStartTime = "2026-05-04T10:00:00";
    static constexpr const char* kZone = "Asia/Shanghai";

    void SetUp() override {
        pw::setProfileStore(pw::ProfileStore::inMemory());
        world_ = std::make_unique<pw::World>();
        world_->clock().setTimeZone(kZone);
        world_->clock().fixAt(0);
        world_->clock().setLocal(*pw::LocalDateTime::parse(kStartTime));
        world_->screenSize = {1920, 1080};
        pw::document::install(*world_);
    }

    void TearDown() override { world_.reset(); }

    pw::ProfileStore& store() { return pw::profileStore(); }
    pw::World& world() { return *world_; }

    // A chosen cat with the tutorial finished (step 50), all needs at `need`,
    // signed in today, the time gift just collected.
    void seedCat(int need = 80, int step = 50, int level = 1, int exp = 0) {
        store().setString("player_cat1", "cat1");
        store().setInt("player_cat1_catid", 0);
        store().setInt("cat1_newplay_step", step);
        for (const char* key :
             {"cat1_state_play", "cat1_state_eat", "cat1_state_shit", "cat1_state_bathe", "cat1_state_sleep"})
            store().setInt(key, need);
        store().setInt("cat1_property_level", level);
        store().setInt("cat1_property_exp", exp);
        store().setInt("cat1_coin_golds", 0);
        store().setInt("cat1_coin_money", 10);
        // Signed in today and the four-hourly gift just collected, so neither
        // the calendar nor the gift box comes between a test and the house.
        store().setInt("cat1_signreward_gottime", nowStamp());
        store().setInt("cat1_rewards_time", nowStamp());
    }

    // Loads "house" at once; its start-up has run when this returns, and no
    // frame has passed (as the automation driver's load does).
    void loadHouse() {
        std::string error;
        ASSERT_TRUE(world_->loadSceneNow("house", &error)) << error;
        world_->startPendingComponents();
        root_ = find("GameData") ? find("GameData")->getComponent<pawhouse::GameRoot>() : nullptr;
        ASSERT_NE(root_, nullptr);
    }

    pawhouse::GameRoot& root() { return *root_; }
    pawhouse::CatController& cat() { return *root_->getComponent<pawhouse::CatController>(); }
    pawhouse::AnimationController& anima() { return *root_->getComponent<pawhouse::AnimationController>(); }
    pawhouse::AudioController& audio() { return *root_->getComponent<pawhouse::AudioController>(); }

    pw::GameObject* find(const std::string& path) { return world_->find(path); }
    template <class T>
    T* component(const std::string& path) {
        pw::GameObject* object = find(path);
        return object ? object->getComponent<T>() : nullptr;
    }
    float fill(const std::string& path) { return component<pw::Image>(path)->fillAmount(); }
    std::string sprite(const std::string& path) { return component<pw::Image>(path)->sprite; }
    std::string text(const std::string& path) { return component<pw::Text>(path)->text; }
    float alpha(const std::string& path) { return component<pw::CanvasGroup>(path)->alpha(); }
    bool shown(const std::string& path) {
        pw::GameObject* object = find(path);
        return object && object->activeInHierarchy();
    }
    // Clicks an interface button as a tap would.
    void click(const std::string& path) {
        auto* button = component<pw::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->click();
    }

    void runFrames(long frames) {
        for (long i = 0; i < frames; ++i) world_->step(kFrame);
    }
    void runSeconds(double seconds) { runFrames(static_cast<long>(seconds * 60.0 + 0.5)); }

    // Moves the wall clock without running frames (time away, a clock put back).
    void advanceClock(double seconds) { world_->clock().advance(seconds); }
    int nowStamp() { return pawhouse::GameRoot::DateTimeToStamp(world_->clock().local()); }

private:
    std::unique_ptr<pw::World> world_;
    pawhouse::GameRoot* root_ = nullptr;
};
