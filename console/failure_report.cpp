// Failures of input, output and memory, told on standard error.
#include "console/failure_report.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string_view>

#include "console/io_failure.hpp"
#include "console/line_output.hpp"

namespace kanji {

namespace {

// The line is put together without allocating, since memory may be what
// has run out; a report too long for the buffer is cut.
void report(std::string_view what) {
  std::array<char, 256> line;
  const std::size_t what_bytes = std::min(what.size(), line.size() - kErrorPrefix.size());
  std::memcpy(line.data(), kErrorPrefix.data(), kErrorPrefix.size());
  std::memcpy(line.data() + kErrorPrefix.size(), what.data(), what_bytes);
  write_error_line({line.data(), kErrorPrefix.size() + what_bytes});
}

}  // namespace

int run_reporting_failures(int (*program)(int, char**), int argc, char** argv) {
  try {
    return program(argc, argv);
  } catch (const IoFailure& failure) {
    report(failure.what());
  } catch (const std::bad_alloc&) {
    report("out of memory");
  }
  return kExitFailure;
}

}  // namespace kanji
