/*
 * Sets up a throwaway object with one source, starts it and queues the object's removal.
 */
#include "platform/audio/TemporarySound.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

AudioSource* TemporarySound::Play(World& world, const AudioClipPtr& clip, const Vector3& position) const {
    if (!clip) return nullptr;
    GameObject* holder = world.CreateGameObject(objectName);
    holder->transform()->SetPosition(position);
    AudioSource* source = holder->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = spatialBlend;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    source->rolloffMode = rolloffMode;
    // The clip must be assigned before this call, which does nothing without one.
    source->Play();
    // The returned source goes with its holder, so callers must not keep the pointer beyond this
    // delay.
    world.Destroy(holder, clip->length);
    return source;
}
