// The strong solution's tool: counts the safe sets, times the index, runs the pass.
//
// usage: kanji_duel_strong_solver count
//        kanji_duel_strong_solver bench [--size K] [--sets N] [--repeats R] [--loss-words J] [--seed S]
//        kanji_duel_strong_solver pass --dir DIR [--threads N] [--down-to K] [--checks C] [--seed S]
//        kanji_duel_strong_solver ship --dir DIR --sizes K,K,... --out FILE
//        kanji_duel_strong_solver check-book --dir DIR
//
// count gives the safe sets by size from the index, and the classes up to
// rotation by counting the sets that a half and a quarter turn fix.
// bench times rank and unrank on random sets of size K, and one level's
// work on N sets of size K against random values of size K + 1 (a loss with
// probability 2^-J): nanoseconds a set and a child looked up, the median of R.
// pass runs or resumes the pass into DIR (see strong_pass.hpp).
// ship writes the file of the lost sets of the sizes K (engine/known_values.hpp)
// from the pass's table in DIR. check-book checks the whole certificate of
// the built-in opening book against that table.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "engine/bits.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "tools/strong/level_values.hpp"
#include "tools/strong/safe_set_index.hpp"
#include "tools/strong/shipped_table.hpp"
#include "tools/strong/strong_pass.hpp"

namespace {

using namespace kanji;
using namespace kanji::strong;
using Clock = std::chrono::steady_clock;

// This is wall-clock time on the steady clock, so changes to the system time do not affect it.
double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The processor time of the process, which other programs' load changes
// less than the clock's.
double cpu_seconds_since(std::clock_t start) {
  // This is the difference of two clock() readings, turned into seconds by CLOCKS_PER_SEC.
  return static_cast<double>(std::clock() - start) / static_cast<double>(CLOCKS_PER_SEC);
}

// Usage errors exit with status 2. Failed commands return 1.
[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr, "kanji_duel_strong_solver: %s\n", problem.c_str());
  std::fprintf(stderr,
               "usage: kanji_duel_strong_solver count | bench [options] | pass --dir DIR [options] |\n"
               "       ship --dir DIR --sizes K,K,... --out FILE | check-book --dir DIR\n");
  std::exit(2);
}

// The words are the arguments after the command. value returns the word after the first occurrence
// of name. A name given as the last word has no value, so the fallback is used.
struct Arguments {
  std::vector<std::string> words;
  std::string value(const std::string& name, const std::string& fallback) const {
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i] == name) return words[i + 1];
    }
    return fallback;
  }
  // An absent option gives the fallback. Text with trailing characters, no digits, or a negative
  // value ends the program through usage: "--threads 4x" and "--seed -1" are both rejected.
  long long number(const std::string& name, long long fallback) const {
    const std::string text = value(name, "");
    if (text.empty()) return fallback;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || parsed < 0) usage("bad value for " + name + ": " + text);
    return parsed;
  }
};

// Sets that `turns` quarter turns fix: unions of whole orbits of segments.
std::uint64_t fixed_safe_sets(int turns) {
  // The segments are split into orbits under the given number of quarter turns. Each orbit starts
  // at the lowest segment not yet seen.
  std::vector<std::uint64_t> orbits;
  std::uint64_t seen = 0;
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    if ((seen & segment_bit(segment)) != 0) continue;
    std::uint64_t orbit = 0;
    // The bit is rotated until it comes back to one already in the orbit, which closes the cycle.
    for (std::uint64_t bit = segment_bit(segment); (orbit & bit) == 0; bit = rotate(bit, turns)) orbit |= bit;
    seen |= orbit;
    orbits.push_back(orbit);
  }
  std::uint64_t fixed = 0;
  // Every union of whole orbits is tried: 2^orbits sets. For example, 10 orbits give 1024 sets to
  // test for safety.
  for (std::uint64_t choice = 0; choice < (std::uint64_t{1} << orbits.size()); ++choice) {
    std::uint64_t set = 0;
    for (std::size_t i = 0; i < orbits.size(); ++i) {
      if ((choice >> i & 1U) != 0) set |= orbits[i];
    }
    fixed += is_safe(set) ? 1 : 0;
  }
  return fixed;
}

