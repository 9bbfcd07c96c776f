// The native side of the page's engine figures: the same timed exact searches
// (web/solve_timing.cpp) on the same positions as the page's module, so that
// the two can be set side by side (web/bench/run).
//
// usage: native_solve sample COUNT STROKES...  positions as link fragments, one a line
//        native_solve ROUNDS < positions       each position ROUNDS times: "fragment value nodes median_ms"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/bits.hpp"
#include "engine/engine.hpp"
#include "engine/playouts.hpp"
#include "engine/safety.hpp"
#include "game/game_text.hpp"
#include "web/bench/solve_timing.hpp"

namespace {

constexpr std::uint64_t kSeed = 20261216;

// A drawn set as a game: its strokes in the engine's order, which completes
// nothing on the way since the whole set completes nothing.
std::string fragment_of(std::uint64_t drawn) {
  kanji::Match match;
  for (std::uint64_t rest = drawn; rest != 0; rest &= rest - 1)
    match.play(kanji::segment_move(kanji::lowest_bit(rest)));
  return kanji::write_game_text(match);
}

int sample(int count, const std::vector<int>& stroke_counts) {
  std::mt19937_64 random(kSeed);
  for (const int strokes : stroke_counts) {
    for (int found = 0; found < count;) {
      const std::uint64_t drawn = kanji::random_safe_position(strokes, random);
      if (kanji::count_bits(drawn) != strokes || kanji::safe_strokes(drawn) == 0) continue;
      std::printf("%s\n", fragment_of(drawn).c_str());
      ++found;
    }
  }
  return 0;
}

int measure(int rounds) {
  kanji::TranspositionTable table(kanji::kDefaultTableBytes);
  std::string fragment;
  while (std::getline(std::cin, fragment)) {
    const kanji::GameTextRead read = kanji::read_game_text(fragment);
    if (!read.match || read.match->over()) {
      std::fprintf(stderr, "native_solve: no game in progress: %s\n", fragment.c_str());
      return 1;
    }
    std::vector<double> times;
    kanji::SolveTiming timing{};
    for (int round = 0; round < rounds; ++round) {
      timing = kanji::time_solve(read.match->drawn(), table);
      times.push_back(timing.ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s %d %llu %.3f\n", fragment.c_str(), timing.value == kanji::Value::win ? 0 : 1,
                static_cast<unsigned long long>(timing.nodes), times[times.size() / 2]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "sample") {
    std::vector<int> stroke_counts;
    for (int i = 3; i < argc; ++i) stroke_counts.push_back(std::atoi(argv[i]));
    return sample(std::atoi(argv[2]), stroke_counts);
  }
  if (argc == 2) return measure(std::atoi(argv[1]));
  std::fprintf(stderr, "usage: native_solve sample COUNT STROKES... | native_solve ROUNDS < positions\n");
  return 2;
}
