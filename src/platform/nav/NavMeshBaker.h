#pragma once
// Turns boxes of level geometry into navigation mesh data (a single tile covering them all).
// The data is an opaque blob that Navigation hands to its mesh; nothing here keeps state.
#include "platform/nav/NavBox.h"
#include "platform/nav/NavMeshBakeSettings.h"

#include <string>
#include <vector>

class NavMeshBaker {
public:
    // Raised whenever a change here changes the bytes some bake gives, so that meshes kept on
    // disk by an older build are never taken for this one's (NavMeshBakeTest pins a bake).
    static constexpr int kVersion = 1;

    struct Result {
        std::vector<unsigned char> data;  // mesh data; empty when nothing walkable came out
        int polygonCount = 0;
        std::string error;  // why the bake failed, empty on success or on an empty level
    };

    static Result Bake(const std::vector<NavBox>& boxes, const NavMeshBakeSettings& settings);
};
