/*
 * Limits the weight to 0..1 when read, leaving the field as set.
 */
#include "platform/anim/TwoBoneIKConstraint.h"

#include "platform/util/Mathf.h"

float TwoBoneIKConstraint::effectiveWeight() const { return Mathf::Clamp01(weight); }
