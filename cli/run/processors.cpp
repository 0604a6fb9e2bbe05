/*
 * Counts the processors open to this process, giving at least 1 even when both system queries
 * fail.
 */
#include "cli/run/processors.h"

#include <sched.h>
#include <unistd.h>

namespace cli::detail {

unsigned processors_allowed()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    // Reached, for one, where the kernel's mask is wider than a fixed-size cpu_set_t, which makes
    // sched_getaffinity fail.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}

} // namespace cli::detail
