#pragma once

// Where a batch worker's answers and messages go instead of the descriptors: to the block of
// lines it answers, which is written out in its turn. Output and Messages send to one if told to.

#include <cstdint>
#include <string_view>

namespace cli {

class Sink {
public:
    // Answers, as the output would write them. False once the run has failed, when nothing more
    // is wanted.
    virtual bool take_output(std::string_view bytes) = 0;
    // A message about the line that is `line` of the block, counted from 1, as the text after its
    // "program: line N: ".
    virtual void take_message(std::uint64_t line, std::string_view text) = 0;

protected:
    Sink() = default;
    ~Sink() = default;
    Sink(const Sink&) = default;
    Sink& operator=(const Sink&) = default;
};

} // namespace cli
