#pragma once
// A component: a piece of state and behaviour attached to one GameObject. Every component
// is copyable (Instantiate copies them field by field); the engine's own bookkeeping is not
// part of the copy.
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_), isBehaviour_(o.isBehaviour_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;
    Time& time() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Disabling a component stops its frame updates (not its routines or invocations).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the scene, and awake.
    bool isActiveAndEnabled() const { return liveEnabled_; }
    // Destroyed (on its own or with its object) and waiting for the end of the frame to go.
    bool destroyQueued() const { return destroyQueued_; }
    // A Behaviour. The engine looks for the behaviours of an object several times a frame (IK,
    // contact events); a run-time cast of every component each time was a large part of it.
    bool isBehaviour() const { return isBehaviour_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    struct BehaviourMark {};
    explicit Component(BehaviourMark) : isBehaviour_(true) {}

private:
    friend class GameObject;
    friend class World;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    CloneFn clone_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool liveEnabled_ = false;  // OnEnable has run and OnDisable has not since
    bool started_ = false;
    bool destroyQueued_ = false;
    bool isBehaviour_ = false;
};
