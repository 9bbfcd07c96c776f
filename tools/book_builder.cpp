// Builds the opening book from the rules with the engine's solver, and checks it.
//
// usage: kanji_duel_book_builder build --journal FILE --out FILE [--threads N] [--table-mib M]
//                                      [--tables PREFIX [--checkpoint-seconds S]] [--root HEX]
//        kanji_duel_book_builder check --book FILE [--sample N] [--seed S] [--threads N]
//
// build walks the tree of positions that Player 1 meets when it follows its
// own strategy, from the empty grid, whatever Player 2 plays, down to
// kBookDeepest strokes. At each such position (Player 1 to move, safe) it
// proves a winning stroke with a large table of its own (the first in the
// engine's move order that leaves Player 2 lost), and goes on with every
// safe reply of Player 2. An unsafe reply needs nothing: Player 1 then
// completes a kanji at once. Positions are taken in their smallest turn, so
// each is met once for all four turns.
//
// Every stroke is appended to the journal as it is proved ("M key
// segment"), so a run that is cut off starts again where it stopped. The
// empty grid's stroke is taken as the first in move order and stands once
// all of its replies are proved lost for Player 2; a reply that wins for
// Player 2 would stop the build with its stroke.
//
// The replies to the first stroke are the threads' tasks, each taken whole
// by one thread with its own table. With --tables each thread keeps its
// table in a file too (PREFIX.0, PREFIX.1, ...), saved every
// kCheckpointEvery, so that a run cut off in the middle of a long proof
// starts again from the values it had proved.
//
// check reads a book and, for each entry (or a random sample of them),
// checks that every safe reply of Player 2 to the book's stroke leads to a
// position of the book or to one that the root search proves within the
// book's leaf budget. A position past the book that needs more than the
// budget is listed as slow, and is a failure only when kSlowLeafFactor
// times the budget does not prove it won either. Checked for every entry,
// with the empty grid in the book, that proves the empty grid a win for
// Player 1: each entry's stroke leaves Player 2 only replies after which
// Player 1 has a proved win.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/bits.hpp"
#include "engine/engine.hpp"
#include "engine/move_order.hpp"
#include "engine/opening_book.hpp"
#include "engine/position.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/solver.hpp"

namespace {

using kanji::kBookLeafNodes;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
// How often a kept table is saved, in seconds; --checkpoint-seconds sets another.
constexpr int kCheckpointEvery = 15 * 60;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "kanji_duel_book_builder: %s\n", message.c_str());
  std::exit(1);
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string hex(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%010llx", static_cast<unsigned long long>(value));
  return text;
}

std::string stroke_text(int segment) {
  const kanji::Move move = kanji::segment_move(segment);
  return std::to_string(move.x1) + ' ' + std::to_string(move.y1) + ' ' + std::to_string(move.x2) + ' ' +
         std::to_string(move.y2);
}

// A position past the book that the leaf budget does not prove is searched
// again with this many times the budget, to tell a slow proof from a wrong
// book.
constexpr std::uint64_t kSlowLeafFactor = 32;
constexpr std::uint64_t kSlowLeafNodes = kBookLeafNodes * kSlowLeafFactor;

enum class Leaf { proved, proved_slowly, lost, unknown };

// The hard level's root search from an empty default table, within the
// book's leaf budget (the proof the engine makes when the book ends), and
// when that falls short, within kSlowLeafFactor times it.
Leaf prove_leaf(std::uint64_t drawn) {
  for (const std::uint64_t nodes : {kBookLeafNodes, kSlowLeafNodes}) {
    kanji::TranspositionTable fresh(kanji::kDefaultTableBytes);
    kanji::SolveStats stats;
    const kanji::RootSearch root =
        kanji::search_root(drawn, fresh, kanji::SearchLimits{Clock::time_point::max(), nodes, nullptr}, stats);
    if (root.winning >= 0) return nodes == kBookLeafNodes ? Leaf::proved : Leaf::proved_slowly;
    if (root.finished) return Leaf::lost;
  }
  return Leaf::unknown;
}

