/*
 * Answers a component's questions through the GameObject it is attached to; gameObject_ is null
 * until Attach sets it, so a component's constructor cannot use these getters.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
Time& Component::time() const { return gameObject_->world().time(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment only the flag is stored, as there is no object to refresh.
    if (gameObject_) world().RefreshActivation(gameObject_);
}
