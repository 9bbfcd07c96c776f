// The checked output and input layer: what reaches a failing sink, and how
// failures of output, input and memory are reported.
#include "io/line_output.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "io/failure_report.hpp"
#include "io/input_source.hpp"
#include "io/io_failure.hpp"
#include "io/output_sink.hpp"
#include "io/token_reader.hpp"

namespace kanji {
namespace {

// A destination that takes `capacity` bytes, at most `chunk` per write,
// then fails every write with ENOSPC; it records every byte and every call.
class FailingAfter : public CheckedOutput {
 public:
  FailingAfter(std::size_t capacity, std::size_t chunk)
      : CheckedOutput("standard output"), capacity_(capacity), chunk_(chunk) {}
  std::string bytes;
  int calls_after_failure = 0;
  bool failed = false;

 private:
  Transfer write_some(const char* data, std::size_t size) override {
    if (failed) ++calls_after_failure;
    if (bytes.size() == capacity_) {
      failed = true;
      return {0, ENOSPC};
    }
    const std::size_t taken = std::min({size, chunk_, capacity_ - bytes.size()});
    bytes.append(data, taken);
    return {taken, 0};
  }
  std::size_t capacity_;
  std::size_t chunk_;
};

// Installs a sink as standard output (or error) for one test.
class OutputInPlace {
 public:
  OutputInPlace(OutputSink* sink, bool error_stream)
      : error_stream_(error_stream), previous_(error_stream ? set_standard_error(sink) : set_standard_output(sink)) {}
  ~OutputInPlace() { error_stream_ ? set_standard_error(previous_) : set_standard_output(previous_); }
  OutputInPlace(const OutputInPlace&) = delete;
  OutputInPlace& operator=(const OutputInPlace&) = delete;

 private:
  bool error_stream_;
  OutputSink* previous_;
};

const std::vector<std::string> kLines = {"Player 1 Input", "", "  0   1   2   3   4", std::string(600, 'x'),
                                         "Enter again"};

std::string all_lines() {
  std::string out;
  for (const std::string& line : kLines) out += line + "\n";
  return out;
}

// For every place the destination can fill up, in whole or in pieces: the
// bytes that arrive are exactly the start of the output, the line that
// meets the failure throws it, and nothing is written after it.
TEST(CheckedOutput, AFailureLeavesExactlyAPrefixAndStopsAllWriting) {
  const std::string whole = all_lines();
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    for (std::size_t capacity = 0; capacity < whole.size(); capacity += capacity < 40 ? 1 : 37) {
      FailingAfter sink(capacity, chunk);
      const OutputInPlace in_place(&sink, false);
      int failures = 0;
      std::string message;
      for (const std::string& line : kLines) {
        try {
          write_line(line);
        } catch (const IoFailure& failure) {
          ++failures;
          message = failure.what();
        }
      }
      SCOPED_TRACE("capacity " + std::to_string(capacity) + ", chunk " + std::to_string(chunk));
      EXPECT_EQ(sink.bytes, whole.substr(0, capacity));
      // Every line from the failing one on throws, but the destination is
      // asked only once more after it refused.
      EXPECT_GE(failures, 1);
      EXPECT_EQ(sink.calls_after_failure, 0);
      EXPECT_EQ(message, "error writing standard output: No space left on device");
    }
  }
}

TEST(CheckedOutput, EachShortLineIsOneWrite) {
  struct Counting : CheckedOutput {
    Counting() : CheckedOutput("standard output") {}
    std::vector<std::string> writes;
    Transfer write_some(const char* data, std::size_t size) override {
      writes.emplace_back(data, size);
      return {size, 0};
    }
  } sink;
  const OutputInPlace in_place(&sink, false);
  write_line("Continue? (y/n)");
  write_line("");
  EXPECT_EQ(sink.writes, (std::vector<std::string>{"Continue? (y/n)\n", "\n"}));
}

// A write that takes nothing without an error would otherwise be made forever.
TEST(CheckedOutput, AWriteThatTakesNothingIsAFailure) {
  struct Stuck : CheckedOutput {
    Stuck() : CheckedOutput("standard output") {}
    Transfer write_some(const char* /*data*/, std::size_t /*size*/) override { return {0, 0}; }
  } sink;
  const OutputInPlace in_place(&sink, false);
  EXPECT_THROW(write_line("Player 2 Input"), IoFailure);
}

// Input in blocks of the given sizes, then an error or the end.
class Blocks : public InputSource {
 public:
  Blocks(std::vector<std::string> blocks, int error) : blocks_(std::move(blocks)), error_(error) {}
  int reads = 0;

 protected:
  std::size_t read_block(char* buffer, std::size_t size) override {
    ++reads;
    if (next_ == blocks_.size()) {
      if (error_ != 0) throw io_failure("reading", "standard input", error_);
      return 0;
    }
    const std::string& block = blocks_[next_++];
    EXPECT_LE(block.size(), size);
    block.copy(buffer, size);
    return block.size();
  }

 private:
  std::vector<std::string> blocks_;
  std::size_t next_ = 0;
  int error_;
};

TEST(InputSource, TokensRunAcrossBlocksAndTheEndStaysWithoutMoreReads) {
  Blocks input({"1", "2 3", "4\n"}, 0);
  EXPECT_TRUE(take_byte(input));
  EXPECT_EQ(read_token(input)->head, "2");
  EXPECT_EQ(read_token(input)->head, "34");  // one token over two blocks
  EXPECT_FALSE(read_token(input));
  const int reads = input.reads;
  EXPECT_FALSE(read_token(input));
  EXPECT_FALSE(take_byte(input));
  EXPECT_EQ(input.reads, reads);
  EXPECT_TRUE(input.ended());
}

TEST(InputSource, AFailedReadThrowsAndLeavesNothingToTake) {
  Blocks input({"12"}, EISDIR);
  try {
    read_token(input);
    ADD_FAILURE() << "the failed read did not throw";
  } catch (const IoFailure& failure) {
    EXPECT_STREQ(failure.what(), "error reading standard input: Is a directory");
  }
  EXPECT_EQ(input.peek(), InputSource::kEnd);
}

// Standard error as a string.
struct Recorder : OutputSink {
  std::string bytes;
  void write(std::string_view text) override { bytes += text; }
};

int played(int /*argc*/, char** /*argv*/) { return 0; }
int bad_command_line(int /*argc*/, char** /*argv*/) { return 2; }
int output_fails(int /*argc*/, char** /*argv*/) { throw io_failure("writing", "standard output", EPIPE); }
int memory_runs_out(int /*argc*/, char** /*argv*/) { throw std::bad_alloc(); }

TEST(RunReportingFailures, EachFailureIsOneLineAndStatusOne) {
  const struct {
    int (*program)(int, char**);
    int status;
    std::string error_output;
  } cases[] = {
      {played, 0, ""},
      {bad_command_line, 2, ""},
      {output_fails, kExitFailure, "kanji-duel: error writing standard output: Broken pipe\n"},
      {memory_runs_out, kExitFailure, "kanji-duel: out of memory\n"},
  };
  for (const auto& c : cases) {
    Recorder error_output;
    const OutputInPlace in_place(&error_output, true);
    EXPECT_EQ(run_reporting_failures("kanji-duel: ", c.program, 0, nullptr), c.status);
    EXPECT_EQ(error_output.bytes, c.error_output);
  }
}

}  // namespace
}  // namespace kanji
