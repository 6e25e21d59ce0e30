#pragma once
// How the navigation mesh is baked: the agent the level is carved for and the voxel size the
// geometry is sampled at. Read at each bake.
struct NavMeshBakeSettings {
    float agentRadius = 0.4f;     // m, clearance kept from walls, obstacles and edges, default 0.4, >= 0
    float agentHeight = 2.0f;     // m, headroom an agent needs, default 2, > 0
    float agentMaxClimb = 0.4f;   // m, highest step an agent walks up or down, default 0.4, >= 0
    float agentMaxSlope = 45.0f;  // degrees, steepest surface still walkable, default 45, 0..89
    float cellSize = 0.2f;        // m, horizontal voxel edge, default 0.2, > 0 (about radius / 2; finer is slower)
    float cellHeight = 0.1f;      // m, vertical voxel edge, default 0.1, > 0
};
