// The computer at the keyboard: which players it plays, and its strokes.
#include "console/computer_player.hpp"

#include <random>

#include "engine/position.hpp"

namespace kanji {

std::string move_text(const Move& move) {
  return std::to_string(move.x1) + ' ' + std::to_string(move.y1) + ' ' + std::to_string(move.x2) + ' ' +
         std::to_string(move.y2);
}

std::uint64_t seed_or_random(const std::optional<std::uint64_t>& seed) {
  if (seed) return *seed;
  std::random_device device;
  // Two draws of at least 32 bits each, mixed with the clock in case the
  // system's random device is a fixed sequence.
  std::seed_seq mixed{device(), device(),
                      static_cast<unsigned int>(std::chrono::steady_clock::now().time_since_epoch().count())};
  std::mt19937_64 generator(mixed);
  return generator();
}

ComputerPlayer::ComputerPlayer(bool plays_player1, bool plays_player2, Level level, std::chrono::nanoseconds think,
                               std::uint64_t seed)
    : plays_player1_(plays_player1), plays_player2_(plays_player2), level_(level), think_(think), random_(seed) {}

EngineChoice ComputerPlayer::choose(const SegmentBoard& board) {
  return engine_.choose(drawn_segments(board), level_, think_, random_);
}

}  // namespace kanji