// The safe replies of Player 2 after Player 1's stroke, each position in its smallest turn.
std::vector<std::uint64_t> replies_after(std::uint64_t drawn, int segment) {
  const std::uint64_t after = drawn | kanji::segment_bit(segment);
  std::vector<std::uint64_t> replies;
  for (std::uint64_t rest = kanji::safe_strokes(after); rest != 0; rest &= rest - 1) {
    replies.push_back(kanji::canonical_key(after | kanji::segment_bit(kanji::lowest_bit(rest))));
  }
  std::sort(replies.begin(), replies.end());
  replies.erase(std::unique(replies.begin(), replies.end()), replies.end());
  return replies;
}

struct Options {
  std::string command;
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

Options parse(int argc, char** argv) {
  Options options;
  if (argc < 2) fail("usage: kanji_duel_book_builder build|check [options]");
  options.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 == argc) fail("option " + name + " needs a value");
    const std::string value = argv[++i];
    if (name == "--journal") {
      options.journal = value;
    } else if (name == "--out") {
      options.out = value;
    } else if (name == "--book") {
      options.book = value;
    } else if (name == "--threads") {
      options.threads = std::max(1, std::atoi(value.c_str()));
    } else if (name == "--table-mib") {
      options.table_mib = static_cast<std::size_t>(std::strtoull(value.c_str(), nullptr, 10));
    } else if (name == "--sample") {
      options.sample = static_cast<std::size_t>(std::strtoull(value.c_str(), nullptr, 10));
    } else if (name == "--root") {
      options.root = std::strtoull(value.c_str(), nullptr, 16);
    } else if (name == "--checkpoint-seconds") {
      options.checkpoint_seconds = std::max(1, std::atoi(value.c_str()));
    } else if (name == "--tables") {
      options.tables = value;
    } else if (name == "--seed") {
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else {
      fail("unknown option " + name);
    }
  }
  return options;
}

// ---- build -------------------------------------------------------------

// What is known, shared by the threads under one lock.
class Facts {
 public:
  explicit Facts(const std::string& journal) : path_(journal) {
    std::ifstream in(journal);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string kind;
      std::string key_text;
      fields >> kind >> key_text;
      const std::uint64_t key = std::strtoull(key_text.c_str(), nullptr, 16);
      if (kind == "M") {
        int segment = -1;
        fields >> segment;
        if (segment >= 0 && segment < kanji::kSegmentCount) moves_[key] = segment;
      }
    }
    journal_ = std::fopen(journal.c_str(), "a");
    if (journal_ == nullptr) fail("cannot open the journal " + journal + ": " + std::strerror(errno));
    std::printf("journal %s: %zu strokes known\n", journal.c_str(), moves_.size());
    std::fflush(stdout);
  }
  ~Facts() {
    if (journal_ != nullptr && std::fclose(journal_) != 0) fail("cannot close the journal " + path_);
  }
  Facts(const Facts&) = delete;
  Facts& operator=(const Facts&) = delete;

  enum class Known { nothing, done, stroke };

  // What is known of `key`: done when its replies have been seen to
  // already (or are being seen to by another thread); its stroke, once in a
  // run, when the journal holds it; otherwise the caller takes it on.
  Known claim(std::uint64_t key, int& segment) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!seen_.insert(key).second) return Known::done;
    if (const auto found = moves_.find(key); found != moves_.end()) {
      segment = found->second;
      return Known::stroke;
    }
    return Known::nothing;
  }

  void add_stroke(std::uint64_t key, int segment) {
    const std::lock_guard<std::mutex> lock(mutex_);
    moves_[key] = segment;
    record("M " + hex(key) + " " + std::to_string(segment) + "\n");
  }

  std::size_t strokes() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return moves_.size();
  }
  // Unlocked: for the single-threaded walk after the threads have ended.
  const std::unordered_map<std::uint64_t, int>& all_strokes() const { return moves_; }

 private:
  void record(const std::string& line) {
    if (std::fputs(line.c_str(), journal_) < 0 || std::fflush(journal_) != 0) {
      fail("cannot write the journal " + path_ + ": " + std::strerror(errno));
    }
  }

  std::string path_;
  std::mutex mutex_;
  std::unordered_map<std::uint64_t, int> moves_;
  std::unordered_set<std::uint64_t> seen_;
  std::FILE* journal_ = nullptr;
};

// The positions whose subtrees are still to build: the replies to the
// first stroke, each taken whole by one thread.
class Tasks {
 public:
  void add(std::uint64_t key) { keys_.push_back(key); }
  bool take(std::uint64_t& key) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
  }
  // Takes `key` itself when it is still to build.
  bool take_this(std::uint64_t key) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) return false;
    keys_.erase(found);
    return true;
  }
  std::size_t left() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return keys_.size();
  }

 private:
  std::mutex mutex_;
  std::deque<std::uint64_t> keys_;
};

