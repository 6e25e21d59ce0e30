/*
 * Runs a world of game objects: it creates and copies object trees, wakes their components, steps
 * frames, destroys what was asked for and switches scenes. owned_ holds the memory, while the
 * other object lists are raw pointers into it. Components go through flags on their way (awoken_,
 * liveEnabled_, started_, destroyQueued_), and the passes of Step read these to decide whom to
 * call. Destruction first marks and runs callbacks, and Sweep frees the memory later, so pointers
 * stay usable during a pass. buildDepth_ above zero holds back waking, and the outermost build
 * then wakes whole trees from their roots.
 */
#include "platform/core/World.h"

#include "platform/core/Behaviour.h"
#include "platform/log/Debug.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_map>

namespace {
// Tolerance in seconds for comparing accumulated times: a sum that rounding leaves a hair below
// the fixed step or a due time still counts as having reached it.
constexpr double kTimeEpsilon = 1e-6;
// Progress a held scene load gains per frame until it reaches 0.9.
constexpr int kLoadFramesToReady = 9;

// Visits a parent before its children. The child list is copied after f has run on the parent, so
// children that f adds there are visited too, and relinking during the walk cannot invalidate the
// loop.
template <class F>
void PreOrder(GameObject* o, F f) {
    f(o);
    std::vector<Transform*> children = o->transform()->children();
    for (Transform* c : children) PreOrder(c->gameObject(), f);
}
}  // namespace

// A new world's game starts from what its maker set up (the store, the seeded random
// streams, the settings, the sinks) and from defaults for everything else.
World::World() : context_(GameContext::Current()), scheduler_(time_), queue_(std::make_shared<MainThreadQueue>()) {}

// Runs the same disable and destroy callbacks as a normal destruction, then frees. tearingDown_ is
// set first so that Destroy calls made from those callbacks are ignored instead of queued.
World::~World() {
    GameContext::Scope in(context_);
    tearingDown_ = true;
    scheduler_.Clear();
    // The roots are gathered before the first DestroyNow because its callbacks may change objects_
    // while it is being walked.
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_)
        if (!o->transform()->parent()) roots.push_back(o);
    for (GameObject* r : roots) DestroyNow(r);
    pendingStart_.clear();
    behaviours_.clear();
    changedTransforms_.clear();
    objects_.clear();
    templates_.clear();
    owned_.clear();  // components may still talk to their systems while they go
    systems_.clear();
}

// Makes the object and hands its memory to owned_; objects_ gets a pointer just for scene objects,
// which keeps template parts out of searches and activation. Relink hangs the object below its
// parent without a pose conversion.
GameObject* World::NewObject(std::string name, Transform* parent, bool inScene) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), inScene);
    GameObject* o = owned.get();
    owned_.push_back(std::move(owned));
    if (inScene) objects_.push_back(o);
    if (parent) o->transform_.Relink(parent);
    if (inScene) TransformChanged(o->transform());
    return o;
}

// A child of a template is created outside the scene, so it does not wake and the searches over
// objects_ do not find it.
GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    bool inScene = !parent || !parent->gameObject()->isTemplate();
    return NewObject(std::move(name), parent, inScene);
}

GameObject* World::CreateTemplate(std::string name) {
    GameObject* t = NewObject(std::move(name), nullptr, false);
    templates_.push_back(t);
    return t;
}

GameObject* World::FindTemplate(std::string_view name) const {
    for (GameObject* t : templates_)
        if (t->name == name) return t;
    return nullptr;
}

