// Micro-benchmarks of the win test, the move rules, token conversion and the grid drawing, with their floors.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/board_view.hpp"
#include "core/kanji_patterns.hpp"
#include "core/move_rules.hpp"
#include "core/notation.hpp"
#include "core/segment_board.hpp"
#include "io/output_sink.hpp"
#include "io/token_reader.hpp"

namespace {

using kanji::Move;

// Every cell read that the win test may make: nine windows, 44 pattern cells each.
constexpr int kWinTestReadBound = kanji::kWindowCount * (4 * 6 + 4 * 5);
// The bound is counted by hand, so this ties it to kWindowCount and to the 396 in the floor
// benchmark's name: if the window count changes, the build stops here rather than the name
// silently going wrong.
static_assert(kWinTestReadBound == 396);

// Clears first, then sets every horizontal cell whose right end stays on the grid and every
// vertical cell whose lower end does; the `+ 1 < kGridSize` guards keep segments from reaching
// past the edge.
void draw_all_segments(kanji::SegmentBoard& board) {
  kanji::clear_board(board);
  for (std::int32_t x = 0; x < kanji::kGridSize; ++x) {
    for (std::int32_t y = 0; y < kanji::kGridSize; ++y) {
      if (x + 1 < kanji::kGridSize) board.cells[static_cast<std::size_t>(kanji::horizontal_cell(x, y))] = 1;
      if (y + 1 < kanji::kGridSize) board.cells[static_cast<std::size_t>(kanji::vertical_cell(x, y))] = 1;
    }
  }
}

// 山 upright in the ninth window, the last one tested, without its last segment.
void draw_near_win(kanji::SegmentBoard& board, bool with_last_stroke) {
  kanji::clear_board(board);
  // The last base is used so a test that scans the windows in order has to pass through all the
  // earlier ones first.
  const int base = kanji::kWindowBases.back();
  const kanji::KanjiPattern& mountain = kanji::kKanjiPatterns.front();
  // With `false`, one offset fewer is drawn (a five-segment pattern gets four), so the pattern's
  // final offset stays empty.
  const int strokes = with_last_stroke ? mountain.segment_count : mountain.segment_count - 1;
  for (int i = 0; i < strokes; ++i)
    board.cells[static_cast<std::size_t>(base + mountain.offsets[static_cast<std::size_t>(i)])] = 1;
}

void run_win_test(benchmark::State& state, const kanji::SegmentBoard& board) {
  for (auto _ : state) {
    // Tells the compiler the board may have changed, so the call can't be hoisted out of the loop;
    // keeping `found` stops the call from being dropped.
    benchmark::DoNotOptimize(&board);
    bool found = kanji::find_completed_kanji(board);
    benchmark::DoNotOptimize(found);
  }
}

void BM_WinTest_EmptyBoard(benchmark::State& state) {
  // Static so the board is not rebuilt on the stack for each run. It is checked before timing:
  // after SkipWithError, the timing loop runs no iterations.
  static kanji::SegmentBoard board{};
  kanji::clear_board(board);
  if (kanji::find_completed_kanji(board)) state.SkipWithError("the empty board holds a kanji");
  run_win_test(state, board);
}
BENCHMARK(BM_WinTest_EmptyBoard);

void BM_WinTest_FullBoard(benchmark::State& state) {
  static kanji::SegmentBoard board{};
  draw_all_segments(board);
  // A full grid must contain every pattern somewhere, so the test has to report a find here.
  if (!kanji::find_completed_kanji(board)) state.SkipWithError("the full board holds no kanji");
  run_win_test(state, board);
}
BENCHMARK(BM_WinTest_FullBoard);

void BM_WinTest_OneShortInNinthWindow(benchmark::State& state) {
  static kanji::SegmentBoard board{};
  draw_near_win(board, true);
  // Both sides are checked: complete, it wins; one short, it must not. That proves the timed board
  // is exactly one stroke from a win.
  const bool wins_when_complete = kanji::find_completed_kanji(board);
  draw_near_win(board, false);
  if (!wins_when_complete || kanji::find_completed_kanji(board)) state.SkipWithError("the near-win board is wrong");
  run_win_test(state, board);
}
BENCHMARK(BM_WinTest_OneShortInNinthWindow);

// Floor of the win test: all 396 cells it may read, read without stopping.
void BM_Floor_WinTest396Reads(benchmark::State& state) {
  static kanji::SegmentBoard board{};
  draw_near_win(board, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&board);
    // Every read is added into `drawn`, and nothing stops early, so this costs all the cell reads
    // the win test could make at most.
    int drawn = 0;
    for (const int base : kanji::kWindowBases) {
      for (const kanji::KanjiPattern& pattern : kanji::kKanjiPatterns) {
        for (int i = 0; i < pattern.segment_count; ++i) {
          drawn += kanji::cell_drawn(board, base + pattern.offsets[static_cast<std::size_t>(i)]) ? 1 : 0;
        }
      }
    }
    benchmark::DoNotOptimize(drawn);
  }
}
BENCHMARK(BM_Floor_WinTest396Reads);

