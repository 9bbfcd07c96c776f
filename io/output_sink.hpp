// Where output lines go: standard output, standard error, or a stand-in.
#pragma once

#include <string_view>

#include "io/platform.hpp"

namespace kanji {

// A destination for bytes that hands every one of them over, or throws
// IoFailure.
class OutputSink {
 public:
  OutputSink() = default;
  virtual ~OutputSink() = default;
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  // Hands over all of `bytes`, or throws IoFailure, having handed over a
  // first part of them at most.
  virtual void write(std::string_view bytes) = 0;
};

// An OutputSink over a write that may take fewer bytes than it is given:
// it writes the rest again until every byte is taken. Once a write fails,
// it writes nothing more: that write and every later one throw the same
// failure, so nothing is written twice or past the failure.
class CheckedOutput : public OutputSink {
 public:
  // `stream` names the destination in the failure's report.
  explicit CheckedOutput(const char* stream) : stream_(stream) {}

  void write(std::string_view bytes) final;

 protected:
  // One write of at most `size` (> 0) bytes, as the platform makes it.
  virtual Transfer write_some(const char* data, std::size_t size) = 0;

 private:
  const char* stream_;
  int error_ = 0;
};

// The sink that write_line writes to: standard output, unless
// set_standard_output put another in its place. Likewise standard error
// for write_error_line.
OutputSink& standard_output();
OutputSink& standard_error();

// Puts `sink` in the place of standard output (or error) and gives the one
// it replaces; nullptr puts back the program's own.
OutputSink* set_standard_output(OutputSink* sink);
OutputSink* set_standard_error(OutputSink* sink);

}  // namespace kanji
