#include "cli/batch/threads.h"

#include "cli/batch/fast_path.h"
#include "cli/io/descriptor.h"
#include "cli/run/processors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli::detail {

namespace {

// What bounds the memory: a block of input lines, the room for the answers and messages made
// from one until they are written out, and the number of blocks, at most two more than the
// workers. 22 blocks of both take 8.25 MiB.
constexpr std::size_t block_size = std::size_t{128} * 1024;
constexpr std::size_t answers_size = std::size_t{256} * 1024;
constexpr std::size_t most_pieces = 4096;
constexpr unsigned most_workers = 20;
// A block holds at least this much input, however much its answers outgrow it (digit_reverse
// prints eight times what it reads).
constexpr std::size_t least_block = std::size_t{16} * 1024;
// How much is read at once, and so the longest line begun that a block hands on to the next:
// one longer than that is read the usual way, whose buffer holds what has come of it.
constexpr std::size_t read_size = std::size_t{32} * 1024;
constexpr std::size_t longest_handed_on = read_size;
// The room asked for in a pipe that the input comes through: the most a user may ask for, unless
// the system says otherwise (/proc/sys/fs/pipe-max-size).
constexpr std::size_t pipe_size = 1 << 20;
static_assert(longest_handed_on + read_size <= Input::capacity, "a line handed back fits the input's buffer");

// A part of what a block's lines print, in order: answers, or a message about one line.
struct Piece {
    std::uint64_t line; // of the block, from 1; 0 for answers
    std::size_t offset; // in the block's answers
    std::size_t size;
};

class Pipeline;

// A block of whole lines, and what its worker made of them.
struct Block final : Sink {
    enum class State : unsigned char { free, queued, working, full, done };

    bool take_output(std::string_view bytes) override { return append(0, bytes); }
    void take_message(std::uint64_t line, std::string_view text) override { append(line, text); }
    // False once a write has failed.
    bool append(std::uint64_t line, std::string_view bytes);

    Pipeline* pipeline = nullptr;
    // Not value-initialized: a page of these is touched only when it is used.
    std::unique_ptr<unsigned char[]> input{new unsigned char[block_size + readable_after]};
    std::size_t size = 0; // of the lines in `input`
    std::unique_ptr<char[]> answers{new char[answers_size]};
    std::size_t used = 0;
    std::vector<Piece> pieces;
    std::uint64_t lines = 0; // counted when done
    bool all_answered = true;
    State state = State::free;
};

class Pipeline {
public:
    Pipeline(const Binding& binding, Console& console, unsigned workers);
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    struct End {
        std::uint64_t next_line;
        bool all_answered;
        bool long_line;        // it stopped at the start of a line longer than it hands on
        int read_error;        // or the input ended, after a read that failed, if not 0
        std::string_view rest; // with long_line: what has come of that line
    };
    // Answers the lines of `given` and then of the descriptor, from the line numbered `line` on,
    // until the input ends, a write fails or a line is too long. `growth` is how many bytes the
    // answers so far took for a byte of input.
    End answer_lines(std::string_view given, std::uint64_t line, double growth);

    // For a block's worker whose room is used up: waits until the writer has written it out.
    // False once a write has failed.
    bool wait_for_room(Block& full);
    bool failed() const { return failed_; }

private:
    // What filling a block with input left.
    struct Filled {
        std::string_view rest; // what has come after the lines of the block, to go into the next
        bool ended;            // the input has ended
        bool long_line;        // at the start of a line longer than a block hands on
        int read_error;        // with ended: the errno of the read that failed, if one did
        bool waits;            // the next read would wait
        std::size_t size;      // of the block's whole lines, in bytes
    };

    Block& block(std::uint64_t sequence) { return blocks_[sequence % blocks_.size()]; }
    Block* acquire(std::size_t& target);
    // Fills a block: what was carried over from the last, then the descriptor, until there is
    // input enough for `target` bytes of it, or the next read would wait with lines to answer,
    // or the input ends.
    Filled fill(Block& block, std::string_view carried, std::size_t target);
    void dispatch(Block& given, std::size_t size);
    void drain();
    void work();
    void write();
    bool write_out(const Block& written);
    bool write_piece(const Block& written, const Piece& piece);

