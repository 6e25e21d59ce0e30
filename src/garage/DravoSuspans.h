#pragma once
// The car's suspension marker: scene data with no fields and no behaviour.
#include "platform/core/Behaviour.h"

class DravoSuspans : public Behaviour {};
