#pragma once
// What a load asks the network for beyond the unit id. The simulated network does no
// targeting, so the default request is the only one there is; it stays a type so load calls
// keep the shape a real SDK gives them.
struct AdRequest {};
