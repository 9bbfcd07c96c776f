/* Startup floor: writes as many lines as the game's start-up run, one write(2) per line, then exits. */
#include <stdlib.h>
#include <unistd.h>

/* usage: startup_floor LINES
 * Reads once from standard input, as the game does when it waits for a key,
 * then writes LINES lines of kLine with one write each. */
static const char kLine[] = "0 *   *   *   *   *     0 *   *   *   *   *\n";

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  const long lines = strtol(argv[1], NULL, 10);
  char key;
  if (read(0, &key, 1) < 0) return 1;
  for (long i = 0; i < lines; ++i) {
    if (write(1, kLine, sizeof kLine - 1) != (ssize_t)(sizeof kLine - 1)) return 1;
  }
  return 0;
}
