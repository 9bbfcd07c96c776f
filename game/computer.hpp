// The computer opponent: the engine with its level, thinking budget and seed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

#include "engine/engine.hpp"
#include "game/match.hpp"

namespace kanji {

// The computer's thinking time per stroke, unless another is asked for, and
// the longest that may be asked for.
inline constexpr std::chrono::nanoseconds kDefaultThink = std::chrono::seconds(1);
inline constexpr std::chrono::nanoseconds kLongestThink = std::chrono::hours(1);
// The computer's level unless another is asked for.
inline constexpr Level kDefaultLevel = Level::hard;

struct ComputerSettings {
  Level level;
  std::chrono::nanoseconds think;
  std::uint64_t nodes;  // the hard level's node budget a stroke; 0: the clock decides
  std::uint64_t seed;
};

// One seed for the random choices: the one given, or else one from the
// system, so that games differ from run to run.
std::uint64_t seed_or_random(const std::optional<std::uint64_t>& seed);

// Owns the engine, and with it the transposition table: it exists only when
// the computer plays or analyses, so a game between two people allocates
// nothing for it. The match stays a small value beside it.
class Computer {
 public:
  // `known`: the table of known values the hard level plays from; it must
  // outlive the computer.
  explicit Computer(const ComputerSettings& settings, const KnownValues* known = &builtin_known_values());

  // A legal, undrawn stroke in normal form for the player to move in a game
  // that is not over. Once `*stop` is true it returns at once with a stroke
  // that is no considered choice, for a caller that no longer wants one.
  EngineChoice choose(const Match& match, const std::atomic<bool>* stop = nullptr);
  // The same for a set of drawn segments that holds no completed kanji.
  EngineChoice choose(std::uint64_t drawn, const std::atomic<bool>* stop = nullptr);

  const ComputerSettings& settings() const { return settings_; }

 private:
  ComputerSettings settings_;
  std::mt19937_64 random_;
  Engine engine_;
};

}  // namespace kanji
