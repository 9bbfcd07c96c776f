// Values for every stroke: free ones at once, the rest solved with doubling node allowances on a shared table.
#include "engine/stroke_values.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/bits.hpp"
#include "engine/move_order.hpp"
#include "engine/safety.hpp"

namespace kanji {

namespace {

using Clock = std::chrono::steady_clock;

// A stroke's first node allowance; it doubles each time the stroke's search
// runs out of it, up to kFirstAllowance << kMostDoublings.
constexpr std::uint64_t kFirstAllowance = 1024;
constexpr int kMostDoublings = 40;

constexpr std::uint64_t kNoSoloLimit = std::numeric_limits<std::uint64_t>::max();

// A stroke still to be solved: the position it leaves the opponent.
struct OpenStroke {
  int segment;
  std::uint64_t after;
  int doublings;  // its next allowance is kFirstAllowance << doublings
  bool busy;      // a thread is solving it
  bool helped;    // a second thread is solving the opponent's replies to it
  bool proved;
};

// Which open stroke a thread solves next: the one with the smallest
// allowance that no thread is solving, ties in the order of order_strokes.
// A thread that finds none helps with a stroke that only one thread is
// solving, from the other end: the opponent's replies to it, last first.
// Whichever of the two proves the stroke first settles it, and its flag
// stops the other.
class Schedule {
 public:
  explicit Schedule(std::vector<OpenStroke> strokes) : strokes_(std::move(strokes)), settled_(strokes_.size()) {
    for (std::unique_ptr<std::atomic<bool>>& flag : settled_) flag = std::make_unique<std::atomic<bool>>(false);
  }

  // The stroke to solve next, marked busy (or helped, with `help`), or none.
  std::optional<OpenStroke> take(std::size_t& index, bool may_help, bool& help) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::optional<std::size_t> best;
    std::optional<std::size_t> to_help;
    for (std::size_t i = 0; i < strokes_.size(); ++i) {
      const OpenStroke& stroke = strokes_[i];
      if (stroke.proved) continue;
      if (stroke.busy) {
        if (!stroke.helped && !to_help) to_help = i;
        continue;
      }
      if (!best || stroke.doublings < strokes_[*best].doublings) best = i;
    }
    help = !best && may_help && to_help;
    if (!best && !help) return std::nullopt;
    index = help ? *to_help : *best;
    (help ? strokes_[index].helped : strokes_[index].busy) = true;
    return strokes_[index];
  }

  const std::atomic<bool>* settled_flag(std::size_t index) const { return settled_[index].get(); }

  // Whether this proof is the stroke's first; it then stops the other
  // thread's search of it.
  bool settle(std::size_t index) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (strokes_[index].proved) return false;
    strokes_[index].proved = true;
    settled_[index]->store(true, std::memory_order_relaxed);
    return true;
  }

  // A search of the stroke is over: its allowance spent (it then doubles),
  // or settled, or cut off by the clock or the stop flag.
  void give_back(std::size_t index, bool help, bool allowance_spent) {
    const std::lock_guard<std::mutex> lock(mutex_);
    OpenStroke& stroke = strokes_[index];
    (help ? stroke.helped : stroke.busy) = false;
    if (allowance_spent && stroke.doublings < kMostDoublings) ++stroke.doublings;
  }

 private:
  std::mutex mutex_;
  std::vector<OpenStroke> strokes_;
  std::vector<std::unique_ptr<std::atomic<bool>>> settled_;
};

bool cut_off(const ValueLimits& limits) {
  if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) return true;
  return limits.deadline != Clock::time_point::max() && Clock::now() >= limits.deadline;
}

}  // namespace

Value StrokeValues::value(int segment) const {
  const std::uint64_t bit = segment_bit(segment);
  if ((wins() & bit) != 0) return Value::win;
  if ((losses() & bit) != 0) return Value::loss;
  return Value::unknown;
}

Value StrokeValues::position_value() const {
  if (wins() != 0) return Value::win;
  if (losses() == (kAllSegments & ~position())) return Value::loss;
  return Value::unknown;
}

void StrokeValues::begin(std::uint64_t drawn) {
  finished_.store(false, std::memory_order_release);
  wins_.store(0, std::memory_order_release);
  losses_.store(0, std::memory_order_release);
  nodes_.store(0, std::memory_order_release);
  position_.store(drawn, std::memory_order_release);
}

void StrokeValues::prove(int segment, Value value) {
  if (value == Value::win) wins_.fetch_or(segment_bit(segment), std::memory_order_acq_rel);
  if (value == Value::loss) losses_.fetch_or(segment_bit(segment), std::memory_order_acq_rel);
}

StrokeAnalyser::StrokeAnalyser(std::size_t table_bytes, const OpeningBook* book, const KnownValues* known)
    : table_(table_bytes), book_(book), known_(known) {}

std::optional<Value> StrokeAnalyser::free_value(int segment, std::uint64_t after, std::uint64_t wins,
                                                bool known_lost) const {
  // A stroke that completes a kanji wins; one that leaves the opponent a
  // kanji to complete loses, and so does every stroke of a position that the
  // book or the table proves lost. After that the book: a stroke to a
  // position it proves lost for the opponent wins, one to a position it
  // plays loses; then the table's value of the opponent's position.
  if ((wins & segment_bit(segment)) != 0) return Value::win;
  if (!is_safe(after) || known_lost) return Value::loss;
  if (book_ != nullptr) {
    if (book_->proves_lost(after)) return Value::win;
    if (book_->lookup(after)) return Value::loss;
  }
  if (known_ != nullptr) {
    if (const std::optional<Value> theirs = known_->value(after))
      return *theirs == Value::loss ? Value::win : Value::loss;
  }
  return std::nullopt;
}

