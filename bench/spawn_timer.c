/* Runs several commands in interleaved rounds and prints median wall time, CPU time and peak memory of each. */
/*
 * usage: spawn_timer -n ROUNDS [-w WARMUP] -i INPUT (-o OUTPUT | -p)
 *                    -- LABEL PROGRAM [ARGS...] [-- LABEL PROGRAM [ARGS...]]...
 *
 * Every round runs each command once, starting with a different command in
 * each round so that no command always runs first. A command's standard input
 * is INPUT, its standard output is OUTPUT (-o) or a pipe that this program
 * drains (-p). The first command is the floor: the other commands' medians
 * are also given as ratios to its medians.
 *
 * Peak memory is ru_maxrss of the child (see run_once for why it forks).
 *
 * One line per command on standard output:
 *   LABEL wall_ms=MEDIAN q1=Q1 q3=Q3 user_ms=MEDIAN sys_ms=MEDIAN cpu_ms=MEDIAN rss_kib=MEDIAN
 *         faults=MEDIAN wall_ratio=R cpu_ratio=R paired_ratio=R rss_delta_kib=D
 * cpu_ms is user plus system time of one run, which waiting for a busy CPU
 * does not lengthen; faults counts page faults, minor and major; the ratios
 * and rss_delta_kib compare the medians with the first command's, except
 * paired_ratio: the median over the rounds of the round's wall time over the
 * floor's in the same round, which a load that drifts between rounds moves less.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { kMaxCommands = 16, kMaxRounds = 1000, kDrainBytes = 1 << 16 };

struct Command {
  const char *label;
  char **argv;
  double wall_ms[kMaxRounds];
  double user_ms[kMaxRounds];
  double sys_ms[kMaxRounds];
  double cpu_ms[kMaxRounds];
  double rss_kib[kMaxRounds];
  double faults[kMaxRounds];
};

static struct Command commands[kMaxCommands];
static char drain_buffer[kDrainBytes];

static void die(const char *what) {
  fprintf(stderr, "spawn_timer: %s: %s\n", what, strerror(errno));
  exit(2);
}

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static double timeval_ms(struct timeval t) { return (double)t.tv_sec * 1e3 + (double)t.tv_usec / 1e3; }

static int compare_doubles(const void *a, const void *b) {
  const double x = *(const double *)a;
  const double y = *(const double *)b;
  return (x > y) - (x < y);
}

/* The value at fraction q (0 to 1) of the sorted samples, interpolated. */
static double quantile(const double *samples, int count, double q) {
  double sorted[kMaxRounds];
  memcpy(sorted, samples, sizeof(double) * (size_t)count);
  qsort(sorted, (size_t)count, sizeof(double), compare_doubles);
  const double position = q * (double)(count - 1);
  const int below = (int)position;
  const double part = position - (double)below;
  if (below + 1 >= count) return sorted[count - 1];
  return sorted[below] * (1.0 - part) + sorted[below + 1] * part;
}

/* fork, not posix_spawn: at exec the kernel folds the old address space's
 * peak into the child's ru_maxrss. A vfork-style spawn would hand over this
 * program's whole peak; a forked copy holds only its anonymous pages, which
 * for this small static program are a few pages. */
static void run_once(struct Command *command, int slot, const char *input, const char *output, int use_pipe) {
  int pipe_ends[2] = {-1, -1};
  if (use_pipe && pipe(pipe_ends) != 0) die("pipe");

  const double start = now_ms();
  const pid_t child = fork();
  if (child < 0) die("fork");
  if (child == 0) {
    const int in = open(input, O_RDONLY);
    const int out = use_pipe ? pipe_ends[1] : open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(126);
    if (in != 0) close(in);
    if (out != 1) close(out);
    if (use_pipe) close(pipe_ends[0]);
    execve(command->argv[0], command->argv, environ);
    _exit(127);
  }
  if (use_pipe) {
    close(pipe_ends[1]);
    for (;;) {
      const ssize_t got = read(pipe_ends[0], drain_buffer, sizeof drain_buffer);
      if (got > 0) continue;
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    close(pipe_ends[0]);
  }
  int status;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) die("wait4");
  const double end = now_ms();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "spawn_timer: %s did not exit with status 0\n", command->label);
    exit(2);
  }
  command->wall_ms[slot] = end - start;
  command->user_ms[slot] = timeval_ms(usage.ru_utime);
  command->sys_ms[slot] = timeval_ms(usage.ru_stime);
  command->cpu_ms[slot] = command->user_ms[slot] + command->sys_ms[slot];
  command->rss_kib[slot] = (double)usage.ru_maxrss;
  command->faults[slot] = (double)(usage.ru_minflt + usage.ru_majflt);
}

