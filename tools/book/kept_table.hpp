// A thread's table kept in a file between runs, so that a run cut off
// loses at most one checkpoint's time of searching: a search is cut off that
// often, the table saved, and the search started again from it (the values
// it had proved are in the table, so it soon reaches where it was).
//
// The file holds a header (kTableMagic, the table's layout and size, the
// subtree its thread was building, as 64-bit words in this machine's order)
// and then the table's bytes; it is written beside the old one and renamed
// over it, so a run cut off while it writes leaves the last whole one.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/transposition_table.hpp"

namespace kanji::book_builder {

inline constexpr char kTableMagic[8] = {'K', 'D', 'T', 'A', 'B', 'L', 'E', '\0'};
inline constexpr int kTableHeaderWords = 4;

class KeptTable {
 public:
  // An empty path: a table in memory only.
  KeptTable(std::string path, std::size_t table_bytes, std::chrono::seconds every)
      : path_(std::move(path)), table_bytes_(table_bytes), every_(every) {}

  bool kept() const { return !path_.empty(); }
  std::chrono::seconds every() const { return every_; }

  // The table, made on first use: from the file when it holds one of the
  // same layout and size, with the subtree it was building in `task`.
  TranspositionTable& table(std::uint64_t* task = nullptr);

  // Writes the table to its file, with the subtree being built.
  void save(std::uint64_t task);

 private:
  void load(std::uint64_t* task);

  std::string path_;
  std::size_t table_bytes_;
  std::chrono::seconds every_;
  std::unique_ptr<TranspositionTable> table_;
};

}  // namespace kanji::book_builder
