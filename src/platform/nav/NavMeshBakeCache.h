#pragma once
// The last successful bake of a world's navigation and exactly what it was baked from. A bake
// is a pure function of its boxes and settings, so when a level is loaded again unchanged (the
// restart after the player's death reloads the game scene) its mesh is handed back instead of
// the whole level being voxelised again; any change to a box or a setting, down to the last
// bit of a float, bakes anew. Failed bakes are never kept, so a retry really retries.
// Given a folder, a bake not kept here is looked for there first, and a fresh one is left there
// for the next process (NavMeshDiskCache).
#include "platform/nav/NavBox.h"
#include "platform/nav/NavMeshBakeSettings.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshDiskCache.h"

#include <filesystem>
#include <vector>

class NavMeshBakeCache {
public:
    // The bake of `boxes` with `settings`: the kept one when both match it, else the one in
    // `diskFolder` (empty: none), else a fresh one.
    const NavMeshBaker::Result& Bake(const std::vector<NavBox>& boxes, const NavMeshBakeSettings& settings,
                                     const std::filesystem::path& diskFolder = {});
    // How many bakes really ran.
    int bakesRun() const { return bakesRun_; }

private:
    bool Matches(const std::vector<NavBox>& boxes, const NavMeshBakeSettings& settings) const;

    bool kept_ = false;
    std::vector<NavBox> boxes_;
    NavMeshBakeSettings settings_;
    NavMeshBaker::Result result_;
    int bakesRun_ = 0;
    NavMeshDiskCache disk_;
};
