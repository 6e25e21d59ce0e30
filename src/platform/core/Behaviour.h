#pragma once
// A scripted component: frame hooks, contact notifications, timed invocations and routines.
// Game components derive from it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/sched/Routine.h"
#include "platform/sched/Scheduler.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"
// The finding conveniences below forward to the world's own, so their bodies need its class.
// The world, for its part, needs nothing of this header.
#include "platform/core/World.h"

#include <string_view>
#include <vector>

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() : Component(BehaviourMark{}) {}
    Behaviour(const Behaviour& o) : Component(o) {}
    ~Behaviour() override = default;

    // Frame hooks.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    // Contacts, from the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Timed invocations of one of this behaviour's own methods, keyed by the method.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        Schedule(MethodKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1.0);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float firstDelay, float period) {
        Schedule(MethodKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, firstDelay, period);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        scheduler().CancelInvoke(this, MethodKey::Of(method));
    }
    void CancelInvoke() { scheduler().CancelInvoke(this); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return scheduler().IsInvoking(const_cast<Behaviour*>(this), MethodKey::Of(method));
    }
    bool IsInvoking() const { return scheduler().IsInvoking(const_cast<Behaviour*>(this)); }

    // Routines. Starting one on an inactive object logs a warning and starts nothing.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    // Scene conveniences, forwarded to the World.
    GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) const;
    void Destroy(GameObject* object, float delay = 0) const;
    void Destroy(Component* component, float delay = 0) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

private:
    bool dying() const;
    Scheduler& scheduler() const;
    void Schedule(MethodKey key, std::function<void()> fn, float delay, double period);
};

template <class T>
T* Behaviour::FindObjectOfType(bool includeInactive) const {
    return world().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> Behaviour::FindObjectsOfType(bool includeInactive) const {
    return world().FindObjectsOfType<T>(includeInactive);
}
