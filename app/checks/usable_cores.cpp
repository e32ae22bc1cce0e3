/*
 * Counts the CPUs in the affinity mask, or else takes hardware_concurrency, whose 0 for unknown
 * becomes 1.
 */
#include "app/checks/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
