// Reading the builder's command line.
#include "tools/book/options.hpp"

#include <limits>
#include <string_view>

#include "game/setting_values.hpp"
#include "tools/book/position_text.hpp"

namespace kanji::book_builder {

namespace {

// The most mebibytes whose byte count, 2^20 times it, still fits in size_t: with a 64-bit size_t,
// 2^44 - 1.
constexpr std::size_t kMostTableMib = std::numeric_limits<std::size_t>::max() >> 20;

// A decimal whole number from `least` to `most`, or an error that names the option.
template <typename Number>
std::optional<Number> read_number(const std::string& name, const std::string& value, Number least, Number most,
                                  std::string& error) {
  // The range is checked in uint64_t, with `least` and `most` cast to it. For "--threads 300" the
  // error reads: --threads needs a whole number from 1 to 256, not "300".
  const std::optional<std::uint64_t> number = parse_whole_number(value);
  if (number && *number >= static_cast<std::uint64_t>(least) && *number <= static_cast<std::uint64_t>(most)) {
    return static_cast<Number>(*number);
  }
  error = name + " needs a whole number from " + std::to_string(least) + " to " + std::to_string(most) + ", not \"" +
          value + "\"";
  return std::nullopt;
}

// Sets the option `name` from `value`; false, with the error, when it is
// unknown or its value is not one it takes.
bool set_option(Options& options, const std::string& name, const std::string& value, std::string& error) {
  if (name == "--journal") {
    options.journal = value;
  } else if (name == "--out") {
    options.out = value;
  } else if (name == "--book") {
    options.book = value;
  } else if (name == "--tables") {
    options.tables = value;
  } else if (name == "--threads") {
    // Number is deduced as int from the literals 1 and kMostThreads.
    const auto threads = read_number(name, value, 1, kMostThreads, error);
    if (!threads) return false;
    options.threads = *threads;
  } else if (name == "--table-mib") {
    const auto mib = read_number<std::size_t>(name, value, 1, kMostTableMib, error);
    if (!mib) return false;
    options.table_mib = *mib;
  } else if (name == "--sample") {
    // Zero is allowed: a sample of 0 means every entry.
    const auto sample = read_number<std::size_t>(name, value, 0, std::numeric_limits<std::size_t>::max(), error);
    if (!sample) return false;
    options.sample = *sample;
  } else if (name == "--seed") {
    const auto seed = read_number<std::uint64_t>(name, value, 0, std::numeric_limits<std::uint64_t>::max(), error);
    if (!seed) return false;
    options.seed = *seed;
  } else if (name == "--checkpoint-seconds") {
    const auto seconds = read_number(name, value, 1, std::numeric_limits<int>::max(), error);
    if (!seconds) return false;
    options.checkpoint_seconds = *seconds;
  } else if (name == "--root") {
    // The value must be hexadecimal digits only, with no bit off the grid.
    const std::optional<std::uint64_t> root = parse_hex_set(value);
    if (!root) {
      error = "--root needs a set of the grid's segments in hexadecimal digits, not \"" + value + "\"";
      return false;
    }
    options.root = *root;
  } else {
    error = "unknown option " + name;
    return false;
  }
  return true;
}

// What the command needs and is not given, or nothing.
std::string missing_files(const Options& options) {
  // Only the files are checked here: an option that the command does not use, such as --sample
  // with build, is still taken.
  if (options.command == Command::build && (options.journal.empty() || options.out.empty())) {
    return "build needs --journal and --out";
  }
  if (options.command == Command::check && options.book.empty()) return "check needs --book";
  return {};
}

}  // namespace

OptionsRead read_options(const std::vector<std::string>& arguments) {
  const auto refuse = [](std::string error) { return OptionsRead{std::nullopt, std::move(error)}; };
  if (arguments.empty()) return refuse("no command: build or check");
  Options options;
  if (arguments[0] == "build") {
    options.command = Command::build;
  } else if (arguments[0] == "check") {
    options.command = Command::check;
  } else {
    return refuse("unknown command " + arguments[0]);
  }
  // Options come in name and value pairs from index 1. With ["build", "--journal", "j", "--out"],
  // i is 3 and i + 1 equals the size of 4, so the result is "option --out needs a value".
  for (std::size_t i = 1; i < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    if (i + 1 == arguments.size()) return refuse("option " + name + " needs a value");
    std::string error;
    // The first bad option stops the reading. A name given twice keeps its last value.
    if (!set_option(options, name, arguments[i + 1], error)) return refuse(error);
  }
  // The check runs after every option is read, so the options may come in any order.
  if (std::string error = missing_files(options); !error.empty()) return refuse(error);
  return {options, {}};
}

}  // namespace kanji::book_builder