// Copies one object with its components, then recurses into its children. The copy is put in the
// scene even when src is a template. Each original and its copy, the transforms included, go into
// map as a pair, which Instantiate needs to redirect references.
GameObject* World::CopyTree(const GameObject* src, Transform* parent, std::vector<std::pair<Object*, Object*>>& map) {
    GameObject* copy = NewObject(src->name, parent, true);
    copy->tag = src->tag;
    copy->layer_ = src->layer_;  // a fresh copy: nothing sorts it by layer yet
    copy->activeSelf_ = src->activeSelf_;
    copy->transform_.localPosition_ = src->transform_.localPosition_;
    copy->transform_.localRotation_ = src->transform_.localRotation_;
    copy->transform_.localScale_ = src->transform_.localScale_;
    map.emplace_back(const_cast<GameObject*>(src), copy);
    map.emplace_back(const_cast<Transform*>(&src->transform_), &copy->transform_);
    for (const auto& c : src->components_) {
        // A component already destroyed but not yet swept is left out, so it has no pair in map
        // either.
        if (c->destroyQueued_) continue;
        std::unique_ptr<Component> cc = c->clone_(*c);
        // The clone function is handed on so that the copy can itself be the original of a later
        // Instantiate.
        cc->clone_ = c->clone_;
        map.emplace_back(c.get(), cc.get());
        copy->Attach(std::move(cc));
    }
    for (const Transform* child : src->transform_.children()) CopyTree(child->gameObject(), &copy->transform_, map);
    return copy;
}

// Works in three steps: copy the tree, redirect the copied references, then place and wake the
// copy. position and rotation are world values, while the scale stays the original's local one.
GameObject* World::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    assert(original && "Instantiate needs an original");
    GameContext::Scope in(context_);
    std::vector<std::pair<Object*, Object*>> pairs;
    GameObject* copy;
    ++buildDepth_;  // nothing wakes until the whole tree is copied and its references redirected
    {
        // The recorder must exist before CopyTree runs, since its list of references is what the
        // loop below redirects. A reference whose target is not in the map keeps that target.
        RefCopyRecorder recorder;
        copy = CopyTree(original, parent, pairs);
        std::unordered_map<Object*, Object*> map(pairs.begin(), pairs.end());
        for (RefBase* r : recorder.refs()) {
            auto it = map.find(r->object());
            if (it != map.end()) r->Retarget(it->second);
        }
    }
    // The suffix is left off in one case: the original is itself a child and the copy gets a
    // parent.
    if (original->transform()->parent() == nullptr || parent == nullptr) copy->name = original->name + "(Clone)";
    // The pose is set after the copy hangs below its parent, because the world setters work out
    // local values from that parent.
    copy->transform_.SetPosition(position);
    copy->transform_.SetRotation(rotation);
    --buildDepth_;
    // Inside a Build or another Instantiate the depth is still above zero here, and the outermost
    // one does the waking.
    if (buildDepth_ == 0) RefreshActivation(copy);
    return copy;
}

// With a parent, the original's local pose is reused below the new parent. For a parent at
// (10,0,0) without rotation and with scale one, a local position of (1,0,0) becomes the world
// position (11,0,0), which the other overload turns back into (1,0,0).
GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (parent) {
        GameObject* copy = Instantiate(original, parent->TransformPoint(original->transform()->localPosition()),
                                       parent->rotation() * original->transform()->localRotation(), parent);
        return copy;
    }
    return Instantiate(original, original->transform()->position(), original->transform()->rotation(), nullptr);
}

// Queues the object; ProcessDestroys does the work. The due time is in scaled time, so a delay
// does not run down while timeScale is 0. A negative delay counts as 0.
void World::Destroy(GameObject* object, float delay) {
    GameContext::Scope in(context_);
    if (!object || tearingDown_) return;
    if (object->isTemplate()) {
        // Later copies need it, and FindTemplate would answer a freed object.
        Debug::LogError("Destroying a template is not permitted; destroy the copies made from it instead.");
        return;
    }
    pendingDestroy_.push_back({Ref<Object>(object), true, time_.timeAsDouble + std::max(0.0f, delay)});
}

void World::Destroy(Component* component, float delay) {
    GameContext::Scope in(context_);
    if (!component || tearingDown_) return;
    // The transform is a member of its GameObject, not an entry in components_, so it cannot be
    // removed alone.
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogWarning("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    if (component->gameObject()->isTemplate()) {
        Debug::LogError("Destroying a template is not permitted; destroy the copies made from it instead.");
        return;
    }
    pendingDestroy_.push_back({Ref<Object>(component), false, time_.timeAsDouble + std::max(0.0f, delay)});
}

