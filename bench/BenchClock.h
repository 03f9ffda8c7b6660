#pragma once
// CPU time in ms of this thread (the default) or of the whole process: on a busy machine the wall clock also
// counts other work.
#include <ctime>

inline double cpuMs(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
