// libFuzzer target: the whole program, rules screen to exit, on the fuzz bytes as standard input.
//
// Each run puts an in-memory input holding the fuzz bytes and an in-memory
// output in the place of the game's standard input and output, runs what
// main runs (show_rules, then run_game), puts the real ones back and judges
// the captured output. A run that returns has ended as main ends, with
// status 0; a run that never ended would be reported as a timeout, an
// exception or a sanitizer finding as a crash, and a transcript the game
// cannot write aborts with the reason.
//
// Every input is then played a second time into an output that fails after
// a number of bytes taken from the input's last two bytes: that run must
// stop with the write failure, having written exactly the first bytes of
// the first run's output.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"
#include "core/segment_board.hpp"
#include "dialogue_check.hpp"
#include "io/input_source.hpp"
#include "io/io_failure.hpp"
#include "io/output_sink.hpp"

namespace {

// The fuzz bytes as standard input, handed over in blocks.
class StringInput : public kanji::InputSource {
 public:
  explicit StringInput(std::string_view bytes) : bytes_(bytes) {}

 private:
  std::size_t read_block(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size());
    if (count > 0) std::memcpy(buffer, bytes_.data(), count);
    bytes_.remove_prefix(count);
    return count;
  }
  std::string_view bytes_;
};

// Standard output as a string, which stops taking bytes after `capacity`:
// from then on every write fails as a full disk does.
class StringOutput : public kanji::CheckedOutput {
 public:
  explicit StringOutput(std::size_t capacity) : CheckedOutput("standard output"), capacity_(capacity) {}
  std::string bytes;

 private:
  kanji::Transfer write_some(const char* data, std::size_t size) override {
    if (bytes.size() >= capacity_) return {0, ENOSPC};
    const std::size_t count = std::min(size, capacity_ - bytes.size());
    bytes.append(data, count);
    return {count, 0};
  }
  std::size_t capacity_;
};

struct Run {
  std::string output;
  std::optional<std::string> failure;  // what() of the IoFailure that stopped it
};

// The program's output for `input`, into an output that takes at most
// `capacity` bytes, with the game's state reset the way a fresh process
// has it: an empty board.
Run play_whole_program(std::string_view input, std::size_t capacity = std::string::npos) {
  StringInput in(input);
  StringOutput out(capacity);
  kanji::clear_board(kanji::segment_board);
  kanji::InputSource* const real_in = kanji::set_standard_input(&in);
  kanji::OutputSink* const real_out = kanji::set_standard_output(&out);
  Run run;
  try {
    kanji::show_rules();
    kanji::run_game();
  } catch (const kanji::IoFailure& failure) {
    run.failure = failure.what();
  }
  kanji::set_standard_input(real_in);
  kanji::set_standard_output(real_out);
  run.output = std::move(out.bytes);
  return run;
}

[[noreturn]] void report(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "kanji-duel fuzzer: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The judge must be able to fail: a few transcripts the game cannot write,
// each a small change to one it can, are checked before fuzzing starts.
void check_the_judge() {
  const std::string rules = play_whole_program("").output;
  // With no input at all: the rules screen, one pass, and the end.
  if (const auto fault = kanji::fuzz::find_dialogue_fault(rules)) report("the judge refuses a real transcript", *fault);

  struct Broken {
    std::string_view what;
    std::string transcript;
  };
  const std::string empty_gap(22, ' ');
  const std::string tail = "\nPlayer 1 Input\n";
  const std::size_t tail_at = rules.size() - tail.size();
  const Broken broken[] = {
      {"no newline at the end", rules.substr(0, rules.size() - 1)},
      {"the other player's prompt", rules.substr(0, tail_at) + "\nPlayer 2 Input\n"},
      {"a refusal with nothing after it", rules + "\nOut of range coordinates. Please enter coordinates again\n"},
      {"a gap line one space short",
       [&] {
         std::string s = rules;
         s.replace(s.rfind(empty_gap), empty_gap.size(), std::string(21, ' '));
         return s;
       }()},
      {"a stroke that appears without being recorded",
       [&] {
         std::string s = rules;
         const std::size_t row = s.rfind("0 *   *");
         s.replace(row, 7, "0 *---*");
         return s;
       }()},
  };
  for (const Broken& b : broken) {
    if (!kanji::fuzz::find_dialogue_fault(b.transcript)) report("the judge accepts a broken transcript", b.what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  check_the_judge();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Run whole = play_whole_program(input);
  if (whole.failure) report("a working output failed", *whole.failure);
  if (const std::optional<std::string> fault = kanji::fuzz::find_dialogue_fault(whole.output)) {
    report("a line the game cannot write", *fault);
  }

  // The output fails after 0 to whole.output.size() bytes; at the full size
  // it never fails.
  const std::size_t tail = size >= 2 ? static_cast<std::size_t>(data[size - 2]) << 8 | data[size - 1] : 0;
  const std::size_t capacity = tail % (whole.output.size() + 1);
  const Run cut = play_whole_program(input, capacity);
  if (cut.output != std::string_view(whole.output).substr(0, capacity)) {
    report("a failing output", "what was written is not the start of the whole output");
  }
  if (capacity < whole.output.size() && cut.failure != "error writing standard output: No space left on device") {
    report("a failing output", "the run did not stop with the write failure");
  }
  if (capacity == whole.output.size() && cut.failure) report("an output that never fails", *cut.failure);
  return 0;
}
