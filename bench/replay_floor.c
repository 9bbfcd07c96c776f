/* Throughput floor: reads all of standard input, then replays a captured output with one write(2) per line. */
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

/* usage: replay_floor CAPTURED_OUTPUT
 * Standard input is read in 64 KiB blocks and thrown away; the captured
 * output is read in 64 KiB blocks and written line by line, each line with
 * its newline in one write: the same bytes in the same pattern as the game's.
 * A line longer than a block would be split, but the game's lines are short. */
enum { kBlock = 1 << 16 };
static char block[kBlock];

static int write_all(const char *bytes, size_t size) {
  while (size > 0) {
    const ssize_t put = write(1, bytes, size);
    if (put <= 0) return 0;
    bytes += put;
    size -= (size_t)put;
  }
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  for (;;) {
    const ssize_t got = read(0, block, sizeof block);
    if (got < 0) return 1;
    if (got == 0) break;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  size_t kept = 0; /* bytes of an unfinished line at the start of block */
  for (;;) {
    const ssize_t got = read(fd, block + kept, sizeof block - kept);
    if (got < 0) return 1;
    if (got == 0) break;
    const char *bytes = block;
    const char *end = block + kept + (size_t)got;
    for (;;) {
      const char *newline = memchr(bytes, '\n', (size_t)(end - bytes));
      if (newline == NULL) break;
      if (!write_all(bytes, (size_t)(newline + 1 - bytes))) return 1;
      bytes = newline + 1;
    }
    kept = (size_t)(end - bytes);
    if (kept == sizeof block) {
      if (!write_all(block, kept)) return 1;
      kept = 0;
    }
    memmove(block, bytes, kept);
  }
  return write_all(block, kept) ? 0 : 1;
}