// A thread's table kept in a file between runs, so that a run cut off
// loses at most kCheckpointEvery of searching: a search is cut off that
// often, the table saved, and the search started again from it (the values
// it had proved are in the table, so it soon reaches where it was). The
// file holds a header (kTableMagic, the table's layout and size, the
// subtree its thread was building, as words in this machine's order) and
// then the table's bytes; it is written beside the old one and renamed over
// it, so a run cut off while it writes leaves the last whole one.
constexpr char kTableMagic[8] = {'K', 'D', 'T', 'A', 'B', 'L', 'E', '\0'};
constexpr int kTableHeaderWords = 4;

class KeptTable {
 public:
  KeptTable(std::string path, std::size_t table_bytes, std::chrono::seconds every)
      : path_(std::move(path)), table_bytes_(table_bytes), every_(every) {}

  bool kept() const { return !path_.empty(); }
  std::chrono::seconds every() const { return every_; }

  // The table, made on first use: from the file when it holds one of the
  // same layout and size, with the subtree it was building.
  kanji::TranspositionTable& table(std::uint64_t* task = nullptr) {
    if (table_) return *table_;
    table_ = std::make_unique<kanji::TranspositionTable>(table_bytes_);
    if (kept()) load(task);
    return *table_;
  }

  void save(std::uint64_t task) {
    const std::string fresh = path_ + ".new";
    std::FILE* out = std::fopen(fresh.c_str(), "wb");
    if (out == nullptr) fail("cannot write " + fresh + ": " + std::strerror(errno));
    std::uint64_t header[kTableHeaderWords] = {0, kanji::TranspositionTable::kLayout, table_->bytes(), task};
    std::memcpy(&header[0], kTableMagic, sizeof kTableMagic);
    const bool written =
        std::fwrite(header, sizeof header, 1, out) == 1 && std::fwrite(table_->data(), table_->bytes(), 1, out) == 1;
    if (std::fclose(out) != 0 || !written) fail("cannot write " + fresh + ": " + std::strerror(errno));
    if (std::rename(fresh.c_str(), path_.c_str()) != 0) {
      fail("cannot rename " + fresh + " to " + path_ + ": " + std::strerror(errno));
    }
  }

 private:
  void load(std::uint64_t* task) {
    std::FILE* in = std::fopen(path_.c_str(), "rb");
    if (in == nullptr) {
      if (errno == ENOENT) return;
      fail("cannot read " + path_ + ": " + std::strerror(errno));
    }
    std::uint64_t header[kTableHeaderWords] = {};
    const bool read_header = std::fread(header, sizeof header, 1, in) == 1;
    bool matches = read_header && std::memcmp(&header[0], kTableMagic, sizeof kTableMagic) == 0 &&
                   header[1] == kanji::TranspositionTable::kLayout && header[2] == table_->bytes();
    const bool read = matches && std::fread(table_->data(), table_->bytes(), 1, in) == 1;
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) fail("cannot read " + path_ + ": " + std::strerror(errno));
    if (matches && !read) {
      // A file cut short: the table is only partly read, so start afresh.
      table_->clear();
      matches = false;
    }
    if (!matches) {
      std::printf("%s is not a whole table of this size and layout: starting with an empty one\n", path_.c_str());
      return;
    }
    std::printf("%s: the table read back, from the subtree of %s\n", path_.c_str(), hex(header[3]).c_str());
    if (task != nullptr) *task = header[3];
  }

  std::string path_;
  std::size_t table_bytes_;
  std::chrono::seconds every_;
  std::unique_ptr<kanji::TranspositionTable> table_;
};

