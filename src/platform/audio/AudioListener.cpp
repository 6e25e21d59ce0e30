/*
 * Clamps the master volume on reading; a stored 1.5 yields 1 but stays stored.
 */
#include "platform/audio/AudioListener.h"

#include "platform/util/Mathf.h"

float AudioListener::effectiveVolume() { return Mathf::Clamp01(volume); }
