/*
 * Writes the request lines to a temporary file and forks the driver with that file as its standard
 * input and a pipe as its standard output. It then polls the pipe every 20 ms and samples the
 * child's resident memory from /proc on each round. If the child passes the memory bound or the
 * deadline passes, it is killed with SIGKILL and the matching flag is set. Either way the child is
 * reaped, and whatever output arrived is split into lines and parsed as JSON into a BoundedRun.
 */
#pragma once

// Runs the command driver under a time-out and a memory bound: a request that never ends or
// grows without limit is killed and reported as such instead of holding the test up.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavin::testing {

struct Bounds {
  // Turned into whole milliseconds for a steady-clock deadline, so 0.5 gives 500 ms.
  double seconds = 10;
  // Compared in MiB with the child's resident size, sampled once per poll round.
  long megabytes = 512;
  // Run as this user and group (nobody) instead of the test's own.
  std::optional<uid_t> user;
  std::vector<std::string> env;  // NAME=value, added to the test's environment
};

struct BoundedRun {
  std::vector<nlohmann::json> lines;
  bool timed_out = false;
  bool over_memory = false;
  long peak_megabytes = 0;
  int status = -1;
};

// VmRSS is given in kB, so "VmRSS:  204800 kB" yields 200: atol skips the blanks and stops at the
// unit. A process that is gone, or has no such line, gives 0.
inline long resident_megabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
  }
  return 0;
}

inline BoundedRun run_bounded(const std::vector<std::string>& requests, const Bounds& bounds) {
  BoundedRun run;
  char input[] = "/tmp/tavin-bounded-XXXXXX";
  const int in = mkstemp(input);
  if (in < 0) return run;
  for (const auto& r : requests) {
    const std::string line = r + "\n";
    if (write(in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return run;
  }
  // The child inherits this descriptor together with its offset, so the offset is set back to the
  // start once the writes are done.
  lseek(in, 0, SEEK_SET);
  fchmod(in, 0644);
  int out[2];
  if (pipe(out) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(out[1], 1);
    close(out[0]);
    for (const auto& e : bounds.env) putenv(const_cast<char*>(e.c_str()));
    if (bounds.user && (setgid(*bounds.user) != 0 || setuid(*bounds.user) != 0)) _exit(126);
    execl(TAVIN_DRIVER_PATH, TAVIN_DRIVER_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in);
  unlink(input);
  // With the parent's write end closed, read returns 0 once the child's output closes, and that
  // ends the loop.
  close(out[1]);
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(bounds.seconds * 1000));
  std::string text;
  char buffer[65536];
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, 20);
    if (ready > 0) {
      const ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<size_t>(got));
    }
    const long rss = resident_megabytes(pid);
    run.peak_megabytes = std::max(run.peak_megabytes, rss);
    if (rss > bounds.megabytes) run.over_memory = true;
    if (std::chrono::steady_clock::now() > deadline) run.timed_out = true;
    if (run.over_memory || run.timed_out) {
      kill(pid, SIGKILL);
      break;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  std::string line;
  // Parsing with exceptions off turns a line that is not JSON into a discarded value instead of
  // throwing.
  while (std::getline(lines, line))
    run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

}  // namespace tavin::testing