// The flag goes on the root because SwitchScene decides by roots: the whole tree around the object
// survives, not just the object given.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform()->root()->gameObject()->survivesLoad_ = true;
}

// Destroy does not set destroyQueued_, DestroyNow does. An object waiting for its destruction can
// therefore still be found until the end of the frame.
GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (!o->destroyQueued_ && o->tag == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->destroyQueued_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::FindGameObjectsWithTagIncludingInactive(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->destroyQueued_ && o->tag == tag) out.push_back(o);
    return out;
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* o : objects_)
        if (!o->destroyQueued_ && o->name == name && o->activeInHierarchy()) return o;
    return nullptr;
}

// Builds may nest; the waking below happens when the outermost one ends. Components added
// meanwhile are already in behaviours_ but have not had Awake.
void World::Build(const std::function<void()>& builder) {
    GameContext::Scope in(context_);
    ++buildDepth_;
    builder();
    --buildDepth_;
    if (buildDepth_ != 0) return;
    // Awake may create objects and grow objects_, so a copy is walked. Roots are enough, since
    // RefreshActivation goes down each tree.
    std::vector<GameObject*> snapshot = objects_;
    for (GameObject* o : snapshot)
        if (!o->transform()->parent() && !o->destroyQueued_) RefreshActivation(o);
}

void World::LayerChanged(GameObject& object) {
    ForEachSystem([&](WorldSystem& s) { s.LayerChanged(object); });
}

// Behaviours outside the scene are not listed, so template parts get no Update. Waking is skipped
// during a build and on an inactive object; RefreshActivation catches up on it later.
void World::ComponentAdded(Component* c) {
    GameContext::Scope in(context_);
    if (auto* b = dynamic_cast<Behaviour*>(c); b && c->gameObject()->inScene_) behaviours_.push_back(b);
    if (buildDepth_ == 0 && c->gameObject()->activeInHierarchy()) ActivateComponent(c);
}

// Brings a component to the state its flags ask for, and does nothing if it is already there, so
// repeated calls are harmless. Awake runs even for a disabled component, as long as its object is
// active.
void World::ActivateComponent(Component* c) {
    GameObject* o = c->gameObject();
    if (!c->awoken_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c->awoken_ = true;
        c->Awake();
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    bool live = c->enabled_ && o->activeInHierarchy() && !c->destroyQueued_;
    if (live != c->liveEnabled_) SetComponentLive(c, live);
}

// The flag changes before the callback, so code called from OnEnable or OnDisable sees the new
// state. A component switched off and on again before its Start may be listed twice in
// pendingStart_; the started_ check in RunPendingStarts still gives it one Start.
void World::SetComponentLive(Component* c, bool live) {
    c->liveEnabled_ = live;
    if (live) {
        // Only behaviours that are live wait for Start; one disabled before its Start waits
        // again once it is live again, and costs the frame nothing meanwhile.
        if (!c->started_ && c->gameObject()->inScene_ && dynamic_cast<Behaviour*>(c)) pendingStart_.push_back(c);
        c->OnEnable();
    } else {
        c->OnDisable();
    }
}

// Applies the active state of root's tree to its components. Deactivating an object also stops the
// routines and invocations of its behaviours; disabling a single behaviour through
// SetComponentLive does not.
void World::RefreshActivation(GameObject* root) {
    if (buildDepth_ > 0 || !root->inScene_) return;
    GameContext::Scope in(context_);
    PreOrder(root, [&](GameObject* o) {
        if (o->destroyQueued_) return;
        bool active = o->activeInHierarchy();
        // Awake and OnEnable may add components and so move the storage of components_; plain
        // pointers collected beforehand stay valid.
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->destroyQueued_) continue;
            if (active) {
                ActivateComponent(c);
            } else if (c->liveEnabled_) {
                SetComponentLive(c, false);
            }
            if (!active) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) {
                    scheduler_.StopAll(b);
                    scheduler_.CancelInvoke(b);
                }
            }
        }
    });
}

