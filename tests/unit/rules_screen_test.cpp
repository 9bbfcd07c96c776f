// The rules screen: its Shift_JIS texts, the example board, and the one-byte wait.
#include "console/rules_screen.hpp"

#include <gtest/gtest.h>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <string>
#include <string_view>

#include "core/segment_board.hpp"
#include "stream_capture.hpp"
#include "texts/rules_texts.hpp"

namespace kanji {
namespace {

using testing_support::RedirectedStreams;

// Decodes code page 932 bytes to UTF-8 with the platform's converter;
// bytes that are not valid CP932 make the result empty.
std::string decode_cp932(std::string_view bytes) {
#ifdef _WIN32
  // MultiByteToWideChar runs twice: first with no buffer to get the UTF-16 length, then to fill
  // it. MB_ERR_INVALID_CHARS makes the first call return 0 on any bad sequence, and that gives the
  // empty result the callers compare against.
  const int in_size = static_cast<int>(bytes.size());
  const int wide_size = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), in_size, nullptr, 0);
  if (wide_size == 0) return {};
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), in_size, wide.data(), wide_size);
  // The same two-pass sizing, from UTF-16 to UTF-8. The input was already checked, so no second
  // error test is made.
  const int out_size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(out_size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, out.data(), out_size, nullptr, nullptr);
  return out;
#else
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // A missing converter returns a message rather than an empty string, so a failing comparison
  // shows why in the test output.
  if (cd == reinterpret_cast<iconv_t>(-1)) return "iconv has no CP932";
  std::string in(bytes);
  // Every CP932 character, of one byte or two, becomes at most three UTF-8 bytes, so three per
  // input byte always fits. For example, the 10-byte heading gets a 34-byte buffer.
  std::string out(bytes.size() * 3 + 4, '\0');
  char* in_ptr = in.data();
  char* out_ptr = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  // One call converts everything. A result of -1, an invalid or truncated sequence, or any
  // unconsumed input makes the decode count as failed.
  const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || in_left != 0) return {};
  // Cuts the buffer down to the bytes iconv wrote.
  out.resize(out.size() - out_left);
  return out;
#endif
}

TEST(RulesTexts, DecodeToTheJapaneseRulesWithTheirByteCounts) {
  const struct {
    std::string_view bytes;
    const char* text;
    std::size_t length;
  } texts[] = {
      {kRulesHeading, "【遊び方】", 10},
      {kRulesGameIntro, "このプログラムは2人のプレイヤーが交互に座標を入力する対戦ゲームです。", 69},
      {kRulesDrawing, "プレイヤーは 2 点の座標を指定して線を引きます。ただし斜めに線を引くことはできません。", 85},
      {kRulesInputOrder, "入力の引数は、 x軸の値 y軸の値 x軸の値 y軸の値 の順でスペースキー、", 67},
      {kRulesInputSeparator, "若しくはエンターキーによる改行で区切ります。", 44},
      {kRulesExample,
       "例えば  1 1 2 1 と入力した場合以下のように線が描写されます。例の場合 2 1 1 1 と入力しても同じ線が引かれます。",
       109},
      {kRulesWinning,
       "交互に値を入力し、以下のような「山」か「下」の漢字を最後の一筆で完成させた方のプレイヤーが勝ちです。", 100},
      {kRulesRotation, "また漢字は次のように90度ずつ回転したそれぞれの形でも有効です。", 62},
      {kRulesStart, "ゲームを始めるにはEnterキーを押してください", 43},
  };
  for (const auto& t : texts) {
    // The byte count pins the exact encoding, for example 10 bytes for the five full-width
    // characters of the heading, while the decode checks the characters themselves.
    EXPECT_EQ(t.bytes.size(), t.length) << t.text;
    EXPECT_EQ(decode_cp932(t.bytes), t.text);
  }
}

TEST(RulesTexts, AWrongByteInATwoByteCharacterIsCaught) {
  std::string altered(kRulesHeading);
  // Raising a trail byte yields either another character or an invalid pair, and neither equals
  // the original text.
  altered[3] = static_cast<char>(altered[3] + 1);  // the second byte of 遊
  EXPECT_NE(decode_cp932(altered), "【遊び方】");
}

// Counts only the cells set to exactly 1 on the game's shared global board.
int drawn_cells() { return static_cast<int>(std::count(segment_board.cells.begin(), segment_board.cells.end(), 1)); }

TEST(ShowRules, WritesThirtyThreeLinesFlushedOneByOneAndLeavesTheBoardEmpty) {
  // The global board is shared with the other tests, so it is cleared first; the final check then
  // shows that show_rules draws its example and clears it again.
  clear_board(segment_board);
  RedirectedStreams streams("\n");
  show_rules();
  EXPECT_EQ(std::count(streams.output.bytes.begin(), streams.output.bytes.end(), '\n'), 33);
  EXPECT_TRUE(testing_support::flushed_line_by_line(streams.output));
  EXPECT_EQ(drawn_cells(), 0);
  // The first line that begins with this row label must be the one with a segment drawn, so the
  // example stroke is already on the board when that row is first printed.
  EXPECT_EQ(streams.output.bytes.find("1 *   *---*   *   *\n"), streams.output.bytes.find("1 *   *"));
}

TEST(ShowRules, TheEnglishScreenHasThirtyThreeLinesNoneOverSeventyNineColumns) {
  RedirectedStreams streams("\n");
  show_rules(rules_texts(Language::english, TextEncoding::utf8));
  const std::string& screen = streams.output.bytes;
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 33);
  // Measures each line up to its newline; text after the last newline is not checked.
  for (std::size_t start = 0, end = 0; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << screen.substr(start, end - start);
  }
}

TEST(ShowRules, TheWaitTakesExactlyOneByteWhateverItIs) {
  const struct {
    std::string input;
    std::string rest;
  } cases[] = {
      {"\n", ""},
      {"1 1 2 1\n", " 1 2 1\n"},
      {" 1", "1"},
      {"\x81\x40"
       "2",
       "\x40"
       "2"},
  };
  // Each case runs the screen on its own input. The rest is what show_rules left unread; the last
  // case checks that only the first of two high bytes is taken.
  for (const auto& c : cases) {
    RedirectedStreams streams(c.input);
    show_rules();
    EXPECT_TRUE(std::cin.good());
    EXPECT_EQ(streams.rest(), c.rest);
  }
}

TEST(ShowRules, EndOfInputAtTheWaitReturnsAndLeavesInputFailed) {
  RedirectedStreams streams("");
  show_rules();
  // At end of input the wait sets the fail bit instead of blocking, and the whole screen has still
  // been written.
  EXPECT_TRUE(std::cin.fail());
  EXPECT_EQ(std::count(streams.output.bytes.begin(), streams.output.bytes.end(), '\n'), 33);
}

}  // namespace
}  // namespace kanji
