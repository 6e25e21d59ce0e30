/*
 * Answers a bake request from the result in memory, then from disk, and bakes only when both miss.
 * A memory hit needs boxes and settings that are bitwise equal to the kept copies; the disk is
 * asked by a key made from the same inputs. The returned reference is to result_, so the next miss
 * overwrites what it refers to.
 */
#include "platform/nav/NavMeshBakeCache.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// A field added to either must be compared below too, or a changed level could get an old mesh.
static_assert(sizeof(NavMeshBakeSettings) == 6 * sizeof(float));
static_assert(sizeof(NavBox) == sizeof(Vector3) * 2 + sizeof(Quaternion) + sizeof(float));

// Bit for bit: 0.0 and -0.0, or two NaNs, are not taken for one another.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const Quaternion& a, const Quaternion& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}
// Compared field by field because padding bytes after walkable may differ between equal boxes.
bool Same(const NavBox& a, const NavBox& b) {
    return Same(a.center, b.center) && Same(a.rotation, b.rotation) && Same(a.halfExtents, b.halfExtents) &&
           a.walkable == b.walkable;
}
bool Same(const NavMeshBakeSettings& a, const NavMeshBakeSettings& b) {
    return Same(a.agentRadius, b.agentRadius) && Same(a.agentHeight, b.agentHeight) &&
           Same(a.agentMaxClimb, b.agentMaxClimb) && Same(a.agentMaxSlope, b.agentMaxSlope) &&
           Same(a.cellSize, b.cellSize) && Same(a.cellHeight, b.cellHeight);
}

}  // namespace

const NavMeshBaker::Result& NavMeshBakeCache::Bake(const std::vector<NavBox>& boxes,
                                                   const NavMeshBakeSettings& settings,
                                                   const std::filesystem::path& diskFolder) {
    // A hit returns before diskFolder is looked at, so a changed folder takes effect only at the
    // next miss.
    if (Matches(boxes, settings)) return result_;
    disk_.SetFolder(diskFolder);
    NavMeshDiskCache::Key key{};
    std::optional<NavMeshBaker::Result> stored;
    if (disk_.enabled()) {
        key = NavMeshDiskCache::KeyFor(boxes, settings);
        stored = disk_.Load(key);
    }
    if (stored) {
        result_ = std::move(*stored);
    } else {
        result_ = NavMeshBaker::Bake(boxes, settings);
        ++bakesRun_;
        disk_.Store(key, result_);
    }
    // A failed result is still returned with its error, but kept_ stays false, so Matches rejects
    // it and the next call tries again.
    kept_ = result_.error.empty();
    if (kept_) {
        boxes_ = boxes;
        settings_ = settings;
    }
    return result_;
}

bool NavMeshBakeCache::Matches(const std::vector<NavBox>& boxes, const NavMeshBakeSettings& settings) const {
    // The size check must come before the loop, which indexes both lists. Order counts: the same
    // boxes in another order are a miss.
    if (!kept_ || boxes.size() != boxes_.size() || !Same(settings, settings_)) return false;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!Same(boxes[i], boxes_[i])) return false;
    return true;
}
