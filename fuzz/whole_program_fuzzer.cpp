// libFuzzer target: the whole program, rules screen to exit, on the fuzz bytes as standard input.
//
// Each run swaps the buffers of std::cin and std::cout for in-memory ones,
// runs what main runs (show_rules, then run_game), puts the real buffers back
// and judges the captured output. A run that returns has ended as main ends,
// with status 0; a run that never ended would be reported as a timeout, an
// exception or a sanitizer finding as a crash, and a transcript the game
// cannot write aborts with the reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"
#include "core/segment_board.hpp"
#include "fuzz/dialogue_check.hpp"

namespace {

// The program's complete output for `input`, with the game's state reset the
// way a fresh process has it: an empty board and a standard input in good state.
std::string play_whole_program(std::string input) {
  std::stringbuf in_buffer(std::move(input), std::ios::in);
  std::stringbuf out_buffer(std::ios::out);
  kanji::clear_board(kanji::segment_board);
  std::streambuf* const real_in = std::cin.rdbuf(&in_buffer);
  std::streambuf* const real_out = std::cout.rdbuf(&out_buffer);
  std::cin.clear();
  std::cout.clear();

  kanji::show_rules();
  kanji::run_game();

  std::cin.rdbuf(real_in);
  std::cout.rdbuf(real_out);
  std::cin.clear();
  std::cout.clear();
  return out_buffer.str();
}

[[noreturn]] void report(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "kanji-duel fuzzer: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The judge must be able to fail: a few transcripts the game cannot write,
// each a small change to one it can, are checked before fuzzing starts.
void check_the_judge() {
  const std::string rules = play_whole_program("");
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
  const std::string output = play_whole_program(std::string(reinterpret_cast<const char*>(data), size));
  if (const std::optional<std::string> fault = kanji::fuzz::find_dialogue_fault(output)) {
    report("a line the game cannot write", *fault);
  }
  return 0;
}
