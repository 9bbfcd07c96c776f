// Entry point: hands the command line over to the program, and reports the
// failures that stop it.
#include "app/program.hpp"
#include "io/failure_report.hpp"

int main(int argc, char** argv) {
  return kanji::run_reporting_failures(kanji::kErrorPrefix, kanji::run_program, argc, argv);
}
