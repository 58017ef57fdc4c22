#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tavin::testing {

struct DriverRun {
  std::vector<nlohmann::json> lines;  // every output line, parsed
  int status = -1;
};

// Runs the command driver on `requests` (one line each) and collects what it writes.
inline DriverRun run_driver(const std::vector<std::string>& requests, const std::string& env = "") {
  char pattern[] = "/tmp/tavin-driver-test-XXXXXX";
  int fd = mkstemp(pattern);
  if (fd < 0) return {};
  close(fd);
  {
    std::ofstream in(pattern);
    for (const auto& r : requests) in << r << '\n';
  }
  // The update check goes to a port where nothing listens, never to the outside.
  std::string command =
      "TAVIN_AUTOMATION=1 TAVIN_TEST_RELEASES_URL=https://127.0.0.1:1/releases.json " + env + " " +
      TAVIN_DRIVER_PATH + std::string(" < ") + pattern;
  DriverRun run;
  if (std::FILE* out = popen(command.c_str(), "r")) {
    std::string line;
    int c;
    while ((c = std::fgetc(out)) != EOF) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
      line.clear();
    }
    int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove(pattern);
  return run;
}

}  // namespace tavin::testing
