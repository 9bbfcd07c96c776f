// The builder's command line (kUsage): the command, its files and its
// numbers, each number read whole and within its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kanji::book_builder {

// How often a kept table is saved, in seconds; --checkpoint-seconds sets another.
inline constexpr int kCheckpointEvery = 15 * 60;
inline constexpr int kMostThreads = 256;

// What a usage error is followed by.
inline constexpr char kUsage[] =
    "usage: kanji_duel_book_builder build --journal FILE --out FILE [--threads N] [--table-mib M]\n"
    "                                     [--tables PREFIX [--checkpoint-seconds S]] [--root HEX]\n"
    "       kanji_duel_book_builder check --book FILE [--sample N] [--seed S] [--threads N]\n";

enum class Command { build, check };

struct Options {
  Command command = Command::build;
  std::string journal;
  std::string out;
  std::string book;
  int threads = 2;
  std::size_t table_mib = 4096;
  std::size_t sample = 0;  // 0: every entry
  std::uint64_t seed = 1;
  std::uint64_t root = 0;  // where the walk starts: the empty grid, or a position with Player 1 to move
  std::string tables;      // where the threads keep their tables between runs: PREFIX.0, PREFIX.1, ...
  int checkpoint_seconds = kCheckpointEvery;
};

// The options, or what is wrong with the command line (a usage error).
struct OptionsRead {
  std::optional<Options> options;
  std::string error;
};

// The command line without the program's name: the command, then options,
// each with its value as the next argument.
OptionsRead read_options(const std::vector<std::string>& arguments);

}  // namespace kanji::book_builder
