#pragma once
// This process's resident memory, from the kernel's account of it.

namespace engine {

struct ResidentMemory {
    double megabytes = 0;      // resident now
    double peakMegabytes = 0;  // the most it has been
};

// Zeros where the system keeps no such account.
ResidentMemory ReadResidentMemory();

}  // namespace engine
