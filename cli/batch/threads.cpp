#include "cli/batch/threads.h"

#include "cli/batch/fast_path.h"
#include "cli/io/descriptor.h"
#include "cli/run/processors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli::detail {

namespace {

constexpr std::size_t kibibyte = 1024;
// What bounds the memory: the input of a block, at most 128 KiB of whole lines; the room for the
// answers and messages made from one until they are written out; and the number of blocks whose
// answers may wait to be written, twice the workers and two more, and at most 32, so that a worker
// that is slow for a moment holds up no other. 32 rooms take 8.75 MiB and the inputs of 20
// workers, each 160 KiB, 3.3 MiB more, of which about half is ever touched: a block's input is
// sized so that its answers fill about half their room.
constexpr std::size_t block_size = 128 * kibibyte;
constexpr std::size_t answers_size = 256 * kibibyte;
constexpr std::size_t most_pieces = 1024;
constexpr unsigned most_workers = 20;
constexpr unsigned most_blocks = 32;
// A block holds at least this much input, however much its answers outgrow it (digit_reverse
// prints eight times what it reads).
constexpr std::size_t least_block = 16 * kibibyte;
// The longest part of a line that a block hands on to the next one, or that it reads past its
// end to finish its last line: a line longer than that is read the usual way, whose buffer holds
// what has come of it.
constexpr std::size_t longest_handed_on = 32 * kibibyte;
static_assert(2 * longest_handed_on <= Input::capacity, "a line handed back fits the input's buffer");
// A block's input buffer: the byte before its first (read from a file, to see whether a line
// starts there), its bytes, those read past its end, and the bytes the fast path may read.
constexpr std::size_t input_capacity = 1 + block_size + longest_handed_on + readable_after;
// The room asked for in a pipe that the input comes through: the most a user may ask for, unless
// the system says otherwise (/proc/sys/fs/pipe-max-size).
constexpr std::size_t pipe_size = 1 << 20;
// A worker's stack. The usual way's deepest call, the formatting of a float too large for the
// fast path by snprintf, takes a few KiB; the default of 8 MiB would spend the address space that
// a limit on it leaves for several workers. The sanitizers' frames are many times larger.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t worker_stack = std::size_t{4} << 20;
#else
constexpr std::size_t worker_stack = 256 * kibibyte;
#endif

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
    // The room for answers, then for the pieces: one allocation, whose pages are touched only
    // as they are used.
    void* memory = nullptr;
    char* answers = nullptr;
    Piece* pieces = nullptr;
    std::size_t used = 0;
    std::size_t piece_count = 0;
    // The input: its lines are `size` bytes from lines_at, in `input`. From a file, the block
    // takes the lines that start in the `claimed` bytes from `start`.
    unsigned char* input = nullptr;
    std::size_t lines_at = 1;
    std::size_t size = 0;
    std::uint64_t sequence = 0;
    std::uint64_t start = 0;
    std::size_t claimed = 0; // from a file, the bytes it takes
    std::uint64_t end = 0;   // in the file, the end of its lines
    std::uint64_t lines = 0; // counted when done
    bool all_answered = true;
    State state = State::free;
};

// A worker thread and what is its own: a buffer for its computations' output, and from a file,
// the buffer it reads its blocks into.
struct Worker {
    Pipeline* pipeline = nullptr;
    pthread_t thread{};
    char* output = nullptr;
    unsigned char* input = nullptr;
};

class Pipeline {
public:
    Pipeline(const Binding& binding, Console& console, unsigned workers);
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Whether it could be made: memory for a block and its input, and a worker.
    bool ready() const { return ready_; }

    struct End {
        std::uint64_t next_line;
        bool all_answered;
        bool long_line;        // it stopped at the start of a line longer than it hands on
        int read_error;        // or the input ended, after a read that failed, if not 0
        std::string_view rest; // with long_line: what has come of that line, if not in the file
    };
    // Answers the lines of `given` and then of the descriptor, from the line numbered `line` on,
    // until the input ends, a write fails or a line is too long. `growth` is how many bytes the
    // answers so far took for a byte of input.
    End answer_lines(std::string_view given, std::uint64_t line, double growth);