int count_command() {
  const Clock::time_point start = Clock::now();
  const SafeSetIndex index;
  std::printf("index: %u low parts, %zu classes, built in %.2f s\n", index.low_part_count(), index.class_count(),
              seconds_since(start));
  std::uint64_t total = 0;
  // The total runs to kMaxSafeSize + 1, so it takes in the layout one size past the largest safe
  // size as well.
  for (int size = 0; size <= kMaxSafeSize + 1; ++size) {
    const std::uint64_t count = SizeLayout(index, size).count();
    std::printf("size %d: %llu\n", size, static_cast<unsigned long long>(count));
    total += count;
  }
  const std::uint64_t half = fixed_safe_sets(2);
  const std::uint64_t quarter = fixed_safe_sets(1);
  // Burnside: the classes are the mean number of sets fixed by each turn.
  const std::uint64_t fixed_sum = total + 2 * quarter + half;
  std::printf("total: %llu\nfixed by a half turn: %llu, by a quarter turn: %llu\nup to rotation: %llu%s\n",
              static_cast<unsigned long long>(total), static_cast<unsigned long long>(half),
              static_cast<unsigned long long>(quarter), static_cast<unsigned long long>(fixed_sum / 4),
              fixed_sum % 4 == 0 ? "" : " (not a whole number: a count is wrong)");
  // The exit status is 1 when the fixed sum is not a multiple of 4.
  return fixed_sum % 4 == 0 ? 0 : 1;
}