void StrokeAnalyser::analyse(std::uint64_t drawn, const ValueLimits& limits, StrokeValues& values,
                             const ValueCallback& on_value) {
  values.begin(drawn);
  // One value at a time, so that the callback needs no lock of its own.
  std::mutex publishing;
  const auto publish = [&](int segment, Value value) {
    const std::lock_guard<std::mutex> lock(publishing);
    values.prove(segment, value);
    if (on_value) on_value(segment, value);
  };

  // The strokes that cost nothing, in segment order; the rest in the order
  // of order_strokes, fewest replies left to the opponent first.
  const std::uint64_t undrawn = kAllSegments & ~drawn;
  const std::uint64_t wins = winning_strokes(drawn) & undrawn;
  const bool known_lost = (book_ != nullptr && book_->proves_lost(drawn)) ||
                          (known_ != nullptr && is_safe(drawn) && known_->value(drawn) == Value::loss);
  std::vector<OpenStroke> open;
  for (std::uint64_t rest = undrawn; rest != 0; rest &= rest - 1) {
    const int segment = lowest_bit(rest);
    const std::uint64_t after = drawn | segment_bit(segment);
    if (const std::optional<Value> value = free_value(segment, after, wins, known_lost)) publish(segment, *value);
  }
  if (!known_lost && wins == 0 && is_safe(drawn)) {
    const StrokeOrder order = order_strokes(safe_replies(drawn));
    for (int i = 0; i < order.count; ++i) {
      const int segment = order.strokes[static_cast<std::size_t>(i)].segment;
      if (values.value(segment) != Value::unknown) continue;
      open.push_back(OpenStroke{segment, drawn | segment_bit(segment), 0, false, false, false});
    }
  }

  // Under a node budget one thread searches, so that what it proves does
  // not depend on how fast another thread fills the table.
  const bool by_nodes = limits.nodes != 0;
  const int threads = by_nodes ? 1 : std::clamp(limits.threads, 1, kMostSearchThreads);
  Schedule schedule(std::move(open));
  std::atomic<std::uint64_t> nodes{0};
  std::atomic<std::uint64_t> budget_left{limits.nodes};

  // The stroke's value from the opponent's replies to it, the last in the
  // order first; unknown when cut off.
  const auto value_by_replies = [&](const OpenStroke& stroke, const SearchLimits& search, SolveStats& stats) {
    const StrokeOrder replies = order_strokes(safe_replies(stroke.after));
    for (int i = replies.count - 1; i >= 0; --i) {
      const int reply = replies.strokes[static_cast<std::size_t>(i)].segment;
      const Value ours = solve(stroke.after | segment_bit(reply), table_, search, stats);
      if (ours != Value::win) return ours;
    }
    return Value::win;  // every reply of the opponent loses
  };
  // Gives false once it has spent `solo_nodes` with strokes still open.
  const auto run_thread = [&](std::uint64_t solo_nodes) {
    std::uint64_t spent = 0;
    bool all_done = true;
    for (;;) {
      if (spent >= solo_nodes) {
        all_done = false;
        break;
      }
      std::size_t index = 0;
      bool help = false;
      const std::optional<OpenStroke> stroke = schedule.take(index, solo_nodes == kNoSoloLimit && threads > 1, help);
      if (!stroke) break;
      std::uint64_t allowance = help ? SearchLimits{}.node_limit : kFirstAllowance << stroke->doublings;
      if (by_nodes) allowance = std::min(allowance, budget_left.load(std::memory_order_relaxed));
      const SearchLimits search{limits.deadline, allowance, limits.stop, schedule.settled_flag(index)};
      SolveStats stats;
      Value value = Value::unknown;
      if (help) {
        value = value_by_replies(*stroke, search, stats);
      } else {
        const Value reply = solve(stroke->after, table_, search, stats);
        if (reply != Value::unknown) value = reply == Value::loss ? Value::win : Value::loss;
      }
      spent += stats.nodes;
      if (by_nodes) budget_left.fetch_sub(stats.nodes, std::memory_order_relaxed);
      if (value != Value::unknown && schedule.settle(index)) publish(stroke->segment, value);
      const bool allowance_spent = value == Value::unknown && stats.nodes >= allowance;
      schedule.give_back(index, help, allowance_spent);
      if (cut_off(limits) || (by_nodes && budget_left.load(std::memory_order_relaxed) == 0)) break;
    }
    nodes.fetch_add(spent, std::memory_order_relaxed);
    return all_done;
  };
  // Most analyses are over before another thread would have started.
  if (threads == 1) {
    run_thread(kNoSoloLimit);
  } else if (!run_thread(kNodesBeforeMoreThreads) && !cut_off(limits)) {
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
      try {
        helpers.emplace_back(run_thread, kNoSoloLimit);
      } catch (const std::system_error&) {
        break;  // the threads that did start do the work
      }
    }
    run_thread(kNoSoloLimit);
    for (std::thread& helper : helpers) helper.join();
  }

  values.nodes_.store(nodes.load(std::memory_order_relaxed), std::memory_order_release);
  values.finished_.store(true, std::memory_order_release);
}

}  // namespace kanji
