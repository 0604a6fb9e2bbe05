#pragma once

// Standard input, read in blocks and handed to the parsers a token at a time. A block is read
// only when the last one is used up, and whatever has been answered is written out first, so
// neither an answer nor a prompt-less user waits on the other. When that write fails, the input
// ends there: a run whose output has failed reads nothing more.

#include "cli/io/output.h"
#include "cli/text/parse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cli {

namespace detail {

// How many bytes after the end of a buffer of input may be read, never used: the fast path of
// batch mode loads words across the end of a line. A buffer handed to it has them.
inline constexpr std::size_t readable_after = 64;

} // namespace detail

class Input {
public:
    static constexpr int end = -1;

    static constexpr std::size_t capacity = 1 << 16;

    // Reads the file descriptor, standard input unless told otherwise, into the one buffer that
    // input.cpp has for it: there is one such reader at a time.
    explicit Input(Output& output, int fd = 0);
    // Reads bytes held in memory, handed out in pieces of at most `piece` bytes as a pipe might,
    // for runs inside another program. With `padded`, the bytes are followed in memory by
    // detail::readable_after more that may be read, and the fast path of batch mode may take
    // their lines.
    Input(Output& output, std::string_view bytes, std::size_t piece, bool padded = false);

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Skips white space and returns the byte after it, not taken, or `end`. With
    // `within_line`, a newline is not skipped but returned.
    int skip_space(bool within_line)
    {
        // Mostly there is a blank or two, and the next token, in this block.
        while (position_ != filled_ && is_space(*position_)) {
            if (within_line && *position_ == '\n')
                return '\n';
            ++position_;
        }
        return position_ != filled_ ? *position_ : skip_space_across_blocks(within_line);
    }

    // Hands the parser the bytes of the token that starts here, however many blocks it spans.
    template <typename Parser>
    void parse(Parser& parser)
    {
        for (;;) {
            position_ = parser.take(position_, filled_);
            if (position_ != filled_ || parser.settled() || !refill())
                return;
        }
    }

    // Hands the lines wholly in the buffer from here on to the fast path of batch mode, `take`
    // (detail::answer_whole_lines), which answers as many as it can and returns where it stopped.
    // Returns how many lines it took. Only a buffer with room to read past its end is handed on.
    template <typename TakeLines>
    std::uint64_t take_whole_lines(TakeLines take)
    {
        std::uint64_t lines = 0;
        if (padded_ && position_ != filled_)
            position_ = take(position_, filled_, lines);
        return lines;
    }

    // Takes everything up to and including the next newline.
    void skip_line()
    {
        // Mostly the line ends right after its numbers.
        if (position_ != filled_ && *position_ == '\n')
            ++position_;
        else
            skip_rest_of_line();
    }

    // For batch mode's threads, which read the rest of the input themselves. Whether the last
    // read filled the whole buffer: the input comes in bulk, and more may be waiting.
    bool came_in_bulk() const { return came_in_bulk_; }
    int descriptor() const { return fd_; }
    // The bytes read and not yet taken, which are taken now: whoever reads on starts with them.
    std::string_view take_buffered();
    // How many bytes of the input have been taken so far.
    std::uint64_t taken() const { return read_ - static_cast<std::uint64_t>(filled_ - position_); }
    // Reading goes on here: from `bytes` first (at most a buffer of them, a line begun), then
    // from the descriptor. Or the input has ended, after a read that failed with `error` if not 0.
    void resume(std::string_view bytes);
    void finish(int error);

    // A read failed; the input has ended there.
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

    // Seeks a seekable input back to just after the last byte used, so that whatever reads the
    // same file next gets the rest, as from the C library's input streams.
    void give_back();

private:
    bool refill();
    int skip_space_across_blocks(bool within_line);
    void skip_rest_of_line();

    Output& output_;
    int fd_ = -1;
    std::string_view memory_;
    std::size_t piece_ = 0;
    const unsigned char* position_;
    const unsigned char* filled_;
    bool padded_ = true; // the fast path may read past filled_
    bool came_in_bulk_ = false;
    std::uint64_t read_ = 0; // bytes read into the buffer so far
    bool ended_ = false;
    int error_ = 0;
};

} // namespace cli
