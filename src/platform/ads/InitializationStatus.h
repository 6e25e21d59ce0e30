#pragma once
// Handed to the initialisation callback.
#include <string>

struct InitializationStatus {
    std::string adapter = "SimulatedAdNetwork";  // the one mediation adapter there is
    bool ready = true;                           // the adapter can serve requests (always, once reported)
};
