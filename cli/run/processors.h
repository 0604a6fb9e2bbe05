#pragma once

// How many processors this process may run on: the processors of its affinity mask, so that
// taskset and a container's limits count, or else those online. Batch mode answers on as many
// threads and --check runs its command as many times at once, unless told otherwise.

namespace cli::detail {

unsigned processors_allowed();

} // namespace cli::detail
