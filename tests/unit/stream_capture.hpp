// Test fixture helpers: standard streams redirected to memory, with flushes recorded.
#pragma once

#include <iostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>

#include "io/input_source.hpp"
#include "io/output_sink.hpp"

namespace kanji::testing_support {

// An unbuffered sink that keeps every byte and the output length at every flush.
class RecordingBuffer : public std::streambuf {
 public:
  std::string bytes;
  std::set<std::size_t> flushed_at;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) bytes.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    bytes.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    flushed_at.insert(bytes.size());
    return 0;
  }
};

// True when every line was flushed as soon as its newline was written, and
// no flush split a line.
inline bool flushed_line_by_line(const RecordingBuffer& out) {
  std::set<std::size_t> line_ends;
  for (std::size_t i = 0; i < out.bytes.size(); ++i) {
    if (out.bytes[i] == '\n') line_ends.insert(i + 1);
  }
  std::set<std::size_t> flushes = out.flushed_at;
  flushes.erase(0);
  return flushes == line_ends;
}

// The game's standard output as writes to std::cout's buffer, each with a flush.
class StdoutSink : public OutputSink {
 public:
  void write(std::string_view bytes) override {
    std::cout.rdbuf()->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.rdbuf()->pubsync();
  }
};

// The game's standard input taken from std::cin's buffer a byte at a time,
// so that what the game has not read stays there; at its end std::cin is
// left failed, as a stream read would leave it.
class StdinSource : public InputSource {
 protected:
  std::size_t read_block(char* buffer, std::size_t /*size*/) override {
    const auto byte = std::cin.rdbuf()->sbumpc();
    if (byte == std::char_traits<char>::eof()) {
      std::cin.setstate(std::ios::eofbit | std::ios::failbit);
      return 0;
    }
    buffer[0] = std::char_traits<char>::to_char_type(byte);
    return 1;
  }
};

// Points std::cout at a RecordingBuffer and std::cin at the given input for
// the lifetime of the object, and the game's standard output and input at
// those two streams.
class RedirectedStreams {
 public:
  explicit RedirectedStreams(const std::string& input = "")
      : input_(input),
        old_out_(std::cout.rdbuf(&output)),
        old_in_(std::cin.rdbuf(&input_)),
        old_sink_(set_standard_output(&sink_)),
        old_source_(set_standard_input(&source_)) {
    std::cin.clear();
  }
  ~RedirectedStreams() {
    set_standard_input(old_source_);
    set_standard_output(old_sink_);
    std::cout.rdbuf(old_out_);
    std::cin.rdbuf(old_in_);
    std::cin.clear();
  }
  RedirectedStreams(const RedirectedStreams&) = delete;
  RedirectedStreams& operator=(const RedirectedStreams&) = delete;

  RecordingBuffer output;
  // What is left of the input.
  std::string rest() { return {std::istreambuf_iterator<char>(&input_), {}}; }

 private:
  std::stringbuf input_;
  std::streambuf* old_out_;
  std::streambuf* old_in_;
  StdoutSink sink_;
  StdinSource source_;
  OutputSink* old_sink_;
  InputSource* old_source_;
};

}  // namespace kanji::testing_support
