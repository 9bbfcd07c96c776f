// Figures of the computer player: time per hard move, proof horizon, every stroke's value, heuristic quality, strength,
// one long game.
//
// usage: engine_benchmarks moves|horizon|values|heuristic|strength|game|book|known [--quick] [--think SECONDS] [--games
// N]
// [--threads N]
//
// Every position comes from random safe play with a fixed seed, drawn from a
// generator of its own (the engine's choices, which depend on the clock,
// draw from another), so every run measures the same positions. Each timed
// move starts from a fresh engine with the default table, as a new game's
// first thinking move would.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/bits.hpp"
#include "engine/engine.hpp"
#include "engine/known_values.hpp"
#include "engine/move_order.hpp"
#include "engine/opening_book.hpp"
#include "engine/playouts.hpp"
#include "engine/safety.hpp"
#include "engine/stroke_values.hpp"

namespace {

using kanji::Engine;
using kanji::EngineChoice;
using kanji::Level;
using kanji::Value;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20261216;
constexpr double kLateMarginMs = 50.0;

// --quick: a check that everything runs, in seconds, with think 0.05 s
// unless --think is given; not figures to quote.
struct Options {
  bool quick = false;
  bool think_given = false;
  double think_seconds = 1.0;
  int games = 200;
  int threads = 1;  // the hard level's search threads (moves, horizon)
};

std::chrono::nanoseconds seconds_to_ns(double seconds) {
  return std::chrono::nanoseconds(static_cast<std::int64_t>(seconds * 1e9));
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// User and system time of the whole process, all its threads.
double cpu_seconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Random safe positions of exactly `strokes` strokes that leave a safe stroke.
std::vector<std::uint64_t> sample_positions(int strokes, int count, std::mt19937_64& random) {
  std::vector<std::uint64_t> positions;
  while (static_cast<int>(positions.size()) < count) {
    const std::uint64_t drawn = kanji::random_safe_position(strokes, random);
    if (kanji::count_bits(drawn) == strokes && kanji::safe_strokes(drawn) != 0) positions.push_back(drawn);
  }
  return positions;
}

struct TimedMove {
  double ms;
  bool proved;
  std::uint64_t nodes;
};

// The solver's own pace: an engine without the opening book.
TimedMove timed_hard_move(std::uint64_t drawn, std::chrono::nanoseconds think, int threads, std::mt19937_64& random) {
  Engine engine(kanji::kDefaultTableBytes, nullptr);
  const Clock::time_point start = Clock::now();
  const EngineChoice choice = engine.choose(drawn, Level::hard, {think, 0, nullptr, threads}, random);
  return TimedMove{ms_since(start), choice.value != Value::unknown, engine.last_nodes()};
}

int run_moves(const Options& options) {
  const std::chrono::nanoseconds think = seconds_to_ns(options.think_seconds);
  std::printf("hard move with think %.3f s on %d thread(s), fresh engine (default table) for each position\n",
              options.think_seconds, options.threads);
  std::printf("%7s %7s %11s %11s %8s %13s %12s\n", "strokes", "samples", "median ms", "max ms", "proved",
              "median nodes", "nodes/s");
  std::mt19937_64 random(kSeed);
  std::mt19937_64 engine_random(kSeed + 10);
  double worst_late = 0;
  for (int strokes = 0; strokes <= 20; ++strokes) {
    const int samples = options.quick ? 2 : (strokes < 8 ? 5 : 20);
    std::vector<double> times;
    std::vector<double> nodes;
    double node_total = 0;
    double ms_total = 0;
    int proved = 0;
    for (const std::uint64_t drawn : sample_positions(strokes, samples, random)) {
      const TimedMove move = timed_hard_move(drawn, think, options.threads, engine_random);
      times.push_back(move.ms);
      nodes.push_back(static_cast<double>(move.nodes));
      node_total += static_cast<double>(move.nodes);
      ms_total += move.ms;
      proved += move.proved ? 1 : 0;
      worst_late = std::max(worst_late, move.ms - options.think_seconds * 1e3);
    }
    std::printf("%7d %7d %11.1f %11.1f %7d%% %13.0f %12.0f\n", strokes, samples, median(times),
                *std::max_element(times.begin(), times.end()), 100 * proved / samples, median(nodes),
                ms_total > 0 ? node_total / ms_total * 1e3 : 0.0);
  }
  std::printf("latest return after the thinking time: %+.1f ms (target: at most %+.0f ms): %s\n", worst_late,
              kLateMarginMs, worst_late <= kLateMarginMs ? "met" : "NOT met");
  return 0;
}

// From `highest` strokes down: the share of sampled positions that hard
// proves within the thinking time. A count stops at its second unproved
// position once 99 % can no longer be reached.
int run_horizon(const Options& options) {
  const std::chrono::nanoseconds think = seconds_to_ns(options.think_seconds);
  const int samples = options.quick ? 10 : 100;
  const int allowed = samples / 100;
  std::printf("proof horizon: %d positions a stroke count, think %.3f s on %d thread(s), fresh engine each\n", samples,
              options.think_seconds, options.threads);
  std::mt19937_64 random(kSeed + 1);
  std::mt19937_64 engine_random(kSeed + 11);
  int horizon = -1;
  for (int strokes = 12; strokes >= 0; --strokes) {
    int proved = 0;
    int tried = 0;
    std::vector<double> times;
    for (const std::uint64_t drawn : sample_positions(strokes, samples, random)) {
      const TimedMove move = timed_hard_move(drawn, think, options.threads, engine_random);
      ++tried;
      proved += move.proved ? 1 : 0;
      if (move.proved) times.push_back(move.ms);
      if (tried - proved > allowed) break;
    }
    const bool enough = tried - proved <= allowed;
    std::printf("  %2d strokes: %3d of %3d proved%s; median time of a proof %.1f ms\n", strokes, proved, tried,
                enough ? "" : " (stopped)", times.empty() ? 0.0 : median(times));
    if (!enough) break;
    horizon = strokes;
  }
  std::printf("proof horizon at think %.3f s: %d strokes (target: 8 or fewer)\n", options.think_seconds, horizon);
  return 0;
}

// The time until every stroke of a position is proved, on one thread and
// on two (one table each, fresh for each position, the book in), capped at
// --think seconds a position (30 unless given; 1 with --quick).
int run_values(const Options& options) {
  const double cap_seconds = options.think_given ? options.think_seconds : (options.quick ? 1.0 : 30.0);
  const int samples = options.quick ? 3 : 20;
  {
    // The book is checked at its first use, and the program's pages come in
    // at the first analysis: neither is to be timed.
    kanji::StrokeAnalyser warm_up;
    kanji::StrokeValues values;
    std::mt19937_64 random(kSeed);
    warm_up.analyse(sample_positions(12, 1, random)[0], kanji::ValueLimits{}, values);
  }
  std::printf("every stroke proved: %d positions a stroke count, fresh analyser each, at most %.1f s each\n", samples,
              cap_seconds);
  std::printf("%7s %7s %7s %11s %11s %7s %13s %9s\n", "strokes", "to", "threads", "median ms", "max ms", "proved",
              "median nodes", "CPU s");
  for (const int strokes : {12, 10, 8}) {
    std::mt19937_64 random(kSeed + 7 + static_cast<std::uint64_t>(strokes));
    const std::vector<std::uint64_t> positions = sample_positions(strokes, samples, random);
    for (const int threads : {1, 2}) {
      std::vector<double> times;
      std::vector<double> nodes;
      int proved = 0;
      const double cpu_before = cpu_seconds();
      for (const std::uint64_t drawn : positions) {
        kanji::StrokeAnalyser analyser;
        kanji::StrokeValues values;
        kanji::ValueLimits limits;
        limits.threads = threads;
        const Clock::time_point start = Clock::now();
        limits.deadline = start + seconds_to_ns(cap_seconds);
        analyser.analyse(drawn, limits, values);
        times.push_back(ms_since(start));
        nodes.push_back(static_cast<double>(values.nodes()));
        proved += (values.wins() | values.losses()) == (kanji::kAllSegments & ~drawn) ? 1 : 0;
      }
      std::printf("%7d %7d %7d %11.1f %11.1f %3d/%-3d %13.0f %9.2f\n", strokes, kanji::kSegmentCount - strokes, threads,
                  median(times), *std::max_element(times.begin(), times.end()), proved, samples, median(nodes),
                  cpu_seconds() - cpu_before);
    }
  }
  return 0;
}

// How often each way of choosing picks a winning stroke in won positions,
// the winning strokes known from the solver.
int run_heuristic(const Options& options) {
  const int samples = options.quick ? 10 : 200;
  std::mt19937_64 random(kSeed + 2);
  std::printf("winning strokes chosen in %d won positions of 10 to 14 strokes (solver-proved)\n", samples);
  double random_share = 0;
  int fewest_replies = 0;
  int medium = 0;
  int long_playouts = 0;
  int positions = 0;
  Engine solver_engine;
  kanji::TranspositionTable table(kanji::kDefaultTableBytes);
  while (positions < samples) {
    const int strokes = 10 + static_cast<int>(random() % 5);
    const std::uint64_t drawn = sample_positions(strokes, 1, random)[0];
    kanji::SolveStats stats;
    const Clock::time_point far = Clock::now() + std::chrono::hours(1);
    if (kanji::solve(drawn, table, {far}, stats) != Value::win) continue;
    std::uint64_t winning = 0;
    const std::uint64_t safe = kanji::safe_strokes(drawn);
    for (std::uint64_t rest = safe; rest != 0; rest &= rest - 1) {
      const int segment = kanji::lowest_bit(rest);
      if (kanji::solve(drawn | kanji::segment_bit(segment), table, {far}, stats) == Value::loss) {
        winning |= kanji::segment_bit(segment);
      }
    }
    ++positions;
    random_share += static_cast<double>(kanji::count_bits(winning)) / kanji::count_bits(safe);
    const kanji::StrokeOrder order = kanji::order_strokes(kanji::safe_replies(drawn));
    fewest_replies += (winning & kanji::segment_bit(order.strokes[0].segment)) != 0 ? 1 : 0;
    Engine engine(1 << 16);
    const EngineChoice choice = engine.choose(drawn, Level::medium, {std::chrono::seconds(10)}, random);
    medium += (winning & kanji::segment_bit(kanji::segment_of(choice.stroke))) != 0 ? 1 : 0;
    const int best = kanji::best_by_playouts(drawn, safe, kanji::PlayoutBudget{1024, far}, random);
    long_playouts += (winning & kanji::segment_bit(best)) != 0 ? 1 : 0;
  }
  const auto share = [positions](double count) { return 100.0 * count / positions; };
  std::printf("  random safe stroke (easy):               %5.1f %% (expected share)\n", share(random_share));
  std::printf("  fewest safe replies:                     %5.1f %%\n", share(fewest_replies));
  std::printf("  playouts, %4d per stroke (medium):      %5.1f %%\n", kanji::kPlayoutsPerStroke, share(medium));
  std::printf("  playouts, 1024 per stroke:               %5.1f %%\n", share(long_playouts));
  return 0;
}

const char* level_name(Level level) {
  switch (level) {
    case Level::easy:
      return "easy";
    case Level::medium:
      return "medium";
    case Level::hard:
      return "hard";
  }
  return "?";
}

struct GameResult {
  int winner;               // 0: the first player, 1: the second
  bool proved_win_lost[2];  // a side claimed a proved win and still lost
  double latest_return_ms;  // the most any move ran past the thinking time
  int strokes;              // strokes drawn when the game ended
  int first_proof;          // strokes drawn before the first move with a proved value, -1 for none
};

// One game; each engine (and its table) is kept for the whole game.
GameResult play_game(Engine& first_engine, Level first, Engine& second_engine, Level second,
                     std::chrono::nanoseconds think, std::mt19937_64& random) {
  Engine* engines[2] = {&first_engine, &second_engine};
  const Level levels[2] = {first, second};
  bool proved_win[2] = {false, false};
  GameResult result{-1, {false, false}, 0, 0, -1};
  std::uint64_t drawn = 0;
  for (int mover = 0;; mover = 1 - mover) {
    const Clock::time_point start = Clock::now();
    const EngineChoice choice = engines[mover]->choose(drawn, levels[mover], {think}, random);
    result.latest_return_ms =
        std::max(result.latest_return_ms, ms_since(start) - std::chrono::duration<double, std::milli>(think).count());
    if (choice.value == Value::win && levels[mover] == Level::hard) proved_win[mover] = true;
    if (choice.value != Value::unknown && result.first_proof < 0) result.first_proof = kanji::count_bits(drawn);
    const kanji::Move move = choice.stroke;
    drawn |= kanji::segment_bit(kanji::segment_of(move));
    // A completed kanji shows as a pattern with no missing segment.
    for (const std::uint64_t pattern : kanji::kPlacedPatterns) {
      if ((pattern & ~drawn) == 0) {
        result.winner = mover;
        result.strokes = kanji::count_bits(drawn);
        result.proved_win_lost[1 - mover] = proved_win[1 - mover];
        return result;
      }
    }
  }
}

int run_strength(const Options& options) {
  const std::chrono::nanoseconds think = seconds_to_ns(options.think_seconds);
  const int games = options.quick ? 4 : options.games;
  const Level levels[] = {Level::easy, Level::medium, Level::hard};
  std::printf("strength: %d games for each pair of levels, each first in half of them, think %.3f s a move\n", games,
              options.think_seconds);
  std::printf("  %-16s %10s %10s %14s %14s\n", "pairing", "wins of A", "wins of B", "A as first", "B as first");
  std::mt19937_64 random(kSeed + 3);
  int proved_then_lost = 0;
  double latest = 0;
  for (std::size_t a = 0; a < 3; ++a) {
    for (std::size_t b = a + 1; b < 3; ++b) {
      int wins[2] = {0, 0};
      int wins_first[2] = {0, 0};
      for (int game = 0; game < games; ++game) {
        const bool a_first = game % 2 == 0;
        Engine first_engine;
        Engine second_engine;
        const Level first = a_first ? levels[a] : levels[b];
        const Level second = a_first ? levels[b] : levels[a];
        const GameResult result = play_game(first_engine, first, second_engine, second, think, random);
        const int winner_is_a = (result.winner == 0) == a_first ? 0 : 1;
        ++wins[winner_is_a];
        if (result.winner == 0) ++wins_first[winner_is_a];
        proved_then_lost += (result.proved_win_lost[0] ? 1 : 0) + (result.proved_win_lost[1] ? 1 : 0);
        latest = std::max(latest, result.latest_return_ms);
      }
      std::string pairing = std::string(level_name(levels[a])) + " - " + level_name(levels[b]);
      std::printf("  %-16s %10d %10d %14d %14d\n", pairing.c_str(), wins[0], wins[1], wins_first[0], wins_first[1]);
    }
  }
  std::printf("  A and B: the two levels of the pairing; \"as first\": games won as Player 1\n");
  std::printf("games lost by hard after it had proved a win: %d\n", proved_then_lost);
  std::printf("latest return after the thinking time: %+.1f ms\n", latest);
  return proved_then_lost == 0 ? 0 : 1;
}

// One game of hard against hard with the default thinking time, one engine
// with the default table playing both sides, for the peak memory of a whole
// game (measured by the caller).
int run_game(const Options& options) {
  std::mt19937_64 random(kSeed + 4);
  Engine engine;
  const GameResult result =
      play_game(engine, Level::hard, engine, Level::hard, seconds_to_ns(options.think_seconds), random);
  std::printf(
      "hard against hard, one engine, think %.3f s: Player %d won with stroke %d; first proved move after %d strokes\n",
      options.think_seconds, result.winner + 1, result.strokes, result.first_proof);
  return 0;
}

// The opening book: the hard level's time for every stroke it plays from
// the book (each position of the book, entries and answers, in the turn it
// is stored in), and games of hard against hard with the default thinking
// time, each engine pair seeded by the game's number, as
// `kanji-duel --computer=both --seed=N` plays them.
int run_book(const Options& options) {
  const kanji::OpeningBook& book = kanji::builtin_book();
  std::vector<std::uint64_t> positions;
  for (std::size_t i = 0; i < book.size(); ++i) {
    const kanji::BookEntry entry = book.entry(i);
    positions.push_back(entry.key);
    const std::uint64_t after = entry.key | kanji::segment_bit(entry.segment);
    std::size_t answer = 0;
    for (std::uint64_t rest = kanji::safe_strokes(after); rest != 0 && answer < entry.answers.size();
         rest &= rest - 1, ++answer) {
      positions.push_back(after | kanji::segment_bit(kanji::lowest_bit(rest)));
    }
  }
  if (positions.empty()) {
    // A book with no entries has nothing to time; a damaged one is a fault.
    const std::string& error = kanji::builtin_book_error();
    std::printf("book: empty (%s)\n", error.empty() ? "no entries" : error.c_str());
    return error.empty() ? 0 : 1;
  }
  if (options.quick && positions.size() > 2000) positions.resize(2000);
  Engine engine;
  std::mt19937_64 random(kSeed + 5);
  std::vector<double> micros;
  micros.reserve(positions.size());
  int unproved = 0;
  for (const std::uint64_t drawn : positions) {
    const Clock::time_point start = Clock::now();
    const EngineChoice choice = engine.choose(drawn, Level::hard, {std::chrono::seconds(1)}, random);
    micros.push_back(ms_since(start) * 1e3);
    unproved += choice.value == Value::win ? 0 : 1;
  }
  std::printf(
      "book: %zu entries and %zu answers; a hard move from it: median %.1f us, max %.1f us over %zu "
      "positions; %d not answered win\n",
      book.size(), book.answers(), median(micros), *std::max_element(micros.begin(), micros.end()), micros.size(),
      unproved);
  const int games = options.quick ? 2 : options.games;
  const std::chrono::nanoseconds think = seconds_to_ns(options.think_seconds);
  int first_wins = 0;
  for (int game = 1; game <= games; ++game) {
    Engine first;
    Engine second;
    std::mt19937_64 game_random(static_cast<std::uint64_t>(game));
    first_wins += play_game(first, Level::hard, second, Level::hard, think, game_random).winner == 0 ? 1 : 0;
  }
  std::printf("hard against hard, think %.3f s: Player 1 won %d of %d games\n", options.think_seconds, first_wins,
              games);
  // Only the book itself is held to account here: with a thinking time
  // shorter than the default (--quick), the solver past the book may fall short.
  return unproved == 0 ? 0 : 1;
}

long max_resident_kb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The table of known values: the first decode of the built-in file (its
// growth of the peak resident size, and the bytes its lists hold), then
// decodes of fresh copies; every stroke's value on the empty grid from a
// fresh analyser (as one `--analyse --all` does); hard choices in random
// positions of 1 to 7 strokes: a won one is answered from the table with no
// search; in a lost one the hard level still counts the opponent's winning
// replies, by the solver where the table does not reach (after 7 strokes).
int run_known(const Options& options) {
  const long resident_before = max_resident_kb();
  Clock::time_point start = Clock::now();
  const kanji::KnownValues& known = kanji::builtin_known_values();
  if (!known.error().empty()) {
    std::printf("known values: damaged (%s)\n", known.error().c_str());
    return 1;
  }
  const double first_ms = ms_since(start);
  std::size_t held = 0;
  for (const kanji::LostSets& list : known.lists()) held += list.ranks.capacity() * sizeof(std::uint32_t);
  std::printf("known values: %zu bytes, first decode %.1f ms, peak resident +%ld kB, lists %zu bytes\n",
              kanji::builtin_known_values_bytes().size(), first_ms, max_resident_kb() - resident_before, held);
  const int runs = options.quick ? 3 : 11;
  std::vector<double> decode_ms;
  for (int r = 0; r < runs; ++r) {
    start = Clock::now();
    const kanji::KnownValues copy(kanji::builtin_known_values_bytes());
    if (!copy.error().empty()) return 1;
    decode_ms.push_back(ms_since(start));
  }
  std::printf("decode: median %.1f ms of %d\n", median(decode_ms), runs);
  std::vector<double> analyse_ms;
  for (int r = 0; r < runs; ++r) {
    start = Clock::now();
    kanji::StrokeAnalyser analyser;
    kanji::StrokeValues values;
    analyser.analyse(0, kanji::ValueLimits{}, values);
    analyse_ms.push_back(ms_since(start));
    if (kanji::count_bits(values.wins() | values.losses()) != kanji::kSegmentCount) {
      std::printf("the empty grid: not every stroke proved\n");
      return 1;
    }
  }
  std::printf("every stroke of the empty grid, fresh analyser: median %.2f ms of %d\n", median(analyse_ms), runs);
  std::mt19937_64 positions(kSeed + 7);
  std::vector<double> won_us;
  std::vector<double> lost_us;
  Engine engine;
  int searched = 0;
  for (int i = 0; i < (options.quick ? 50 : 1000); ++i) {
    const std::uint64_t drawn = kanji::random_safe_position(1 + static_cast<int>(positions() % 7), positions);
    start = Clock::now();
    const EngineChoice choice = engine.choose(drawn, Level::hard, {std::chrono::seconds(1)}, positions);
    (choice.value == Value::win ? won_us : lost_us).push_back(ms_since(start) * 1e3);
    if (choice.value == Value::win && engine.last_nodes() != 0) ++searched;
    if (choice.value == Value::unknown) ++searched;
  }
  for (const auto* times : {&won_us, &lost_us}) {
    if (times->empty()) continue;
    std::printf("a hard move at 1 to 7 strokes, %s: median %.1f us, max %.1f us over %zu positions\n",
                times == &won_us ? "won" : "lost", median(*times), *std::max_element(times->begin(), times->end()),
                times->size());
  }
  std::printf("won positions searched, or not proved: %d\n", searched);
  return searched == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s moves|horizon|values|heuristic|strength|game|book|known [--quick] [--think S] [--games N] "
                 "[--threads N]\n",
                 argv[0]);
    return 2;
  }
  Options options;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options.quick = true;
    } else if (std::strcmp(argv[i], "--think") == 0 && i + 1 < argc) {
      options.think_seconds = std::atof(argv[++i]);
      options.think_given = true;
    } else if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
      options.games = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      options.threads = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "%s: unknown option %s\n", argv[0], argv[i]);
      return 2;
    }
  }
  if (options.quick && !options.think_given) options.think_seconds = 0.05;
  const std::string mode = argv[1];
  if (mode == "moves") return run_moves(options);
  if (mode == "horizon") return run_horizon(options);
  if (mode == "values") return run_values(options);
  if (mode == "heuristic") return run_heuristic(options);
  if (mode == "strength") return run_strength(options);
  if (mode == "game") return run_game(options);
  if (mode == "book") return run_book(options);
  if (mode == "known") return run_known(options);
  std::fprintf(stderr, "%s: unknown mode %s\n", argv[0], mode.c_str());
  return 2;
}
