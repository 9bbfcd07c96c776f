// The computer opponent's strokes, through the engine.
#include "game/computer.hpp"

#include <cassert>

#include "engine/solver.hpp"

namespace kanji {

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

Computer::Computer(const ComputerSettings& settings, const KnownValues* known)
    : settings_(settings), random_(settings.seed), engine_(kDefaultTableBytes, &builtin_book(), known) {}

EngineChoice Computer::choose(const Match& match, const std::atomic<bool>* stop) {
  assert(!match.over());
  return choose(match.drawn(), stop);
}

EngineChoice Computer::choose(std::uint64_t drawn, const std::atomic<bool>* stop) {
  // Every core the search may use; under a node budget the engine keeps to
  // one, so that a budget gives the same strokes on every machine.
  return engine_.choose(drawn, settings_.level, ThinkBudget{settings_.think, settings_.nodes, stop, kMostSearchThreads},
                        random_);
}

}  // namespace kanji
