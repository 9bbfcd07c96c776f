// Checked writes to standard output and standard error.
#include "io/output_sink.hpp"

#include <cerrno>

#include "io/io_failure.hpp"

namespace kanji {

// Keeps a failure in error_ for good, so once one write has failed, every call throws it again and
// no byte goes out past the failure.
void CheckedOutput::write(std::string_view bytes) {
  if (error_ != 0) throw io_failure("writing", stream_, error_);
  while (!bytes.empty()) {
    // A count of zero with no error would loop forever, so it is turned into EIO. A count above
    // what is left is cut to what is left. For example, 10 bytes of which 4 are taken leaves 6 to
    // write next time round.
    const Transfer done = write_some(bytes.data(), bytes.size());
    // A write that takes nothing and reports nothing would be made forever.
    if (done.error == 0 && done.count == 0) error_ = EIO;
    if (done.error != 0) error_ = done.error;
    if (error_ != 0) throw io_failure("writing", stream_, error_);
    bytes.remove_prefix(done.count < bytes.size() ? done.count : bytes.size());
  }
}

namespace {

class SystemOutput final : public CheckedOutput {
 public:
  SystemOutput() : CheckedOutput("standard output") {}

 private:
  Transfer write_some(const char* data, std::size_t size) override { return write_standard_output(data, size); }
};

class SystemError final : public CheckedOutput {
 public:
  SystemError() : CheckedOutput("standard error") {}

 private:
  Transfer write_some(const char* data, std::size_t size) override { return write_standard_error(data, size); }
};

SystemOutput system_output;
SystemError system_error;
// These point at the program's own sinks until set_standard_output or set_standard_error puts
// another in place.
OutputSink* current_output = &system_output;
OutputSink* current_error = &system_error;

// Gives back the sink it replaces. For example, set_standard_output(&a) gives &system_output, and
// a later set_standard_output(nullptr) gives &a and puts system_output back.
OutputSink* replace(OutputSink*& current, OutputSink* sink, OutputSink& own) {
  OutputSink* const previous = current;
  current = sink != nullptr ? sink : &own;
  return previous;
}

}  // namespace

// Reads the pointer on each call, so a reference taken before a replacement still names the sink
// it was taken from.
OutputSink& standard_output() { return *current_output; }
OutputSink& standard_error() { return *current_error; }

OutputSink* set_standard_output(OutputSink* sink) { return replace(current_output, sink, system_output); }
OutputSink* set_standard_error(OutputSink* sink) { return replace(current_error, sink, system_error); }

}  // namespace kanji