    const Binding& binding_;
    Output& output_;
    Messages& messages_;
    const unsigned most_workers_;
    const int fd_;
    bool regular_file_ = false; // whose reads never wait

    std::mutex mutex_;
    std::condition_variable to_workers_;
    std::condition_variable to_writer_;
    std::condition_variable to_others_; // the reader, and workers waiting for room
    std::vector<Block> blocks_;
    std::vector<std::thread> threads_;
    unsigned idle_workers_ = 0;
    unsigned workers_ = 0;
    std::uint64_t dispatched_ = 0;    // blocks handed out, in order
    std::uint64_t next_to_work_ = 0;  // the next a worker takes
    std::uint64_t next_to_write_ = 0; // the next the writer writes
    bool unflushed_ = false;          // written to the output's buffer, and not out yet
    std::uint64_t line_ = 1;          // the number of the first line of the block next written
    bool all_answered_ = true;
    double input_written_ = 0;
    double output_written_ = 0;
    bool stopping_ = false;
    std::atomic<bool> failed_ = false; // a write failed: nothing more is read, answered or written
};

bool Block::append(std::uint64_t line, std::string_view bytes)
{
    if (bytes.empty())
        return !pipeline->failed();
    if ((used + bytes.size() > answers_size || pieces.size() == most_pieces) && !pipeline->wait_for_room(*this))
        return false;
    std::memcpy(answers.get() + used, bytes.data(), bytes.size());
    if (line == 0 && !pieces.empty() && pieces.back().line == 0)
        pieces.back().size += bytes.size(); // answers after answers
    else
        pieces.push_back({line, used, bytes.size()});
    used += bytes.size();
    return true;
}

Pipeline::Pipeline(const Binding& binding, Console& console, unsigned workers)
    : binding_(binding), output_(console.output), messages_(console.messages), most_workers_(workers),
      fd_(console.input.descriptor()), blocks_(workers + 2)
{
    struct stat status { };
    regular_file_ = fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    // A pipe of 64 KiB, the usual size, is often empty for a moment between the writes of the
    // program that fills it, and then everything answered must be written out before the next
    // read: with more room, the writer of the pipe runs further ahead. (It stays what it was
    // where the system does not allow this much.)
    if (S_ISFIFO(status.st_mode) && fcntl(fd_, F_GETPIPE_SZ) < static_cast<int>(pipe_size))
        fcntl(fd_, F_SETPIPE_SZ, static_cast<int>(pipe_size));
    for (Block& each : blocks_) {
        each.pipeline = this;
        each.pieces.reserve(64);
    }
    threads_.emplace_back([this] { write(); });
}

Pipeline::~Pipeline()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    to_workers_.notify_all();
    to_writer_.notify_all();
    to_others_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

Pipeline::End Pipeline::answer_lines(std::string_view given, std::uint64_t line, double growth)
{
    {
        const std::lock_guard lock(mutex_);
        line_ = line;
        all_answered_ = true;
        // As if the answers so far had come from a block of input of their own.
        input_written_ = 1;
        output_written_ = growth;
    }
    Filled filled{given, false, false, 0, false, 0};
    while (!filled.ended && !filled.long_line) {
        std::size_t target = 0;
        Block* const next = acquire(target);
        if (next == nullptr)
            break; // a write failed
        filled = fill(*next, filled.rest, target);
        if (filled.size > 0)
            dispatch(*next, filled.size);
        if (filled.waits)
            drain();
    }
    drain();
    const std::lock_guard lock(mutex_);
    return {line_, all_answered_, filled.long_line && !failed_, filled.read_error, filled.rest};
}

Pipeline::Filled Pipeline::fill(Block& block, std::string_view carried, std::size_t target)
{
    unsigned char* const bytes = block.input.get();
    std::memcpy(bytes, carried.data(), carried.size());
    std::size_t filled = carried.size();
    const auto* const last_newline = static_cast<const unsigned char*>(memrchr(bytes, '\n', filled));
    std::size_t whole = last_newline == nullptr ? 0 : static_cast<std::size_t>(last_newline - bytes) + 1;
    Filled result{{}, false, false, 0, false, 0};
    while ((filled < target || whole == 0) && filled - whole <= longest_handed_on) {
        if (!regular_file_) {
            pollfd ready = {fd_, POLLIN, 0};
            if (poll(&ready, 1, 0) == 0) {
                // The next read would wait: what has come is answered and written first.
                if (whole > 0) {
                    result.waits = true;
                    break;
                }
                drain();
            }
        }
        // No more than the block is meant to hold, unless it has no line end yet.
        const std::size_t room = (filled < target ? target : block_size) - filled;
        const ssize_t count = read_some(fd_, bytes + filled, std::min(read_size, room));
        if (count <= 0) {
            result.ended = true;
            result.read_error = count < 0 ? errno : 0;
            break;
        }
        const auto* const newline =
            static_cast<const unsigned char*>(memrchr(bytes + filled, '\n', static_cast<std::size_t>(count)));
        filled += static_cast<std::size_t>(count);
        if (newline != nullptr)
            whole = static_cast<std::size_t>(newline - bytes) + 1;
    }
    result.long_line = !result.ended && filled - whole > longest_handed_on;
    // At the end of the input its last line counts even without a newline, unless a read failed
    // in it, which ends the input before that line, as the usual way ends it.
    result.size = result.ended && result.read_error == 0 ? filled : whole;
    result.rest = std::string_view(reinterpret_cast<const char*>(bytes) + result.size, filled - result.size);
    // What the fast path may read past the end: bytes of no line, never used.
    std::memset(bytes + filled, '\n', readable_after);
    return result;
}

Block* Pipeline::acquire(std::size_t& target)
{
    std::unique_lock lock(mutex_);
    Block& next = block(dispatched_);
    to_others_.wait(lock, [&] { return failed_ || next.state == Block::State::free; });
    if (failed_)
        return nullptr;
    // Input enough that its answers, at the rate so far, fill about half their room.
    const double growth = std::max(output_written_ / input_written_, 1.0 / 64);
    target =
        std::clamp(static_cast<std::size_t>(static_cast<double>(answers_size) / 2 / growth), least_block, block_size);
    return &next;
}

void Pipeline::dispatch(Block& given, std::size_t size)
{
    bool start = false;
    {
        const std::lock_guard lock(mutex_);
        given.size = size;
        given.state = Block::State::queued;
        ++dispatched_;
        // A worker more, while none is idle and there may be more: none at all for input that
        // never fills a block at once.
        start = idle_workers_ == 0 && workers_ < most_workers_;
        workers_ += start;
    }
    if (start)
        threads_.emplace_back([this] { work(); });
    else
        to_workers_.notify_one();
}

void Pipeline::drain()
{
    std::unique_lock lock(mutex_);
    to_others_.wait(lock, [&] { return failed_ || (next_to_write_ == dispatched_ && !unflushed_); });
}

bool Pipeline::wait_for_room(Block& full)
{
    std::unique_lock lock(mutex_);
    full.state = Block::State::full;
    to_writer_.notify_one();
    to_others_.wait(lock, [&] { return failed_ || full.state == Block::State::working; });
    return !failed_;
}

void Pipeline::work()
{
    // The answers of this thread's computations go into a buffer of its own, and from there
    // into the block it answers.
    const std::unique_ptr<char[]> buffer(new char[Output::capacity]);
    standard_output = Output(buffer.get());
    Messages messages(binding_.program.name);
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_workers_;
        to_workers_.wait(lock, [&] { return stopping_ || next_to_work_ < dispatched_; });
        --idle_workers_;
        if (stopping_)
            return;
        Block& mine = block(next_to_work_++);
        mine.state = Block::State::working;
        lock.unlock();
        mine.used = 0;
        mine.pieces.clear();
        mine.lines = 0;
        mine.all_answered = true;
        if (!failed_) {
            standard_output.send_to(&mine);
            messages.send_to(&mine);
            const std::string_view lines(reinterpret_cast<const char*>(mine.input.get()), mine.size);
            Input input(standard_output, lines, lines.size(), true);
            Console console{input, standard_output, messages};
            const BatchLines answered = answer_batch_lines(binding_, console, 1, false);
            standard_output.flush();
            mine.lines = answered.next_line - 1;
            mine.all_answered = answered.all_answered;
        }
        lock.lock();
        mine.state = Block::State::done;
        to_writer_.notify_one();
    }
}