// The mark is set for any transform, but the list for the physics world takes just the watched
// ones.
void World::TransformChanged(Transform* t) {
    t->changedRound_ = changeRound_;
    if (t->physicsWatched()) ListChanged(t);
}

void World::ListChanged(Transform* t) { changedTransforms_.push_back(t); }

std::vector<Transform*> World::TakeChangedTransforms() {
    std::vector<Transform*> out;
    out.swap(changedTransforms_);
    ++changeRound_;
    return out;
}

void World::Step(float dt) {
    GameContext::Scope in(context_);
    // While this is set, LoadScene notes its request instead of tearing down objects that the
    // passes below are walking.
    inFrame_ = true;
    queue_->Drain();

    time_.unscaledDeltaTime = dt;
    // Totals are summed in double and then narrowed, because a float total would lose small frame
    // steps in a long run.
    time_.unscaledTimeAsDouble += dt;
    time_.unscaledTime = static_cast<float>(time_.unscaledTimeAsDouble);
    // A negative timeScale is treated as 0, so game time does not run backwards.
    time_.deltaTime = dt * std::max(0.0f, time_.timeScale);
    time_.timeAsDouble += time_.deltaTime;
    time_.time = static_cast<float>(time_.timeAsDouble);
    ++time_.frameCount;

    // Frame time is saved up and spent in fixed steps, with the remainder carried over. With
    // frames of 1/60 s and steps of 0.02 s, the first frame reaches 0.0167 and runs no step; the
    // second reaches 0.0333, runs one and keeps 0.0133. Six frames give five steps.
    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ForEachSystem([&](WorldSystem& s) { s.FixedStep(time_.fixedDeltaTime); });
    }

    // Must come before the updates, since ForEachUpdatable passes over behaviours that have not
    // started.
    RunPendingStarts();
    RunUpdates();
    scheduler_.RunDueInvocations();
    scheduler_.RunDueRoutines();
    ForEachSystem([&](WorldSystem& s) { s.NavigationStep(time_.deltaTime); });
    RunLateUpdates();
    ForEachSystem([&](WorldSystem& s) { s.IKPass(); });
    ProcessDestroys();
    AdvanceSceneLoad();
    inFrame_ = false;
    // Several LoadScene calls in one frame lead to one switch, to the last scene asked for. An
    // async load that is ready overrides them, because AdvanceSceneLoad writes pendingScene_ after
    // the game code has run.
    if (pendingScene_ >= 0) {
        int next = std::exchange(pendingScene_, -1);
        SwitchScene(next);
    }
}

// Rounds to the nearest number of frames: with dt at 1/60, 0.04 s is 2.4 frames and steps 2, while
// 0.045 s is 2.7 frames and steps 3. dt must be above zero.
void World::Advance(float seconds, float dt) {
    // Whole frames only; a remainder shorter than half a frame is not stepped.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::RunPendingStarts() {
    // Starts may add components whose Start must also run before their first Update.
    for (int round = 0; !pendingStart_.empty(); ++round) {
        if (round == kStartRounds) {
            // Entries that were disabled or destroyed may still be listed, so the warning counts
            // those that really need a Start.
            const auto waiting = std::count_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) {
                return !c->started_ && c->liveEnabled_ && !c->destroyQueued_;
            });
            if (waiting > 0)
                Debug::LogWarning("World: Starts still pending after " + std::to_string(kStartRounds) +
                                  " rounds in one frame (each Start adds a component that needs one); " +
                                  std::to_string(waiting) + " wait for the next frame. " +
                                  "Consider creating the components in Awake, or over several frames.");
            return;
        }
        std::vector<Component*> snapshot = pendingStart_;
        bool any = false;
        for (Component* c : snapshot) {
            if (c->started_ || !c->liveEnabled_ || c->destroyQueued_) continue;
            c->started_ = true;
            any = true;
            // The cast holds because SetComponentLive puts nothing but behaviours in this list.
            static_cast<Behaviour*>(c)->Start();
        }
        // Disabled ones are dropped as well; SetComponentLive lists them again when they come back
        // to life. What the Starts added stays for the next round.
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                           [](Component* c) { return c->started_ || !c->liveEnabled_; }),
                            pendingStart_.end());
        if (!any) break;
    }
}

