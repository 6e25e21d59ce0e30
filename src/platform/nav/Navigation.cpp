#include "platform/nav/Navigation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavCoasting.h"
#include "platform/nav/NavCorridor.h"
#include "platform/nav/NavCrowdParams.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBakeCache.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavPathLength.h"
#include "platform/nav/NavWalkableBounds.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The crowd's reach when it places an agent: twice this sideways, 1.5 times up or down.
constexpr float kPlacementRadius = 1.0f;
constexpr int kQueryNodes = 4096;
// A transform further than this from where the crowd left it was moved from outside.
constexpr float kMovedEpsilon = 1e-4f;
// Slower than this an agent keeps its facing.
constexpr float kFacingMinSpeed = 0.1f;
// Closer than this beyond the stopping distance counts as arrived.
constexpr float kArrivalSlack = 0.05f;
// Destinations are looked up in boxes of these half widths, nearest first.
constexpr float kTargetSearchRadii[] = {2.0f, 8.0f, 32.0f};
// m inside the walkable bounds a target beyond them is brought to.
constexpr float kEdgeInset = 0.01f;
// The most frames a far agent may go without thinking.
constexpr int kMaxCoarseInterval = 8;

void ToArray(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 FromArray(const float* a) { return {a[0], a[1], a[2]}; }
float Dist(const float* a, const float* b) { return dtVdist(a, b); }

}  // namespace

struct Navigation::Impl {
    struct Entry {
        Ref<NavMeshAgent> agent;
        bool used = false;
        int crowdIndex = -1;  // -1: not in the crowd (off the mesh, or no mesh)
        bool hasPath = false;
        bool warnedOffMesh = false;
        Vector3 destination;
        float remaining = 0;   // m, path length ahead as of the last step or request
        bool remainingStale = false;  // a request changed the path since `remaining` was measured
        Vector3 lastPosition;  // world position the crowd last wrote or placed the agent from
    };

    World& world;
    Navigation& owner;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int crowdSize = 0;
    int polygons = 0;
    float meshMin[3] = {0, 0, 0};
    float meshMax[3] = {0, 0, 0};
    float climb = 0;  // m, the mesh's walkable climb
    unsigned steps = 0;  // crowd steps taken; spreads work done every few steps over the agents
    std::vector<int> crowdToSlot;
    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::vector<int> coasting;  // crowd indices left out of this frame's update
    int liveAgents = 0;
    NavMeshBakeCache bakes;
    // Bakes on demand happen once per change of the sources, so a level without any does
    // not bake every frame.
    bool bakeTried = false;
    unsigned sourcesVersion = 0;
    unsigned triedVersion = 0;

    Impl(World& w, Navigation& o) : world(w), owner(o) {}
    ~Impl() { FreeMesh(); }

    // ---- mesh ----

    void FreeMesh() {
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        crowdSize = 0;
        polygons = 0;
        crowdToSlot.clear();
        for (Entry& e : entries) e.crowdIndex = -1;
    }

    std::vector<NavBox> CollectSources() const {
        std::vector<NavBox> boxes;
        for (NavMeshSource* s : world.FindObjectsOfType<NavMeshSource>())
            if (s->enabled()) boxes.push_back(s->WorldBox());
        return boxes;
    }

    bool BakeNow(bool warnIfEmpty) {
        bakeTried = true;
        triedVersion = sourcesVersion;
        std::vector<NavBox> boxes = CollectSources();
        const NavMeshBaker::Result& result = bakes.Bake(boxes, owner.bakeSettings, owner.bakeCacheFolder);
        FreeMesh();
        if (!result.error.empty()) {
            Debug::LogError("Navigation bake failed (" + result.error + "); agents stay off the navigation mesh.");
            return false;
        }
        if (result.data.empty()) {
            if (warnIfEmpty)
                Debug::LogWarning(boxes.empty() ? "Navigation: nothing to bake; add NavMeshSource boxes to the ground "
                                                  "and obstacles, then call Bake()."
                                                : "Navigation: the NavMeshSource boxes leave no walkable area; check "
                                                  "the ground box and the agent size in bakeSettings.");
            return false;
        }
        if (!LoadMesh(result.data)) {
            FreeMesh();
            Debug::LogError("Navigation: out of memory loading the navigation mesh.");
            return false;
        }
        polygons = result.polygonCount;
        RebuildCrowd(std::max({1, owner.crowdCapacity, liveAgents}));
        return true;
    }

