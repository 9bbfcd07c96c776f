// Test fixture helpers: standard streams redirected to memory, with flushes recorded.
#pragma once

#include <iostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>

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

// Points std::cout at a RecordingBuffer and std::cin at the given input for
// the lifetime of the object.
class RedirectedStreams {
 public:
  explicit RedirectedStreams(const std::string& input = "")
      : input_(input), old_out_(std::cout.rdbuf(&output)), old_in_(std::cin.rdbuf(&input_)) {
    std::cin.clear();
  }
  ~RedirectedStreams() {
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
};

}  // namespace kanji::testing_support
