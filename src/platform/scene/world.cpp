/*
 * Drives the scene frame by frame and manages the life of its objects. step() advances the clocks,
 * then runs input, fixed steps, pending starts, updates, delayed calls, animation, destruction and
 * scene changes, in that order. Objects are owned by scene_.roots, persistent_ or their parents,
 * while components_, updaters_ and fixedUpdaters_ hold plain pointers that must be removed before
 * a component is freed. attachTree registers a tree without running hooks, and refreshLive then
 * runs them. destroy() and loadScene() only queue their work, so objects are not freed under the
 * game code that asked.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/guard.h"

namespace pw {
namespace {
World* g_current = nullptr;
}

// The newest world becomes the current one and remembers the one before it, which becomes current
// again when this one ends.
World::World() : previous_(g_current) {
    g_current = this;
    components_.reserve(1024);
    updaters_.reserve(512);
    fixedUpdaters_.reserve(64);
    calls_.reserve(256);
    dueCalls_.reserve(256);
}

World::~World() {
    // Objects go first, while the services they talk to still exist.
    scene_.roots.clear();
    persistent_.clear();
    asyncRoots_.clear();
    components_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    serviceOrder_.clear();
    services_.clear();
    if (g_current == this) g_current = previous_;
}

World* World::current() {
    return g_current;
}

// ---------------------------------------------------------------- frames

void World::step(double dt) {
    // A negative step counts as zero, so the clocks never run backwards.
    if (dt < 0) dt = 0;
    ++time_.frameCount;
    log::setFrame(time_.frameCount);
    time_.deltaTime = dt;
    time_.time += dt;
    time_.realtimeSinceStartup += dt;
    clock_.tick(dt);

    runPhase(Phase::Input);
    runPhase(Phase::Host);

    fixedAccumulator_ += dt;
    int steps = 0;
    // With a fixed step of 0.02 and dt of 0.05, two steps run and 0.01 is carried to the next
    // frame. The 1e-9 keeps rounding from losing a step that is just due.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // The count is taken before the loop, so components registered by a fixedUpdate wait for
        // the next step; the second bound covers a list that has become shorter.
        const std::size_t count = fixedUpdaters_.size();
        for (std::size_t i = 0; i < count && i < fixedUpdaters_.size(); ++i) {
            Component* c = fixedUpdaters_[i];
            if (c && c->runs_) [[likely]]
                guarded(*c, "fixedUpdate", [c] { c->fixedUpdate(); });
        }
        // Runs once per fixed step, after the fixedUpdate calls of that step, so a frame may have
        // none or several.
        runPhase(Phase::Physics);
        ++steps;
    }
    // After a stall the backlog is dropped: one second at 0.02 would need 50 steps, of which 8
    // run. Carrying the rest over would make the following frames slow too.
    if (steps == 8) fixedAccumulator_ = 0;

    // Comes before the update loop, so a component queued by now gets start() ahead of this
    // frame's updates.
    startPendingComponents();

    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c && c->runs_) [[likely]]
            guarded(*c, "update", [c] { c->update(); });
    }

    runDelayedCalls();
    runPhase(Phase::Animation);
    runPhase(Phase::EndOfFrame);
    // Objects marked by destroy() during the frame stay in memory until here, after the last phase
    // that might still use them.
    flushDestroyQueue();

    if (!pendingScene_.empty()) {
        std::string name;
        // The request is emptied before loading, so a loadScene() made by a hook of the new scene
        // is kept for the next frame.
        name.swap(pendingScene_);
        loadSceneNow(name);
    }
    if (asyncLoad_) {
        // Building and activating fall in different frames. Progress stays at 0.9 until
        // allowSceneActivation is set, and the old scene runs on meanwhile.
        if (!asyncBuilt_) {
            std::string error;
            asyncRoots_.clear();
            if (!content_ || !content_->buildScene(*this, asyncLoad_->scene, asyncRoots_, error)) {
                PW_ERROR("cannot load scene \"%s\": %s", asyncLoad_->scene.c_str(),
                         content_ ? error.c_str() : "no content source");
                asyncLoad_->failed = true;
                asyncLoad_->isDone = true;
                asyncLoad_.reset();
                asyncRoots_.clear();
            } else {
                asyncBuilt_ = true;
                asyncLoad_->progress = 0.9f;
            }
        } else if (asyncLoad_->allowSceneActivation) {
            auto load = asyncLoad_;
            // Reset before activation, so that a load requested by a hook of the new scene is not
            // wiped afterwards.
            asyncLoad_.reset();
            asyncBuilt_ = false;
            unloadScene();
            activateScene(load->scene, std::move(asyncRoots_));
            asyncRoots_.clear();
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
}

void World::startPendingComponents() {
    // What is created while these run waits for the next frame.
    std::vector<Component*> starting;
    starting.swap(toStart_);
    for (Component* c : starting) {
        // An entry may have gone stale since it was queued: disabled, marked for destruction, or
        // queued twice by being switched off and on. A disabled one is queued again by refreshLive
        // when it comes back.
        if (c->registered_ && c->live_ && !c->started_ && !c->pendingDestroy_) {
            // Set before the call, so a start() that throws is not tried again.
            c->started_ = true;
            c->syncRuns();
            guarded(*c, "start", [c] { c->start(); });
        }
    }
    // Hand the emptied buffer back unless start() queued new ones meanwhile, so
    // steady frames reuse its capacity.
    starting.clear();
    if (toStart_.empty()) toStart_.swap(starting);
}

void World::runPhase(Phase phase) {
    // Index loop: a service may create another while it runs.
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onPhase(*this, phase);
}

void World::sendApplicationPause(bool paused) {
    // Set before the hooks, so they already see the new state.
    paused_ = paused;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && !c->pendingDestroy_)
            guarded(*c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
    }
}

void World::sendApplicationQuit() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && !c->pendingDestroy_)
            guarded(*c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
    }
}

// ---------------------------------------------------------------- delayed calls

void World::invoke(Component& target, std::string_view method, double delaySeconds) {
    // The name is looked up now, so an unknown method is logged at the request and not when the
    // call falls due.
    const MethodInfo* m = target.typeInfo().findMethod(method);
    if (!m) {
        PW_ERROR_AT(target.owner_, "delayed call of unknown method %s.%.*s", target.typeName().c_str(),
                    static_cast<int>(method.size()), method.data());
        return;
    }
    // The Handle lets the call lapse if its target is destroyed first. A negative delay counts as
    // zero.
    DelayedCall call{Handle<Component>(&target), m, time_.time + std::max(0.0, delaySeconds), callSeq_++};
    // Keeps calls_ sorted by due time, which runDelayedCalls relies on; upper_bound places equal
    // times in the order they were requested.
    auto it = std::upper_bound(calls_.begin(), calls_.end(), call,
                               [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    calls_.insert(it, std::move(call));
}

// A call that is being run has already left calls_, so a method asking about itself gets false
// unless it was queued again.
bool World::isInvoking(const Component& target, std::string_view method) const {
    for (const auto& c : calls_)
        if (c.target.get() == &target && c.method->name == method) return true;
    return false;
}

void World::runDelayedCalls() {
    std::size_t due = 0;
    while (due < calls_.size() && calls_[due].due <= time_.time + 1e-9) ++due;
    if (due == 0) return;
    dueCalls_.clear();
    // The due calls are moved out before any runs, because a call may invoke() again and insert
    // into calls_. Such a new call waits for the next frame even with no delay.
    std::move(calls_.begin(), calls_.begin() + static_cast<long>(due), std::back_inserter(dueCalls_));
    calls_.erase(calls_.begin(), calls_.begin() + static_cast<long>(due));
    for (auto& call : dueCalls_) {
        Component* target = call.target.get();
        // Tested for each call, since an earlier one in the same batch may have destroyed the
        // target. live_ is not asked for, so a disabled component still gets its delayed calls.
        if (!target || target->pendingDestroy_ || !target->registered_) continue;
        guarded(*target, call.method->name.c_str(), [&] { call.method->invoke(*target, Value::none()); });
    }
    dueCalls_.clear();
}

// ---------------------------------------------------------------- objects

void World::registerComponent(Component* c) {
    // A second entry in the lists would update the component twice per frame.
    if (c->registered_) return;
    c->registered_ = true;
    components_.push_back(c);
    const TypeInfo& type = c->typeInfo();
    if (type.hasUpdate) updaters_.push_back(c);
    if (type.hasFixedUpdate) fixedUpdaters_.push_back(c);
}

// Sets pointers and registers components but runs no hooks. Callers follow it with
// refreshLiveRecursive, so that hooks meet a tree that is attached throughout.
void World::attachTree(GameObject* object) {
    object->world_ = this;
    object->attached_ = true;
    for (auto& c : object->components_) registerComponent(c.get());
    for (auto& child : object->children_) {
        child->parent_ = object;
        child->transform_.parentChanged();
        attachTree(child.get());
    }
}

// Brings one component in line with the state of its object, and does nothing if they already
// agree. awake runs once, on the first time the object is active, even if the component itself is
// disabled; onEnable and onDisable run at each change of live_.
void World::refreshLive(Component* c) {
    GameObject* go = c->owner_;
    const bool activeHere =
        go && go->attached_ && !c->pendingDestroy_ && !go->pendingDestroy_ && go->activeInHierarchy();
    if (activeHere && !c->awakened_) {
        c->awakened_ = true;
        guarded(*c, "awake", [c] { c->awake(); });
    }
    // Worked out again after awake, which may have disabled the component, deactivated the object
    // or asked for destruction.
    const bool should = activeHere && c->enabled_ && !c->pendingDestroy_ && go->activeInHierarchy();
    if (should && !c->live_) {
        // Changed before onEnable, so a refresh caused by the hook itself does not call it a
        // second time.
        c->live_ = true;
        c->syncRuns();
        if (!c->started_) toStart_.push_back(c);
        guarded(*c, "onEnable", [c] { c->onEnable(); });
    } else if (!should && c->live_) {
        c->live_ = false;
        c->syncRuns();
        c->onDisable();
    }
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    return adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

// Without a parent the tree becomes a scene root and its hooks run at once. With one, addChild
// decides, and a detached parent keeps the tree detached.
GameObject* World::adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (!tree) return nullptr;
    if (parent) return parent->addChild(std::move(tree));
    GameObject* raw = tree.get();
    raw->parent_ = nullptr;
    raw->transform_.parentChanged();
    scene_.roots.push_back(std::move(tree));
    attachTree(raw);
    raw->refreshLiveRecursive();
    return raw;
}

GameObject* World::instantiate(const std::string& resourcePath, GameObject* parent) {
    if (!content_) {
        PW_ERROR("cannot instantiate \"%s\": no content source", resourcePath.c_str());
        return nullptr;
    }
    std::string error;
    auto tree = content_->buildResource(*this, resourcePath, error);
    if (!tree) {
        PW_ERROR("cannot instantiate \"%s\": %s", resourcePath.c_str(), error.c_str());
        return nullptr;
    }
    // The resource was built detached, so its hooks first run here, with the tree already in its
    // place.
    return adopt(std::move(tree), parent);
}

// With a delay the object is not marked yet: it goes on as usual and may still be destroyed
// earlier, in which case the Handle makes the timed entry lapse.
void World::destroy(GameObject* object, double delaySeconds) {
    if (!object || object->pendingDestroy_) return;
    if (delaySeconds > 0) {
        timedDestroys_.push_back({Handle<GameObject>(object), time_.time + delaySeconds});
        return;
    }
    object->pendingDestroy_ = true;
    destroyObjects_.emplace_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    // Called at once so that runs_ takes account of the mark; onDisable and onDestroy wait for the
    // flush.
    component->syncRuns();
    destroyComponents_.emplace_back(component);
}

void World::flushDestroyQueue() {
    if (!timedDestroys_.empty()) {
        for (std::size_t i = 0; i < timedDestroys_.size();) {
            if (!timedDestroys_[i].target) {
                timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
            } else if (timedDestroys_[i].due <= time_.time + 1e-9) {
                GameObject* g = timedDestroys_[i].target.get();
                // Removed before destroy() is called, and i stays put because the next entry has
                // moved into this place.
                timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
                destroy(g);
            } else {
                ++i;
            }
        }
    }
    // Hooks run here may queue more; they go in this same flush.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        if (!destroyComponents_.empty()) {
            // Handles are needed because an entry may already be gone together with an object
            // destroyed earlier in this loop.
            Component* c = destroyComponents_.back().get();
            destroyComponents_.pop_back();
            if (c) destroyNow(c);
            continue;
        }
        GameObject* g = destroyObjects_.back().get();
        destroyObjects_.pop_back();
        if (g) destroyNow(g);
    }
}

namespace {
void collectComponents(GameObject* g, std::vector<Component*>& out) {
    for (const auto& c : g->components()) out.push_back(c.get());
    for (const auto& ch : g->children()) collectComponents(ch.get(), out);
}
}  // namespace

// onDisable runs only if the component is live and onDestroy only if it was awakened, so each hook
// has had its counterpart before it.
void World::destroyNow(Component* c) {
    GameObject* owner = c->owner_;
    if (!owner) return;
    if (c->live_) {
        c->live_ = false;
        c->syncRuns();
        c->onDisable();
    }
    if (c->awakened_) c->onDestroy();
    c->registered_ = false;
    // The plain pointers must leave these lists before the erase on components_ below frees the
    // component.
    for (auto* list : {&components_, &updaters_, &fixedUpdaters_})
        list->erase(std::remove(list->begin(), list->end(), c), list->end());
    toStart_.erase(std::remove(toStart_.begin(), toStart_.end(), c), toStart_.end());
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
}

void World::destroyNow(GameObject* object) {
    object->pendingDestroy_ = true;
    std::vector<Component*> all;
    collectComponents(object, all);
    // Goes in passes over the whole tree: first everything is disabled, then onDestroy runs, and
    // only then is memory freed. A hook can therefore still reach the other objects of the tree.
    for (Component* c : all) {
        c->pendingDestroy_ = true;
        c->syncRuns();
        if (c->live_) {
            c->live_ = false;
            c->syncRuns();
            c->onDisable();
        }
    }
    for (Component* c : all)
        if (c->awakened_) c->onDestroy();
    for (Component* c : all) c->registered_ = false;
    // With the flags cleared, one sweep of each list removes the whole tree, where erasing
    // component by component would scan the lists once for each.
    for (auto* list : {&components_, &updaters_, &fixedUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), [](Component* c) { return !c->registered_; }),
                    list->end());
    toStart_.erase(
        std::remove_if(toStart_.begin(), toStart_.end(), [](Component* c) { return !c->registered_; }),
        toStart_.end());
    // detach hands over the owning pointer, and resetting it frees the object with all its
    // children.
    auto self = detach(object);
    self.reset();
}

// The scene's roots are also the answer for an object found nowhere, so callers still have to
// search the list.
std::vector<std::unique_ptr<GameObject>>* World::siblingsOf(GameObject* object) {
    if (object->parent_) return &object->parent_->children_;
    for (auto& r : persistent_)
        if (r.get() == object) return &persistent_;
    return &scene_.roots;
}

// Leaves world_ and attached_ as they were; setParent reads attached_ afterwards to tell a move
// from a first attachment. Returns null if the object is not in its list.
std::unique_ptr<GameObject> World::detach(GameObject* object) {
    auto* list = siblingsOf(object);
    auto it = std::find_if(list->begin(), list->end(), [object](auto& p) { return p.get() == object; });
    if (it == list->end()) return nullptr;
    auto self = std::move(*it);
    list->erase(it);
    object->parent_ = nullptr;
    object->transform_.parentChanged();
    return self;
}

GameObject* World::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::string_view name;
    int index = 0;
    splitPathSegment(first, name, index);
    // The count runs on through both lists: with one "box" in the scene and one persistent,
    // "box[1]" is the persistent one.
    int seen = 0;
    for (const auto* list : {&scene_.roots, &persistent_}) {
        for (const auto& r : *list) {
            if (r->name() == name && seen++ == index) return rest.empty() ? r.get() : r->find(rest);
        }
    }
    return nullptr;
}

namespace {
// An inactive object hides its whole subtree from this search, unlike the path lookup in find.
GameObject* findActiveByName(GameObject* g, std::string_view name) {
    if (!g->activeSelf()) return nullptr;
    if (g->name() == name) return g;
    for (const auto& c : g->children())
        if (GameObject* f = findActiveByName(c.get(), name)) return f;
    return nullptr;
}
}  // namespace

GameObject* World::findByName(std::string_view name) const {
    // A name with a slash is taken as a path, and then inactive objects are found too.
    if (name.find('/') != std::string_view::npos) return find(name);
    for (const auto* list : {&scene_.roots, &persistent_})
        for (const auto& r : *list)
            if (GameObject* f = findActiveByName(r.get(), name)) return f;
    return nullptr;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : scene_.roots) out.push_back(r.get());
    for (const auto& r : persistent_) out.push_back(r.get());
    return out;
}

// ---------------------------------------------------------------- scenes

void World::setContentSource(std::unique_ptr<ContentSource> source) {
    content_ = std::move(source);
}

void World::loadScene(const std::string& name) {
    // A later request in the same frame replaces this one.
    pendingScene_ = name;
}

// The new scene is built completely before the old one is unloaded, so a failed load leaves the
// running scene as it was.
bool World::loadSceneNow(const std::string& name, std::string* errorOut) {
    std::string error;
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!content_)
        error = "no content source";
    else if (!content_->buildScene(*this, name, roots, error)) {
        // The error text doubles as the sign of failure below, so it must not stay empty when the
        // build fails.
        if (error.empty()) error = "unknown scene";
    }
    if (!error.empty()) {
        PW_ERROR("cannot load scene \"%s\": %s", name.c_str(), error.c_str());
        if (errorOut) *errorOut = error;
        return false;
    }
    unloadScene();
    activateScene(name, std::move(roots));
    return true;
}

// A new request replaces one still under way and discards the roots built for it.
std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene = name;
    asyncLoad_ = load;
    asyncBuilt_ = false;
    asyncRoots_.clear();
    return load;
}

void World::addSceneLoadedListener(std::function<void(World&, const std::string&)> listener) {
    sceneLoaded_.push_back(std::move(listener));
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        PW_WARN_AT(object, "only a root object can be kept across scene loads; keeping its root");
        while (object->parent_) object = object->parent_;
    }
    for (auto& r : persistent_)
        if (r.get() == object) return;
    auto it = std::find_if(scene_.roots.begin(), scene_.roots.end(),
                           [object](auto& p) { return p.get() == object; });
    if (it == scene_.roots.end()) return;
    // Only the owning pointer changes lists; the object keeps its address and its components stay
    // registered, so no hooks run.
    persistent_.push_back(std::move(*it));
    scene_.roots.erase(it);
}

bool World::isPersistent(const GameObject* object) const {
    while (object && object->parent_) object = object->parent_;
    for (auto& r : persistent_)
        if (r.get() == object) return true;
    return false;
}

// Persistent roots are not touched. The services hear of it first, while the old objects still
// exist.
void World::unloadScene() {
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onSceneUnloading(*this);
    // Queued destroys of objects in the old scene are dropped with it.
    while (!scene_.roots.empty()) destroyNow(scene_.roots.back().get());
    // Takes care of whatever the hooks queued while the scene was torn down.
    flushDestroyQueue();
}

void World::activateScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
    scene_.name = name;
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        added.push_back(r.get());
        r->parent_ = nullptr;
        r->transform_.parentChanged();
        scene_.roots.push_back(std::move(r));
    }
    // Every root is in its list and registered before the first hook runs, so awake in the first
    // root can already find the last one. Listeners come after awake and onEnable but before
    // start(), which waits for a later startPendingComponents.
    for (GameObject* r : added) attachTree(r);
    for (GameObject* r : added) r->refreshLiveRecursive();
    PW_INFO("scene \"%s\" loaded", name.c_str());
    for (std::size_t i = 0; i < sceneLoaded_.size(); ++i) sceneLoaded_[i](*this, name);
}

}  // namespace pw
