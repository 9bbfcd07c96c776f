// Entry point: hands the command line over to the program.
#include "console/program.hpp"

int main(int argc, char** argv) { return kanji::run_program(argc, argv); }