// values is taken by value, so sorting it leaves the caller's vector alone. For an even count this
// picks the upper middle: with 4 values it takes the one at index 2. The vector must not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int bench_command(const Arguments& arguments) {
  const int size = static_cast<int>(arguments.number("--size", 15));
  const auto sets = static_cast<std::uint64_t>(arguments.number("--sets", 1 << 22));
  // At least one repeat is forced, so the medians below always have a value to take.
  const int repeats = static_cast<int>(std::max<long long>(1, arguments.number("--repeats", 5)));
  const int loss_words = static_cast<int>(arguments.number("--loss-words", 2));
  std::mt19937_64 random(static_cast<std::uint64_t>(arguments.number("--seed", 1)));
  // The size must leave room for a level above it within kMaxSafeSize, because the level work
  // reads values of size + 1.
  if (size < 0 || size >= kMaxSafeSize) usage("--size must be 0 to 23");

  const Clock::time_point built = Clock::now();
  const SafeSetIndex index;
  const SizeLayout here(index, size);
  const SizeLayout above(index, size + 1);
  std::printf("index built in %.2f s; size %d: %llu sets, size %d: %llu\n", seconds_since(built), size,
              static_cast<unsigned long long>(here.count()), size + 1, static_cast<unsigned long long>(above.count()));

  std::uniform_int_distribution<std::uint64_t> pick(0, here.count() - 1);
  // The sample is capped at the level's count. Indices are drawn independently, so the same index
  // may appear more than once.
  std::vector<std::uint64_t> indices(static_cast<std::size_t>(std::min<std::uint64_t>(sets, here.count())));
  for (std::uint64_t& at : indices) at = pick(random);
  std::vector<std::uint64_t> drawn(indices.size());
  std::vector<double> rank_ns;
  std::vector<double> unrank_ns;
  std::uint64_t sum = 0;
  for (int r = 0; r < repeats; ++r) {
    Clock::time_point start = Clock::now();
    // Unrank is timed first, and its sets are then ranked back in the next loop.
    for (std::size_t i = 0; i < indices.size(); ++i) drawn[i] = here.unrank(indices[i]);
    unrank_ns.push_back(seconds_since(start) * 1e9 / static_cast<double>(indices.size()));
    start = Clock::now();
    for (const std::uint64_t set : drawn) {
      bool safe = false;
      // The ranks are summed so that the work is used and can be checked against the drawn
      // indices.
      sum += here.rank(set, safe);
    }
    rank_ns.push_back(seconds_since(start) * 1e9 / static_cast<double>(indices.size()));
  }
  std::uint64_t expected = 0;
  for (const std::uint64_t at : indices) expected += at;
  // Every repeat ranks the same drawn sets. So the sum must be repeats times the sum of the
  // indices if each rank returns its index.
  if (sum != expected * static_cast<std::uint64_t>(repeats)) {
    std::fprintf(stderr, "kanji_duel_strong_solver: rank(unrank(i)) is not i\n");
    return 1;
  }
  std::printf("random sets of size %d: %.1f ns a rank, %.1f ns an unrank (median of %d runs of %zu)\n", size,
              median(rank_ns), median(unrank_ns), repeats, indices.size());

  // A child is lost with probability 2^-J: the AND of J random words.
  ValueBits above_values(words_for(above.count()));
  // A bit is lost (0) only where all J random words have it set, which happens with probability
  // 2^-J. With J = 2, a quarter of the children are lost and 75 % are won.
  for (std::uint64_t& word : above_values) {
    std::uint64_t lost = ~std::uint64_t{0};
    for (int j = 0; j < loss_words; ++j) lost &= random();
    word = ~lost;
  }
  // The length is rounded down to whole words. For example, 1000 sets give 960.
  const std::uint64_t length = std::min<std::uint64_t>(sets, here.count()) / 64 * 64;
  // The start is a random word-aligned offset that keeps the range inside the level, or 0 when the
  // sample covers the whole level.
  const std::uint64_t begin = here.count() > length ? (pick(random) % (here.count() - length)) / 64 * 64 : 0;
  ValueBits out(words_for(length));
  std::vector<double> set_ns;
  std::vector<double> set_cpu_ns;
  std::vector<double> child_ns;
  RangeFigures figures;
  for (int r = 0; r < repeats; ++r) {
    const Clock::time_point start = Clock::now();
    const std::clock_t cpu_start = std::clock();
    figures = solve_range(index, here, above, above_values, begin, begin + length, out.data());
    const double seconds = seconds_since(start);
    set_cpu_ns.push_back(cpu_seconds_since(cpu_start) * 1e9 / static_cast<double>(figures.sets));
    set_ns.push_back(seconds * 1e9 / static_cast<double>(figures.sets));
    // The division uses at least one child, so a range with no children does not divide by zero.
    child_ns.push_back(seconds * 1e9 / static_cast<double>(std::max<std::uint64_t>(1, figures.children)));
  }
  std::printf(
      "level work at size %d, %llu sets from index %llu, children %.1f %% wins: %.1f ns a set "
      "(%.1f ns of processor time), %.2f children a set, %.1f ns a child (median of %d runs)\n",
      size, static_cast<unsigned long long>(length), static_cast<unsigned long long>(begin),
      100.0 - 100.0 / static_cast<double>(std::uint64_t{1} << loss_words), median(set_ns), median(set_cpu_ns),
      static_cast<double>(figures.children) / static_cast<double>(figures.sets), median(child_ns), repeats);
  return 0;
}

int pass_command(const Arguments& arguments) {
  PassOptions options;
  options.dir = arguments.value("--dir", "");
  if (options.dir.empty()) usage("pass needs --dir DIR");
  // At least one thread is used, whatever --threads says; 0 becomes 1.
  options.threads = static_cast<int>(std::max<long long>(1, arguments.number("--threads", 1)));
  options.lowest_size = static_cast<int>(arguments.number("--down-to", 0));
  options.checks = static_cast<int>(arguments.number("--checks", options.checks));
  options.seed = static_cast<std::uint64_t>(arguments.number("--seed", 1));
  const Clock::time_point start = Clock::now();
  // Each log line is prefixed with the seconds since the command started.
  options.log = [start](const std::string& line) {
    std::fprintf(stderr, "[%8.1f s] %s\n", seconds_since(start), line.c_str());
  };
  const SafeSetIndex index;
  options.log("index built");
  const PassReport report = run_pass(index, options);
  const std::string text = figures_text(report);
  // The figures are printed even when the pass failed, and its error follows on standard error.
  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "kanji_duel_strong_solver: error writing standard output: %s\n", std::strerror(errno));
    return 1;
  }
  if (!report.ok) {
    std::fprintf(stderr, "kanji_duel_strong_solver: %s\n", report.error.c_str());
    return 1;
  }
  return 0;
}

