#pragma once
// A node of the scene: a name, an active flag, layer and tag, a transform,
// components and ordered children.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace pw {

class World;
class TypeInfo;
struct Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer = 0;
    std::string tag = "Untagged";

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Moves this object under another (or to the scene's roots with null).
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    // Adds a detached tree as the last child.
    GameObject* addChild(std::unique_ptr<GameObject> child);
    // Makes a new empty child.
    GameObject* createChild(std::string name);

    // A path of child names below this object ("a/b/c", "rows/item_[2]");
    // inactive children are reached too.
    GameObject* find(std::string_view path) const;
    // The first descendant (depth first) with this name, inactive ones included.
    GameObject* findDescendant(std::string_view name) const;
    std::string path() const;
    bool isDescendantOf(const GameObject& ancestor) const;

    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    Component* getComponent(const TypeInfo& type) const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World* world() const { return world_; }
    bool attached() const { return attached_; }
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class World;

    void setWorldRecursive(World* world, bool attached);
    void refreshLiveRecursive();

    std::string name_;
    bool activeSelf_ = true;
    bool attached_ = false;
    bool pendingDestroy_ = false;
    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}

inline Transform& Component::transform() const {
    return owner_->transform();
}
inline World& Component::world() const {
    return *owner_->world();
}

// Splits "name[3]" into its name and index (0 when there is none).
void splitPathSegment(std::string_view segment, std::string_view& name, int& index);

}  // namespace pw
