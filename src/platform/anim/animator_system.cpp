/*
 * Keeps two lists of raw pointers and advances their entries by the frame's delta time in the
 * Animation phase, animators first. Calls made during that walk may add or remove entries, so a
 * removal then only nulls its slot, and both lists are compacted once the walks are over. The
 * lists own nothing: an object must remove itself before it dies.
 */
#include "platform/anim/animator_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/sprite_frame_player.h"

namespace pw {

AnimatorSystem::AnimatorSystem(World&) {
    animators_.reserve(64);
    players_.reserve(64);
}

void AnimatorSystem::add(Animator* animator) {
    // A second entry would advance the same animator twice per frame, so a repeated add changes
    // nothing.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimatorSystem::add(SpriteFramePlayer* player) {
    if (std::find(players_.begin(), players_.end(), player) == players_.end()) players_.push_back(player);
}

template <class T>
bool AnimatorSystem::removeFrom(std::vector<T*>& list, T* item, bool running) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    // While the phase runs, indices must stay put: leave a hole, compact after.
    if (running) {
        *it = nullptr;
        return true;
    }
    list.erase(it);
    return false;
}

template <class T>
void AnimatorSystem::compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void AnimatorSystem::remove(Animator* animator) {
    if (removeFrom(animators_, animator, running_)) holes_ = true;
}
void AnimatorSystem::remove(SpriteFramePlayer* player) {
    if (removeFrom(players_, player, running_)) holes_ = true;
}

std::size_t AnimatorSystem::liveAnimators() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::onPhase(World& world, Phase phase) {
    if (phase != Phase::Animation) return;
    const float dt = static_cast<float>(world.time().deltaTime);
    running_ = true;
    // Events may show, hide or create models: what joins now waits for next frame.
    const std::size_t animators = animators_.size();
    // Goes by index because a push_back during the walk may reallocate the vector. An animator
    // removed and added again meanwhile leaves a null slot and gets a new one past the count.
    for (std::size_t i = 0; i < animators; ++i)
        if (Animator* a = animators_[i]) a->advance(dt);
    const std::size_t players = players_.size();
    for (std::size_t i = 0; i < players; ++i)
        if (SpriteFramePlayer* p = players_[i]) p->advance(dt);
    running_ = false;
    if (holes_) {
        holes_ = false;
        compact(animators_);
        compact(players_);
    }
}

}  // namespace pw
