#include "cli/io/input.h"

#include "cli/io/descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace cli {

namespace {

// With the zeros of .bss, and not on the stack, whose pages would all be touched at once; and
// with room after it that the fast path of batch mode may read.
unsigned char standard_input_buffer[Input::capacity + detail::readable_after];

} // namespace

Input::Input(Output& output, int fd)
    : output_(output), fd_(fd), position_(standard_input_buffer), filled_(standard_input_buffer)
{ }

Input::Input(Output& output, std::string_view bytes, std::size_t piece, bool padded)
    : output_(output), memory_(bytes), piece_(std::max<std::size_t>(piece, 1)), position_(nullptr), filled_(nullptr),
      padded_(padded)
{ }

bool Input::refill()
{
    if (ended_)
        return false;
    // This read may wait: whatever has been answered goes out first. If that fails, the run is
    // over, and nothing more is read.
    if (!output_.flush()) {
        ended_ = true;
        return false;
    }
    if (fd_ < 0) {
        const std::size_t size = std::min(piece_, memory_.size());
        position_ = reinterpret_cast<const unsigned char*>(memory_.data());
        filled_ = position_ + size;
        read_ += size;
        memory_.remove_prefix(size);
        ended_ = size == 0;
        return !ended_;
    }
    const ssize_t count = read_some(fd_, standard_input_buffer, capacity);
    came_in_bulk_ = count == static_cast<ssize_t>(capacity);
    if (count > 0) {
        position_ = standard_input_buffer;
        filled_ = standard_input_buffer + count;
        read_ += static_cast<std::uint64_t>(count);
        return true;
    }
    ended_ = true;
    error_ = count < 0 ? errno : 0;
    return false;
}

int Input::skip_space_across_blocks(bool within_line)
{
    while (refill()) {
        while (position_ != filled_ && is_space(*position_)) {
            if (within_line && *position_ == '\n')
                return '\n';
            ++position_;
        }
        if (position_ != filled_)
            return *position_;
    }
    return end;
}

void Input::skip_rest_of_line()
{
    do {
        if (position_ == filled_)
            continue;
        const auto* newline = static_cast<const unsigned char*>(
            std::memchr(position_, '\n', static_cast<std::size_t>(filled_ - position_)));
        if (newline != nullptr) {
            position_ = newline + 1;
            return;
        }
        position_ = filled_;
    } while (refill());
}

std::string_view Input::take_buffered()
{
    const std::string_view buffered(
        reinterpret_cast<const char*>(position_), static_cast<std::size_t>(filled_ - position_));
    position_ = filled_;
    return buffered;
}

void Input::resume(std::string_view bytes)
{
    // Only the descriptor's own buffer has room to read past its end.
    if (!bytes.empty())
        std::memcpy(standard_input_buffer, bytes.data(), std::min(bytes.size(), capacity));
    position_ = standard_input_buffer;
    filled_ = standard_input_buffer + std::min(bytes.size(), capacity);
    read_ += static_cast<std::uint64_t>(filled_ - position_);
    came_in_bulk_ = false;
}

void Input::finish(int error)
{
    position_ = filled_;
    ended_ = true;
    error_ = error;
}

void Input::give_back()
{
    // A pipe or terminal cannot seek, and says so; what it has given is gone either way.
    if (fd_ >= 0 && position_ != filled_)
        lseek(fd_, -static_cast<off_t>(filled_ - position_), SEEK_CUR);
}

} // namespace cli
