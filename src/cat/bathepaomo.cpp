/*
 * Runs one patch of foam whose child objects are its bubbles, switched on and off rather than
 * created. A touch by the collider named "zaojin" raises hidden bubbles and a water particle hides
 * one; both keep the bubble counts in GameRoot, shared by the patches, in step and raise the bath
 * value. The collisions and ClearPaoPao only set flags for the scaling, which update then carries
 * out frame by frame.
 */
#include "cat/bathepaomo.h"

#include <string>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(bathepaomo) {
    r.field("paomos", &bathepaomo::paomos);
    r.field("isshow", &bathepaomo::isshow);
    r.field("isclose", &bathepaomo::isclose);
    r.field("isclear", &bathepaomo::isclear);
    r.field("paopao", &bathepaomo::paopao);
    r.method("DestroyPaoPao", &bathepaomo::DestroyPaoPao);
    r.method("ClearPaoPao", &bathepaomo::ClearPaoPao);
}

namespace {
constexpr float kRate = 0.6f;  // scale per second, swelling and settling alike
constexpr int kGiftFrom = 50;  // from this bubble on a bath pays the gift instead of a point

}  // namespace

void bathepaomo::awake() {
    _GameData = world().find("GameData");
    if (pw::GameObject* mainGame = world().find("MainGame")) _MainGame = &mainGame->transform();
    // The children are listed once and start hidden, so from here on an active child means a
    // raised bubble.
    paomos.clear();
    for (const auto& child : gameObject().children()) {
        paomos.push_back(child.get());
        child->setActive(false);
    }
}

bool bathepaomo::isHead() const {
    return gameObject().name() == "paomop_";
}

GameRoot* bathepaomo::root() const {
    return _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
}

// The bathroom's content comes with the first visit, after the cat was built.
pw::GameObject* bathepaomo::foam() {
    if (!paopao && _MainGame)
        paopao = _MainGame->gameObject().find("AllGameObject/bath_room/weishengjian/yupen/paopao");
    return paopao;
}

void bathepaomo::writeCounter() {
    GameRoot* r = root();
    pw::GameObject* canvas = world().find("Canvas");
    pw::GameObject* label = canvas ? canvas->find("batheroom/Text") : nullptr;
    auto* text = label ? label->getComponent<pw::Text>() : nullptr;
    if (!r || !text) return;
    text->text = std::to_string(r->PaoPaoCount) + "头部泡泡：" + std::to_string(r->PaoPaoHead);
}

void bathepaomo::onTriggerEnter(pw::Collider& other) {
    // Set before the name check, so any collider entering restarts the swelling and lifts the stop
    // that water put on it.
    isshow = true;
    isclose = false;
    if (other.name() != "zaojin") return;
    GameRoot* r = root();
    if (!r) return;
    int raised = 0;
    for (pw::GameObject* bubble : paomos) {
        if (!bubble || bubble->activeSelf()) continue;
        bubble->setActive(true);
        r->playGameSound(sound::BathBubble);
        // From 0.7 a bubble swells at 0.6 a second, reaching 1.2 after about 0.8 seconds, then
        // settles back to 1.0 in about 0.3.
        bubble->transform().setLocalScale(glm::vec3(0.7f));
        r->PaoPaoCount += 1;
        if (isHead()) r->PaoPaoHead += 1;
        // The count already includes this bubble: the 49th adds a point, the 50th calls
        // GotBatheReward.
        if (r->PaoPaoCount < kGiftFrom)
            r->setBathe(r->cat_bathe_value + 1);
        else
            r->GotBatheReward();
        // At most two bubbles per touch. The first goes on to show the foam, the second leaves
        // here.
        if (++raised == 2) break;
        if (pw::GameObject* f = foam(); f && !f->activeSelf()) f->setActive(true);
    }
    writeCounter();
}

void bathepaomo::onParticleCollision(pw::GameObject& source) {
    // Any particle, whatever its source, halts swelling and settling in update until the next
    // trigger.
    isclose = true;
    if (source.name() != "Particle System") return;
    if (pw::GameObject* f = foam()) f->setActive(false);
    GameRoot* r = root();
    for (pw::GameObject* bubble : paomos) {
        if (!bubble || !bubble->activeSelf()) continue;
        bubble->setActive(false);
        // With the count at 0 the bubble still vanishes, but nothing is paid and no counter goes
        // below zero here.
        if (r && r->PaoPaoCount > 0) {
            r->PaoPaoCount -= 1;
            r->setBathe(r->cat_bathe_value + 1);
            if (isHead()) r->PaoPaoHead -= 1;
        }
        // One bubble per hit, so a patch empties gradually under the water.
        break;
    }
    writeCounter();
}

void bathepaomo::update() {
    const float step = kRate * static_cast<float>(world().time().deltaTime);
    if (!isclose) {
        if (isshow) {
            for (pw::GameObject* bubble : paomos) {
                if (!bubble || !bubble->activeSelf()) continue;
                pw::Transform& t = bubble->transform();
                if (t.localScale().x < 1.2f)
                    t.setLocalScale(t.localScale() + glm::vec3(step));
                else
                    isshow = false;  // the others still grow this frame
            }
        } else {
            for (pw::GameObject* bubble : paomos) {
                if (!bubble || !bubble->activeSelf()) continue;
                pw::Transform& t = bubble->transform();
                if (t.localScale().x > 1.0f) t.setLocalScale(t.localScale() - glm::vec3(step));
            }
        }
    }
    // Not held back by isclose, so water does not stop a clearing. A bubble at 1.0 needs about
    // half a second to shrink to 0.7 and is then hidden.
    if (isclear) {
        bool shrunk = false;
        GameRoot* r = root();
        for (pw::GameObject* bubble : paomos) {
            if (!bubble || !bubble->activeSelf()) continue;
            pw::Transform& t = bubble->transform();
            if (t.localScale().x > 0.7f) {
                t.setLocalScale(t.localScale() - glm::vec3(step));
                shrunk = true;
            } else {
                bubble->setActive(false);
                if (r) {
                    // Both counters drop without asking isHead, because ClearPaoPao sets isclear
                    // on the head patch alone.
                    r->PaoPaoCount -= 1;
                    r->PaoPaoHead -= 1;
                }
            }
        }
        // Reached once no bubble is still shrinking, so the label is written once at the end of
        // the clearing.
        if (!shrunk) {
            isclear = false;
            writeCounter();
        }
    }
}

// Leaves the counters alone; ClearAllPaoPao zeroes them itself after calling this on the patches.
void bathepaomo::DestroyPaoPao() {
    for (pw::GameObject* bubble : paomos)
        if (bubble) bubble->setActive(false);
}

// Only raises the flag; update does the shrinking. ClearHeadPaoPao calls this on each patch under
// its parent, and the name check picks out the head.
void bathepaomo::ClearPaoPao() {
    if (isHead()) isclear = true;
}

}  // namespace pawhouse
