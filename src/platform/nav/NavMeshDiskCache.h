#pragma once
// Baked navigation meshes kept in a folder between processes, so that a second run over the
// same level (the next game, every report or forecast worker) loads the mesh instead of baking
// it. A file is named and keyed by a SHA-256 of everything the bake's bytes follow from: the
// boxes and settings bit for bit, this baker's version and the Recast and Detour libraries
// loaded. It carries a SHA-256 of its mesh, checked before a byte reaches Detour: a file that
// is damaged, cut short or of another key is reported in one line and treated as absent, and
// the fresh bake replaces it. Files are replaced whole (temporary file + rename), so processes
// sharing the folder never read half a file. A folder that cannot be written is reported once;
// baking goes on as without a cache.
#include "platform/nav/NavBox.h"
#include "platform/nav/NavMeshBakeSettings.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/util/Sha256.h"

#include <filesystem>
#include <optional>
#include <vector>

class NavMeshDiskCache {
public:
    using Key = Sha256::Digest;

    // Empty: no folder, nothing is read or written.
    void SetFolder(const std::filesystem::path& folder);
    bool enabled() const { return !folder_.empty(); }

    static Key KeyFor(const std::vector<NavBox>& boxes, const NavMeshBakeSettings& settings);
    std::filesystem::path FileFor(const Key& key) const;

    // The mesh kept under `key`, when the folder holds a sound file for it.
    std::optional<NavMeshBaker::Result> Load(const Key& key) const;
    // Keeps a successful, non-empty bake under `key`.
    void Store(const Key& key, const NavMeshBaker::Result& result);

private:
    std::filesystem::path folder_;
    bool warnedUnwritable_ = false;
};
