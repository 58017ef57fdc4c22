// Directory trees against find, and the memory of reading a large file.
//
//   bench_trees_and_reads [DIR]
//
// Without DIR it generates a tree of about 102,000 entries in two equal halves under the
// temporary folder. It times read_directory_tree with its JSON reply (what the page waits for)
// against `find DIR -printf '%p\n' > /dev/null` in the same run, on one half and on the whole to
// show that the time grows linearly (medians of runs taken in turns with find, the load average
// beside them), once with the heap as the last run left it and once with it given back to the
// system between runs, as the bridge does after every large reply (so in the program each tree's
// memory is fresh and costs its page faults); and then reads a generated 30 MB UTF-8 file (near
// the largest text the program opens) through read_file_content and its reply, reporting the growth
// of the peak memory. Exits 1 when a limit is missed: at most 1.3 times find's time, at most one
// copy of the text besides the reply. With TAVIN_BENCH_SMALL set, a tiny tree and file, whose
// figures only show that it runs: no limit is held to them.

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "commands/filesystem/file_content_commands.hpp"
#include "commands/filesystem/tree_commands.hpp"
#include "framework/reply_json.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Timing {
  double first = 0;
  double best = 0;
  double median = 0;
};

// Runs the two in turns, so that a change in the machine's load meets both; `between` runs
// untimed after each turn.
std::pair<Timing, Timing> time_in_turns(int runs, const std::function<void()>& one,
                                        const std::function<void()>& other,
                                        const std::function<void()>& between) {
  std::vector<double> times[2];
  for (int i = 0; i < runs; ++i) {
    int side = 0;
    for (const auto* work : {&one, &other}) {
      const auto start = Clock::now();
      (*work)();
      times[side++].push_back(millis(Clock::now() - start));
    }
    between();
  }
  std::pair<Timing, Timing> out;
  for (int side = 0; side < 2; ++side) {
    Timing& t = side == 0 ? out.first : out.second;
    t.first = times[side].front();
    std::sort(times[side].begin(), times[side].end());
    t.best = times[side].front();
    t.median = times[side][times[side].size() / 2];
  }
  return out;
}