    bool LoadMesh(const std::vector<unsigned char>& blob) {
        const int size = static_cast<int>(blob.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(blob.size(), DT_ALLOC_PERM));
        mesh = dtAllocNavMesh();
        query = dtAllocNavMeshQuery();
        if (!data || !mesh || !query) {
            dtFree(data);
            return false;
        }
        std::memcpy(data, blob.data(), blob.size());
        if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
            dtFree(data);
            return false;
        }
        if (dtStatusFailed(query->init(mesh, kQueryNodes))) return false;
        const dtNavMesh* constMesh = mesh;
        const dtMeshTile* tile = constMesh->getTile(0);
        NavWalkableBounds::Of(*tile, kEdgeInset, meshMin, meshMax);
        climb = tile->header->walkableClimb;
        return true;
    }

    void EnsureMesh() {
        if (mesh || (bakeTried && triedVersion == sourcesVersion)) return;
        BakeNow(true);
    }

    // ---- crowd ----

    // A new crowd of `capacity`, with every enabled agent placed again where it stands, in
    // slot order, keeping its velocity and destination.
    void RebuildCrowd(int capacity) {
        std::vector<std::pair<bool, Vector3>> velocities(entries.size(), {false, Vector3::zero()});
        for (size_t s = 0; s < entries.size(); ++s)
            if (crowd && entries[s].used && entries[s].crowdIndex >= 0)
                velocities[s] = {true, FromArray(crowd->getAgent(entries[s].crowdIndex)->vel)};
        if (crowd) dtFreeCrowd(crowd);
        crowd = dtAllocCrowd();
        if (!crowd || !crowd->init(capacity, kPlacementRadius, mesh)) {
            if (crowd) dtFreeCrowd(crowd);
            crowd = nullptr;
            crowdSize = 0;
            Debug::LogError("Navigation: out of memory for a crowd of " + std::to_string(capacity) + " agents.");
            for (Entry& e : entries) e.crowdIndex = -1;
            return;
        }
        crowdSize = capacity;
        crowdToSlot.assign(static_cast<size_t>(capacity), -1);
        NavCrowdParams::ConfigureAvoidance(*crowd);
        for (size_t s = 0; s < entries.size(); ++s) {
            Entry& e = entries[s];
            e.crowdIndex = -1;
            if (!e.used) continue;
            if (!Place(static_cast<int>(s), e.lastPosition)) {
                e.hasPath = false;
                continue;
            }
            if (velocities[s].first) SetAgentVelocity(e, velocities[s].second);
            if (e.hasPath) Replan(e);
        }
    }

    // Adds the agent of `slot` at the mesh point nearest `position`; false when there is none
    // in reach (the agent is then off the mesh). A member it already has in the crowd leaves
    // first: a second one left standing on the same spot would shove the agent aside.
    bool Place(int slot, const Vector3& position) {
        Entry& e = entries[static_cast<size_t>(slot)];
        RemoveFromCrowd(e);
        NavMeshAgent* a = e.agent.get();
        if (!crowd || !a) return false;
        float pos[3], nearest[3];
        ToArray(position, pos);
        dtPolyRef ref = 0;
        query->findNearestPoly(pos, crowd->getQueryHalfExtents(), &filter, &ref, nearest);
        if (!ref) return false;
        const dtCrowdAgentParams params = NavCrowdParams::For(*a, std::max(0.0f, a->speed));
        int index = crowd->addAgent(pos, &params);
        if (index < 0) {
            RebuildCrowd(crowdSize * 2);  // places this agent too, as it is already in the table
            return e.crowdIndex >= 0;
        }
        if (crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
            crowd->removeAgent(index);
            return false;
        }
        crowdToSlot[static_cast<size_t>(index)] = slot;
        e.crowdIndex = index;
        e.warnedOffMesh = false;
        const float still[3] = {0, 0, 0};
        crowd->requestMoveVelocity(index, still);
        return true;
    }

    void RemoveFromCrowd(Entry& e) {
        if (crowd && e.crowdIndex >= 0) {
            crowd->removeAgent(e.crowdIndex);
            crowdToSlot[static_cast<size_t>(e.crowdIndex)] = -1;
        }
        e.crowdIndex = -1;
    }

    void SetAgentVelocity(Entry& e, const Vector3& v) {
        dtCrowdAgent* ag = crowd->getEditableAgent(e.crowdIndex);
        ToArray(v, ag->vel);
        ToArray(v, ag->nvel);
        ToArray(v, ag->dvel);
    }

    // ---- paths ----

    // The mesh point nearest `target`. A point beyond the mesh is looked up at its edge,
    // so "run 50 m that way" still leads somewhere. `hint` is a polygon the point is likely
    // over (the one the last request ended on): standing over it within climbing height it is
    // as near as any polygon can be, which spares the box search.
    bool FindTarget(const Vector3& target, dtPolyRef& ref, float* out, dtPolyRef hint = 0,
                    bool* overHint = nullptr) const {
        float center[3];
        ToArray(target, center);
        for (int i = 0; i < 3; ++i) center[i] = std::clamp(center[i], meshMin[i], meshMax[i]);
        bool over = false;
        if (hint && dtStatusSucceed(query->closestPointOnPoly(hint, center, out, &over)) && over &&
            std::fabs(center[1] - out[1]) <= climb) {
            ref = hint;
            if (overHint) *overHint = true;
            return true;
        }
        for (float r : kTargetSearchRadii) {
            const float extents[3] = {r, std::max(4.0f, r), r};
            ref = 0;
            query->findNearestPoly(center, extents, &filter, &ref, out);
            if (ref) return true;
        }
        return false;
    }

    // Plans the whole path at once and hands it to the agent's corridor, so a request never
    // waits in the crowd's queue (many agents re-aiming at a moving player would starve it).
    // `overLast`: the target stands over the polygon the last request ended on.
    bool PlanPath(Entry& e, dtPolyRef targetRef, const float* targetPos, bool overLast = false) {
        dtCrowdAgent* ag = crowd->getEditableAgent(e.crowdIndex);
        const bool samePolygon = e.hasPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
                                 ag->targetRef == targetRef && ag->corridor.getLastPoly() == targetRef;
        if (samePolygon) {
            if (!overLast || !NavCorridor::MoveTargetOverLastPolygon(ag->corridor, targetPos))
                ag->corridor.moveTargetPosition(targetPos, query, &filter);
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
        } else if (!NavCorridor::Plan(*query, filter, *ag, targetRef, targetPos)) {
            return false;
        }
        e.hasPath = true;
        e.destination = FromArray(ag->targetPos);
        // Measured when someone asks: most requests are followed by a step that measures it anyway.
        e.remainingStale = true;
        return true;
    }

    void Replan(Entry& e) {
        float target[3];
        dtPolyRef ref = 0;
        e.hasPath = FindTarget(e.destination, ref, target) && PlanPath(e, ref, target);
    }

    // The speed the crowd may use this step: zero when held or arrived, and with autoBraking
    // no faster than lets the agent stop at its stopping distance.
    float StepSpeed(Entry& e, const NavMeshAgent& a) const {
        if (a.isStopped) return 0;
        float speed = std::max(0.0f, a.speed);
        if (!e.hasPath) return speed;
        const float stop = std::max(0.0f, a.stoppingDistance);
        if (e.remainingStale && FarFromStopping(e, a, speed)) return speed;
        const float slack = Remaining(e) - stop;
        if (slack <= kArrivalSlack) return 0;
        if (a.autoBraking) speed = std::min(speed, std::sqrt(2.0f * std::max(0.01f, a.acceleration) * slack));
        return speed;
    }

    // The path length ahead, measured now if a request changed the path since the last step.
    float Remaining(Entry& e) const {
        if (e.remainingStale && e.crowdIndex >= 0) e.remaining = NavPathLength::Corridor(*query, *crowd->getAgent(e.crowdIndex));
        e.remainingStale = false;
        return e.remaining;
    }

    // Whether the straight line to the end of the path, which no path is shorter than, already
    // leaves room to run at `speed` and still brake in time; then the exact length cannot matter.
    bool FarFromStopping(const Entry& e, const NavMeshAgent& a, float speed) const {
        if (e.crowdIndex < 0) return false;
        const dtCrowdAgent* ag = crowd->getAgent(e.crowdIndex);
        const float slack = Dist(ag->npos, ag->targetPos) - std::max(0.0f, a.stoppingDistance);
        if (slack <= kArrivalSlack) return false;
        return !a.autoBraking || 2.0f * std::max(0.01f, a.acceleration) * slack >= speed * speed;
    }

    // ---- the frame ----

    void Step(float dt) {
        if (liveAgents == 0) return;
        EnsureMesh();
        if (!crowd) return;
        ReadTransforms();
        if (dt > 0) {
            LeaveOutFarAgents();
            crowd->update(dt, nullptr);
            CoastFarAgents(dt);
        }
        WriteTransforms(dt);
        ++steps;
    }

    // The far agents whose turn to think it is not sit this update out; the crowd's update
    // skips inactive agents entirely, its neighbour grid included.
    void LeaveOutFarAgents() {
        coasting.clear();
        const unsigned interval = static_cast<unsigned>(std::clamp(owner.coarseInterval, 1, kMaxCoarseInterval));
        if (interval == 1 || !owner.keepsDetail) return;
        for (size_t s = 0; s < entries.size(); ++s) {
            const Entry& e = entries[s];
            if (!e.used || e.crowdIndex < 0 || (steps + static_cast<unsigned>(s)) % interval == 0) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(e.crowdIndex);
            if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING || owner.keepsDetail(e.lastPosition)) continue;
            ag->active = false;
            coasting.push_back(e.crowdIndex);
        }
    }

    void CoastFarAgents(float dt) {
        for (int index : coasting) {
            dtCrowdAgent* ag = crowd->getEditableAgent(index);
            ag->active = true;
            NavCoasting::Coast(*ag, *query, filter, dt);
        }
        coasting.clear();
    }

    // Picks up transforms moved from outside and the fields changed since the last step.
    void ReadTransforms() {
        for (size_t s = 0; s < entries.size(); ++s) {
            Entry& e = entries[s];
            NavMeshAgent* a = e.agent.get();
            if (!e.used || !a) continue;
            const Vector3 position = a->transform()->position();
            const bool moved = (position - e.lastPosition).sqrMagnitude() > kMovedEpsilon * kMovedEpsilon;
            if (moved) {
                e.lastPosition = position;
                RemoveFromCrowd(e);
                if (Place(static_cast<int>(s), position) && e.hasPath) Replan(e);
                if (e.crowdIndex < 0) e.hasPath = false;
            }
            if (e.crowdIndex < 0) continue;
            const dtCrowdAgentParams params = NavCrowdParams::For(*a, StepSpeed(e, *a), crowd->getAgent(e.crowdIndex),
                                                                  steps + static_cast<unsigned>(s));
            crowd->updateAgentParameters(e.crowdIndex, &params);
        }
    }

    void WriteTransforms(float dt) {
        for (Entry& e : entries) {
            NavMeshAgent* a = e.agent.get();
            if (!e.used || !a || e.crowdIndex < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(e.crowdIndex);
            Transform* t = a->transform();
            const Vector3 position = FromArray(ag->npos);
            if ((position - e.lastPosition).sqrMagnitude() > 0) t->SetPosition(position);
            e.lastPosition = t->position();
            if (a->updateRotation) Face(*t, FromArray(ag->vel), a->angularSpeed * dt);
            if (e.hasPath &&
                (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_FAILED))
                e.hasPath = false;
            e.remaining = e.hasPath ? NavPathLength::AfterStep(*query, *ag, *a) : 0;
            e.remainingStale = false;
        }
    }

    static void Face(Transform& t, const Vector3& velocity, float maxDegrees) {
        const Vector3 flat{velocity.x, 0, velocity.z};
        if (flat.sqrMagnitude() < kFacingMinSpeed * kFacingMinSpeed || maxDegrees <= 0) return;
        const Quaternion current = t.rotation();
        const Quaternion next = Quaternion::RotateTowards(current, Quaternion::LookRotation(flat), maxDegrees);
        if (next != current) t.SetRotation(next);
    }

    // ---- agents ----

    Entry* Find(int slot) {
        if (slot < 0 || static_cast<size_t>(slot) >= entries.size() || !entries[static_cast<size_t>(slot)].used)
            return nullptr;
        return &entries[static_cast<size_t>(slot)];
    }
    const Entry* Find(int slot) const { return const_cast<Impl*>(this)->Find(slot); }

    void WarnOffMesh(Entry& e, const char* operation) {
        if (e.warnedOffMesh) return;
        e.warnedOffMesh = true;
        NavMeshAgent* a = e.agent.get();
        Debug::LogWarning(std::string("NavMeshAgent on '") + (a ? a->gameObject()->name : std::string("?")) +
                          "': " + operation +
                          " needs the agent on the navigation mesh; move it within reach of the mesh or "
                          "call Warp.");
    }
};

