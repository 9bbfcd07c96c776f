// The journal of proved strokes, read back and appended to.
#include "tools/book/journal.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/segments.hpp"
#include "game/setting_values.hpp"
#include "tools/book/failure.hpp"
#include "tools/book/position_text.hpp"

namespace kanji::book_builder {

namespace {

// The fields of a line, split at runs of spaces and tabs.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  // Skips each run of blanks, then cuts the field at the next blank; on the last field
  // find_first_of gives npos, which min clamps to the line's end.
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

}  // namespace

// Writes the line that read_journal_line reads back, for example "M <hex key> 7" and a newline.
std::string journal_line(std::uint64_t key, int segment) {
  return "M " + hex(key) + " " + std::to_string(segment) + "\n";
}

std::optional<JournalStroke> read_journal_line(std::string_view line) {
  const std::vector<std::string_view> fields = fields_of(line);
  // Blank lines, other kinds of line and segments of kSegmentCount or more give nullopt, and
  // read_journal skips them.
  if (fields.size() != 3 || fields[0] != "M") return std::nullopt;
  const std::optional<std::uint64_t> key = parse_hex_set(fields[1]);
  const std::optional<std::uint64_t> segment = parse_whole_number(fields[2]);
  if (!key || !segment || *segment >= static_cast<std::uint64_t>(kSegmentCount)) return std::nullopt;
  return JournalStroke{*key, static_cast<int>(*segment)};
}

JournalRead read_journal(std::istream& in) {
  JournalRead read;
  std::string line;
  while (std::getline(in, line)) {
    // A getline that reaches the end of the stream has read a line with no newline, left by a
    // cut-off write; it is dropped and flagged.
    if (in.eof()) {
      read.cut_off = true;
      break;
    }
    // A later line for the same key replaces an earlier one.
    if (const std::optional<JournalStroke> stroke = read_journal_line(line))
      read.strokes[stroke->key] = stroke->segment;
  }
  // Only bad() counts as failing, since the stream always stops with eof and fail set.
  read.failed = in.bad();
  return read;
}

Facts::Facts(const std::string& journal) : path_(journal) {
  bool cut_off = false;
  // A journal that does not exist yet is not an error: the facts start empty and fopen in append
  // mode creates the file.
  if (std::ifstream in(journal); in.is_open()) {
    JournalRead read = read_journal(in);
    if (read.failed) fail("cannot read the journal " + journal);
    moves_ = std::move(read.strokes);
    cut_off = read.cut_off;
  }
  journal_ = std::fopen(journal.c_str(), "a");
  if (journal_ == nullptr) fail("cannot open the journal " + journal + ": " + std::strerror(errno));
  // The next stroke goes on a line of its own, after a cut-off one.
  if (cut_off) record("\n");
  std::printf("journal %s: %zu strokes known\n", journal.c_str(), moves_.size());
  std::fflush(stdout);
}

Facts::~Facts() {
  if (journal_ != nullptr && std::fclose(journal_) != 0) fail("cannot close the journal " + path_);
}

// The first call for a key gets its journalled stroke or nothing to prove; every later call gets
// done, so each position is handled by one caller once. `segment` is set only for Known::stroke.
Facts::Known Facts::claim(std::uint64_t key, int& segment) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!seen_.insert(key).second) return Known::done;
  if (const auto found = moves_.find(key); found != moves_.end()) {
    segment = found->second;
    return Known::stroke;
  }
  return Known::nothing;
}

void Facts::add_stroke(std::uint64_t key, int segment) {
  // The map and the journal line are updated under one lock, so lines from different threads never
  // mix.
  const std::lock_guard<std::mutex> lock(mutex_);
  moves_[key] = segment;
  record(journal_line(key, segment));
}

std::size_t Facts::strokes() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return moves_.size();
}

void Facts::record(const std::string& line) {
  // Each line is flushed at once, so a crash loses at most the line being written.
  if (std::fputs(line.c_str(), journal_) < 0 || std::fflush(journal_) != 0) {
    fail("cannot write the journal " + path_ + ": " + std::strerror(errno));
  }
}

}  // namespace kanji::book_builder
