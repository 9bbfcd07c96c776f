// Builds the opening book from the rules with the engine's solver, and
// checks it: tools/book/build.hpp and tools/book/check.hpp say how. A
// command line it cannot read is a usage error, with status 2.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/book/build.hpp"
#include "tools/book/check.hpp"
#include "tools/book/failure.hpp"
#include "tools/book/options.hpp"

int main(int argc, char** argv) {
  using namespace kanji::book_builder;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const OptionsRead read = read_options(arguments);
  if (!read.options) {
    std::fprintf(stderr, "%s: %s\n%s", kProgramName, read.error.c_str(), kUsage);
    return 2;
  }
  return read.options->command == Command::build ? build(*read.options) : check(*read.options);
}
