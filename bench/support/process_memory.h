#pragma once
// The process's memory as Linux reports it: the peak since the last reset
// and the resident size now, in MiB.

#include <cstdio>

inline void resetPeakMemory() {
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// One "<field>: <n> kB" line of /proc/self/status, in MiB; 0 when absent.
inline double statusMiB(const char* pattern) {
    double kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, pattern, &kib) == 1) break;
        std::fclose(status);
    }
    return kib / 1024.0;
}

inline double peakMemoryMiB() { return statusMiB("VmHWM: %lf kB"); }

// Only the process's resident memory right now, for a baseline.
inline double residentMemoryMiB() { return statusMiB("VmRSS: %lf kB"); }
