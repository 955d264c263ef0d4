/*
 * Keeps the scene tree consistent while objects move. Each node owns its children and components
 * through unique_ptr, while parent_ and world_ are plain back pointers that have to follow every
 * transfer of ownership. setParent and addChild share one order: move the owning pointer, mark the
 * transform stale, register the tree with the World if it was detached, and only then refresh
 * which components are live, because that last step runs game hooks. Lookup by path uses
 * splitPathSegment, which World::find uses as well.
 */
#include "platform/scene/game_object.h"

#include <algorithm>
#include <charconv>

#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/world.h"

namespace pw {

namespace {
// Log lines name the object they concern by its path.
const bool kLogNamesObjects = (log::setObjectNamer([](const GameObject& o) { return o.path(); }), true);
}  // namespace

// For "item[2]" the bracket is at 4, the digits are the one character at 5, and the result is name
// "item", index 2. Text that does not fit the form, such as "[2]", "a[]" or "a[2x]", stays whole
// as the name with index 0. The name is a view into segment and lives no longer than its text.
void splitPathSegment(std::string_view segment, std::string_view& name, int& index) {
    index = 0;
    name = segment;
    if (segment.size() >= 3 && segment.back() == ']') {
        const auto open = segment.rfind('[');
        if (open != std::string_view::npos && open > 0) {
            int value = 0;
            const auto digits = segment.substr(open + 1, segment.size() - open - 2);
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // from_chars stops at the first character it cannot use, so the end pointer is checked
            // too; a number too large for int sets ec and is also refused.
            if (ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty()) {
                name = segment.substr(0, open);
                index = value;
            }
        }
    }
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Left to the language, members die in reverse order of declaration, which would take components_
// before children_; the explicit clears turn that round.
GameObject::~GameObject() {
    // Children go before their parent, components before their object.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

// On a detached object only the flag changes; the hooks follow from it once the tree is attached
// and refreshed.
void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (attached_) refreshLiveRecursive();
}

// Index loops, because refreshLive runs awake, onEnable and onDisable, and a hook that adds a
// component or child would invalidate iterators.
void GameObject::refreshLiveRecursive() {
    for (std::size_t i = 0; i < components_.size(); ++i) world_->refreshLive(components_[i].get());
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshLiveRecursive();
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Also gives 0 for a detached root, which has no sibling list.
int GameObject::siblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (world_)
        list = world_->siblingsOf(const_cast<GameObject*>(this));
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final place, counted after removal: moving a to 2 in [a, b, c] leaves [b, c],
// then [b, c, a]. Clamping lets setAsLastSibling pass a huge number.
void GameObject::setSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (world_)
        list = world_->siblingsOf(this);
    if (!list || list->empty()) return;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto item = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
}

// Sets the pointers only; registering components is left to World::attachTree.
void GameObject::setWorldRecursive(World* world, bool attached) {
    world_ = world;
    attached_ = attached;
    for (auto& c : children_) c->setWorldRecursive(world, attached);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isDescendantOf(*this))) {
        PW_ERROR_AT(this, "cannot move an object under itself or its own child %s",
                    newParent->path().c_str());
        return;
    }
    if (!newParent && !world_) {
        PW_ERROR_AT(this, "a detached object cannot become a scene root");
        return;
    }
    // The world pose must be read before unlinking, since it is worked out through the old parent.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else {
        self = world_->detach(this);
    }
    if (!self) return;

    World* targetWorld = newParent ? newParent->world_ : world_;
    const bool targetAttached = newParent ? newParent->attached_ : true;
    parent_ = newParent;
    transform_.parentChanged();
    const bool wasAttached = attached_;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        world_->scene_.roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. On an axis where the
        // parent's scale is 0 there is nothing to divide by, so the old world scale is used as the
        // local one.
        transform_.setLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                                           ps.y != 0 ? scale.y / ps.y : scale.y,
                                           ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    // Components of a detached tree are not registered yet; a tree moving within the world already
    // has its entries and needs only its pointers set.
    if (!wasAttached && targetAttached && targetWorld) {
        targetWorld->attachTree(this);
    } else {
        setWorldRecursive(targetWorld, targetAttached);
    }
    // Needed even for a move within the world, as the new parent may differ in being active.
    if (attached_) refreshLiveRecursive();
}

// Takes ownership and returns a plain pointer. Under an attached parent the whole tree is
// registered before any hook runs, and awake and onEnable have run by the time this returns.
GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->transform_.parentChanged();
    children_.push_back(std::move(child));
    if (attached_) {
        world_->attachTree(raw);
        raw->refreshLiveRecursive();
    } else {
        raw->setWorldRecursive(world_, false);
    }
    return raw;
}

GameObject* GameObject::createChild(std::string name) {
    return addChild(std::make_unique<GameObject>(std::move(name)));
}

// The index counts only siblings of the same name: "item[1]" in [item, box, item] is the third
// child. Empty segments are skipped, so "a//b" equals "a/b", and an empty path gives this object.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) continue;
        std::string_view name;
        int index = 0;
        splitPathSegment(segment, name, index);
        const GameObject* next = nullptr;
        int seen = 0;
        for (const auto& c : at->children_) {
            if (c->name_ == name && seen++ == index) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (GameObject* g = c->findDescendant(name)) return g;
    }
    return nullptr;
}

// Starts with the root's name and writes no [n], so siblings of the same name share one path.
std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == &ancestor) return true;
    return false;
}

// owner_ is set first because the hooks run by refreshLive may use it. On a detached object,
// registration waits for attachTree.
Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (attached_) {
        world_->registerComponent(raw);
        world_->refreshLive(raw);
    }
    return raw;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (c->typeInfo().isA(type)) return c.get();
    return nullptr;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    const TypeInfo* type = reflect::findType(typeName);
    return type ? getComponent(*type) : nullptr;
}

}  // namespace pw
