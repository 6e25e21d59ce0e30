#pragma once
// Scenes are registered builders: a scene load destroys what does not survive loads and
// runs the builder again, so the new scene's components start afresh.
#include <functional>
#include <memory>
#include <string>

class World;

using SceneBuilder = std::function<void(World&)>;

struct Scene {
    std::string name;     // as registered, e.g. "Game"
    int buildIndex = -1;  // registration order, from 0; -1 before any scene loaded
};

// The handle a LoadSceneAsync caller polls.
struct AsyncOperation {
    float progress = 0;               // 0..0.9 while loading, 1 once the new scene is active
    bool allowSceneActivation = true; // false holds the switch at 0.9 until set true
    bool isDone = false;              // true once the new scene is active
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;
