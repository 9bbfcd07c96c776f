// The platform interface: the locale's character set and the console's code page.
#include "console/platform.hpp"

#include <gtest/gtest.h>

#include <clocale>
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
  static void set(const char* lc_all, const char* lc_ctype, const char* lang) {
    const char* values[] = {lc_all, lc_ctype, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) {
        setenv(kNames[i], values[i], 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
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

// Needs standard output to be a console: the Windows CI step runs this test
// again in a terminal (under wine, a terminal is a console), with
// KANJI_DUEL_REQUIRE_CONSOLE set so that it cannot pass by skipping.
TEST(ConsoleCodePage, AConsoleShowsUtf8AndGetsItsCodePageBack) {
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) == 0 || GetConsoleOutputCP() == 0) {
    if (std::getenv("KANJI_DUEL_REQUIRE_CONSOLE") != nullptr) FAIL() << "standard output is no console";
    GTEST_SKIP() << "standard output is no console";
  }
  // Start from Japanese where the system has it, else from the console's
  // own code page, which is not UTF-8 on a new console.
  const UINT before = SetConsoleOutputCP(932) != 0 ? 932 : GetConsoleOutputCP();
  ASSERT_NE(before, static_cast<UINT>(CP_UTF8));

  const CodePage previous = use_utf8_console_output();
  const UINT during = GetConsoleOutputCP();
  restore_console_output(previous);
  const UINT after = GetConsoleOutputCP();

  EXPECT_EQ(previous, before);
  EXPECT_EQ(during, static_cast<UINT>(CP_UTF8));
  EXPECT_EQ(after, before);
}

#endif

}  // namespace
}  // namespace kanji