// The numbers of a list such as 2,4,6,8.
std::vector<int> size_list(const std::string& text) {
  std::vector<int> sizes;
  std::size_t at = 0;
  while (at < text.size()) {
    // A word ends at the next comma, or at the end of the text for the last word.
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string word = text.substr(at, comma - at);
    char* end = nullptr;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    // Each word must be a whole number from 0 to kMaxSafeSize. An empty word, as in "2,,4", is
    // rejected.
    if (word.empty() || *end != '\0' || parsed < 0 || parsed > kMaxSafeSize) usage("bad size in --sizes: " + word);
    sizes.push_back(static_cast<int>(parsed));
    at = comma + 1;
  }
  // An absent or empty --sizes gives no sizes and ends through usage.
  if (sizes.empty()) usage("ship needs --sizes K,K,...");
  return sizes;
}

int ship_command(const Arguments& arguments) {
  const std::string dir = arguments.value("--dir", "");
  const std::string out = arguments.value("--out", "");
  if (dir.empty() || out.empty()) usage("ship needs --dir DIR and --out FILE");
  const std::vector<int> sizes = size_list(arguments.value("--sizes", ""));
  const Clock::time_point start = Clock::now();
  const SafeSetIndex index;
  const ShipReport report = ship_known_values(index, dir, sizes, out);
  if (!report.ok) {
    std::fprintf(stderr, "kanji_duel_strong_solver: %s\n", report.error.c_str());
    return 1;
  }
  std::string text = "size lost-sets listed coded-bytes\n";
  for (const ShippedSize& size : report.sizes) {
    char line[120];
    std::snprintf(line, sizeof line, "%d %llu %llu %llu\n", size.size, static_cast<unsigned long long>(size.lost_sets),
                  static_cast<unsigned long long>(size.listed), static_cast<unsigned long long>(size.coded_bytes));
    text += line;
  }
  char line[160];
  std::snprintf(line, sizeof line, "%s: %llu bytes, checksum %016llx, in %.1f s\n", out.c_str(),
                static_cast<unsigned long long>(report.file_bytes), static_cast<unsigned long long>(report.checksum),
                seconds_since(start));
  text += line;
  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "kanji_duel_strong_solver: error writing standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

int check_book_command(const Arguments& arguments) {
  const std::string dir = arguments.value("--dir", "");
  if (dir.empty()) usage("check-book needs --dir DIR");
  const Clock::time_point start = Clock::now();
  // The built-in book's own error is checked before the index is built, which takes seconds.
  if (!builtin_book_error().empty()) {
    std::fprintf(stderr, "kanji_duel_strong_solver: the built-in book: %s\n", builtin_book_error().c_str());
    return 1;
  }
  const SafeSetIndex index;
  const BookCheckReport report = check_book_against_table(index, dir, builtin_book());
  // The counts are printed even when the check fails. They show how far it got before the
  // disagreement given on standard error.
  char text[320];
  std::snprintf(text, sizeof text,
                "book against the table: %llu entries, %llu answers, %llu replies into the book, %llu sets "
                "where the solver takes over: %s in %.1f s\n",
                static_cast<unsigned long long>(report.entries), static_cast<unsigned long long>(report.answers),
                static_cast<unsigned long long>(report.replies), static_cast<unsigned long long>(report.takeovers),
                report.ok ? "all agree" : "DISAGREES", seconds_since(start));
  if (std::fputs(text, stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "kanji_duel_strong_solver: error writing standard output: %s\n", std::strerror(errno));
    return 1;
  }
  if (!report.ok) {
    std::fprintf(stderr, "kanji_duel_strong_solver: %s\n", report.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  // argv[1] is the command, so the options start at argv[2].
  for (int i = 2; i < argc; ++i) arguments.words.emplace_back(argv[i]);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "count") return count_command();
  if (command == "bench") return bench_command(arguments);
  if (command == "pass") return pass_command(arguments);
  if (command == "ship") return ship_command(arguments);
  if (command == "check-book") return check_book_command(arguments);
  // usage exits, so every path out of main returns or ends the program.
  usage(command.empty() ? "no command" : "unknown command " + command);
}
