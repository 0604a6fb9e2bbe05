#pragma once

// Standard output, buffered: answers are collected in memory and written in large blocks, and
// every write is checked. A program prints with cli::print; the runner owns the rest.

#include "cli/io/sink.h"
#include "cli/text/format.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace cli {

// A float with a fixed number of decimals (0 to 9), as printf's "%.3f" prints it.
struct Fixed {
    float value;
    int decimals;
};
constexpr Fixed fixed(float value, int decimals)
{
    return {value, decimals};
}

// An int of at least `width` characters (at most 20), filled with zeros, as printf's "%02d" prints
// it.
struct ZeroPadded {
    int value;
    int width;
};
constexpr ZeroPadded zero_padded(int value, int width)
{
    return {value, width};
}

namespace detail {

// The most bytes a part of an answer takes, and the part formatted, for the parts whose size has
// a bound known before they are formatted: chars, ints, fixed() and zero_padded() numbers, and
// string literals.
constexpr std::size_t bound_of(char /*c*/)
{
    return 1;
}
constexpr std::size_t bound_of(int /*value*/)
{
    return 11;
}
constexpr std::size_t bound_of(Fixed /*number*/)
{
    return formatted_size;
}
constexpr std::size_t bound_of(ZeroPadded /*number*/)
{
    return formatted_size;
}
template <std::size_t size>
constexpr std::size_t bound_of(const char (&/*text*/)[size])
{
    return size - 1;
}

inline char* formatted(char* out, char c)
{
    *out = c;
    return out + 1;
}
inline char* formatted(char* out, int value)
{
    return format_integer(out, value);
}
inline char* formatted(char* out, Fixed number)
{
    return format_fixed(out, number.value, number.decimals);
}
inline char* formatted(char* out, ZeroPadded number)
{
    return format_padded(out, number.value, number.width);
}
template <std::size_t size>
char* formatted(char* out, const char (&text)[size])
{
    std::memcpy(out, text, size - 1); // a literal, without its '\0'
    return out + size - 1;
}

template <typename Part>
inline constexpr bool bounded = requires(const Part& part)
{
    bound_of(part);
};

} // namespace detail

class Output {
public:
    // Collects into `buffer`, of `capacity` bytes.
    constexpr explicit Output(char* buffer) noexcept : buffer_(buffer) { }

    static constexpr std::size_t capacity = 1 << 16;
    // What one answer may take at the most. The runner makes this much room before each answer,
    // so that an answer is never split by a write and can still be taken back.
    static constexpr std::size_t answer_room = 1024;

    void put(char c)
    {
        *reserve(1) = c;
        ++used_;
    }
    void put(std::string_view text)
    {
        // Mostly a few bytes (" | "), and room for them.
        if (text.size() <= capacity - used_) {
            std::memcpy(buffer_ + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            put_in_parts(text);
        }
    }
    void put(int value) { used_ = static_cast<std::size_t>(format_integer(reserve(formatted_size), value) - buffer_); }
    void put(Fixed number);
    void put(ZeroPadded number);

    // Parts whose size has a bound known before they are formatted (detail::bound_of), with one
    // check for room for all of them: an answer is mostly a few numbers and the text between.
    template <typename... Parts>
    void put_bounded(const Parts&... parts)
    {
        // The room the formatting of the last part may overwrite past its end, too.
        char* out = reserve((detail::bound_of(parts) + ...) + formatted_size);
        ((out = detail::formatted(out, parts)), ...);
        used_ = static_cast<std::size_t>(out - buffer_);
    }

    // Writes out what is buffered. False if this or any earlier write failed.
    bool flush();
    // Writes out what is buffered, then `bytes` from where they lie, without a copy into the
    // buffer (answers that another thread made in memory of its own), in writes no larger than
    // the buffer's. False if this or any earlier write failed.
    bool write_through(std::string_view bytes);
    // Writes out what is buffered and closes the descriptor, which may report a write that
    // failed after all. False if this or any earlier write failed.
    bool close();
    bool failed() const { return failed_; }
    int error() const { return error_; } // the errno of the failed write

    // False if a write it made, or one before, failed.
    bool make_room()
    {
        if (capacity - used_ < answer_room)
            return flush();
        return !failed_;
    }
    // Everything put since a mark is taken back, as long as none of it has been written yet.
    // A flush before it (while reading, say) moves no mark.
    std::uint64_t mark() const { return flushed_ + used_; }
    void take_back(std::uint64_t mark)
    {
        if (mark >= flushed_)
            used_ = static_cast<std::size_t>(mark - flushed_);
    }

    // Where the output goes: a file descriptor (standard output unless told otherwise), or,
    // for runs inside another program, the end of a string, or a batch worker's sink.
    void send_to(int fd);
    void send_to(std::string* memory);
    void send_to(Sink* sink);

private:
    void put_in_parts(std::string_view text);
    char* reserve(std::size_t size)
    {
        if (capacity - used_ < size)
            flush();
        return buffer_ + used_;
    }

    char* buffer_;
    std::size_t used_ = 0;
    std::uint64_t flushed_ = 0; // bytes put and handed on before those in the buffer
    int fd_ = 1;
    std::string* memory_ = nullptr;
    Sink* sink_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};

// Each thread's own: the computations print to it, and batch mode's workers answer into theirs.
extern constinit thread_local Output standard_output;

// Appends text, chars, ints, fixed() and zero_padded() numbers to standard output.
template <typename... Parts>
void print(const Parts&... parts)
{
    if constexpr ((detail::bounded<Parts> && ...))
        standard_output.put_bounded(parts...);
    else
        (standard_output.put(parts), ...);
}

} // namespace cli
