// The browser's twin: a page has no processor counters, so there is never a figure.
#include "platform/os/InstructionCounter.h"

InstructionCounter::InstructionCounter() = default;
InstructionCounter::~InstructionCounter() = default;

void InstructionCounter::Start() {}

std::optional<uint64_t> InstructionCounter::Stop() { return std::nullopt; }
