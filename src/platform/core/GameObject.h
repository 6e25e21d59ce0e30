#pragma once
// A node of the scene: name, tag, layer, an active flag, a Transform and components.
// Scene objects are created through the World; templates are inactive trees outside the
// scene that Instantiate copies.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Behaviour;
class World;

class GameObject : public Object {
public:
    std::string name;              // shown in logs and found by Transform::Find
    std::string tag = "Untagged";  // searched by World::FindWithTag

    GameObject(World& world, std::string name, bool inScene);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    // 0..31, for physics layer masks. Set through SetLayer, so the engine systems that sort
    // objects by layer hear of it.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and part of the scene (templates never are).
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isTemplate() const { return !inScene_; }
    // Marked to survive scene loads (set on the root through World::DontDestroyOnLoad).
    bool survivesSceneLoad() const;
    bool destroyQueued() const { return destroyQueued_; }

    // Adds a component. On an active scene object its Awake and OnEnable run at once (or
    // when the current World::Build batch ends).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
        static_assert(std::is_copy_constructible_v<T>, "components must be copyable");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->clone_ = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return const_cast<Transform*>(&transform_);
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && inScene_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    // Behaviours are marked (Component::isBehaviour); other classes go by run-time type.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_same_v<T, Behaviour>) {
            return c->isBehaviour() ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && inScene_ && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    bool inScene_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesLoad_ = false;
    bool destroyQueued_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;  // not including the transform
};

template <class T>
T* Component::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) return gameObject_->transform();
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