// During a frame behaviours_ only grows (removal waits for the sweep at its end), so walking
// the first n entries by index walks the snapshot without copying it.
template <class F>
void World::ForEachUpdatable(F f) {
    walkingBehaviours_ = true;
    // Fixing the count keeps behaviours added during the pass out of it. The flags are read at
    // each turn, so one disabled by an earlier behaviour in the same pass is skipped.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->liveEnabled_ && b->started_ && !b->destroyQueued_) f(*b);
    }
    walkingBehaviours_ = false;
}

void World::RunUpdates() {
    ForEachUpdatable([](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdates() {
    ForEachUpdatable([](Behaviour& b) { b.LateUpdate(); });
}

// Works in rounds through the requests that are due. Memory is freed once, after the last round,
// so objects destroyed in an earlier round can still be reached by later callbacks.
void World::ProcessDestroys() {
    bool any = false;
    // OnDestroy may destroy more; keep going until nothing due is left.
    for (int round = 0;; ++round) {
        if (round == kDestroyRounds) {
            if (HasDueDestroy())
                Debug::LogWarning("World: destruction still cascading after " + std::to_string(kDestroyRounds) +
                                  " rounds in one frame (each OnDestroy destroys more); the rest goes next frame.");
            break;
        }
        std::vector<PendingDestroy> due;
        // Requests that are not yet due and still have a target move to the front and stay. Due
        // ones, and those whose target is gone, are taken out. The stable partition keeps the
        // order in which they were made.
        auto split = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(), [&](const PendingDestroy& p) {
            return p.due > time_.timeAsDouble + kTimeEpsilon && p.target;
        });
        std::move(split, pendingDestroy_.end(), std::back_inserter(due));
        pendingDestroy_.erase(split, pendingDestroy_.end());
        if (due.empty()) break;
        for (PendingDestroy& p : due) {
            Object* target = p.target.object();
            if (!target) continue;
            any = true;
            if (p.isObject) {
                DestroyNow(static_cast<GameObject*>(target));
            } else {
                DestroyComponentNow(static_cast<Component*>(target));
            }
        }
    }
    if (any) Sweep();
}

bool World::HasDueDestroy() const {
    return std::any_of(pendingDestroy_.begin(), pendingDestroy_.end(), [&](const PendingDestroy& p) {
        return p.target && p.due <= time_.timeAsDouble + kTimeEpsilon;
    });
}

// Frees what is marked. The raw pointer lists are cleaned first, because their tests read flags
// through pointers that would dangle once owned_ has let go. Surviving objects lose just their
// marked components.
void World::Sweep() {
    assert(!walkingBehaviours_ && "behaviours are swept only between passes");
    // Everything marked goes now, in one pass over each list.
    auto gone = [](auto* p) { return p->destroyQueued_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
    changedTransforms_.erase(std::remove_if(changedTransforms_.begin(), changedTransforms_.end(),
                                            [](Transform* t) { return t->gameObject()->destroyQueued_; }),
                             changedTransforms_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), gone), objects_.end());
    for (auto& o : owned_) {
        if (o->destroyQueued_) continue;
        auto& comps = o->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->destroyQueued_; }), comps.end());
    }
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](auto& o) { return o->destroyQueued_; }), owned_.end());
}

// Marks a whole tree and runs its callbacks; the memory stays until Sweep. It is detached first,
// so a surviving parent no longer lists it.
void World::DestroyNow(GameObject* object) {
    if (object->destroyQueued_) return;
    object->transform_.Relink(nullptr);
    std::vector<GameObject*> tree;
    PreOrder(object, [&](GameObject* o) { tree.push_back(o); });
    // The tree is marked in full before the first callback, so an OnDisable or OnDestroy that
    // searches the world does not find a half-destroyed sibling or child.
    for (GameObject* o : tree) {
        o->destroyQueued_ = true;
        o->transform_.destroyQueued_ = true;
    }
    for (GameObject* o : tree)
        for (auto& c : o->components_) DestroyComponentNow(c.get());
}

