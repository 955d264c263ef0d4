#pragma once
// The running game: the loaded scene and the objects kept across loads, frame
// time and the wall clock, delayed calls, and the engine's services.
//
// One frame, in this fixed order (tests rely on it):
//   input -> host messages -> fixed physics steps (fixedUpdate of started
//   components, then triggers and particles) -> start of new components ->
//   update of every active component in creation order -> due delayed calls ->
//   animators advance and fire events -> destroy queue -> pending scene load.
// Rendering follows, outside the world.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/content_source.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"
#include "platform/time/frame_time.h"

namespace pw {

struct MethodInfo;

enum class Phase { Input, Host, Physics, Animation, EndOfFrame };

// An engine module with per-world state (physics, animators, input...).
class Service {
public:
    virtual ~Service() = default;
    virtual void onPhase(World&, Phase) {}
    // The scene is about to be replaced (its objects are still there).
    virtual void onSceneUnloading(World&) {}
};

struct AsyncLoad {
    std::string scene;
    float progress = 0.0f;  // stops at 0.9 until activation is allowed
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

struct Scene {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in (the most recently created one).
    static World* current();

    // --- frames
    void step(double deltaSeconds);
    // Runs start() of components that became active since the last frame (the
    // frame does this before the updates; a driver may do it after a scene load).
    void startPendingComponents();
    const FrameTime& time() const { return time_; }
    FrameTime& mutableTime() { return time_; }
    WallClock& clock() { return clock_; }
    const WallClock& clock() const { return clock_; }

    // --- app lifecycle: delivered at once to every live component, in creation order
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    bool paused() const { return paused_; }
    // The game asks to end (the host's quit): the runner leaves its loop and
    // quits as closing the window does.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- screen (pixels) as the device reports it
    glm::ivec2 screenSize{1920, 1080};

    // --- scenes
    void setContentSource(std::unique_ptr<ContentSource> source);
    ContentSource* contentSource() const { return content_.get(); }
    // Replaces the scene at the end of this frame.
    void loadScene(const std::string& name);
    // Replaces the scene now; false (with the reason logged and returned) when it
    // cannot be built, and then the old scene stays.
    bool loadSceneNow(const std::string& name, std::string* error = nullptr);
    // Loads over the next frames; progress stops at 0.9 until activation is allowed.
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    bool isLoading() const { return asyncLoad_ != nullptr; }
    const std::string& sceneName() const { return scene_.name; }
    // Called after a scene has been activated (its awake / onEnable hooks have run).
    void addSceneLoadedListener(std::function<void(World&, const std::string&)> listener);
    void dontDestroyOnLoad(GameObject* object);
    bool isPersistent(const GameObject* object) const;

    // --- objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Attaches a detached tree under parent (or as a root of the scene) and runs its hooks.
    GameObject* adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
    // A new copy of a resource (prefab) by path; null (logged) when there is none.
    GameObject* instantiate(const std::string& resourcePath, GameObject* parent = nullptr);
    // Destroyed at the end of the frame (or after the delay).
    void destroy(GameObject* object, double delaySeconds = 0.0);
    void destroy(Component* component);
    // Full path from a root ("Canvas/MainUI/eat", "rows/item_[2]"), inactive included.
    GameObject* find(std::string_view path) const;
    // The first active object with that name anywhere.
    GameObject* findByName(std::string_view name) const;
    std::vector<GameObject*> roots() const;

    // --- delayed calls by method name
    void invoke(Component& target, std::string_view method, double delaySeconds);
    bool isInvoking(const Component& target, std::string_view method) const;
    std::size_t pendingCallCount() const { return calls_.size(); }

    // --- services
    template <class S>
    S& service() {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it != services_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        services_.emplace(std::type_index(typeid(S)), s.get());
        serviceOrder_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* findService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Every live component in creation order (nulls where one was destroyed this frame).
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class GameObject;
    friend class Component;

    struct DelayedCall {
        Handle<Component> target;
        const MethodInfo* method;
        double due;
        unsigned long long seq;
    };
    struct TimedDestroy {
        Handle<GameObject> target;
        double due;
    };

    void runPhase(Phase phase);
    void runDelayedCalls();
    void flushDestroyQueue();
    void destroyNow(GameObject* object);
    void destroyNow(Component* component);
    void unloadScene();
    void activateScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
    void registerComponent(Component* c);
    void attachTree(GameObject* object);
    void refreshLive(Component* c);
    std::unique_ptr<GameObject> detach(GameObject* object);
    std::vector<std::unique_ptr<GameObject>>* siblingsOf(GameObject* object);

    FrameTime time_;
    WallClock clock_;
    double fixedAccumulator_ = 0.0;
    std::unique_ptr<ContentSource> content_;
    Scene scene_;
    std::vector<std::unique_ptr<GameObject>> persistent_;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    std::vector<std::unique_ptr<GameObject>> asyncRoots_;
    bool asyncBuilt_ = false;
    std::vector<std::function<void(World&, const std::string&)>> sceneLoaded_;

    std::vector<Component*> components_;
    // The components whose type has an update / fixedUpdate, in creation order:
    // the frame calls only these (most components, meshes and colliders, have none).
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> toStart_;
    bool componentsDirty_ = false;
    std::vector<DelayedCall> calls_;  // sorted by (due, seq)
    std::vector<DelayedCall> dueCalls_;
    unsigned long long callSeq_ = 0;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;

    std::map<std::type_index, Service*> services_;
    std::vector<std::unique_ptr<Service>> serviceOrder_;
    World* previous_ = nullptr;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace pw
