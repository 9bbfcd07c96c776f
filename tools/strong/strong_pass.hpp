// The pass from the largest safe sets down: every level's values in chunk files, resumable.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/strong/level_files.hpp"
#include "tools/strong/safe_set_index.hpp"

namespace kanji::strong {

struct PassOptions {
  std::string dir;
  int lowest_size = 0;  // the pass stops once this size is done
  int threads = 1;
  std::uint64_t chunk_sets = kChunkSets;  // a multiple of 64
  int checks = 200;                       // random sets checked a level
  std::uint64_t seed = 1;
  int plain_from = 17;                  // sizes checked by the plain recursion too
  std::uint64_t solver_nodes = 200000;  // the solver's budget a checked set
  std::function<void(const std::string&)> log = [](const std::string&) {};
};

struct LevelReport {
  int size = 0;
  std::uint64_t sets = 0;
  std::uint64_t wins = 0;
  std::uint64_t children = 0;
  double seconds = 0;                 // summed over its chunks, whichever run computed them
  std::uint64_t chunks_computed = 0;  // in this run
  int plain_checks = 0;
  int solver_checks = 0;
  int solver_unknown = 0;
};

struct PassReport {
  std::vector<LevelReport> levels;  // from size 24 down
  // Once sizes 1 and 0 are done: 1 when the empty grid is a win for Player 1,
  // and for each first stroke 1 when it wins for Player 1; -1 before.
  int empty_grid = -1;
  std::array<int, kSegmentCount> first_strokes{};
  bool ok = false;
  std::string error;
};

// Runs or resumes the pass into options.dir: levels whose chunk files are all
// there are read (or skipped when the level below is complete too), missing
// chunks are computed, and each level's sample is checked. Writes
// DIR/figures.txt after every level. Stops at the first failed write or
// check, with `error` saying which.
PassReport run_pass(const SafeSetIndex& index, const PassOptions& options);

// The text of DIR/figures.txt for a report.
std::string figures_text(const PassReport& report);

}  // namespace kanji::strong
