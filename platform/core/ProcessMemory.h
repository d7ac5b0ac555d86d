#pragma once
// This process's resident memory, from the kernel's account of it.

namespace engine {

struct ResidentMemory {
    double megabytes = 0;      // resident now
    double peakMegabytes = 0;  // the most it has been
};

// Zeros where the system keeps no such account.
ResidentMemory ReadResidentMemory();

// Sets the allocator up for a game that makes large pictures and buffers now and then (art
// painted when first drawn, pictures read again, the driver's copies): blocks from 128 KiB
// up get pages of their own, given back when freed, instead of the heap growing around them
// and keeping the hole. Call first thing in main, before any thread starts.
void KeepLargeBlocksApart();

}  // namespace engine
