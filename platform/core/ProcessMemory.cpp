#include "platform/core/ProcessMemory.h"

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

}  // namespace engine
