/*
 * Retries write and read after EINTR and sleeps in poll on EAGAIN, so callers see only success,
 * end of input or a failure.
 */
#include "cli/io/descriptor.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace cli {

namespace {

// Waits until the descriptor is ready. Whatever poll says, the next call says what is wrong.
void wait_for(int fd, short event)
{
    pollfd ready = {fd, event, 0};
    // If a signal cuts this wait short, the caller's loop just tries again.
    poll(&ready, 1, -1);
}

bool not_ready(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

int write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            // After a short write, say 4 of 10 bytes, the loop goes on with the other 6.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && not_ready(errno)) {
            wait_for(fd, POLLOUT);
        } else {
            return written < 0 ? errno : EIO;
        }
    }
    return 0;
}

ssize_t read_some(int fd, void* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t count = read(fd, buffer, size);
        if (count >= 0)
            return count;
        if (errno == EINTR)
            continue;
        // Returns before wait_for, whose poll could overwrite errno.
        if (!not_ready(errno))
            return -1;
        wait_for(fd, POLLIN);
    }
}

} // namespace cli
