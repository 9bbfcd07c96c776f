// Token reading from an std::istream, for callers that hold one.
#include <istream>

#include "console/token_reader.hpp"
#include "console/token_scan.hpp"

namespace kanji {

namespace {

// The stream's buffer as the scan reads it.
struct StreamBytes {
  std::streambuf& buffer;
  std::char_traits<char>::int_type peek() { return buffer.sgetc(); }
  void advance() { buffer.sbumpc(); }
};

}  // namespace

std::optional<Token> read_token(std::istream& in) {
  if (std::ostream* tied = in.tie()) tied->flush();
  // Once the input has ended, every later read gives nothing at once.
  if (!in || in.eof()) {
    in.setstate(std::ios::failbit);
    return std::nullopt;
  }
  StreamBytes bytes{*in.rdbuf()};
  constexpr auto kEnd = std::char_traits<char>::eof();
  std::optional<Token> token = detail::scan_token(bytes, kEnd);
  if (!token) {
    in.setstate(std::ios::eofbit | std::ios::failbit);
  } else if (bytes.peek() == kEnd) {
    in.setstate(std::ios::eofbit);
  }
  return token;
}

}  // namespace kanji
