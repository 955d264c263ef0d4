#pragma once
// The real house with the test host: every outgoing call is recorded, and
// answers are queued as the host would send them (delivered before the next
// frame's updates).
#include <algorithm>

#include "economy/show_effect.h"
#include "frontend/game_pay.h"
#include "frontend/photo_share.h"
#include "house_taps.h"
#include "platform/device/device.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"

class HostFixture : public HouseTapFixture {
protected:
    void SetUp() override {
        HouseTapFixture::SetUp();
        pw::discardHostMessages();
        auto h = std::make_unique<pw::RecordingHost>();
        host_ = h.get();
        pw::setHost(std::move(h));
        pw::device::setNetworkReachable(true);
    }
    void TearDown() override {
        HouseTapFixture::TearDown();
        pw::setHost(nullptr);
        pw::discardHostMessages();
        pw::device::setNetworkReachable(true);
    }

    // A cat past the tutorial in the house; the calls of start-up are dropped.
    void startHouse() {
        seedCat();
        loadHouse();
        runFrames(1);
        host().takeCalls();
    }

    pw::RecordingHost& host() { return *host_; }
    // The methods called since the last look.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const auto& c : host_->takeCalls()) out.push_back(c.method);
        return out;
    }
    long count(const std::vector<std::string>& v, const std::string& method) {
        return std::count(v.begin(), v.end(), method);
    }
    // The host answers; the game has it after one frame.
    void send(const std::string& method, const std::string& arg = "") {
        pw::postHostMessage(method, arg);
        runFrames(1);
    }
    void pressBack() {
        auto& input = world().service<pw::Input>();
        input.queueKeyDown(pw::key::Escape);
        runFrames(1);
        input.queueKeyUp(pw::key::Escape);
        runFrames(1);
    }

    pawhouse::ShowEffect& effect() { return *root().getComponent<pawhouse::ShowEffect>(); }
    bool rewardOpen() { return effect().isOpen(); }
    std::string hintText() {
        return shown("Canvas/TextHint") ? text("Canvas/TextHint/TextHint/box/boxtext") : std::string();
    }

private:
    pw::RecordingHost* host_ = nullptr;
};
