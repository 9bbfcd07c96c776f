// The build of the book, step by step: the root's stroke, the threads that
// prove the subtrees, then the book gathered and written.
#include "tools/book/build.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/move_order.hpp"
#include "engine/opening_book.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/solver.hpp"
#include "engine/transposition_table.hpp"
#include "tools/book/book_entries.hpp"
#include "tools/book/failure.hpp"
#include "tools/book/position_text.hpp"
#include "tools/book/replies.hpp"
#include "tools/book/subtree_walk.hpp"

namespace kanji::book_builder {

namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
// A progress line every this many seconds.
constexpr int kProgressEvery = 60;

// The root's stroke. The empty grid's is the first in move order, proved by
// its replies, so that the threads share the proof; another start (for
// trying the builder on a part of the tree) has its stroke proved first.
int root_stroke(std::uint64_t root, std::size_t table_mib) {
  if (root == 0) return order_strokes(safe_replies(root)).strokes[0].segment;
  TranspositionTable table(table_mib * kMebibyte);
  SolveStats stats;
  const int segment = search_root(root, table, SearchLimits{}, stats).winning;
  if (segment < 0) fail("Player 1 has no winning stroke in " + hex(root));
  return segment;
}

// Each thread's table: kept in PREFIX.0, PREFIX.1, ... with --tables.
std::vector<std::unique_ptr<KeptTable>> thread_tables(const Options& options) {
  std::vector<std::unique_ptr<KeptTable>> tables;
  tables.reserve(static_cast<std::size_t>(options.threads));
  for (int thread = 0; thread < options.threads; ++thread) {
    tables.push_back(std::make_unique<KeptTable>(
        options.tables.empty() ? std::string() : options.tables + "." + std::to_string(thread),
        options.table_mib * kMebibyte, std::chrono::seconds(options.checkpoint_seconds)));
  }
  return tables;
}

// Runs one thread per table over the task queue, with a progress line every
// kProgressEvery seconds, until the tasks are done or one is refuted.
void run_threads(SharedBuild& shared, std::vector<std::unique_ptr<KeptTable>>& tables) {
  std::atomic<bool> done{false};
  std::vector<std::thread> threads;
  threads.reserve(tables.size());
  for (const std::unique_ptr<KeptTable>& table : tables) {
    threads.emplace_back(build_subtrees, std::ref(shared), std::ref(*table));
  }
  std::thread progress([&] {
    int ticks = 0;
    while (!done) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      if (++ticks % kProgressEvery != 0 || done) continue;
      std::printf("%8.0f s: %zu strokes proved, %zu subtrees not yet begun, %.3g nodes searched\n",
                  seconds_since(shared.start), shared.facts.strokes(), shared.tasks.left(),
                  static_cast<double>(shared.nodes.load()));
      std::fflush(stdout);
    }
  });
  for (std::thread& thread : threads) thread.join();
  done = true;
  progress.join();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) fail("cannot write " + path);
}

void print_depths(const std::map<int, std::size_t>& by_depth) {
  for (const auto& [depth, count] : by_depth) {
    std::printf("  %2d strokes: %zu %s\n", depth, count, depth == kBookDeepest ? "answers" : "entries");
  }
}

}  // namespace

int build(const Options& options) {
  const Clock::time_point start = Clock::now();
  Facts facts(options.journal);
  const std::uint64_t root = canonical_key(options.root);
  const int root_segment = root_stroke(root, options.table_mib);
  std::printf("position %s: %s, if every reply is lost for Player 2\n", hex(root).c_str(),
              stroke_text(root_segment).c_str());
  TaskQueue tasks;
  for (const std::uint64_t reply : replies_after(root, root_segment)) tasks.add(reply);

  Refuted refuted;
  std::atomic<std::uint64_t> nodes{0};
  SharedBuild shared{facts, tasks, refuted, nodes, start};
  std::vector<std::unique_ptr<KeptTable>> tables = thread_tables(options);
  run_threads(shared, tables);
  if (refuted.found) {
    fail("Player 1 has no winning stroke in " + hex(refuted.position) + ", so " + stroke_text(root_segment) + " in " +
         hex(root) + " is refuted");
  }

  std::map<int, std::size_t> by_depth;
  const std::vector<BookEntry> entries = collect_entries(facts.all_strokes(), root, root_segment, by_depth);
  const std::string book = write_book(entries, kBookLeafNodes);
  write_file(options.out, book);
  std::printf("book %s: %zu entries, %zu bytes; %.0f s, %.3g nodes searched\n", options.out.c_str(), entries.size(),
              book.size(), seconds_since(start), static_cast<double>(nodes.load()));
  print_depths(by_depth);
  std::fflush(stdout);
  return 0;
}

}  // namespace kanji::book_builder