// A winning stroke for `key`, Player 1 to move, or -1 when there is none:
// the stroke an earlier proof left in the table, proved again (mostly by
// the table at once), otherwise the root search's.
int prove(std::uint64_t key, std::uint64_t task, KeptTable& kept, std::atomic<std::uint64_t>& nodes) {
  kanji::TranspositionTable& table = kept.table();
  for (;;) {
    kanji::SearchLimits limits;
    if (kept.kept()) limits.deadline = Clock::now() + kept.every();
    kanji::SolveStats stats;
    bool finished = true;
    int segment = -1;
    if (const std::optional<int> stored = kanji::stored_winning_stroke(key, table)) {
      const kanji::Value value = kanji::solve(key | kanji::segment_bit(*stored), table, limits, stats);
      if (value == kanji::Value::loss) segment = *stored;
      finished = value != kanji::Value::unknown;
    }
    if (finished && segment < 0) {
      const kanji::RootSearch root = kanji::search_root(key, table, limits, stats);
      finished = root.finished;
      segment = root.winning;
    }
    nodes += stats.nodes;
    if (finished) return segment;
    kept.save(task);
  }
}

struct Refuted {
  std::atomic<bool> found{false};
  std::uint64_t position = 0;
};

// Builds the subtrees of the tasks it takes, depth first, with one table
// that keeps what it proved from one position to the next: the first
// search of a task proves its whole subtree, and the later ones mostly
// find their values there. With a kept table, the subtree it was building
// when the last run stopped comes first.
void build_thread(Facts& facts, Tasks& tasks, KeptTable& kept, Refuted& refuted, std::atomic<std::uint64_t>& nodes,
                  Clock::time_point start) {
  std::uint64_t task = 0;
  bool resumed = false;
  if (kept.kept()) {
    std::uint64_t last = 0;
    kept.table(&last);
    resumed = last != 0 && tasks.take_this(last);
    if (resumed) task = last;
  }
  while (!refuted.found && (resumed || tasks.take(task))) {
    resumed = false;
    const Clock::time_point task_start = Clock::now();
    const std::uint64_t nodes_before = nodes;
    std::vector<std::uint64_t> stack{task};
    while (!stack.empty() && !refuted.found) {
      const std::uint64_t key = stack.back();
      stack.pop_back();
      int segment = -1;
      switch (facts.claim(key, segment)) {
        case Facts::Known::done:
          continue;
        case Facts::Known::stroke:
          break;
        case Facts::Known::nothing: {
          segment = prove(key, task, kept, nodes);
          if (segment < 0) {
            refuted.position = key;
            refuted.found = true;
            continue;
          }
          facts.add_stroke(key, segment);
          break;
        }
      }
      if (kanji::count_bits(key) >= kanji::kBookDeepest) continue;
      for (const std::uint64_t reply : replies_after(key, segment)) stack.push_back(reply);
    }
    std::printf("%8.0f s: the subtree of %s done in %.0f s, %.3g nodes; %zu strokes proved in all\n",
                seconds_since(start), hex(task).c_str(), seconds_since(task_start),
                static_cast<double>(nodes - nodes_before), facts.strokes());
    std::fflush(stdout);
  }
}

// The quarter turns that take `drawn` to `key`, one of its turns.
int turns_to(std::uint64_t drawn, std::uint64_t key) {
  for (int turns = 0; turns < kanji::kTurns; ++turns) {
    if (kanji::rotate(drawn, turns) == key) return turns;
  }
  fail("no turn of " + hex(drawn) + " is " + hex(key));
}

int turn_back(int segment, int turns) {
  return kanji::lowest_bit(kanji::rotate(kanji::segment_bit(segment), (kanji::kTurns - turns) % kanji::kTurns));
}

// The book of the strategy from `root`, found by the facts: an entry for
// each position before the last two strokes of the book, the last of them
// with their answers; counted by depth. Fails when a position is missing.
std::vector<kanji::BookEntry> collect(const Facts& facts, std::uint64_t root, int root_segment,
                                      std::map<int, std::size_t>& by_depth) {
  const auto stroke_of = [&](std::uint64_t key) {
    if (key == root) return root_segment;
    const auto found = facts.all_strokes().find(key);
    if (found == facts.all_strokes().end()) fail("the strategy has no stroke in " + hex(key));
    return found->second;
  };
  std::vector<kanji::BookEntry> entries;
  std::unordered_set<std::uint64_t> seen;
  std::vector<std::uint64_t> stack{root};
  while (!stack.empty()) {
    const std::uint64_t key = stack.back();
    stack.pop_back();
    if (!seen.insert(key).second) continue;
    kanji::BookEntry entry{key, stroke_of(key), {}};
    ++by_depth[kanji::count_bits(key)];
    const std::uint64_t after = key | kanji::segment_bit(entry.segment);
    for (std::uint64_t rest = kanji::safe_strokes(after); rest != 0; rest &= rest - 1) {
      const std::uint64_t reply = after | kanji::segment_bit(kanji::lowest_bit(rest));
      const std::uint64_t reply_key = kanji::canonical_key(reply);
      if (kanji::count_bits(reply) < kanji::kBookDeepest) {
        stack.push_back(reply_key);
      } else {
        entry.answers.push_back(static_cast<std::uint8_t>(turn_back(stroke_of(reply_key), turns_to(reply, reply_key))));
      }
    }
    if (!entry.answers.empty()) by_depth[kanji::kBookDeepest] += entry.answers.size();
    entries.push_back(std::move(entry));
  }
  return entries;
}

