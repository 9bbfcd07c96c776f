// The report of a failed transfer.
#include "io/io_failure.hpp"

#include <cstring>

namespace kanji {

IoFailure io_failure(const char* doing, const char* stream, int error) {
  return IoFailure(std::string("error ") + doing + " " + stream + ": " + std::strerror(error));
}

}  // namespace kanji
