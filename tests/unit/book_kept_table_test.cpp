// The book builder's kept table: saved and read back whole with the
// subtree its thread was building, and a file of another size or cut short
// refused for an empty table.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/book/kept_table.hpp"

namespace kanji::book_builder {
namespace {

constexpr std::size_t kSmallTable = std::size_t{1} << 20;
constexpr std::chrono::seconds kEvery{60};

class BookKeptTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // A file of each case's own: ctest runs the cases as processes side by side.
    path_ = ::testing::TempDir() + "book_kept_table_test." +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // A saved table whose bytes are a pattern, kept for the subtree 0x24002417.
  void save_pattern() {
    KeptTable kept(path_, kSmallTable, kEvery);
    TranspositionTable& table = kept.table();
    for (std::size_t i = 0; i < table.bytes(); ++i) table.data()[i] = static_cast<unsigned char>(i * 7 + 1);
    kept.save(0x24002417);
  }

  static bool all_zero(const TranspositionTable& table) {
    for (std::size_t i = 0; i < table.bytes(); ++i) {
      if (table.data()[i] != 0) return false;
    }
    return true;
  }

  std::string path_;
};

TEST_F(BookKeptTable, ReadsBackTheSavedTableAndItsSubtree) {
  save_pattern();
  KeptTable kept(path_, kSmallTable, kEvery);
  std::uint64_t task = 0;
  const TranspositionTable& table = kept.table(&task);
  EXPECT_EQ(task, 0x24002417U);
  bool same = true;
  for (std::size_t i = 0; i < table.bytes(); ++i)
    same = same && table.data()[i] == static_cast<unsigned char>(i * 7 + 1);
  EXPECT_TRUE(same);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".new"));
}

TEST_F(BookKeptTable, StartsEmptyFromATableOfAnotherSize) {
  save_pattern();
  KeptTable kept(path_, 2 * kSmallTable, kEvery);
  std::uint64_t task = 0;
  EXPECT_TRUE(all_zero(kept.table(&task)));
  EXPECT_EQ(task, 0U);
}

TEST_F(BookKeptTable, StartsEmptyFromAFileCutShort) {
  save_pattern();
  std::filesystem::resize_file(path_, std::filesystem::file_size(path_) - 1);
  KeptTable kept(path_, kSmallTable, kEvery);
  std::uint64_t task = 0;
  EXPECT_TRUE(all_zero(kept.table(&task)));
  EXPECT_EQ(task, 0U);
}

}  // namespace
}  // namespace kanji::book_builder