// Stops routines and invocations first, then runs OnDisable if the component was live and
// OnDestroy if it ever woke. The mark set at the start keeps a nested call from repeating this.
void World::DestroyComponentNow(Component* c) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        scheduler_.StopAll(b);
        scheduler_.CancelInvoke(b);
    }
    if (c->liveEnabled_) SetComponentLive(c, false);
    if (c->awoken_) c->OnDestroy();
}

int World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

// With duplicate names the scene registered first is found; -1 means there is none.
int World::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::LoadScene(int buildIndex) {
    GameContext::Scope in(context_);
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been registered.");
        return;
    }
    if (inFrame_) {
        pendingScene_ = buildIndex;
    } else {
        SwitchScene(buildIndex);
    }
}

void World::LoadScene(std::string_view name) {
    int index = SceneIndex(name);
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered.");
        return;
    }
    LoadScene(index);
}

// An invalid index returns an operation that is not tracked, so it makes no progress. One load is
// tracked at a time, and a new request takes the place of the previous one.
AsyncOperationPtr World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been registered.");
        return op;
    }
    asyncLoad_ = op;
    asyncScene_ = buildIndex;
    asyncFrames_ = 0;
    return op;
}

AsyncOperationPtr World::LoadSceneAsync(std::string_view name) {
    int index = SceneIndex(name);
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered.");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index);
}

void World::AdvanceSceneLoad() {
    if (!asyncLoad_) return;
    if (asyncFrames_ < kLoadFramesToReady) {
        ++asyncFrames_;
        // Frames 1 to 8 report 0.1 to 0.8. The ninth uses the literal because 0.1f * 9 rounds to a
        // float just above 0.9f, which would fail an exact comparison.
        asyncLoad_->progress = asyncFrames_ == kLoadFramesToReady ? 0.9f : 0.1f * static_cast<float>(asyncFrames_);
        return;
    }
    // First reached in the tenth frame, and again in each later one until activation is allowed.
    if (!asyncLoad_->allowSceneActivation) return;
    pendingScene_ = asyncScene_;
}

// Clears the old scene, frees it, then builds the new one. Systems hear of the unloading while the
// old objects still exist.
void World::SwitchScene(int buildIndex) {
    ++sceneLoads_;
    ForEachSystem([](WorldSystem& s) { s.SceneUnloading(); });
    // An OnDestroy may leave something behind (a wreck, an effect): it is part of the old
    // scene too, so keep going until nothing but the survivors is left.
    for (int round = 0;; ++round) {
        std::vector<GameObject*> roots;
        for (GameObject* o : objects_)
            if (!o->destroyQueued_ && !o->transform()->parent() && !o->survivesLoad_) roots.push_back(o);
        if (roots.empty()) break;
        if (round == kDestroyRounds) {
            Debug::LogWarning("World: the old scene still leaves objects behind after " +
                              std::to_string(kDestroyRounds) + " rounds of clearing (each OnDestroy creates more); " +
                              std::to_string(roots.size()) + " stay into the new scene.");
            break;
        }
        for (GameObject* r : roots) DestroyNow(r);
    }
    ProcessDestroys();
    // DestroyNow was called directly above, and ProcessDestroys sweeps just when it destroyed
    // something itself, so the old scene needs this sweep of its own.
    Sweep();

    // Set before the build, so the builder and the Awakes it leads to already see the new scene as
    // active.
    active_ = {scenes_[static_cast<size_t>(buildIndex)].name, buildIndex};
    // Taken out before the build, so that an async load started by the new scene is not mistaken
    // for the one finishing here.
    AsyncOperationPtr op = std::exchange(asyncLoad_, nullptr);
    asyncScene_ = -1;
    // SceneLoaded runs inside the build, after the objects exist but before their Awake.
    Build([&] {
        scenes_[static_cast<size_t>(buildIndex)].builder(*this);
        ForEachSystem([](WorldSystem& s) { s.SceneLoaded(); });
    });
    // Reported after Build has returned, so whoever sees isDone finds the new scene's active
    // objects awake.
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}
