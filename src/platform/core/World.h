#pragma once
// The world: every scene object, the templates, the clock, the scheduler, the engine
// systems and the scenes. One frame (Step) runs, in this order:
//   drain the main-thread queue -> advance time -> fixed physics steps (0.02 s) with their
//   contact events -> pending Starts -> Update -> due invocations -> due routines ->
//   navigation step -> LateUpdate -> IK pass -> end-of-frame destruction -> scene switch.
// Lists are never changed while walked: each pass walks a snapshot, and destruction waits
// for the end of the frame.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/WorldSystem.h"
#include "platform/sched/MainThreadQueue.h"
#include "platform/sched/Scheduler.h"
#include "platform/context/GameContext.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// The world walks its behaviours through pointers only: their class is not needed here, and a
// change to it does not rebuild everything that only needs the world.
class Behaviour;

class World {
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    // Rounds of one frame's pending Starts, and of its destruction (OnDestroy may destroy or
    // create more), before the rest waits for the next frame with a warning.
    static constexpr int kStartRounds = 8;
    static constexpr int kDestroyRounds = 16;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. A scene object is created active; parented under `parent` when given (a child
    // of a template belongs to the template).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A template root: inactive, outside the scene, kept across scene loads.
    GameObject* CreateTemplate(std::string name);
    GameObject* FindTemplate(std::string_view name) const;
    // Copies a tree (a template or a scene object) into the scene. The copy takes the
    // original's current field values; a Ref that points inside the original tree is
    // redirected to the copy, any other Ref keeps its target. The copy's Awake and OnEnable
    // run before this returns.
    GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T* originalComponent, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);
    // Removes the object and its children at the end of the frame in which the delay runs
    // out; OnDisable then OnDestroy run first. Every Ref to them is false afterwards.
    // Templates (and their parts) cannot be destroyed: that logs an error and does nothing.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    void DontDestroyOnLoad(GameObject* object);

    // Searches, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;                          // active only
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;  // active only
    std::vector<GameObject*> FindGameObjectsWithTagIncludingInactive(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;                                // active only
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    const std::vector<GameObject*>& objects() const { return objects_; }

    // Builds a batch of objects whose Awake/OnEnable wait until the batch is complete, so
    // references set after AddComponent are in place when Awake runs (as a scene load does).
    void Build(const std::function<void()>& builder);

    // The frame.
    void Step(float dt = kHeadlessFrame);
    void Advance(float seconds, float dt = kHeadlessFrame);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    const MainThreadQueuePtr& mainThreadQueue() const { return queue_; }
    bool inFrame() const { return inFrame_; }

    // Scenes.
    int RegisterScene(std::string name, SceneBuilder builder);
    // Outside a frame the scene switches at once; inside one, at the end of the frame.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    // Progress rises to 0.9 over several frames; the switch then waits for
    // allowSceneActivation and happens at the end of a frame.
    AsyncOperationPtr LoadSceneAsync(int buildIndex);
    AsyncOperationPtr LoadSceneAsync(std::string_view name);
    Scene activeScene() const { return active_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // Scene loads so far (a reload of the same scene counts too): a front end tells a fresh
    // scene's first frames by it.
    int sceneLoads() const { return sceneLoads_; }

    // The game's state outside its objects (PlayerPrefs' store, Random, Settings, the
    // class-wide values ...): current while this world steps, builds, loads or goes, and
    // between steps while it is the newest world alive. A caller driving two worlds enters
    // one with `GameContext::Scope in(world.context());`.
    GameContext& context() { return context_; }

    // Engine systems, created on first use.
    template <class S>
    S& system() {
        for (auto& [type, sys] : systems_)
            if (type == std::type_index(typeid(S))) return static_cast<S&>(*sys);
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        systems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        for (auto& [type, sys] : systems_)
            if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
        return nullptr;
    }

    // Engine-internal.
    void ComponentAdded(Component* c);
    void LayerChanged(GameObject& object);
    void RefreshActivation(GameObject* root);
    void TransformChanged(Transform* t);
    void ListChanged(Transform* t);
    // The watched transforms (Transform::physicsLinks) marked changed since the last call;
    // taking them starts a new round of marks. The physics world is its one consumer: a second
    // caller would steal its changes.
    std::vector<Transform*> TakeChangedTransforms();
    uint64_t changeRound() const { return changeRound_; }

private:
    struct PendingDestroy {
        Ref<Object> target;
        bool isObject;
        double due;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    GameObject* NewObject(std::string name, Transform* parent, bool inScene);
    GameObject* CopyTree(const GameObject* src, Transform* parent, std::vector<std::pair<Object*, Object*>>& map);
    void SetComponentLive(Component* c, bool live);
    void ActivateComponent(Component* c);
    void RunPendingStarts();
    template <class F>
    void ForEachUpdatable(F f);
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroys();
    bool HasDueDestroy() const;
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void Sweep();
    void AdvanceSceneLoad();
    void SwitchScene(int buildIndex);
    int SceneIndex(std::string_view name) const;
    template <class F>
    void ForEachSystem(F f) {
        for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].second);
    }

    GameContext context_;  // first: made before and gone after everything that reaches it
    Time time_;
    Scheduler scheduler_;
    MainThreadQueuePtr queue_;
    std::vector<GameObject*> objects_;                     // scene objects, creation order
    std::vector<std::unique_ptr<GameObject>> owned_;       // scene objects and templates
    std::vector<GameObject*> templates_;                   // template roots
    std::vector<Behaviour*> behaviours_;                   // creation order
    std::vector<Component*> pendingStart_;                 // live behaviours whose Start has not run
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<Transform*> changedTransforms_;
    uint64_t changeRound_ = 1;  // marks of earlier rounds are stale, so taking clears them all at once
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    std::vector<SceneEntry> scenes_;
    Scene active_;
    int pendingScene_ = -1;
    AsyncOperationPtr asyncLoad_;
    int asyncScene_ = -1;
    int sceneLoads_ = 0;
    int asyncFrames_ = 0;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool tearingDown_ = false;
    bool walkingBehaviours_ = false;
    double fixedAccumulator_ = 0;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* o : objects_) {
        if (o->destroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
        if constexpr (std::is_same_v<T, Transform>) {
            out.push_back(o->transform());
        } else {
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* o : objects_) {
        if (o->destroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* World::Instantiate(const T* originalComponent, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    const GameObject* src = originalComponent->gameObject();
    auto srcList = src->template GetComponents<T>();
    size_t index = 0;
    while (index < srcList.size() && srcList[index] != originalComponent) ++index;
    GameObject* copy = Instantiate(src, position, rotation, parent);
    auto copyList = copy->template GetComponents<T>();
    return index < copyList.size() ? copyList[index] : nullptr;
}
