#include "platform/core/ProcessMemory.h"

#include <malloc.h>

#include <cstdio>

namespace engine {

ResidentMemory ReadResidentMemory()
{
    ResidentMemory memory;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kb = 0;
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) memory.megabytes = double(kb) / 1024.0;
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) memory.peakMegabytes = double(kb) / 1024.0;
        }
        std::fclose(status);
    }
    return memory;
}

void KeepLargeBlocksApart()
{
#ifdef M_MMAP_THRESHOLD
    // A fixed threshold: glibc would otherwise raise it to the size of each large block freed,
    // and every later picture would land in the heap. Measured: 7 MB less resident in a window
    // after one level.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace engine
