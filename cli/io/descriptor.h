#pragma once

// Reading and writing a file descriptor whatever its mode: a call interrupted by a signal is
// made again, and a non-blocking descriptor that is not ready is waited for, as a blocking one
// would be. Input, output and messages all go through these two.

#include <cstddef>
#include <string_view>

#include <sys/types.h>

namespace cli {

// Writes all of `bytes`. Returns 0, or the errno of the write that failed (EIO where a write
// wrote nothing and gave no reason).
int write_all(int fd, std::string_view bytes);

// Reads what has arrived, at least one byte unless the input has ended: the count, 0 at the end,
// or -1 with errno set.
ssize_t read_some(int fd, void* buffer, std::size_t size);

} // namespace cli
