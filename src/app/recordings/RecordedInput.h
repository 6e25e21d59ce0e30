#pragma once
// The shapes of the inputs a recording gives the scene (listed in RunRecording.h). A replay
// checks every input against its shape while it reads the file, so a damaged or hand-edited
// file is refused, naming its line, before a frame is played, instead of going another way at
// the first input the scene cannot take.
#include <optional>
#include <string>

#include "platform/store/Json.h"

class RecordedInput {
public:
    // What is wrong with one input, in one line; nullopt when it has a known kind and shape.
    static std::optional<std::string> Fault(const Json& input);
};
