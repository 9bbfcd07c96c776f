// The pass over the largest safe sets: values against a plain recursion, chunk files that resume and refuse damage.
#include "tools/strong/strong_pass.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/bits.hpp"
#include "engine/safety.hpp"
#include "tools/strong/level_files.hpp"
#include "tools/strong/level_values.hpp"
#include "tools/strong/value_checks.hpp"

namespace kanji::strong {
namespace {

constexpr int kLowest = 21;
// Small chunks, so that every level past the top has several and some
// low parts' runs are cut between two of them.
constexpr std::uint64_t kSmallChunk = std::uint64_t{1} << 19;

class StrongPassTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { index_ = std::make_unique<SafeSetIndex>(); }
  static void TearDownTestSuite() { index_.reset(); }

  void SetUp() override {
    dir_ = testing::TempDir() + "strong_pass_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  PassOptions options() const {
    PassOptions pass;
    pass.dir = dir_;
    pass.lowest_size = kLowest;
    pass.threads = 2;
    pass.chunk_sets = kSmallChunk;
    pass.checks = 20;
    return pass;
  }

  static std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A chunk file's bytes but for the time it took, the header's last word.
  static std::string chunk_bytes(const std::string& path) {
    std::string bytes = file_bytes(path);
    const std::size_t time_at = sizeof(ChunkHeader) - sizeof(std::uint64_t);
    if (bytes.size() >= sizeof(ChunkHeader)) bytes.replace(time_at, sizeof(std::uint64_t), "");
    return bytes;
  }

  // The values of one level, read back from its chunk files.
  ValueBits read_level(int size) const {
    const SizeLayout layout(*index_, size);
    ValueBits values(words_for(layout.count()));
    for (std::uint64_t chunk = 0; chunk * kSmallChunk < layout.count(); ++chunk) {
      ChunkHeader header{kChunkMagic,
                         static_cast<std::uint64_t>(size),
                         chunk,
                         chunk * kSmallChunk,
                         std::min(layout.count(), (chunk + 1) * kSmallChunk),
                         0,
                         0,
                         0,
                         0};
      std::string error;
      EXPECT_TRUE(read_chunk(dir_, header, values.data() + header.begin / 64, error)) << error;
    }
    return values;
  }

  static std::unique_ptr<SafeSetIndex> index_;
  std::string dir_;
};
std::unique_ptr<SafeSetIndex> StrongPassTest::index_;

// Every set of sizes 24 to 22 and a sample of 21 against the plain
// recursion, and the won sets of each level as the recursion counts them.
TEST_F(StrongPassTest, ValuesAgreeWithThePlainRecursion) {
  const PassReport report = run_pass(*index_, options());
  ASSERT_TRUE(report.ok) << report.error;
  ASSERT_EQ(report.levels.size(), static_cast<std::size_t>(kMaxSafeSize - kLowest + 1));
  std::mt19937_64 random(21);
  for (const LevelReport& level : report.levels) {
    const SizeLayout layout(*index_, level.size);
    const ValueBits values = read_level(level.size);
    ASSERT_EQ(level.sets, layout.count());
    const bool whole = level.size > kLowest;
    std::uniform_int_distribution<std::uint64_t> pick(0, layout.count() - 1);
    std::uint64_t wins = 0;
    const std::uint64_t checked = whole ? layout.count() : 20000;
    for (std::uint64_t i = 0; i < checked; ++i) {
      const std::uint64_t at = whole ? i : pick(random);
      const bool win = plain_value(layout.unrank(at));
      ASSERT_EQ(value_at(values, at), win) << "size " << level.size << " index " << at;
      wins += win ? 1 : 0;
    }
    if (whole) {
      EXPECT_EQ(level.wins, wins) << "size " << level.size;
    }
    EXPECT_EQ(level.plain_checks, 20);
    EXPECT_EQ(level.solver_checks + level.solver_unknown, 20);
  }
  // No safe set of the largest size has a safe stroke left: all are lost.
  EXPECT_EQ(report.levels.front().wins, 0U);
  EXPECT_EQ(report.levels.front().children, 0U);
}

// A run that lost chunks (never written, or cut off while writing) computes
// exactly those again, byte for byte but for their time, and keeps the rest.
TEST_F(StrongPassTest, ResumesWhereChunksAreMissing) {
  ASSERT_TRUE(run_pass(*index_, options()).ok);
  const std::string kept = chunk_path(dir_, 22, 1);
  const std::string lost = chunk_path(dir_, kLowest, 3);
  const std::string lost_bytes = chunk_bytes(lost);
  const auto kept_time = std::filesystem::last_write_time(kept);
  ASSERT_TRUE(std::filesystem::remove(lost));
  ASSERT_TRUE(std::filesystem::remove(chunk_path(dir_, kLowest, 0)));
  // A half-written file beside a chunk is no chunk.
  std::ofstream(lost + ".part") << "cut off";

  const PassReport resumed = run_pass(*index_, options());
  ASSERT_TRUE(resumed.ok) << resumed.error;
  EXPECT_TRUE(chunk_bytes(lost) == lost_bytes);
  EXPECT_EQ(std::filesystem::last_write_time(kept), kept_time);
  EXPECT_EQ(resumed.levels.back().chunks_computed, 2U);
  EXPECT_EQ(resumed.levels[1].chunks_computed, 0U);
}

// A chunk whose bits were changed, or that was cut short, stops the pass
// with its name instead of being used.
TEST_F(StrongPassTest, RefusesADamagedChunk) {
  ASSERT_TRUE(run_pass(*index_, options()).ok);
  const std::string path = chunk_path(dir_, 22, 2);
  std::string bytes = file_bytes(path);
  for (const bool cut : {false, true}) {
    std::string damaged = bytes;
    if (cut) {
      damaged.resize(damaged.size() - 8);
    } else {
      damaged[damaged.size() - 1] = static_cast<char>(damaged.back() ^ 1);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    const PassReport report = run_pass(*index_, options());
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.error.find(path), std::string::npos) << report.error;
  }
}

}  // namespace
}  // namespace kanji::strong