    // For a block's worker whose room is used up: waits until its answers so far are written out.
    // False once a write has failed.
    bool wait_for_room(Block& full);
    bool failed() const { return failed_; }

    void work(Worker& worker);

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

    Block& block(std::uint64_t sequence) { return blocks_[sequence % block_count_]; }
    // Input enough that its answers, at the rate so far, fill about half their room.
    std::size_t target_size() const;

    // Input that comes as a stream: the main thread reads it into blocks and hands them out.
    End answer_stream(std::string_view given);
    Block* acquire(std::size_t& target);
    // Fills a block: what was carried over from the last, then the descriptor, until there is
    // input enough for `target` bytes of it, or the next read would wait with lines to answer,
    // or the input ends.
    Filled fill(Block& block, std::string_view carried, std::size_t target);
    void dispatch(Block& given, std::size_t size);
    void drain();

    // Input from a file: each worker reads the blocks it takes, at their place in the file.
    End answer_file(std::string_view given);
    Block* claim(std::unique_lock<std::mutex>& lock);
    // Reads the block's bytes and those after it up to the end of its last line, and says where
    // its lines are. From then on, the blocks after it are not its lines'.
    void read_block(Block& mine, unsigned char* input);
    void stop_after(std::uint64_t sequence, std::uint64_t end, int read_error, bool long_line);
    // Whether a block read from a file comes after the input has ended for the threads: its
    // lines are not answered and nothing of it is written. With the lock.
    bool after_stop(const Block& given) const { return regular_file_ && stopped_ && given.sequence > stop_; }

    // The next block of a stream; `wake_another` if more wait and a worker sleeps.
    Block* take(std::unique_lock<std::mutex>& lock, bool& wake_another);
    void answer(Block& mine, Messages& messages);
    // Writes out the blocks that are next, done or full, unless another thread is writing.
    void write_ready(std::unique_lock<std::mutex>& lock);
    bool write_out(const Block& written);
    bool write_piece(const Block& written, const Piece& piece);
    // One more worker, unless there are as many as may be or none can be made. Called without
    // the lock.
    void add_worker();

    const Binding& binding_;
    Output& output_;
    Messages& messages_;
    const int fd_;
    bool regular_file_ = false;
    bool ready_ = false;

    std::mutex mutex_;
    std::condition_variable to_workers_; // waiting for a block
    std::condition_variable to_main_;    // the main thread, waiting for blocks to be answered
    std::condition_variable to_full_;    // workers waiting for room
    Block blocks_[most_blocks];
    unsigned block_count_ = 0;
    unsigned char* inputs_[most_workers + 2] = {}; // the free input buffers of a stream
    unsigned input_count_ = 0;
    unsigned free_inputs_ = 0;
    Worker workers_[most_workers];
    unsigned most_workers_;
    unsigned worker_count_ = 0;
    unsigned idle_workers_ = 0;
    bool adding_worker_ = false;

    std::uint64_t dispatched_ = 0;    // blocks handed out or taken, in order
    std::uint64_t next_to_work_ = 0;  // of a stream, the next a worker takes
    std::uint64_t next_to_write_ = 0; // the next to be written
    bool writing_ = false;            // a thread is writing blocks out
    std::uint64_t line_ = 1;          // the number of the first line of the block next written
    bool all_answered_ = true;
    double input_written_ = 0;
    double output_written_ = 0;
    bool stopping_ = false;
    std::atomic<bool> failed_ = false; // a write failed: nothing more is read, answered or written

    // Reading a file: the next block starts at next_start_; once the input has ended for the
    // threads, in the block `stop_`, no block is taken any more.
    bool taking_ = false;
    std::uint64_t next_start_ = 0;
    std::uint64_t base_ = 0; // where the first block starts, a line's start
    std::uint64_t stop_ = 0;
    bool stopped_ = false;
    std::uint64_t stop_end_ = 0;
    int stop_error_ = 0;
    bool stop_long_line_ = false;
    std::uint64_t written_end_ = 0; // in the file, the end of the lines written
};