Navigation::Navigation(World& world) : impl_(std::make_unique<Impl>(world, *this)) {}
Navigation::~Navigation() = default;

bool Navigation::Bake() { return impl_->BakeNow(true); }
bool Navigation::hasNavMesh() const { return impl_->mesh != nullptr; }
int Navigation::polygonCount() const { return impl_->polygons; }
int Navigation::agentCount() const { return impl_->liveAgents; }

int Navigation::agentsOnNavMesh() const {
    int n = 0;
    for (const Impl::Entry& e : impl_->entries) n += e.used && e.crowdIndex >= 0;
    return n;
}

std::optional<Vector3> Navigation::SamplePosition(const Vector3& position, float maxDistance) {
    impl_->EnsureMesh();
    if (!impl_->query || maxDistance < 0) return std::nullopt;
    float center[3], extents[3] = {maxDistance, maxDistance, maxDistance}, nearest[3];
    ToArray(position, center);
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, nearest);
    if (!ref || Dist(center, nearest) > maxDistance) return std::nullopt;
    return FromArray(nearest);
}

void Navigation::NavigationStep(float dt) { impl_->Step(dt); }

void Navigation::SceneLoaded() {
    // A scene without level geometry (a menu) bakes nothing and says nothing.
    impl_->BakeNow(false);
}

