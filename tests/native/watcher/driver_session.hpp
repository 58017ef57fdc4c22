#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace tavin::testing {

// The command driver as a running process: requests are written one at a time and its output
// lines read as they come, so events sent later by a watch can be awaited.
class DriverSession {
 public:
  DriverSession() {
    int to_child[2];
    int from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::dup2(to_child[0], 0);
      ::dup2(from_child[1], 1);
      ::close(to_child[0]);
      ::close(to_child[1]);
      ::close(from_child[0]);
      ::close(from_child[1]);
      ::execl(TAVIN_DRIVER_PATH, TAVIN_DRIVER_PATH, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = to_child[1];
    out_ = from_child[0];
  }

  ~DriverSession() {
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }

  // Closes the driver's input and waits for it to end; its exit status.
  int finish() {
    ::close(in_);
    in_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void send(const nlohmann::json& request) {
    std::string line = request.dump() + "\n";
    if (::write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      throw std::runtime_error("write to driver failed");
    }
  }

  // The next output line, or nothing when none came within `limit`.
  std::optional<nlohmann::json> next(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return nlohmann::json::parse(line);
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd fd{out_, POLLIN, 0};
      if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      ssize_t got = ::read(out_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

  // Sends a request and returns its reply, keeping events that arrive meanwhile.
  nlohmann::json call(const nlohmann::json& request) {
    send(request);
    for (;;) {
      auto line = next(std::chrono::seconds(30));
      if (!line) throw std::runtime_error("no reply from driver");
      if (line->contains("event")) {
        events.push_back(*line);
        continue;
      }
      return *line;
    }
  }

  // Waits for an event line whose payload holds `path`; true when one came.
  bool wait_for_event_with(const std::string& path,
                           std::chrono::seconds limit = std::chrono::seconds(20)) {
    auto holds = [&](const nlohmann::json& line) {
      for (const auto& item : line["payload"]) {
        if (item == path) return true;
      }
      return false;
    };
    for (const auto& line : events) {
      if (holds(line)) return true;
    }
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      auto line = next(std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now()));
      if (!line) return false;
      events.push_back(*line);
      if (line->contains("event") && holds(*line)) return true;
    }
    return false;
  }

  std::vector<nlohmann::json> events;

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
};

}  // namespace tavin::testing
