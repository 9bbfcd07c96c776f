// Level after level from size 24 down, chunk by chunk on worker threads, with sample checks.
#include "tools/strong/strong_pass.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include "engine/bits.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "tools/strong/level_values.hpp"
#include "tools/strong/value_checks.hpp"

namespace kanji::strong {

namespace {

using Clock = std::chrono::steady_clock;

// This is ceiling division: 130 sets in chunks of 64 give 3 chunks.
std::uint64_t chunk_count(std::uint64_t sets, std::uint64_t chunk_sets) { return (sets + chunk_sets - 1) / chunk_sets; }

// The chunk covers [begin, end), and the last chunk is cut off at the level's count. With 130
// sets, chunk 2 covers 128 to 130. The figure and check fields start at 0 until the chunk is
// computed.
ChunkHeader chunk_header(int size, std::uint64_t chunk, std::uint64_t sets, std::uint64_t chunk_sets) {
  const std::uint64_t begin = chunk * chunk_sets;
  return ChunkHeader{
      kChunkMagic, static_cast<std::uint64_t>(size), chunk, begin, std::min(sets, begin + chunk_sets), 0, 0, 0, 0};
}

// One level: reads the chunks that are there, computes the others on the
// threads into `values`, and adds up the figures of all.
bool fill_level(const SafeSetIndex& index, const SizeLayout& here, const SizeLayout& above,
                const ValueBits& above_values, const PassOptions& options, ValueBits& values, LevelReport& level,
                std::string& error) {
  // Each chunk writes into values at word begin / 64. So chunk_sets must be a multiple of 64, or
  // chunks would share words and their offsets would be wrong.
  const std::uint64_t chunks = chunk_count(here.count(), options.chunk_sets);
  std::vector<std::uint64_t> missing;
  for (std::uint64_t chunk = 0; chunk < chunks; ++chunk) {
    ChunkHeader header = chunk_header(here.size(), chunk, here.count(), options.chunk_sets);
    // There are three outcomes. A chunk that was read adds its stored figures. A false return with
    // an error set is a hard failure. A false return with no error means the file is absent, and
    // the chunk is queued to be computed.
    if (read_chunk(options.dir, header, values.data() + header.begin / 64, error)) {
      level.wins += header.wins;
      level.children += header.children;
      level.seconds += static_cast<double>(header.microseconds) / 1e6;
    } else if (!error.empty()) {
      return false;
    } else {
      missing.push_back(chunk);
    }
  }
  // The shared counter hands out the missing chunks one at a time. Each chunk fills its own
  // disjoint words of values, so solve_range runs without the lock. Only the level figures,
  // worker_error and the log are taken under guard.
  std::atomic<std::size_t> next{0};
  std::mutex guard;
  std::string worker_error;
  auto work = [&] {
    for (std::size_t i = next++; i < missing.size(); i = next++) {
      {
        const std::lock_guard<std::mutex> lock(guard);
        // Once any worker has failed, the others stop taking new chunks; a chunk already under way
        // still finishes.
        if (!worker_error.empty()) return;
      }
      ChunkHeader header = chunk_header(here.size(), missing[i], here.count(), options.chunk_sets);
      const Clock::time_point start = Clock::now();
      std::uint64_t* words = values.data() + header.begin / 64;
      const RangeFigures figures = solve_range(index, here, above, above_values, header.begin, header.end, words);
      header.wins = figures.wins;
      header.children = figures.children;
      header.microseconds = static_cast<std::uint64_t>(
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
      // The check mixes only this chunk's words, which are the ones written to its file.
      header.check = mix_words(words, words_for(header.end - header.begin));
      std::string write_error;
      const bool written = write_chunk(options.dir, header, words, write_error);
      // The lock is held from here to the end of the round, so the figures and the log line of one
      // chunk are not interleaved with another's.
      const std::lock_guard<std::mutex> lock(guard);
      if (!written) {
        worker_error = write_error;
        return;
      }
      level.wins += header.wins;
      level.children += header.children;
      level.seconds += static_cast<double>(header.microseconds) / 1e6;
      ++level.chunks_computed;
      char line[160];
      std::snprintf(line, sizeof line, "size %d: chunk %llu of %llu in %.1f s", here.size(),
                    static_cast<unsigned long long>(header.chunk + 1), static_cast<unsigned long long>(chunks),
                    static_cast<double>(header.microseconds) / 1e6);
      options.log(line);
    }
  };
  std::vector<std::thread> threads;
  // There are threads - 1 extra threads plus the calling thread. With threads = 1, every chunk is
  // computed on the calling thread.
  for (int t = 1; t < options.threads; ++t) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  // Only a write failure reaches this point; read failures have already returned above.
  error = worker_error;
  return error.empty();
}

// Random sets of the level against the plain recursion (deep levels) and the
// engine's solver (where it finishes within its budget); also each one's
// rank back.
bool check_level(const SizeLayout& here, const ValueBits& values, const PassOptions& options, std::mt19937_64& random,
                 TranspositionTable& table, LevelReport& level, std::string& error) {
  // An empty level has nothing to sample. Its count() - 1 would also wrap to the largest value.
  if (here.count() == 0) return true;
  std::uniform_int_distribution<std::uint64_t> pick(0, here.count() - 1);
  for (int i = 0; i < options.checks; ++i) {
    const std::uint64_t at = pick(random);
    const std::uint64_t set = here.unrank(at);
    const bool win = value_at(values, at);
    bool safe = false;
    char where[120];
    std::snprintf(where, sizeof where, "size %d, index %llu, set %010llx", here.size(),
                  static_cast<unsigned long long>(at), static_cast<unsigned long long>(set));
    // Each sample must round-trip: rank(unrank(at)) must be at, and the set must be safe both by
    // the index and by the engine's is_safe.
    if (here.rank(set, safe) != at || !safe || !is_safe(set)) {
      error = std::string("rank and unrank disagree at ") + where;
      return false;
    }
    // The plain recursion is used only at sizes of plain_from and above, where few strokes are
    // left to play.
    if (here.size() >= options.plain_from) {
      ++level.plain_checks;
      if (plain_value(set) != win) {
        error = std::string("the plain recursion disagrees at ") + where;
        return false;
      }
    }
    const Value solved = solver_value(set, table, options.solver_nodes);
    // When the solver runs out of its node budget it returns unknown. Such a sample is counted,
    // not compared.
    if (solved == Value::unknown) {
      ++level.solver_unknown;
    } else {
      ++level.solver_checks;
      if ((solved == Value::win) != win) {
        error = std::string("the engine's solver disagrees at ") + where;
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// This gives one row per level. Children per set is printed as 0 for an empty level instead of
// dividing by zero.
std::string figures_text(const PassReport& report) {
  std::string text = "size sets won lost children/set seconds plain-checks solver-checks solver-unknown\n";
  for (const LevelReport& level : report.levels) {
    char line[240];
    std::snprintf(line, sizeof line, "%d %llu %llu %llu %.3f %.1f %d %d %d\n", level.size,
                  static_cast<unsigned long long>(level.sets), static_cast<unsigned long long>(level.wins),
                  static_cast<unsigned long long>(level.sets - level.wins),
                  level.sets == 0 ? 0.0 : static_cast<double>(level.children) / static_cast<double>(level.sets),
                  level.seconds, level.plain_checks, level.solver_checks, level.solver_unknown);
    text += line;
  }
  // The empty grid and the first strokes are printed only once size 0 has been computed.
  if (report.empty_grid >= 0) {
    text += std::string("empty grid: ") + (report.empty_grid == 1 ? "win" : "loss") + " for Player 1\n";
    text += "first strokes (segment of the smallest turn: value for Player 1):";
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      // Only segments that are their own canonical key are listed, one per class of first strokes
      // under rotation.
      if (canonical_key(segment_bit(segment)) != segment_bit(segment)) continue;
      text += " " + std::to_string(segment) + ":" +
              (report.first_strokes[static_cast<std::size_t>(segment)] == 1 ? "win" : "loss");
    }
    text += "\n";
  }
  return text;
}

// The levels run from kMaxSafeSize down. Each level's values are computed from the level one
// stroke larger. For the first level, above is the layout of size kMaxSafeSize + 1 with an empty
// value vector.
PassReport run_pass(const SafeSetIndex& index, const PassOptions& options) {
  PassReport report;
  report.first_strokes.fill(-1);
  std::mt19937_64 random(options.seed);
  // One table, of 64 << 20 = 67108864 as its argument, is shared by the solver checks of every
  // level.
  TranspositionTable table(std::size_t{64} << 20);
  SizeLayout above(index, kMaxSafeSize + 1);
  ValueBits above_values;
  for (int size = kMaxSafeSize; size >= options.lowest_size; --size) {
    SizeLayout here(index, size);
    LevelReport level;
    level.size = size;
    level.sets = here.count();
    // There is one bit per set, zeroed, so chunks read from files and computed chunks fill it in
    // place.
    ValueBits values(words_for(here.count()), 0);
    if (!fill_level(index, here, above, above_values, options, values, level, report.error) ||
        !check_level(here, values, options, random, table, level, report.error)) {
      // A failed level is still reported, with the figures it reached, before the pass stops.
      report.levels.push_back(level);
      return report;
    }
    report.levels.push_back(level);
    if (size == 1) {
      for (int segment = 0; segment < kSegmentCount; ++segment) {
        bool safe = false;
        const std::uint64_t at = here.rank(segment_bit(segment), safe);
        // The value is for the player to move after the first stroke, Player 2. So a won set there
        // is a loss (0) for Player 1, and a lost one is a win (1).
        report.first_strokes[static_cast<std::size_t>(segment)] = value_at(values, at) ? 0 : 1;
      }
    }
    // Size 0 holds the empty grid alone at index 0, and its mover is Player 1.
    if (size == 0) report.empty_grid = value_at(values, 0) ? 1 : 0;
    std::string text_error;
    // The figures file is rewritten after each level, so an interrupted pass keeps the figures of
    // the levels it finished.
    if (!write_text_file(options.dir + "/figures.txt", figures_text(report), text_error)) {
      report.error = text_error;
      return report;
    }
    // The finished level becomes the level above the next, smaller size. The swap and the move
    // take over its storage without copying.
    above_values.swap(values);
    above = std::move(here);
  }
  report.ok = true;
  return report;
}

}  // namespace kanji::strong