// Whether the input is a file, which the workers read themselves, each block at its place.
bool read_in_place(int fd, const struct stat& status)
{
    return S_ISREG(status.st_mode) && lseek(fd, 0, SEEK_CUR) >= 0;
}

// By default a worker for each processor the program may run on. A stream is read by the main
// thread, which is busy as long as the workers are, and so is the program that fills it: one
// worker fewer leaves the reader a processor (through a pipe on 7 processors it took 0.88 of the
// time; on 14, the same), but never fewer than two, which still take far less than one thread.
unsigned default_workers(int fd)
{
    const unsigned processors = processors_allowed();
    struct stat status { };
    const bool stream = fstat(fd, &status) != 0 || !read_in_place(fd, status);
    return stream && processors > 2 ? processors - 1 : processors;
}

void* run_worker(void* worker)
{
    static_cast<Worker*>(worker)->pipeline->work(*static_cast<Worker*>(worker));
    return nullptr;
}

bool Block::append(std::uint64_t line, std::string_view bytes)
{
    if (bytes.empty())
        return !pipeline->failed();
    if ((used + bytes.size() > answers_size || piece_count == most_pieces) && !pipeline->wait_for_room(*this))
        return false;
    std::memcpy(answers + used, bytes.data(), bytes.size());
    if (line == 0 && piece_count > 0 && pieces[piece_count - 1].line == 0)
        pieces[piece_count - 1].size += bytes.size(); // answers after answers
    else
        pieces[piece_count++] = {line, used, bytes.size()};
    used += bytes.size();
    return true;
}

Pipeline::Pipeline(const Binding& binding, Console& console, unsigned workers)
    : binding_(binding), output_(console.output), messages_(console.messages), fd_(console.input.descriptor()),
      most_workers_(std::min(workers, most_workers))
{
    struct stat status { };
    // A file is read by the workers at the places of their blocks.
    regular_file_ = fstat(fd_, &status) == 0 && read_in_place(fd_, status);
    // A pipe of 64 KiB, the usual size, is often empty for a moment between the writes of the
    // program that fills it, and then everything answered must be written out before the next
    // read: with more room, the writer of the pipe runs further ahead. (It stays what it was
    // where the system does not allow this much.)
    if (S_ISFIFO(status.st_mode) && fcntl(fd_, F_GETPIPE_SZ) < static_cast<int>(pipe_size))
        fcntl(fd_, F_SETPIPE_SZ, static_cast<int>(pipe_size));
    // As much as there is memory for, of what is wanted; where a limit on it leaves less, fewer
    // blocks and workers, and with none at all, no threads.
    const unsigned wanted_blocks = std::min(most_blocks, 2 * most_workers_ + 2);
    while (block_count_ < wanted_blocks) {
        Block& next = blocks_[block_count_];
        next.memory = ::operator new(most_pieces * sizeof(Piece) + answers_size, std::nothrow);
        if (next.memory == nullptr)
            break;
        next.pipeline = this;
        next.pieces = static_cast<Piece*>(next.memory);
        next.answers = reinterpret_cast<char*>(next.pieces + most_pieces);
        ++block_count_;
    }
    if (!regular_file_) {
        while (input_count_ < most_workers_ + 2) {
            inputs_[input_count_] = new (std::nothrow) unsigned char[input_capacity];
            if (inputs_[input_count_] == nullptr)
                break;
            ++input_count_;
        }
        free_inputs_ = input_count_;
    }
    if (block_count_ == 0 || (!regular_file_ && input_count_ == 0))
        return;
    add_worker();
    ready_ = worker_count_ > 0;
}