void Pipeline::write()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_)
            return;
        Block& next = block(next_to_write_);
        const bool ready =
            next_to_write_ < dispatched_ && (next.state == Block::State::full || next.state == Block::State::done);
        if (!failed_ && ready) {
            const bool done = next.state == Block::State::done;
            lock.unlock();
            const bool written = write_out(next);
            lock.lock();
            unflushed_ = true;
            if (!written) {
                failed_ = true;
                to_others_.notify_all();
                continue;
            }
            output_written_ += static_cast<double>(next.used);
            if (done) {
                input_written_ += static_cast<double>(next.size);
                line_ += next.lines;
                all_answered_ = all_answered_ && next.all_answered;
                next.state = Block::State::free;
                ++next_to_write_;
            } else {
                next.used = 0;
                next.pieces.clear();
                next.state = Block::State::working;
            }
            to_others_.notify_all();
        } else if (!failed_ && unflushed_) {
            // Nothing to write for now: what has been written goes out before the wait, as one
            // thread writes before it waits for input. Only when it is out is the output the
            // reader's again.
            lock.unlock();
            const bool flushed = output_.flush();
            lock.lock();
            unflushed_ = false;
            failed_ = failed_ || !flushed;
            to_others_.notify_all();
        } else {
            to_writer_.wait(lock);
        }
    }
}