int build(const Options& options) {
  if (options.journal.empty() || options.out.empty()) fail("build needs --journal and --out");
  const Clock::time_point start = Clock::now();
  Facts facts(options.journal);
  // The empty grid's stroke: the first in move order, which its replies prove.
  const std::uint64_t root = kanji::canonical_key(options.root);
  // The empty grid's stroke is proved by its replies, so that both threads
  // share the proof; another start (for trying the builder on a part of
  // the tree) has its stroke proved first.
  int root_segment = kanji::order_strokes(kanji::safe_replies(root)).strokes[0].segment;
  if (root != 0) {
    kanji::TranspositionTable table(options.table_mib * kMebibyte);
    kanji::SolveStats stats;
    root_segment = kanji::search_root(root, table, kanji::SearchLimits{}, stats).winning;
    if (root_segment < 0) fail("Player 1 has no winning stroke in " + hex(root));
  }
  std::printf("position %s: %s, if every reply is lost for Player 2\n", hex(root).c_str(),
              stroke_text(root_segment).c_str());
  Tasks tasks;
  for (const std::uint64_t reply : replies_after(root, root_segment)) tasks.add(reply);

  Refuted refuted;
  std::atomic<std::uint64_t> nodes{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(options.threads));
  std::vector<std::unique_ptr<KeptTable>> tables;
  tables.reserve(static_cast<std::size_t>(options.threads));
  for (int thread = 0; thread < options.threads; ++thread) {
    tables.push_back(std::make_unique<KeptTable>(
        options.tables.empty() ? std::string() : options.tables + "." + std::to_string(thread),
        options.table_mib * kMebibyte, std::chrono::seconds(options.checkpoint_seconds)));
  }
  for (int thread = 0; thread < options.threads; ++thread) {
    threads.emplace_back(build_thread, std::ref(facts), std::ref(tasks),
                         std::ref(*tables[static_cast<std::size_t>(thread)]), std::ref(refuted), std::ref(nodes),
                         start);
  }
  std::thread progress([&] {
    int ticks = 0;
    while (!done) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      if (++ticks % 60 != 0 || done) continue;
      std::printf("%8.0f s: %zu strokes proved, %zu subtrees not yet begun, %.3g nodes searched\n",
                  seconds_since(start), facts.strokes(), tasks.left(), static_cast<double>(nodes.load()));
      std::fflush(stdout);
    }
  });
  for (std::thread& thread : threads) thread.join();
  done = true;
  progress.join();
  if (refuted.found) {
    fail("Player 1 has no winning stroke in " + hex(refuted.position) + ", so " + stroke_text(root_segment) + " in " +
         hex(root) + " is refuted");
  }

  std::map<int, std::size_t> by_depth;
  const std::vector<kanji::BookEntry> entries = collect(facts, root, root_segment, by_depth);
  const std::string book = kanji::write_book(entries, kBookLeafNodes);
  std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
  out.write(book.data(), static_cast<std::streamsize>(book.size()));
  out.close();
  if (!out) fail("cannot write " + options.out);
  std::printf("book %s: %zu entries, %zu bytes; %.0f s, %.3g nodes searched\n", options.out.c_str(), entries.size(),
              book.size(), seconds_since(start), static_cast<double>(nodes.load()));
  for (const auto& [depth, count] : by_depth) {
    std::printf("  %2d strokes: %zu %s\n", depth, count, depth == kanji::kBookDeepest ? "answers" : "entries");
  }
  std::fflush(stdout);
  return 0;
}

// ---- check -------------------------------------------------------------