void Navigation::SceneUnloading() {
    // The level of detail is the scene's: what it looked at is gone with it.
    keepsDetail = nullptr;
    coarseInterval = 1;
    impl_->FreeMesh();
    impl_->bakeTried = false;
}

int Navigation::Register(NavMeshAgent* agent) {
    Impl& m = *impl_;
    int slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(m.entries.size());
        m.entries.emplace_back();
    }
    Impl::Entry& e = m.entries[static_cast<size_t>(slot)];
    e = Impl::Entry{};
    e.agent = agent;
    e.used = true;
    e.lastPosition = agent->transform()->position();
    ++m.liveAgents;
    m.EnsureMesh();
    if (m.crowd) m.Place(slot, e.lastPosition);
    return slot;
}

void Navigation::Unregister(int slot) {
    Impl::Entry* e = impl_->Find(slot);
    if (!e) return;
    impl_->RemoveFromCrowd(*e);
    *e = Impl::Entry{};
    impl_->freeSlots.push_back(slot);
    --impl_->liveAgents;
}

void Navigation::SourcesChanged() { ++impl_->sourcesVersion; }

bool Navigation::SetDestination(int slot, const Vector3& target) {
    Impl& m = *impl_;
    m.EnsureMesh();
    Impl::Entry* e = m.Find(slot);
    if (!e) return false;
    if (e->crowdIndex < 0) {
        m.WarnOffMesh(*e, "SetDestination");
        return false;
    }
    float pos[3];
    dtPolyRef ref = 0;
    const dtCrowdAgent* ag = m.crowd->getAgent(e->crowdIndex);
    bool overLast = false;
    if (!m.FindTarget(target, ref, pos, e->hasPath ? ag->targetRef : 0, &overLast)) return false;
    return m.PlanPath(*e, ref, pos, overLast);
}

