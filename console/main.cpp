// Entry point: hands the command line over to the program, and reports the
// failures that stop it.
#include "console/failure_report.hpp"
#include "console/program.hpp"

int main(int argc, char** argv) { return kanji::run_reporting_failures(kanji::run_program, argc, argv); }
