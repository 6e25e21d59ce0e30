/*
 * Forwards an agent's calls to the world's Navigation, naming the agent by its slot index.
 * OnEnable obtains the index and OnDisable gives it up; -1 means no slot. Without a slot, or when
 * findSystem yields no Navigation, queries answer false or zero and commands change nothing.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/nav/Navigation.h"

#include <string>

namespace {
Navigation* NavigationOf(const Component& c) { return c.world().findSystem<Navigation>(); }
}  // namespace

void NavMeshAgent::OnEnable() { slot_.index = world().system<Navigation>().Register(this); }

void NavMeshAgent::OnDisable() {
    // Makes a repeated disable, or one without a slot, harmless.
    if (slot_.index < 0) return;
    if (Navigation* nav = NavigationOf(*this)) nav->Unregister(slot_.index);
    // Cleared even when Navigation is already gone, so later calls cannot address a row this agent
    // no longer holds.
    slot_.index = -1;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // Checked before Navigation is asked, since -1 names no row; the warning tells this case from
    // a target that Navigation refuses.
    if (slot_.index < 0) {
        Debug::LogWarning("NavMeshAgent on '" + name() +
                          "': SetDestination needs an enabled agent on an active object; enable it first.");
        return false;
    }
    return world().system<Navigation>().SetDestination(slot_.index, target);
}

void NavMeshAgent::ResetPath() {
    if (Navigation* nav = NavigationOf(*this); nav && slot_.index >= 0) nav->ResetPath(slot_.index);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    Navigation* nav = NavigationOf(*this);
    return nav && slot_.index >= 0 && nav->Warp(slot_.index, position);
}

bool NavMeshAgent::isOnNavMesh() const {
    Navigation* nav = NavigationOf(*this);
    return nav && slot_.index >= 0 && nav->IsOnNavMesh(slot_.index);
}

bool NavMeshAgent::hasPath() const {
    Navigation* nav = NavigationOf(*this);
    return nav && slot_.index >= 0 && nav->HasPath(slot_.index);
}

float NavMeshAgent::remainingDistance() const {
    Navigation* nav = NavigationOf(*this);
    // 0 also stands for having no slot, so 0 alone does not prove arrival.
    return nav && slot_.index >= 0 ? nav->RemainingDistance(slot_.index) : 0.0f;
}

Vector3 NavMeshAgent::destination() const {
    Navigation* nav = NavigationOf(*this);
    return nav && slot_.index >= 0 ? nav->Destination(slot_.index) : Vector3::zero();
}

Vector3 NavMeshAgent::velocity() const {
    Navigation* nav = NavigationOf(*this);
    return nav && slot_.index >= 0 ? nav->Velocity(slot_.index) : Vector3::zero();
}

void NavMeshAgent::SetVelocity(const Vector3& v) {
    if (Navigation* nav = NavigationOf(*this); nav && slot_.index >= 0) nav->SetVelocity(slot_.index, v);
}
