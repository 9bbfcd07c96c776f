// The book builder's command line: every option read into its place, and
// each value that is not a whole number within its range refused with the
// option's name, as a usage error rather than a silent 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/book/options.hpp"

namespace kanji::book_builder {
namespace {

TEST(BookOptions, ReadsEveryOptionOfBuild) {
  // --root is read as bare hexadecimal, so "00240024FF" becomes 0x00240024FF.
  const OptionsRead read =
      read_options({"build", "--journal", "j.txt", "--out", "book.bin", "--threads", "256", "--table-mib", "6144",
                    "--tables", "table", "--checkpoint-seconds", "1", "--root", "00240024FF"});
  // ASSERT stops the case before *read.options is dereferenced, and prints the reader's error.
  ASSERT_TRUE(read.options) << read.error;
  const Options& options = *read.options;
  EXPECT_EQ(options.command, Command::build);
  EXPECT_EQ(options.journal, "j.txt");
  EXPECT_EQ(options.out, "book.bin");
  EXPECT_EQ(options.threads, 256);
  EXPECT_EQ(options.table_mib, 6144U);
  EXPECT_EQ(options.tables, "table");
  EXPECT_EQ(options.checkpoint_seconds, 1);
  EXPECT_EQ(options.root, 0x00240024FFU);
}

TEST(BookOptions, ReadsCheckAndKeepsTheDefaultsOfWhatIsNotGiven) {
  // The largest 64-bit value is accepted for --seed, and 0 for --sample.
  const OptionsRead read = read_options({"check", "--book", "b", "--sample", "0", "--seed", "18446744073709551615"});
  ASSERT_TRUE(read.options) << read.error;
  EXPECT_EQ(read.options->command, Command::check);
  EXPECT_EQ(read.options->book, "b");
  EXPECT_EQ(read.options->sample, 0U);
  EXPECT_EQ(read.options->seed, 18446744073709551615U);
  // Options left out keep their defaults: two threads, root 0, and a checkpoint every 900 seconds.
  EXPECT_EQ(read.options->threads, 2);
  EXPECT_EQ(read.options->root, 0U);
  EXPECT_EQ(read.options->checkpoint_seconds, 15 * 60);
}

// Each refusal must give this exact message, naming the option and quoting the rejected text.
TEST(BookOptions, RefusesWhatItCannotRead) {
  const struct {
    std::vector<std::string> arguments;
    // The bad text is quoted as given, so a leading space or an empty value shows in the message.
    std::string error;
  } cases[] = {
      {{}, "no command: build or check"},
      {{"make"}, "unknown command make"},
      {{"check", "--book"}, "option --book needs a value"},
      {{"check", "--book", "b", "--bogus", "1"}, "unknown option --bogus"},
      {{"build", "--out", "o"}, "build needs --journal and --out"},
      {{"check", "--sample", "3"}, "check needs --book"},
      {{"check", "--book", "b", "--threads", "0"}, "--threads needs a whole number from 1 to 256, not \"0\""},
      {{"check", "--book", "b", "--threads", "257"}, "--threads needs a whole number from 1 to 256, not \"257\""},
      {{"check", "--book", "b", "--threads", "2x"}, "--threads needs a whole number from 1 to 256, not \"2x\""},
      {{"check", "--book", "b", "--threads", " 2"}, "--threads needs a whole number from 1 to 256, not \" 2\""},
      {{"check", "--book", "b", "--threads", ""}, "--threads needs a whole number from 1 to 256, not \"\""},
      {{"check", "--book", "b", "--sample", "-1"},
       "--sample needs a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"check", "--book", "b", "--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
      {{"build", "--journal", "j", "--out", "o", "--table-mib", "0"},
       "--table-mib needs a whole number from 1 to 17592186044415, not \"0\""},
      {{"build", "--journal", "j", "--out", "o", "--checkpoint-seconds", "2147483648"},
       "--checkpoint-seconds needs a whole number from 1 to 2147483647, not \"2147483648\""},
      {{"build", "--journal", "j", "--out", "o", "--root", "0x10"},
       "--root needs a set of the grid's segments in hexadecimal digits, not \"0x10\""},
      // Bit 40 lies off the grid's 40 segments.
      {{"build", "--journal", "j", "--out", "o", "--root", "10000000000"},
       "--root needs a set of the grid's segments in hexadecimal digits, not \"10000000000\""},
  };
  // Every case must leave options empty; its expected message also labels the case when it fails.
  for (const auto& c : cases) {
    const OptionsRead read = read_options(c.arguments);
    EXPECT_FALSE(read.options) << c.error;
    EXPECT_EQ(read.error, c.error);
  }
}

}  // namespace
}  // namespace kanji::book_builder
