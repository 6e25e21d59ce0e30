/*
 * Connects a component to its world's services: timed calls and routines go to the scheduler with
 * this behaviour as owner, scene calls go straight to the World. Work is refused when the
 * behaviour is being destroyed or its object is inactive, so both start paths check that before
 * reaching the scheduler.
 */
#include "platform/core/Behaviour.h"

#include "platform/log/Debug.h"

Scheduler& Behaviour::scheduler() const { return world().scheduler(); }

// Either flag is enough, because destroying the object takes this component with it.
bool Behaviour::dying() const { return destroyQueued() || gameObject()->destroyQueued(); }

void Behaviour::Schedule(MethodKey key, std::function<void()> fn, float delay, double period) {
    // Its OnDisable/OnDestroy is running: whatever it schedules now would call a freed object.
    if (dying()) return;
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Invoke on inactive object '" + gameObject()->name + "' ignored; activate it first.");
        return;
    }
    // The owner and key passed here are what CancelInvoke and IsInvoking look up later. Invoke
    // passes a period of -1, InvokeRepeating its real one.
    scheduler().Invoke(this, key, std::move(fn), delay, period);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // An object on its way out counts as inactive: its routines were stopped already.
    if (!gameObject()->activeInHierarchy() || dying()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + gameObject()->name +
                          "' is inactive.");
        // The empty handle can be passed on freely: StopCoroutine ignores it and IsRunning answers
        // false.
        return {};
    }
    return scheduler().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (handle) scheduler().Stop(handle);
}

void Behaviour::StopAllCoroutines() { scheduler().StopAll(this); }

bool Behaviour::IsRunning(RoutineHandle handle) const { return handle && scheduler().IsRunning(handle); }

GameObject* Behaviour::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) const {
    return world().Instantiate(original, position, rotation, parent);
}

GameObject* Behaviour::Instantiate(const GameObject* original, Transform* parent) const {
    return world().Instantiate(original, parent);
}

void Behaviour::Destroy(GameObject* object, float delay) const { world().Destroy(object, delay); }
void Behaviour::Destroy(Component* component, float delay) const { world().Destroy(component, delay); }
GameObject* Behaviour::FindWithTag(std::string_view tag) const { return world().FindWithTag(tag); }
std::vector<GameObject*> Behaviour::FindGameObjectsWithTag(std::string_view tag) const {
    return world().FindGameObjectsWithTag(tag);
}
