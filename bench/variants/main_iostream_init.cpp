// The game's entry point with the C++ standard streams set up at start, as
// any program that includes <iostream> has them, built to measure what that
// set-up costs; the game itself never touches them.
#include <iostream>

#include "app/program.hpp"
#include "io/failure_report.hpp"

int main(int argc, char** argv) {
  return kanji::run_reporting_failures(kanji::kErrorPrefix, kanji::run_program, argc, argv);
}