static void usage_error(void) {
  fputs("usage: spawn_timer -n ROUNDS [-w WARMUP] -i INPUT (-o OUTPUT | -p) -- LABEL PROGRAM [ARGS...] ...\n", stderr);
  exit(2);
}

int main(int argc, char **argv) {
  int rounds = 0;
  int warmup = 1;
  const char *input = NULL;
  const char *output = NULL;
  int use_pipe = 0;
  int i = 1;
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    if (strcmp(argv[i], "-p") == 0) {
      use_pipe = 1;
    } else if (i + 1 < argc && strcmp(argv[i], "-n") == 0) {
      rounds = atoi(argv[++i]);
    } else if (i + 1 < argc && strcmp(argv[i], "-w") == 0) {
      warmup = atoi(argv[++i]);
    } else if (i + 1 < argc && strcmp(argv[i], "-i") == 0) {
      input = argv[++i];
    } else if (i + 1 < argc && strcmp(argv[i], "-o") == 0) {
      output = argv[++i];
    } else {
      usage_error();
    }
  }
  if (rounds < 1 || rounds > kMaxRounds || warmup < 0 || input == NULL || (output == NULL) == !use_pipe) usage_error();

  /* Split the rest at each "--" into LABEL PROGRAM ARGS... */
  int count = 0;
  while (i < argc && strcmp(argv[i], "--") == 0) {
    argv[i] = NULL; /* ends the previous command's argv */
    if (count == kMaxCommands || i + 2 >= argc) usage_error();
    commands[count].label = argv[i + 1];
    commands[count].argv = &argv[i + 2];
    ++count;
    for (i += 2; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    }
  }
  if (count == 0) usage_error();

  for (int round = 0; round < warmup; ++round) {
    for (int c = 0; c < count; ++c) run_once(&commands[c], 0, input, output ? output : "/dev/null", use_pipe);
  }
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < count; ++k) {
      const int c = (round + k) % count;
      run_once(&commands[c], round, input, output ? output : "/dev/null", use_pipe);
    }
  }

  const double floor_wall = quantile(commands[0].wall_ms, rounds, 0.5);
  const double floor_cpu = quantile(commands[0].cpu_ms, rounds, 0.5);
  const double floor_rss = quantile(commands[0].rss_kib, rounds, 0.5);
  for (int c = 0; c < count; ++c) {
    const struct Command *command = &commands[c];
    const double wall = quantile(command->wall_ms, rounds, 0.5);
    const double cpu = quantile(command->cpu_ms, rounds, 0.5);
    const double rss = quantile(command->rss_kib, rounds, 0.5);
    double paired[kMaxRounds];
    for (int round = 0; round < rounds; ++round) paired[round] = command->wall_ms[round] / commands[0].wall_ms[round];
    printf(
        "%s wall_ms=%.3f q1=%.3f q3=%.3f user_ms=%.3f sys_ms=%.3f cpu_ms=%.3f rss_kib=%.0f faults=%.0f "
        "wall_ratio=%.3f cpu_ratio=%.3f paired_ratio=%.3f rss_delta_kib=%.0f\n",
        command->label, wall, quantile(command->wall_ms, rounds, 0.25), quantile(command->wall_ms, rounds, 0.75),
        quantile(command->user_ms, rounds, 0.5), quantile(command->sys_ms, rounds, 0.5), cpu, rss,
        quantile(command->faults, rounds, 0.5), wall / floor_wall, cpu / floor_cpu, quantile(paired, rounds, 0.5),
        rss - floor_rss);
  }
  struct rusage self;
  getrusage(RUSAGE_SELF, &self);
  printf("spawn_timer_peak_kib=%ld rounds=%d\n", self.ru_maxrss, rounds);
  return 0;
}
