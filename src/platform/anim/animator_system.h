#pragma once
// The world's live animators and sprite frame players, advanced once per frame
// in the Animation phase (after delayed calls), in the order they became live.
// Players that become live during the phase start moving next frame; ones that
// stop are skipped at once. Nothing here allocates in the steady state.
#include <vector>

#include "platform/scene/world.h"

namespace pw {

class Animator;
class SpriteFramePlayer;

class AnimatorSystem : public Service {
public:
    explicit AnimatorSystem(World& world);

    void add(Animator* animator);
    void remove(Animator* animator);
    void add(SpriteFramePlayer* player);
    void remove(SpriteFramePlayer* player);
    std::size_t liveAnimators() const;

    void onPhase(World& world, Phase phase) override;

private:
    // True when it left a hole (removed while the phase runs).
    template <class T>
    static bool removeFrom(std::vector<T*>& list, T* item, bool running);
    template <class T>
    static void compact(std::vector<T*>& list);

    std::vector<Animator*> animators_;
    std::vector<SpriteFramePlayer*> players_;
    bool running_ = false;
    bool holes_ = false;
};

}  // namespace pw
