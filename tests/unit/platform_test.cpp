// The platform interface: the locale's character set and the console's code page.
#include "io/platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "app/program.hpp"
#include "io/input_source.hpp"
#include "io/io_failure.hpp"
#include "io/output_sink.hpp"
#endif

namespace kanji {
namespace {

#ifndef _WIN32

// Sets the three locale variables for one test and puts them back after it.
class LocaleVariables : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  static void set(const char* lc_all, const char* lc_ctype, const char* lang, const char* lc_messages = nullptr) {
    const char* values[] = {lc_all, lc_ctype, lang, lc_messages};
    for (int i = 0; i < 4; ++i) {
      if (values[i] != nullptr) {
        setenv(kNames[i], values[i], 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG", "LC_MESSAGES"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LocaleVariables, TheFirstSetVariableNamesTheCharacterSet) {
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", nullptr, nullptr, true},
      {"C", "C.UTF-8", "C.UTF-8", false},
      {nullptr, "C.UTF-8", "C", true},
      {nullptr, "C", "C.UTF-8", false},
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, nullptr, false},
      {"", "", "C.UTF-8", true},
      {"POSIX", nullptr, nullptr, false},
      {"xx_NOWHERE.UTF-8", nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    set(c.lc_all, c.lc_ctype, c.lang);
    EXPECT_EQ(locale_uses_utf8(), c.utf8)
        << "LC_ALL=" << (c.lc_all ? c.lc_all : "(unset)") << " LC_CTYPE=" << (c.lc_ctype ? c.lc_ctype : "(unset)")
        << " LANG=" << (c.lang ? c.lang : "(unset)");
  }
}

TEST_F(LocaleVariables, TheProgramsOwnLocaleIsLeftAsItWas) {
  set("C.UTF-8", nullptr, nullptr);
  ASSERT_TRUE(locale_uses_utf8());
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), "C");
  EXPECT_EQ(locale_language().name, "C.UTF-8");
  EXPECT_EQ(std::string(std::setlocale(LC_MESSAGES, nullptr)), "C");
}

// The messages' locale, by LC_ALL, LC_MESSAGES and LANG in that order, the
// first one set and not empty; one not installed is still named.
TEST_F(LocaleVariables, TheFirstSetVariableNamesTheMessagesLanguage) {
  const struct {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* name;
    const char* language;
    bool installed;
  } cases[] = {
      {"C.UTF-8", "xx_NOWHERE.UTF-8", nullptr, "C.UTF-8", "", true},
      {nullptr, nullptr, "POSIX", "C", "", true},  // the C library names POSIX "C"
      {nullptr, nullptr, nullptr, "C", "", true},
      {"xx_NOWHERE.UTF-8", "C", "C", "xx_NOWHERE.UTF-8", "xx", false},
      {"", "yy_NOWHERE@variant", "C", "yy_NOWHERE@variant", "yy", false},
      {"", "", "zz.UTF-8", "zz.UTF-8", "zz", false},
  };
  for (const auto& c : cases) {
    set(c.lc_all, nullptr, c.lang, c.lc_messages);
    const LocaleLanguage locale = locale_language();
    EXPECT_EQ(locale.name, c.name) << c.name;
    EXPECT_EQ(locale.language, c.language) << c.name;
    EXPECT_EQ(locale.installed, c.installed) << c.name;
  }
}

TEST(ConsoleCodePage, NothingToChangeOnPosixTerminals) {
  EXPECT_EQ(use_utf8_console_output(), kCodePageUnchanged);
  restore_console_output(kCodePageUnchanged);
}

#else

TEST(ConsoleCodePage, OutputThatIsNoConsoleIsLeftAlone) {
  // The tests run with standard output redirected to a pipe or a file.
  const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE file = CreateFileA("NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetStdHandle(STD_OUTPUT_HANDLE, file);
  const CodePage changed = use_utf8_console_output();
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  CloseHandle(file);
  EXPECT_EQ(changed, kCodePageUnchanged);
}

// These need standard output to be a console: the Windows CI step runs
// them again in a terminal (under wine, a terminal is a console), with
// KANJI_DUEL_REQUIRE_CONSOLE set so that they cannot pass by skipping.
class ConsoleOutput : public testing::Test {
 protected:
  void SetUp() override {
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) == 0 || GetConsoleOutputCP() == 0) {
      if (std::getenv("KANJI_DUEL_REQUIRE_CONSOLE") != nullptr) FAIL() << "standard output is no console";
      GTEST_SKIP() << "standard output is no console";
    }
    // Start from Japanese where the system has it, else from the console's
    // own code page, which is not UTF-8 on a new console.
    before_ = SetConsoleOutputCP(932) != 0 ? 932 : GetConsoleOutputCP();
    ASSERT_NE(before_, static_cast<UINT>(CP_UTF8));
  }
  UINT before_ = 0;
};

TEST_F(ConsoleOutput, ShowsUtf8AndGetsItsCodePageBack) {
  const CodePage previous = use_utf8_console_output();
  const UINT during = GetConsoleOutputCP();
  restore_console_output(previous);
  const UINT after = GetConsoleOutputCP();

  EXPECT_EQ(previous, before_);
  EXPECT_EQ(during, static_cast<UINT>(CP_UTF8));
  EXPECT_EQ(after, before_);
}

// The game's input from a string; each read notes the console's code page,
// which is the one the game runs with.
class InputNotingCodePage : public InputSource {
 public:
  explicit InputNotingCodePage(std::string bytes) : bytes_(std::move(bytes)) {}
  std::vector<UINT> code_pages;

