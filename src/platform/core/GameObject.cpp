/*
 * Stores layer, active flag and components, and tells the World of a change only after it is
 * stored, so the World finds the new state.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

GameObject::GameObject(World& world, std::string name_, bool inScene)
    : name(std::move(name_)), world_(&world), inScene_(inScene) {
    // The transform is a member and not an entry in components_, so it gets its owner here instead
    // of in Attach.
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (!inScene_) return false;
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    world_->LayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActivation(this);
}

bool GameObject::survivesSceneLoad() const { return transform_.root()->gameObject()->survivesLoad_; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // Taken before the move below empties c.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->ComponentAdded(raw);
}
