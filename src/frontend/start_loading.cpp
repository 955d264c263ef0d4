/*
 * Shows a percentage bar while the next scene loads in the background. start() draws 0% and
 * schedules LoadNextScence, which opens the load with activation held back, and update() then
 * polls it. toProgress follows the load in whole percents while displayProgress walks after it, so
 * what is drawn never jumps. op_ is the switch: while it is null update() does nothing, both
 * before the delay has passed and after a failure.
 */
#include "frontend/start_loading.h"

#include <cmath>

#include "data/language.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(StartLoading) {
    r.field("nextSceneName", &StartLoading::nextSceneName);
    r.field("LoadingImage", &StartLoading::LoadingImage);
    r.field("LoadingText", &StartLoading::LoadingText);
    r.field("startDelay", &StartLoading::startDelay);
    r.field("displayProgress", &StartLoading::displayProgress);
    r.field("toProgress", &StartLoading::toProgress);
    r.method("LoadNextScence", &StartLoading::LoadNextScence);
    r.method("SetLoadingPercentage", &StartLoading::SetLoadingPercentage);
}

void StartLoading::start() {
    showChosenCat();
    SetLoadingPercentage(0);
    invoke("LoadNextScence", startDelay);
}

void StartLoading::LoadNextScence() {
    // A call while a load is held changes nothing. After a failure op_ is null again, so a new
    // call starts over from 0.
    if (op_) return;
    displayProgress = 0;
    toProgress = 0;
    if (nextSceneName.empty() || !world().contentSource() ||
        !world().contentSource()->hasScene(nextSceneName)) {
        PW_ERROR_AT(owner(), "there is no scene \"%s\" to load", nextSceneName.c_str());
        showFailure();
        return;
    }
    op_ = world().loadSceneAsync(nextSceneName);
    // Without this the scene could take over as soon as it is ready, before the bar has filled.
    op_->allowSceneActivation = false;
}

void StartLoading::update() {
    if (!op_) return;
    if (op_->failed) {
        // The log names the broken document; the player gets a calm line.
        PW_ERROR_AT(owner(), "loading \"%s\" failed", nextSceneName.c_str());
        op_.reset();
        showFailure();
        return;
    }
    // A progress of 0.1 gives 30, 0.5 gives 50, and 0.9 already gives 100, so the bar can fill
    // while activation is still held back.
    const float progress = op_->progress;
    if (progress < 0.3f)
        toProgress = 30;
    else if (progress < 0.9f)
        toProgress = static_cast<int>(progress * 100.0f);
    else
        toProgress = 100;

    if (displayProgress < toProgress) {
        ++displayProgress;
        SetLoadingPercentage(displayProgress);
    }
    // The full bar is drawn for a frame before the next scene replaces it: the
    // scene takes over at the end of the frame that allows it.
    if (toProgress == 100 && displayProgress == 100) {
        // Tested before the flag is set, so the first update at 100 only records it and the next
        // one lets the scene in.
        if (fullShown_) op_->allowSceneActivation = true;
        fullShown_ = true;
    }
}

void StartLoading::showChosenCat() {
    // Once a kitten is chosen, the bar fills under that kitten alone.
    pw::ProfileStore& store = pw::profileStore();
    pw::GameObject* cats = gameObject().find("Loading/cats");
    if (!cats || !store.hasKey(keys::PlayerCatId)) return;
    const std::string chosen = "cat_" + std::to_string(store.getInt(keys::PlayerCatId, 0));
    if (!cats->find(chosen)) return;  // a damaged id: keep all three
    for (const auto& cat : cats->children()) {
        const bool mine = cat->name() == chosen;
        cat->setActive(mine);
        if (!mine) continue;
        cat->transform().setLocalPosition({0.0f, 10.0f, 0.0f});
        if (auto* rect = cat->getComponent<pw::RectTransform>()) rect->sizeDelta = {400.0f, 400.0f};
    }
}

// The message stays: with op_ null, update() no longer writes a percentage over it.
void StartLoading::showFailure() {
    if (LoadingText)
        LoadingText->text = systemIsChinese() ? "无法加载，请重新启动游戏。"
                                              : "This could not be loaded. Please restart the game.";
}

void StartLoading::SetLoadingPercentage(int p) {
    if (LoadingImage) LoadingImage->setFillAmount(static_cast<float>(p) * 0.01f);
    if (LoadingText) LoadingText->text = std::to_string(p) + "%";
}

}  // namespace pawhouse
