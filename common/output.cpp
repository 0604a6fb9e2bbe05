#include "output.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace cli {

namespace {

// Apart from the object, so that it lies with the zeros of .bss and not in the program file.
char standard_output_buffer[Output::capacity];

} // namespace

constinit Output standard_output(standard_output_buffer);

void Output::put(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t room = capacity - used_;
        const std::size_t part = text.size() < room ? text.size() : room;
        std::memcpy(buffer_ + used_, text.data(), part);
        used_ += part;
        text.remove_prefix(part);
        if (!text.empty())
            flush();
    }
}

void Output::put(Fixed number)
{
    used_ = static_cast<std::size_t>(format_fixed(reserve(formatted_size), number.value, number.decimals) - buffer_);
}

void Output::put(ZeroPadded number)
{
    used_ = static_cast<std::size_t>(format_padded(reserve(formatted_size), number.value, number.width) - buffer_);
}

bool Output::flush()
{
    const char* data = buffer_;
    std::size_t size = used_;
    flushed_ += used_;
    used_ = 0; // after a failure the rest is dropped: the run is over and says so
    if (failed_)
        return false;
    if (memory_ != nullptr) {
        memory_->append(data, size);
        return true;
    }
    while (size > 0) {
        const ssize_t written = write(fd_, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking standard output is waited for, as a blocking one would be.
            pollfd ready = {fd_, POLLOUT, 0};
            poll(&ready, 1, -1);
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            error_ = written < 0 ? errno : 0;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void Output::send_to(int fd)
{
    fd_ = fd;
    memory_ = nullptr;
    used_ = 0;
    flushed_ = 0;
    failed_ = false;
    error_ = 0;
}

void Output::send_to(std::string* memory)
{
    send_to(-1);
    memory_ = memory;
}

} // namespace cli
