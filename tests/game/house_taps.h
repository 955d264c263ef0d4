#pragma once
// Taps on the house as a player makes them: the pointer goes down on the screen
// point of an object's collider (as the main camera shows it), one frame runs,
// and the pointer goes up.
#include <glm/glm.hpp>

#include "house_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/camera.h"

class HouseTapFixture : public HouseFixture {
protected:
    pw::Camera& camera() { return *root().MainCamera; }

    glm::vec2 screenPointOf(const glm::vec3& worldPoint) {
        const glm::vec3 p = camera().worldToScreenPoint(worldPoint, world().screenSize);
        return {p.x, p.y};
    }
    glm::vec2 screenPointOf(const std::string& path) {
        pw::GameObject* g = find(path);
        EXPECT_NE(g, nullptr) << path;
        if (!g) return {};
        glm::vec3 centre = g->transform().position();
        if (auto* c = g->getComponent<pw::Collider>()) {
            const pw::Bounds b = c->worldBounds();
            centre = (b.min + b.max) * 0.5f;
        }
        return screenPointOf(centre);
    }
    // What a tap at that point would hit, as the cat's controller sees it.
    std::string hitAt(glm::vec2 point) {
        pw::RaycastHit hit;
        if (!world().service<pw::Physics>().raycast(camera(), point, hit)) return "";
        return hit.object ? hit.object->name() : "";
    }
    void tapAt(glm::vec2 point) {
        auto& input = world().service<pw::Input>();
        input.queuePointerDown(point);
        runFrames(1);
        input.queuePointerUp(point);
        runFrames(1);
    }
    // Taps the object and checks that the tap reaches it and nothing in front.
    void tapObject(const std::string& path) {
        const glm::vec2 p = screenPointOf(path);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        ASSERT_EQ(hitAt(p), name) << "a tap on " << path << " lands elsewhere";
        tapAt(p);
    }
    // Taps the part of the object a player sees: the first of a few points of
    // its collider (middle, then toward its top and sides) that the tap reaches.
    void tapVisible(const std::string& path) {
        pw::GameObject* g = find(path);
        ASSERT_NE(g, nullptr) << path;
        auto* c = g->getComponent<pw::Collider>();
        ASSERT_NE(c, nullptr) << path;
        const pw::Bounds b = c->worldBounds();
        const glm::vec3 mid = (b.min + b.max) * 0.5f, half = (b.max - b.min) * 0.5f;
        for (glm::vec3 f : {glm::vec3(0), glm::vec3(0, 0.6f, 0), glm::vec3(0, 0.85f, 0),
                            glm::vec3(0.6f, 0, 0), glm::vec3(-0.6f, 0, 0), glm::vec3(0, -0.6f, 0),
                            glm::vec3(0.5f, 0.6f, 0), glm::vec3(-0.5f, 0.6f, 0)}) {
            const glm::vec2 p = screenPointOf(mid + f * half);
            if (hitAt(p) == g->name()) {
                tapAt(p);
                return;
            }
        }
        FAIL() << "no visible point of " << path;
    }
    void tapFloorAt(const glm::vec3& worldPoint) { tapAt(screenPointOf(worldPoint)); }
    // Taps a visible point of an object (when something stands before its middle).
    void tapObjectAt(const std::string& path, const glm::vec3& worldPoint) {
        const glm::vec2 p = screenPointOf(worldPoint);
        ASSERT_EQ(hitAt(p), path.substr(path.find_last_of('/') + 1))
            << "a tap on " << path << " lands elsewhere";
        tapAt(p);
    }

    std::string catState() { return anima().currentState(); }
    pw::Transform& catTransform() { return find("MainGame/AllGameObject/Cat")->transform(); }
};
