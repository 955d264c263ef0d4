#pragma once
// Position, rotation and scale of a game object, local to its parent.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pw {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        changed();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        changed();
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    // Kept between frames and worked out again only after this transform or
    // one above it changed (or moved to another parent).
    const glm::mat4& localToWorld() const;
    // Moves on each time the world matrix is worked out again: the same number
    // means the same matrix, so a caller that keeps a copy need not compare it.
    unsigned worldVersion() const { return worldVersion_; }
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    // Turns by Euler angles, in the object's own frame or the world's.
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    // Turns about an axis given in the object's own frame (or the world's).
    void rotate(const glm::vec3& axis, float degrees, Space space);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void lookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // The object moved under another parent: the world matrix is stale.
    void parentChanged() { changed(); }

private:
    // Marks this world matrix and those of every descendant stale. A stale
    // transform's descendants are all stale already, so marking stops there.
    void changed() {
        if (!worldStale_) markWorldStale();
    }
    void markWorldStale();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldStale_ = true;
    mutable unsigned worldVersion_ = 0;
};

}  // namespace pw
