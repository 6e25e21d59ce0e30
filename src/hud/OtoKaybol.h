#pragma once
// A marker the scenes attach to objects; it has no fields and does nothing.
#include "platform/core/Behaviour.h"

class OtoKaybol : public Behaviour {};
