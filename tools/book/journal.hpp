// The journal: every stroke the build has proved, one line each, appended as
// it is proved ("M key segment", the key in hexadecimal), so that a run that
// is cut off starts again where it stopped; and the facts the build's
// threads share, the journal's strokes among them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kanji::book_builder {

struct JournalStroke {
  std::uint64_t key;
  int segment;
};

// The journal's line for a stroke, its newline included.
std::string journal_line(std::uint64_t key, int segment);

// The stroke of one line (without its newline), or nothing when the line is
// not one that journal_line writes: another kind, a key that is not a set of
// segments in hexadecimal, a segment that is not a number of the grid, a
// field missing or one too many.
std::optional<JournalStroke> read_journal_line(std::string_view line);

// The strokes of a journal, the last line of a key counting. Lines that are
// not strokes are passed over, and so is a last line without its newline:
// a write that was cut off. `cut_off` tells whether there was such a line.
struct JournalRead {
  std::unordered_map<std::uint64_t, int> strokes;
  bool cut_off = false;
  bool failed = false;  // the stream could not be read to its end
};
JournalRead read_journal(std::istream& in);

// What is known, shared by the threads under one lock: the journal's
// strokes and those proved since, each written to the journal at once.
class Facts {
 public:
  // Reads the journal (none yet is an empty one) and opens it to append.
  explicit Facts(const std::string& journal);
  ~Facts();
  Facts(const Facts&) = delete;
  Facts& operator=(const Facts&) = delete;

  enum class Known { nothing, done, stroke };

  // What is known of `key`: done when its replies have been seen to
  // already (or are being seen to by another thread); its stroke, once in a
  // run, when the journal holds it; otherwise the caller takes it on.
  Known claim(std::uint64_t key, int& segment);

  void add_stroke(std::uint64_t key, int segment);

  std::size_t strokes();
  // Unlocked: for the single-threaded walk after the threads have ended.
  const std::unordered_map<std::uint64_t, int>& all_strokes() const { return moves_; }

 private:
  void record(const std::string& line);

  std::string path_;
  std::mutex mutex_;
  std::unordered_map<std::uint64_t, int> moves_;
  std::unordered_set<std::uint64_t> seen_;
  std::FILE* journal_ = nullptr;
};

}  // namespace kanji::book_builder