 protected:
  std::size_t read_block(char* buffer, std::size_t size) override {
    code_pages.push_back(GetConsoleOutputCP());
    const std::size_t count = std::min(size, bytes_.size() - taken_);
    std::copy_n(bytes_.data() + taken_, count, buffer);
    taken_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t taken_ = 0;
};

// Keeps the game's output off the console; fails after `limit` bytes when
// a limit is given.
class DiscardingOutput : public OutputSink {
 public:
  explicit DiscardingOutput(std::size_t limit = SIZE_MAX) : limit_(limit) {}
  void write(std::string_view bytes) override {
    written_ += bytes.size();
    if (written_ > limit_) throw io_failure("writing", "standard output", ENOSPC);
  }

 private:
  std::size_t limit_;
  std::size_t written_ = 0;
};

// Runs the whole program with --encoding=utf-8 on `input`; gives whether
// the output failed.
bool run_utf8_game(InputNotingCodePage& input, DiscardingOutput& output) {
  InputSource* const real_in = set_standard_input(&input);
  OutputSink* const real_out = set_standard_output(&output);
  const char* argv[] = {"kanji-duel", "--encoding=utf-8", nullptr};
  bool failed = false;
  try {
    run_program(2, const_cast<char**>(argv));
  } catch (const IoFailure&) {
    failed = true;
  }
  set_standard_output(real_out);
  set_standard_input(real_in);
  return failed;
}

// 山 upright in the top-left window, drawn by Player 1 while Player 2 draws
// strokes far from it.
const std::string kWinByPlayer1 =
    "\n0 1 0 2\n4 4 4 3\n0 2 1 2\n4 3 4 2\n1 0 1 1\n3 4 4 4\n1 1 1 2\n3 3 3 4\n1 2 2 2\n0 4 1 4\n2 1 2 2\n";

TEST_F(ConsoleOutput, TheGameRunsInUtf8AndPutsTheCodePageBackOnEveryWayOut) {
  const struct {
    const char* way_out;
    std::string input;
    std::size_t output_limit;
  } cases[] = {
      {"the end of input at the rules screen", "", SIZE_MAX},
      {"the end of input in play", "\n1 1 2 1\n", SIZE_MAX},
      {"n after a win", kWinByPlayer1 + "n\n", SIZE_MAX},
      {"ten answers that are neither y nor n", kWinByPlayer1 + "a b c d e f g h i j\n", SIZE_MAX},
      {"a failed write", "\n1 1 2 1\n", 2000},
  };
  for (const auto& c : cases) {
    InputNotingCodePage input(c.input);
    DiscardingOutput output(c.output_limit);
    const bool failed = run_utf8_game(input, output);
    EXPECT_EQ(failed, c.output_limit != SIZE_MAX) << c.way_out;
    ASSERT_FALSE(input.code_pages.empty()) << c.way_out;
    for (const UINT during : input.code_pages) EXPECT_EQ(during, static_cast<UINT>(CP_UTF8)) << c.way_out;
    EXPECT_EQ(GetConsoleOutputCP(), before_) << c.way_out;
  }
}

#endif

}  // namespace
}  // namespace kanji