Pipeline::~Pipeline()
{
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        // A worker being started is one to wait for too.
        to_main_.wait(lock, [&] { return !adding_worker_; });
    }
    to_workers_.notify_all();
    to_full_.notify_all();
    for (unsigned i = 0; i < worker_count_; ++i) {
        pthread_join(workers_[i].thread, nullptr);
        delete[] workers_[i].output;
        delete[] workers_[i].input;
    }
    for (unsigned i = 0; i < input_count_; ++i)
        delete[] inputs_[i];
    for (unsigned i = 0; i < block_count_; ++i)
        ::operator delete(blocks_[i].memory);
}

void Pipeline::add_worker()
{
    {
        const std::lock_guard lock(mutex_);
        if (adding_worker_ || worker_count_ == most_workers_ || stopping_)
            return;
        adding_worker_ = true;
    }
    Worker& added = workers_[worker_count_];
    added.pipeline = this;
    added.output = new (std::nothrow) char[Output::capacity];
    if (regular_file_)
        added.input = new (std::nothrow) unsigned char[input_capacity];
    bool started = added.output != nullptr && (!regular_file_ || added.input != nullptr);
    if (started) {
        pthread_attr_t attributes;
        started = pthread_attr_init(&attributes) == 0;
        if (started) {
            pthread_attr_setstacksize(&attributes, worker_stack);
            started = pthread_create(&added.thread, &attributes, run_worker, &added) == 0;
            pthread_attr_destroy(&attributes);
        }
    }
    const std::lock_guard lock(mutex_);
    adding_worker_ = false;
    to_main_.notify_one();
    if (started) {
        ++worker_count_;
    } else {
        // Out of memory or of threads (a limit on the address space or on processes): the
        // workers there are do the work.
        delete[] added.output;
        delete[] added.input;
        added = Worker{};
        most_workers_ = worker_count_;
    }
}

std::size_t Pipeline::target_size() const
{
    const double growth = std::max(output_written_ / input_written_, 1.0 / 64);
    return std::clamp(
        static_cast<std::size_t>(static_cast<double>(answers_size) / 2 / growth), least_block, block_size);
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
    // What was answered before the threads took over goes out first: from here on, answers are
    // written from the blocks, and the next read may wait.
    if (!output_.flush()) {
        failed_ = true;
        return {line, true, false, 0, {}};
    }
    const End end = regular_file_ ? answer_file(given) : answer_stream(given);
    const std::lock_guard lock(mutex_);
    return {line_, all_answered_, end.long_line && !failed_, end.read_error, end.rest};
}

Pipeline::End Pipeline::answer_stream(std::string_view given)
{
    Filled filled{given, false, false, 0, false, 0};
    while (!filled.ended && !filled.long_line) {
        std::size_t target = 0;
        Block* const next = acquire(target);
        if (next == nullptr)
            break; // a write failed
        filled = fill(*next, filled.rest, target);
        if (filled.size > 0) {
            dispatch(*next, filled.size);
        } else {
            const std::lock_guard lock(mutex_);
            inputs_[free_inputs_++] = next->input;
            next->input = nullptr;
        }
        if (filled.waits)
            drain();
    }
    drain();
    return {0, true, filled.long_line, filled.read_error, filled.rest};
}

