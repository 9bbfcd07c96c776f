// The check of a book, step by step: the book read, its strokes listed and
// sampled, each stroke's replies proved on the threads, then the summary.
#include "tools/book/check.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/bits.hpp"
#include "engine/opening_book.hpp"
#include "engine/safety.hpp"
#include "engine/segments.hpp"
#include "tools/book/clock.hpp"
#include "tools/book/failure.hpp"
#include "tools/book/leaf_proof.hpp"
#include "tools/book/position_text.hpp"

namespace kanji::book_builder {

namespace {

// A position of the strategy and its stroke: an entry, or an answer in its
// entry's turn.
struct Move {
  std::uint64_t drawn;
  int segment;
};

// What the checking threads have found, and the lock of their lines.
struct Tally {
  std::atomic<std::size_t> failures{0};
  std::atomic<std::size_t> leaves{0};
  std::atomic<std::size_t> slow{0};
  std::mutex print;

  void say(const char* kind, const Move& move, const std::string& what) {
    const std::lock_guard<std::mutex> lock(print);
    std::printf("%s %s, stroke %s: %s\n", kind, hex(move.drawn).c_str(), stroke_text(move.segment).c_str(),
                what.c_str());
    std::fflush(stdout);
  }
  void report(const Move& move, const std::string& what) {
    ++failures;
    say("FAIL", move, what);
  }
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) fail("cannot read " + path);
  return bytes;
}

// Every stroke of the book: each entry's, and each answer in its entry's turn.
std::vector<Move> strategy_moves(const OpeningBook& book) {
  std::vector<Move> moves;
  for (std::size_t i = 0; i < book.size(); ++i) {
    const BookEntry entry = book.entry(i);
    moves.push_back({entry.key, entry.segment});
    const std::uint64_t after = entry.key | segment_bit(entry.segment);
    std::size_t answer = 0;
    for (std::uint64_t rest = safe_strokes(after); rest != 0 && answer < entry.answers.size(); rest &= rest - 1) {
      moves.push_back({after | segment_bit(lowest_bit(rest)), entry.answers[answer++]});
    }
  }
  return moves;
}

// `sample` of the moves at random from `seed`, or all of them for 0.
void take_sample(std::vector<Move>& moves, std::size_t sample, std::uint64_t seed) {
  if (sample == 0 || sample >= moves.size()) return;
  std::mt19937_64 random(seed);
  std::shuffle(moves.begin(), moves.end(), random);
  moves.resize(sample);
}

// The reply past the book, proved for Player 1 as the engine would.
void check_leaf(Tally& tally, const Move& move, std::uint64_t reply) {
  ++tally.leaves;
  switch (prove_leaf(reply)) {
    case Leaf::proved:
      break;
    case Leaf::proved_slowly:
      // Won all the same, but the engine may need more than the budget to
      // find it: worth knowing, not a wrong book.
      ++tally.slow;
      tally.say(
          "SLOW", move,
          "after the reply, " + hex(reply) + " is proved won only beyond " + std::to_string(kBookLeafNodes) + " nodes");
      break;
    case Leaf::lost:
      tally.report(move, "after the reply, " + hex(reply) + " is lost for Player 1");
      break;
    case Leaf::unknown:
      tally.report(move, "after the reply, " + hex(reply) + " is not proved within " + std::to_string(kSlowLeafNodes) +
                             " nodes");
      break;
  }
}

// The stroke is safe, and each safe reply to it is in the book or proved past it.
void check_move(Tally& tally, const OpeningBook& book, const Move& move) {
  if ((safe_strokes(move.drawn) & segment_bit(move.segment)) == 0) {
    tally.report(move, "the stroke is not safe");
    return;
  }
  const std::uint64_t after = move.drawn | segment_bit(move.segment);
  for (std::uint64_t rest = safe_strokes(after); rest != 0; rest &= rest - 1) {
    const std::uint64_t reply = after | segment_bit(lowest_bit(rest));
    if (count_bits(reply) > kBookDeepest) {
      check_leaf(tally, move, reply);
    } else if (!book.lookup(reply)) {
      tally.report(move, "after the reply " + hex(reply) + " the book has no stroke");
    }
  }
}

void check_on_threads(Tally& tally, const OpeningBook& book, const std::vector<Move>& moves, int thread_count) {
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t i = next++; i < moves.size(); i = next++) check_move(tally, book, moves[i]);
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(thread_count));
  for (int t = 0; t < thread_count; ++t) threads.emplace_back(worker);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

int check(const Options& options) {
  const std::string bytes = read_file(options.book);
  const BookRead read = read_book(bytes);
  if (!read.book) fail(options.book + ": " + read.error);
  const OpeningBook& book = *read.book;
  if (book.size() == 0) {
    // A book with no entries is whole too: the program then plays every
    // position as it would without one.
    std::printf("%s holds no entries: there is nothing to prove\n", options.book.c_str());
    return 0;
  }
  if (!book.lookup(0)) fail(options.book + ": the empty grid is not in the book");

  std::vector<Move> moves = strategy_moves(book);
  const std::size_t all = moves.size();
  take_sample(moves, options.sample, options.seed);
  const Clock::time_point start = Clock::now();
  Tally tally;
  check_on_threads(tally, book, moves, options.threads);
  std::printf(
      "checked %zu of the book's %zu strokes (%zu positions past the book proved, %zu of them beyond the leaf "
      "budget) in %.1f s: %s\n",
      moves.size(), all, tally.leaves.load(), tally.slow.load(), seconds_since(start),
      tally.failures == 0 ? "all hold" : "FAILURES");
  return tally.failures == 0 ? 0 : 1;
}

}  // namespace kanji::book_builder
