// Failures of input, output and memory, told on standard error.
#include "io/failure_report.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string_view>

#include "io/io_failure.hpp"
#include "io/line_output.hpp"

namespace kanji {

namespace {

// The line is put together without allocating, since memory may be what
// has run out; a report too long for the buffer is cut.
void report(std::string_view prefix, std::string_view what) {
  std::array<char, 256> line;
  prefix = prefix.substr(0, line.size() / 2);
  const std::size_t what_bytes = std::min(what.size(), line.size() - prefix.size());
  std::memcpy(line.data(), prefix.data(), prefix.size());
  std::memcpy(line.data() + prefix.size(), what.data(), what_bytes);
  write_error_line({line.data(), prefix.size() + what_bytes});
}

}  // namespace

int run_reporting_failures(std::string_view prefix, int (*program)(int, char**), int argc, char** argv) {
  try {
    return program(argc, argv);
  } catch (const IoFailure& failure) {
    report(prefix, failure.what());
  } catch (const std::bad_alloc&) {
    report(prefix, "out of memory");
  }
  return kExitFailure;
}

}  // namespace kanji
