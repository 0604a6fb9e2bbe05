#include "cli/io/output.h"

#include "cli/io/descriptor.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace cli {

namespace {

// Apart from the object, so that it lies with the zeros of .bss and not in the program file.
char standard_output_buffer[Output::capacity];

} // namespace

constinit thread_local Output standard_output(standard_output_buffer);

void Output::put_in_parts(std::string_view text)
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
    const std::string_view buffered(buffer_, used_);
    flushed_ += used_;
    used_ = 0; // after a failure the rest is dropped: the run is over and says so
    if (failed_)
        return false;
    if (memory_ != nullptr) {
        memory_->append(buffered);
        return true;
    }
    if (sink_ != nullptr) {
        failed_ = !sink_->take_output(buffered);
        return !failed_;
    }
    error_ = write_all(fd_, buffered);
    failed_ = error_ != 0;
    return !failed_;
}

bool Output::write_through(std::string_view bytes)
{
    if (!flush())
        return false;
    flushed_ += bytes.size();
    if (memory_ != nullptr) {
        memory_->append(bytes);
        return true;
    }
    if (sink_ != nullptr) {
        failed_ = !sink_->take_output(bytes);
        return !failed_;
    }
    // In writes of a buffer's size at the most, as from the buffer.
    for (std::size_t at = 0; at < bytes.size() && error_ == 0; at += capacity)
        error_ = write_all(fd_, bytes.substr(at, capacity));
    failed_ = error_ != 0;
    return !failed_;
}

bool Output::close()
{
    if (!flush() || memory_ != nullptr || sink_ != nullptr)
        return !failed_;
    // A file system may report a failed write only when the file is closed (NFS, a disk that
    // filled up meanwhile). A descriptor that was never open has failed at its first write
    // already, unless nothing was written to it, which is no failure.
    if (::close(fd_) != 0 && errno != EINTR && errno != EBADF) {
        failed_ = true;
        error_ = errno;
    }
    return !failed_;
}

void Output::send_to(int fd)
{
    fd_ = fd;
    memory_ = nullptr;
    sink_ = nullptr;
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

void Output::send_to(Sink* sink)
{
    send_to(-1);
    sink_ = sink;
}

} // namespace cli
