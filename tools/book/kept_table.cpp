// The builder's tables kept in files: saved whole, read back when they match.
#include "tools/book/kept_table.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/book/failure.hpp"
#include "tools/book/position_text.hpp"

namespace kanji::book_builder {

TranspositionTable& KeptTable::table(std::uint64_t* task) {
  if (table_) return *table_;
  table_ = std::make_unique<TranspositionTable>(table_bytes_);
  if (kept()) load(task);
  return *table_;
}

// Writes the whole table to the path with ".new" added and then renames it over the kept file, so
// the old file is replaced only after every write and the close have succeeded; a failure at any
// step goes to fail.
void KeptTable::save(std::uint64_t task) {
  const std::string fresh = path_ + ".new";
  std::FILE* out = std::fopen(fresh.c_str(), "wb");
  if (out == nullptr) fail("cannot write " + fresh + ": " + std::strerror(errno));
  // Word 0 starts as 0 and then takes the eight bytes of kTableMagic; the other words are the
  // table's layout, its size in bytes and the subtree being built.
  std::uint64_t header[kTableHeaderWords] = {0, TranspositionTable::kLayout, table_->bytes(), task};
  std::memcpy(&header[0], kTableMagic, sizeof kTableMagic);
  const bool written =
      std::fwrite(header, sizeof header, 1, out) == 1 && std::fwrite(table_->data(), table_->bytes(), 1, out) == 1;
  if (std::fclose(out) != 0 || !written) fail("cannot write " + fresh + ": " + std::strerror(errno));
  if (std::rename(fresh.c_str(), path_.c_str()) != 0) {
    fail("cannot rename " + fresh + " to " + path_ + ": " + std::strerror(errno));
  }
}

void KeptTable::load(std::uint64_t* task) {
  std::FILE* in = std::fopen(path_.c_str(), "rb");
  if (in == nullptr) {
    // No file yet is no error: the table stays empty and `task` is left as it was.
    if (errno == ENOENT) return;
    fail("cannot read " + path_ + ": " + std::strerror(errno));
  }
  std::uint64_t header[kTableHeaderWords] = {};
  const bool read_header = std::fread(header, sizeof header, 1, in) == 1;
  // Magic, layout and size must all match, so a table saved with another --table-mib is turned
  // down, not read.
  bool matches = read_header && std::memcmp(&header[0], kTableMagic, sizeof kTableMagic) == 0 &&
                 header[1] == TranspositionTable::kLayout && header[2] == table_->bytes();
  const bool read = matches && std::fread(table_->data(), table_->bytes(), 1, in) == 1;
  // The error flag is taken before the close, after both reads; a short read that reaches the end
  // of the file is not an error here and is handled below.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) fail("cannot read " + path_ + ": " + std::strerror(errno));
  if (matches && !read) {
    // A file cut short: the table is only partly read, so start afresh.
    table_->clear();
    matches = false;
  }
  if (!matches) {
    std::printf("%s is not a whole table of this size and layout: starting with an empty one\n", path_.c_str());
    return;
  }
  std::printf("%s: the table read back, from the subtree of %s\n", path_.c_str(), hex(header[3]).c_str());
  // `task` is set only when the whole table was read back, so a caller that passes 0 still has 0
  // after an empty or turned-down file.
  if (task != nullptr) *task = header[3];
}

}  // namespace kanji::book_builder