bool Pipeline::write_out(const Block& written)
{
    return std::ranges::all_of(written.pieces, [&](const Piece& piece) { return write_piece(written, piece); });
}

bool Pipeline::write_piece(const Block& written, const Piece& piece)
{
    const std::string_view bytes(written.answers.get() + piece.offset, piece.size);
    if (piece.line == 0) {
        output_.put(bytes);
    } else {
        // The answers before a message go out before it, so that the two keep their order where
        // both streams go to one place; if they cannot, nothing more is written.
        if (!output_.flush())
            return false;
        messages_.begin(line_ + piece.line - 1).append(bytes);
        messages_.send();
    }
    return !output_.failed();
}

} // namespace

bool answer_on_threads(const Binding& binding, Console& console, unsigned jobs)
{
    std::optional<Pipeline> pipeline;
    bool all_answered = true;
    std::uint64_t line = 1;
    for (;;) {
        // The usual way, until the input comes in bulk; then as many threads as asked for.
        const bool threads = jobs != 1;
        const BatchLines lines = answer_batch_lines(binding, console, line, threads);
        all_answered = all_answered && lines.all_answered;
        line = lines.next_line;
        if (!lines.came_in_bulk)
            return all_answered;
        if (jobs == 0)
            jobs = processors_allowed();
        if (jobs == 1)
            continue;
        if (!pipeline)
            pipeline.emplace(binding, console, std::min(jobs, most_workers));
        const double growth = static_cast<double>(console.output.mark()) /
            static_cast<double>(std::max<std::uint64_t>(console.input.taken(), 1));
        const Pipeline::End end = pipeline->answer_lines(console.input.take_buffered(), line, growth);
        all_answered = all_answered && end.all_answered;
        line = end.next_line;
        if (!end.long_line) {
            console.input.finish(end.read_error);
            return all_answered;
        }
        console.input.resume(end.rest);
    }
}

} // namespace cli::detail