void Navigation::ResetPath(int slot) {
    Impl::Entry* e = impl_->Find(slot);
    if (!e) return;
    e->hasPath = false;
    e->remaining = 0;
    if (e->crowdIndex < 0) return;
    const float still[3] = {0, 0, 0};
    impl_->crowd->requestMoveVelocity(e->crowdIndex, still);
}

bool Navigation::Warp(int slot, const Vector3& position) {
    Impl& m = *impl_;
    m.EnsureMesh();
    Impl::Entry* e = m.Find(slot);
    if (!e || !m.crowd) return false;
    float pos[3], nearest[3];
    ToArray(position, pos);
    dtPolyRef ref = 0;
    m.query->findNearestPoly(pos, m.crowd->getQueryHalfExtents(), &m.filter, &ref, nearest);
    if (!ref) return false;
    m.RemoveFromCrowd(*e);
    e->hasPath = false;
    e->remaining = 0;
    if (!m.Place(slot, position)) return false;
    Transform* t = e->agent->transform();
    t->SetPosition(FromArray(m.crowd->getAgent(e->crowdIndex)->npos));
    e->lastPosition = t->position();
    return true;
}

bool Navigation::IsOnNavMesh(int slot) {
    impl_->EnsureMesh();
    const Impl::Entry* e = impl_->Find(slot);
    return e && e->crowdIndex >= 0;
}

bool Navigation::HasPath(int slot) const {
    const Impl::Entry* e = impl_->Find(slot);
    return e && e->hasPath;
}

float Navigation::RemainingDistance(int slot) const {
    Impl::Entry* e = impl_->Find(slot);
    return e && e->hasPath ? impl_->Remaining(*e) : 0.0f;
}

Vector3 Navigation::Destination(int slot) const {
    const Impl::Entry* e = impl_->Find(slot);
    return e ? e->destination : Vector3::zero();
}

Vector3 Navigation::Velocity(int slot) const {
    const Impl::Entry* e = impl_->Find(slot);
    if (!e || e->crowdIndex < 0) return Vector3::zero();
    return FromArray(impl_->crowd->getAgent(e->crowdIndex)->vel);
}

void Navigation::SetVelocity(int slot, const Vector3& velocity) {
    Impl::Entry* e = impl_->Find(slot);
    if (e && e->crowdIndex >= 0) impl_->SetAgentVelocity(*e, velocity);
}