Pipeline::Filled Pipeline::fill(Block& block, std::string_view carried, std::size_t target)
{
    unsigned char* const bytes = block.input + 1;
    // What was carried over may lie in this very buffer, freed since by the block it came with.
    if (!carried.empty())
        std::memmove(bytes, carried.data(), carried.size());
    std::size_t filled = carried.size();
    const auto* const last_newline = static_cast<const unsigned char*>(memrchr(bytes, '\n', filled));
    std::size_t whole = last_newline == nullptr ? 0 : static_cast<std::size_t>(last_newline - bytes) + 1;
    Filled result{{}, false, false, 0, false, 0};
    while ((filled < target || whole == 0) && filled - whole <= longest_handed_on) {
        pollfd ready = {fd_, POLLIN, 0};
        if (poll(&ready, 1, 0) == 0) {
            // The next read would wait: what has come is answered and written first.
            if (whole > 0) {
                result.waits = true;
                break;
            }
            drain();
        }
        // No more than the block is meant to hold, unless it has no line end yet; and no more
        // than keeps what follows its last line end within what can be handed back.
        const std::size_t room = (filled < target ? target : block_size) - filled;
        const std::size_t count_most = std::min(room, Input::capacity - (filled - whole));
        const ssize_t count = read_some(fd_, bytes + filled, count_most);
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
    to_main_.wait(lock, [&] { return failed_ || (next.state == Block::State::free && free_inputs_ > 0); });
    if (failed_)
        return nullptr;
    next.input = inputs_[--free_inputs_];
    target = target_size();
    return &next;
}

void Pipeline::dispatch(Block& given, std::size_t size)
{
    bool wake = false;
    bool add = false;
    {
        const std::lock_guard lock(mutex_);
        given.lines_at = 1;
        given.size = size;
        given.sequence = dispatched_;
        given.state = Block::State::queued;
        ++dispatched_;
        // A worker is woken here only when none is awake: a worker that takes a block wakes
        // another while more wait. Waking a thread takes the waker far longer than handing it the
        // block (tens of microseconds on a virtual machine, more when the woken one takes its
        // processor), and the reader is what the others wait for.
        wake = idle_workers_ == worker_count_;
        // A worker more, while none is idle and there may be more.
        add = idle_workers_ == 0 && worker_count_ < most_workers_;
    }
    if (wake)
        to_workers_.notify_one();
    if (add)
        add_worker();
}

void Pipeline::drain()
{
    std::unique_lock lock(mutex_);
    to_main_.wait(lock, [&] { return failed_ || (next_to_write_ == dispatched_ && !writing_); });
}

Pipeline::End Pipeline::answer_file(std::string_view given)
{
    // The lines given start where the file's offset was before they were read: the blocks read
    // them again, at their place.
    const off_t offset = lseek(fd_, 0, SEEK_CUR);
    {
        const std::lock_guard lock(mutex_);
        base_ = static_cast<std::uint64_t>(offset) - given.size();
        next_start_ = base_;
        written_end_ = base_;
        stopped_ = false;
        stop_error_ = 0;
        stop_long_line_ = false;
        taking_ = true;
    }
    to_workers_.notify_all();
    std::unique_lock lock(mutex_);
    to_main_.wait(lock, [&] { return failed_ || (stopped_ && next_to_write_ == dispatched_ && !writing_); });
    taking_ = false;
    // Whatever reads the file next starts after the lines read here, as after a read of them.
    const std::uint64_t end = failed_ ? written_end_ : stop_end_;
    lseek(fd_, static_cast<off_t>(end), SEEK_SET);
    return {0, true, stop_long_line_, stop_error_, {}};
}

Block* Pipeline::claim(std::unique_lock<std::mutex>& lock)
{
    ++idle_workers_;
    to_workers_.wait(lock, [&] {
        return stopping_ || (taking_ && !stopped_ && !failed_ && block(dispatched_).state == Block::State::free);
    });
    --idle_workers_;
    if (stopping_)
        return nullptr;
    Block& mine = block(dispatched_);
    mine.sequence = dispatched_++;
    mine.state = Block::State::working;
    mine.start = next_start_;
    mine.claimed = target_size();
    next_start_ += mine.claimed;
    // A worker more, while none is idle: all of them read and answer.
    if (idle_workers_ == 0 && worker_count_ < most_workers_) {
        lock.unlock();
        add_worker();
        lock.lock();
    }
    return &mine;
}

// Reads into `bytes` from `offset` until `size` bytes have come or the file ends, and returns how
// many came; a read that fails stops there, with its errno in `error`.
std::size_t read_at(int fd, unsigned char* bytes, std::size_t size, std::uint64_t offset, int& error)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t count = pread(fd, bytes + got, size - got, static_cast<off_t>(offset + got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            error = errno;
        if (count <= 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    return got;
}

void Pipeline::read_block(Block& mine, unsigned char* input)
{
    mine.input = input;
    unsigned char* const bytes = input + 1; // bytes[i] is the byte at mine.start + i
    // Whether a line starts at the block's first byte: the first block starts at one, and any
    // other does where the byte before it is a newline.
    const bool first = mine.start == base_;
    int error = 0;
    const std::size_t got = first ? read_at(fd_, bytes, mine.claimed, mine.start, error)
                                  : read_at(fd_, input, mine.claimed + 1, mine.start - 1, error);
    const std::size_t count = got - (!first && got > 0);
    bool ended = count < mine.claimed;
    // Its lines are those that start in it: a line begun before it is the block's before.
    std::size_t from = 0;
    if (!first && !(got > 0 && input[0] == '\n')) {
        const auto* const newline = static_cast<const unsigned char*>(std::memchr(bytes, '\n', count));
        from = newline == nullptr ? count : static_cast<std::size_t>(newline - bytes) + 1;
    }
    // ... up to the end of the last of them, which may lie past the block.
    std::size_t total = count;
    std::size_t to = count;
    bool long_line = false;
    if (from < count && (error != 0 || (!ended && bytes[count - 1] != '\n'))) {
        // The last line of it goes on past its end, or a read failed in it.
        const auto* const newline = static_cast<const unsigned char*>(memrchr(bytes + from, '\n', count - from));
        const std::size_t last = newline == nullptr ? from : static_cast<std::size_t>(newline - bytes) + 1;
        to = last;
        // A few lines' worth at first, then up to what a block reads past its end.
        for (std::size_t part = std::min<std::size_t>(4096, longest_handed_on); error == 0 && !ended;
             part = longest_handed_on - (total - count)) {
            const std::size_t more = read_at(fd_, bytes + total, part, mine.start + total, error);
            const auto* const end_of_line = static_cast<const unsigned char*>(std::memchr(bytes + total, '\n', more));
            total += more;
            if (end_of_line != nullptr) {
                to = static_cast<std::size_t>(end_of_line - bytes) + 1;
                break;
            }
            ended = more < part;
            if (error != 0)
                break; // the line it failed in is not answered
            if (ended)
                to = total; // the last line of the input, without a newline
            else if (total - count == longest_handed_on) {
                long_line = true; // read the usual way, from its start on
                break;
            }
        }
    }
    mine.lines_at = 1 + from;
    mine.size = std::max(to, from) - from;
    mine.end = mine.start + from + mine.size;
    // What the fast path may read past the end: bytes of no line, never used.
    std::memset(bytes + total, '\n', readable_after);
    if (ended || long_line || error != 0)
        stop_after(mine.sequence, mine.end, error, long_line);
}

void Pipeline::stop_after(std::uint64_t sequence, std::uint64_t end, int read_error, bool long_line)
{
    const std::lock_guard lock(mutex_);
    // The first block in the order of the input where it ends says where.
    if (stopped_ && sequence > stop_)
        return;
    stopped_ = true;
    stop_ = sequence;
    stop_end_ = end;
    stop_error_ = read_error;
    stop_long_line_ = long_line;
}

Block* Pipeline::take(std::unique_lock<std::mutex>& lock, bool& wake_another)
{
    ++idle_workers_;
    to_workers_.wait(lock, [&] { return stopping_ || next_to_work_ < dispatched_; });
    --idle_workers_;
    if (stopping_)
        return nullptr;
    Block& mine = block(next_to_work_++);
    mine.state = Block::State::working;
    wake_another = next_to_work_ < dispatched_ && idle_workers_ > 0;
    return &mine;
}

void Pipeline::work(Worker& worker)
{
    // The answers of this thread's computations go into a buffer of its own, and from there
    // into the block it answers.
    standard_output = Output(worker.output);
    Messages messages(binding_.program.name);
    std::unique_lock lock(mutex_);
    for (;;) {
        bool wake_another = false;
        Block* const mine = regular_file_ ? claim(lock) : take(lock, wake_another);
        if (mine == nullptr)
            return;
        lock.unlock();
        if (wake_another)
            to_workers_.notify_one();
        mine->used = 0;
        mine->piece_count = 0;
        mine->lines = 0;
        mine->all_answered = true;
        if (regular_file_)
            read_block(*mine, worker.input);
        lock.lock();
        const bool discarded = after_stop(*mine);
        lock.unlock();
        if (!failed_ && !discarded)
            answer(*mine, messages);
        lock.lock();
        mine->state = Block::State::done;
        if (!regular_file_) {
            inputs_[free_inputs_++] = mine->input;
            to_main_.notify_one();
        }
        mine->input = nullptr;
        write_ready(lock);
    }
}

void Pipeline::answer(Block& mine, Messages& messages)
{
    standard_output.send_to(&mine);
    messages.send_to(&mine);
    const std::string_view lines(reinterpret_cast<const char*>(mine.input + mine.lines_at), mine.size);
    Input input(standard_output, lines, lines.size(), true);
    Console console{input, standard_output, messages};
    const BatchLines answered = answer_batch_lines(binding_, console, 1, false);
    standard_output.flush();
    mine.lines = answered.next_line - 1;
    mine.all_answered = answered.all_answered;
}

bool Pipeline::wait_for_room(Block& full)
{
    std::unique_lock lock(mutex_);
    full.state = Block::State::full;
    write_ready(lock);
    to_full_.wait(lock, [&] { return failed_ || full.state == Block::State::working; });
    return !failed_;
}

void Pipeline::write_ready(std::unique_lock<std::mutex>& lock)
{
    while (!writing_ && !failed_ && next_to_write_ < dispatched_) {
        Block& next = block(next_to_write_);
        if (next.state != Block::State::done && next.state != Block::State::full)
            return;
        const bool done = next.state == Block::State::done;
        const bool discarded = after_stop(next);
        writing_ = true;
        lock.unlock();
        const bool written = discarded || write_out(next);
        lock.lock();
        writing_ = false;
        if (!written) {
            failed_ = true;
        } else if (done) {
            if (!discarded) {
                input_written_ += static_cast<double>(next.size);
                output_written_ += static_cast<double>(next.used);
                line_ += next.lines;
                all_answered_ = all_answered_ && next.all_answered;
                written_end_ = next.end;
            }
            next.state = Block::State::free;
            ++next_to_write_;
            // Where the workers read a file, one of them may take the next block now.
            if (regular_file_)
                to_workers_.notify_one();
        } else {
            output_written_ += static_cast<double>(next.used);
            next.used = 0;
            next.piece_count = 0;
            next.state = Block::State::working;
            to_full_.notify_all();
        }
        // The main thread reads a stream, and waits for blocks to be free; from a file it waits
        // only for the end. It shares the processors with the workers: each time it is woken for
        // nothing, it takes one from a worker.
        if (!regular_file_ || (stopped_ && next_to_write_ == dispatched_))
            to_main_.notify_one();
    }
    if (failed_) {
        to_workers_.notify_all();
        to_full_.notify_all();
        to_main_.notify_one();
    }
}

bool Pipeline::write_out(const Block& written)
{
    return std::all_of(written.pieces, written.pieces + written.piece_count,
        [&](const Piece& piece) { return write_piece(written, piece); });
}

bool Pipeline::write_piece(const Block& written, const Piece& piece)
{
    const std::string_view bytes(written.answers + piece.offset, piece.size);
    if (piece.line == 0)
        return output_.write_through(bytes);
    // The answers before a message went out before it, so that the two keep their order where
    // both streams go to one place.
    messages_.begin(line_ + piece.line - 1).append(bytes);
    messages_.send();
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
            jobs = default_workers(console.input.descriptor());
        if (jobs == 1)
            continue;
        if (!pipeline) {
            pipeline.emplace(binding, console, jobs);
            if (!pipeline->ready()) {
                // No memory or no thread for it: the rest on this one.
                pipeline.reset();
                jobs = 1;
                continue;
            }
        }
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