// Entries as typed: legal strokes in both orders, off-grid values, extremes,
// diagonals and strokes of length zero or two.
constexpr std::array<Move, 16> kEntries = {{
    {1, 1, 2, 1},
    {2, 1, 1, 1},
    {4, 4, 4, 3},
    {0, 1, 0, 0},
    {1, 0, 0, 0},
    {4, 4, 3, 4},
    {0, 2, 0, 3},
    {3, 0, 4, 0},
    {4, 0, 5, 0},
    {-1, 0, 0, 0},
    {kanji::kInvalidCoordinate, 0, 1, 0},
    {INT32_MIN, 0, INT32_MAX, 0},
    {2, 2, 2, 2},
    {0, 0, 2, 0},
    {1, 2, 2, 1},
    {0, 0, 1, 1},
}};

void BM_NormalizeValidate_Table(benchmark::State& state) {
  for (auto _ : state) {
    int legal = 0;
    for (const Move& entry : kEntries) {
      Move typed = entry;
      // Copying each entry and hiding it from the optimiser keeps the compiler from working out
      // the constant table at build time.
      benchmark::DoNotOptimize(typed);
      legal += kanji::validate_move(kanji::normalize_move(typed)) ? 1 : 0;
    }
    benchmark::DoNotOptimize(legal);
  }
  // Gives a rate per entry: iterations × 16.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kEntries.size()));
}
BENCHMARK(BM_NormalizeValidate_Table);

// Covers zero, in-range values, both signs, an out-of-range value, a non-digit, the int32 maximum
// and one below the int32 minimum.
const std::array<std::string_view, 8> kShortTokens = {"0", "4", "-1", "+3", "99", "x", "2147483647", "-2147483649"};

void BM_ToCoordinate_ShortTokens(benchmark::State& state) {
  for (auto _ : state) {
    // An int64 sum so that adding eight int32 results can't overflow.
    std::int64_t sum = 0;
    for (const std::string_view token : kShortTokens) {
      std::string_view typed = token;
      benchmark::DoNotOptimize(typed);
      sum += kanji::to_coordinate(typed);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kShortTokens.size()));
}
BENCHMARK(BM_ToCoordinate_ShortTokens);

// Floor of token conversion: std::from_chars on the same tokens.
void BM_Floor_FromCharsShortTokens(benchmark::State& state) {
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const std::string_view token : kShortTokens) {
      std::string_view typed = token;
      benchmark::DoNotOptimize(typed);
      std::int32_t value = kanji::kInvalidCoordinate;
      const char* first = typed.data();
      // from_chars rejects a leading '+', so it is skipped here. Any parse or range error then
      // becomes kInvalidCoordinate.
      if (!typed.empty() && typed.front() == '+') ++first;
      if (std::from_chars(first, typed.data() + typed.size(), value).ec != std::errc{}) {
        value = kanji::kInvalidCoordinate;
      }
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kShortTokens.size()));
}
BENCHMARK(BM_Floor_FromCharsShortTokens);

void BM_ToCoordinate_10000Digits(benchmark::State& state) {
  // Far beyond int32 range, so this times how the conversion copes with very long input.
  const std::string token(10000, '7');
  for (auto _ : state) {
    std::string_view typed = token;
    benchmark::DoNotOptimize(typed);
    std::int32_t value = kanji::to_coordinate(typed);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ToCoordinate_10000Digits);

// The game's standard output as a string in memory, kept from one call to
// the next as a stream's buffer would be.
struct MemoryOutput : kanji::OutputSink {
  std::string bytes;
  void write(std::string_view piece) override { bytes.append(piece); }
};

// The game's standard output is `sink` while this is alive.
struct OutputInto {
  // Saves the sink that was in place and puts it back on destruction, so the redirect ends with
  // this object's scope.
  explicit OutputInto(kanji::OutputSink* sink) : saved(kanji::set_standard_output(sink)) {}
  ~OutputInto() { kanji::set_standard_output(saved); }
  kanji::OutputSink* saved;
};

void BM_DrawBoard_InMemoryStream(benchmark::State& state) {
  // draw_board reads the global segment_board, so the near-win grid is placed there; the board is
  // cleared afterwards so later benchmarks start empty.
  draw_near_win(kanji::segment_board, false);
  MemoryOutput screen;
  const OutputInto redirect(&screen);
  for (auto _ : state) {
    // clear keeps the string's capacity, so after the first iteration the writes don't allocate.
    screen.bytes.clear();
    kanji::draw_board();
  }
  kanji::clear_board(kanji::segment_board);
}
BENCHMARK(BM_DrawBoard_InMemoryStream);

// Floor of the drawing: the same ten lines, already rendered with their
// newlines, handed to the same output one write each.
void BM_Floor_WriteTenRenderedLines(benchmark::State& state) {
  draw_near_win(kanji::segment_board, false);
  std::vector<std::string> lines;
  {
    MemoryOutput capture;
    const OutputInto redirect(&capture);
    kanji::draw_board();
    std::istringstream rendered(capture.bytes);
    for (std::string line; std::getline(rendered, line);) lines.push_back(line + "\n");
  }
  kanji::clear_board(kanji::segment_board);
  if (lines.size() != 10) state.SkipWithError("draw_board did not write ten lines");
  MemoryOutput screen;
  // Writing through the base reference keeps the virtual call that draw_board's output goes
  // through.
  kanji::OutputSink& out = screen;
  for (auto _ : state) {
    screen.bytes.clear();
    for (const std::string& line : lines) out.write(line);
  }
}
BENCHMARK(BM_Floor_WriteTenRenderedLines);

}  // namespace

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