// A position of the strategy and its stroke: an entry, or an answer in its
// entry's turn.
struct Move {
  std::uint64_t drawn;
  int segment;
};

int check(const Options& options) {
  if (options.book.empty()) fail("check needs --book");
  std::ifstream in(options.book, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) fail("cannot read " + options.book);
  const kanji::BookRead read = kanji::read_book(bytes);
  if (!read.book) fail(options.book + ": " + read.error);
  const kanji::OpeningBook& book = *read.book;
  if (book.size() == 0) {
    // A book with no entries is whole too: the program then plays every
    // position as it would without one.
    std::printf("%s holds no entries: there is nothing to prove\n", options.book.c_str());
    return 0;
  }
  if (!book.lookup(0)) fail(options.book + ": the empty grid is not in the book");

  std::vector<Move> moves;
  for (std::size_t i = 0; i < book.size(); ++i) {
    const kanji::BookEntry entry = book.entry(i);
    moves.push_back({entry.key, entry.segment});
    const std::uint64_t after = entry.key | kanji::segment_bit(entry.segment);
    std::size_t answer = 0;
    for (std::uint64_t rest = kanji::safe_strokes(after); rest != 0 && answer < entry.answers.size();
         rest &= rest - 1) {
      moves.push_back({after | kanji::segment_bit(kanji::lowest_bit(rest)), entry.answers[answer++]});
    }
  }
  const std::size_t all = moves.size();
  if (options.sample != 0 && options.sample < moves.size()) {
    std::mt19937_64 random(options.seed);
    std::shuffle(moves.begin(), moves.end(), random);
    moves.resize(options.sample);
  }
  const Clock::time_point start = Clock::now();
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> failures{0};
  std::atomic<std::size_t> leaves{0};
  std::atomic<std::size_t> slow{0};
  std::mutex print;
  const auto say = [&](const char* kind, const Move& move, const std::string& what) {
    const std::lock_guard<std::mutex> lock(print);
    std::printf("%s %s, stroke %s: %s\n", kind, hex(move.drawn).c_str(), stroke_text(move.segment).c_str(),
                what.c_str());
    std::fflush(stdout);
  };
  const auto report = [&](const Move& move, const std::string& what) {
    ++failures;
    say("FAIL", move, what);
  };
  auto worker = [&] {
    for (std::size_t i = next++; i < moves.size(); i = next++) {
      const Move& move = moves[i];
      if ((kanji::safe_strokes(move.drawn) & kanji::segment_bit(move.segment)) == 0) {
        report(move, "the stroke is not safe");
        continue;
      }
      const std::uint64_t after = move.drawn | kanji::segment_bit(move.segment);
      for (std::uint64_t rest = kanji::safe_strokes(after); rest != 0; rest &= rest - 1) {
        const std::uint64_t reply = after | kanji::segment_bit(kanji::lowest_bit(rest));
        if (kanji::count_bits(reply) <= kanji::kBookDeepest) {
          if (!book.lookup(reply)) report(move, "after the reply " + hex(reply) + " the book has no stroke");
          continue;
        }
        ++leaves;
        switch (prove_leaf(reply)) {
          case Leaf::proved:
            break;
          case Leaf::proved_slowly:
            // Won all the same, but the engine may need more than the
            // budget to find it: worth knowing, not a wrong book.
            ++slow;
            say("SLOW", move,
                "after the reply, " + hex(reply) + " is proved won only beyond " + std::to_string(kBookLeafNodes) +
                    " nodes");
            break;
          case Leaf::lost:
            report(move, "after the reply, " + hex(reply) + " is lost for Player 1");
            break;
          case Leaf::unknown:
            report(move, "after the reply, " + hex(reply) + " is not proved within " + std::to_string(kSlowLeafNodes) +
                             " nodes");
            break;
        }
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(options.threads));
  for (int t = 0; t < options.threads; ++t) threads.emplace_back(worker);
  for (std::thread& thread : threads) thread.join();
  std::printf(
      "checked %zu of the book's %zu strokes (%zu positions past the book proved, %zu of them beyond the leaf "
      "budget) in %.1f s: %s\n",
      moves.size(), all, leaves.load(), slow.load(), seconds_since(start), failures == 0 ? "all hold" : "FAILURES");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  if (options.command == "build") return build(options);
  if (options.command == "check") return check(options);
  fail("unknown command " + options.command);
}
