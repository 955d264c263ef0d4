#pragma once
// The real start screen and loading scenes, headless: documents from assets/,
// an in-memory profile, a recording host, the null sound backend (it records
// what plays) and the English interface. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/language.h"
#include "frontend/load_audio_controller.h"
#include "frontend/loading.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/document/document_source.h"
#include "platform/host/host.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"

class StartFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        pw::audio::initialize(pw::audio::BackendKind::Null);
        pw::audio::clearPlayLog();
        pw::setProfileStore(pw::ProfileStore::inMemory());
        auto host = std::make_unique<pw::RecordingHost>();
        host_ = host.get();
        pw::setHost(std::move(host));
        pawhouse::setLanguageOverride("en");
        world_ = std::make_unique<pw::World>();
        world_->clock().setTimeZone("Asia/Shanghai");
        world_->clock().fixAt(1'777'860'000);
        world_->screenSize = {1920, 1080};
        pw::document::install(*world_);
    }
    void TearDown() override {
        world_.reset();
        pw::setHost(pw::makeDesktopHost());
        pawhouse::setLanguageOverride("");
    }

    pw::World& world() { return *world_; }
    pw::ProfileStore& store() { return pw::profileStore(); }
    pw::RecordingHost& host() { return *host_; }

    // A player who chose a cat on an earlier run.
    void seedCat() {
        store().setString("player_cat1", "cat1");
        store().setInt("player_cat1_catid", 2);
        store().setInt("cat1_newplay_step", 50);
    }

    // Loads a scene at once, as the game's first scene is; no frame has passed.
    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world_->loadSceneNow(scene, &error)) << error;
        world_->startPendingComponents();
    }
    pawhouse::loading& screen() {
        auto* s = component<pawhouse::loading>("Canvas");
        EXPECT_NE(s, nullptr);
        return *s;
    }

    pw::GameObject* find(const std::string& path) { return world_->find(path); }
    template <class T>
    T* component(const std::string& path) {
        pw::GameObject* g = find(path);
        return g ? g->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& path) {
        pw::GameObject* g = find(path);
        return g && g->activeInHierarchy();
    }
    // A click as a tap delivers it, then the rest of that frame.
    void click(const std::string& path) {
        auto* button = component<pw::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << path << " is hidden";
        button->click();
        world_->step(kFrame);
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) world_->step(kFrame);
    }
    int plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : pw::audio::playLog()) n += p.clip == clip;
        return n;
    }

private:
    std::unique_ptr<pw::World> world_;
    pw::RecordingHost* host_ = nullptr;
};