void run_find(const std::string& dir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string format = "%p\\n";
  std::vector<char*> argv = {const_cast<char*>("find"), const_cast<char*>(dir.c_str()),
                             const_cast<char*>("-printf"), format.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

struct TreeRun {
  double walk_ms = 0;
  double reply_ms = 0;
  std::size_t reply_bytes = 0;
};

// The command body, then its JSON reply, timed apart.
TreeRun run_tree(const std::string& dir) {
  TreeRun run;
  const auto start = Clock::now();
  auto tree = tavin::read_directory_tree(dir);
  const auto walked = Clock::now();
  if (!tree) {
    std::fprintf(stderr, "read_directory_tree: %s\n", tree.error().message.c_str());
    std::exit(2);
  }
  run.reply_bytes = tavin::framework::reply_json(*tree).size();
  run.walk_ms = millis(walked - start);
  run.reply_ms = millis(Clock::now() - walked);
  return run;
}

std::size_t count_entries(const std::string& dir) {
  std::size_t n = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(dir);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    ++n;
  }
  return n;
}

const bool kSmall = std::getenv("TAVIN_BENCH_SMALL") != nullptr;

void generate_half(const std::string& root) {
  const int packages = kSmall ? 2 : 25;
  const int folders = kSmall ? 2 : 20;
  const int files = kSmall ? 10 : 100;
  for (int a = 0; a < packages; ++a) {
    for (int b = 0; b < folders; ++b) {
      const std::string folder =
          root + "/package-" + std::to_string(a) + "/src-" + std::to_string(b);
      std::filesystem::create_directories(folder);
      for (int f = 0; f < files; ++f) {
        std::ofstream(folder + "/Module" + std::to_string(f) + (f % 3 ? ".ts" : ".md"));
      }
    }
  }
}

double load_average() {
  double load = 0;
  return getloadavg(&load, 1) == 1 ? load : 0;
}

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  bool ok = true;
  std::string scratch;
  {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavin-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    scratch = pattern;
  }

  // In a child of its own, so that the peak it measures starts low and the tree runs below start
  // from a fresh heap.
  if (const pid_t child = fork(); child == 0) {
    const std::string path = scratch + "/big.txt";
    const std::size_t target = (kSmall ? 2u : 30u) << 20;
    {
      std::string line;
      for (int i = 0; i < 100; ++i) line += "Grüße, ";
      line += "\n";
      std::ofstream out(path, std::ios::binary);
      for (std::size_t written = 0; written < target; written += line.size()) out << line;
    }
    const std::size_t size = std::filesystem::file_size(path);
    const long before = peak_kib();
    const auto start = Clock::now();
    std::size_t reply = 0;
    {
      auto text = tavin::read_file_content(path);
      if (!text) {
        std::fprintf(stderr, "read_file_content refused the file: %s\n",
                     text.error().message.c_str());
        std::fflush(stderr);
        _exit(2);
      }
      reply = tavin::framework::reply_json(*text).size();
    }
    const double ms = millis(Clock::now() - start);
    const double growth_mib = static_cast<double>(peak_kib() - before) / 1024.0;
    const double file_mib = static_cast<double>(size) / (1 << 20);
    const double reply_mib = static_cast<double>(reply) / (1 << 20);
    // The text once and the reply once, with a little room for the allocator.
    const bool within = growth_mib <= file_mib + reply_mib + 16;
    std::printf(
        "read_file_content %.0f MiB: %.0f ms, peak grew %.0f MiB (text %.0f + reply %.0f) %s\n",
        file_mib, ms, growth_mib, file_mib, reply_mib, within ? "ok" : "OVER");
    std::filesystem::remove(path);
    std::fflush(stdout);
    _exit(within || kSmall ? 0 : 1);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
    // Without the read's figure there is nothing to show, small or not.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) {
      std::filesystem::remove_all(scratch);
      return 2;
    }
    ok = ok && WEXITSTATUS(status) == 0;
  }

  std::string whole = argc > 1 ? argv[1] : scratch + "/tree";
  std::string half;
  if (argc <= 1) {
    half = whole + "/a";
    generate_half(half);
    generate_half(whole + "/b");
    sync();  // let the new entries reach the disk before anything is timed
  }
  const int runs = kSmall ? 1 : 9;
  for (const std::string& dir : {half, whole}) {
    if (dir.empty()) continue;
    const std::size_t entries = count_entries(dir);
    for (const bool given_back : {false, true}) {
      TreeRun best_walk;
      best_walk.walk_ms = best_walk.reply_ms = 1e300;
      const auto [find, tree] = time_in_turns(
          runs, [&] { run_find(dir); },
          [&] {
            const TreeRun run = run_tree(dir);
            best_walk.walk_ms = std::min(best_walk.walk_ms, run.walk_ms);
            best_walk.reply_ms = std::min(best_walk.reply_ms, run.reply_ms);
            best_walk.reply_bytes = run.reply_bytes;
          },
          [&] {
            if (given_back) malloc_trim(0);
          });
      const double ratio = tree.median / find.median;
      const bool within = ratio <= 1.3;
      std::printf(
          "%zu entries%s: find median %.1f ms (best %.1f); read_directory_tree + reply median "
          "%.1f ms (best %.1f, first %.1f; walk best %.1f, reply best %.1f), %.2fx find (goal <= "
          "1.3), %.2f us/entry, reply %.1f MiB, load %.1f %s\n",
          entries, given_back ? ", heap given back" : "", find.median, find.best, tree.median,
          tree.best, tree.first, best_walk.walk_ms, best_walk.reply_ms, ratio,
          1000.0 * tree.median / static_cast<double>(entries),
          static_cast<double>(best_walk.reply_bytes) / (1 << 20), load_average(),
          within ? "ok" : "OVER");
      std::fflush(stdout);
      ok = ok && within;
    }
  }
  std::filesystem::remove_all(scratch);
  return ok || kSmall ? 0 : 1;
}
