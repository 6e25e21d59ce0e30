#pragma once
// Counts the instructions this thread retires between Start and Stop, from the processor's own
// counter (Linux perf events, user space only). Machines whose kernel or hypervisor offers no
// such counter (many virtual machines) give none: available() is false and Stop gives nothing,
// so a figure is never made up.
//
//   InstructionCounter counter;
//   counter.Start(); Work(); std::optional<uint64_t> n = counter.Stop();
#include <cstdint>
#include <optional>

class InstructionCounter {
public:
    InstructionCounter();
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool available() const { return fd_ >= 0; }
    void Start();
    // Instructions since Start, or nothing without a counter.
    std::optional<uint64_t> Stop();

private:
    int fd_ = -1;
};
