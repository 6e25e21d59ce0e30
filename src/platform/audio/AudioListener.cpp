/*
 * Holds the listener's class-wide settings; the volume is clamped on reading.
 */
#include "platform/audio/AudioListener.h"

#include "platform/util/Mathf.h"

float AudioListener::volume = 1;
bool AudioListener::pause = false;

float AudioListener::effectiveVolume() { return Mathf::Clamp01(volume); }
