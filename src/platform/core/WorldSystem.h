#pragma once
// An engine service that lives beside the scene (physics, navigation, animation) and takes
// part in the frame at fixed points. Created on first use by World::system<T>().
class GameObject;
class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float /*dt*/) {}        // each 0.02 s physics step
    virtual void NavigationStep(float /*dt*/) {}   // after routines, before LateUpdate
    virtual void IKPass() {}                       // after LateUpdate
    virtual void SceneLoaded() {}                  // after a scene's builder ran
    virtual void SceneUnloading() {}               // before a scene's objects are destroyed
    virtual void LayerChanged(GameObject& /*object*/) {}  // the object's layer was set to another
};
