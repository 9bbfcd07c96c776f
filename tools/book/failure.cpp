// How the builder stops on a failure.
#include "tools/book/failure.hpp"

#include <cstdio>
#include <cstdlib>

namespace kanji::book_builder {

void fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
  std::exit(1);
}

}  // namespace kanji::book_builder
