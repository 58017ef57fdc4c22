// The command driver: runs the program's command handler without windows. One JSON request a
// line on standard input, {"cmd": NAME, "args": {...}} (optionally "window": LABEL and
// "raw": true for a raw-bytes body); one reply line each, {"ok": VALUE} or {"err": VALUE}, in
// the order of the requests, and {"event": NAME, "payload": VALUE} for every event emitted.
//
// For benchmarks, "--search-threads N" sets how many threads search_files reads with.

#include <clocale>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <string>

#include "commands/filesystem/search_run.hpp"
#include "driver_app.hpp"
#include "framework/json_reader.hpp"
#include "lib/program_state.hpp"
#include "lib/router.hpp"

namespace tavin::driver {
namespace {

// Carries one parsed request to the command handler and turns its resolve or reject into a single
// reply line through a promise that serve waits on.
class DriverRequest : public framework::CommandRequest {
 public:
  DriverRequest(std::string name, std::string label, nlohmann::json args, bool raw,
                framework::AppHandle& app)
      : name_(std::move(name)),
        label_(std::move(label)),
        args_(std::move(args)),
        raw_(raw),
        app_(app) {}

  std::string_view name() const override { return name_; }
  std::string_view window_label() const override { return label_; }
  const nlohmann::json& args() const override { return args_; }
  bool raw_bytes() const override { return raw_; }
  framework::AppHandle& app() override { return app_; }
  // json_text is pasted in unescaped, so it must already be valid JSON.
  void resolve(std::string json_text) override { answer("{\"ok\":" + json_text + "}"); }
  void reject(std::string json_text) override { answer("{\"err\":" + json_text + "}"); }

  std::future<std::string> reply() { return reply_.get_future(); }

 private:
  // A promise can be set only once, so a second answer is logged to standard error and dropped.
  void answer(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (answered_) {
      std::cerr << "tavin-driver: command " << name_ << " answered twice\n";
      return;
    }
    answered_ = true;
    reply_.set_value(std::move(line));
  }

  std::string name_, label_;
  nlohmann::json args_;
  bool raw_;
  framework::AppHandle& app_;
  std::mutex mutex_;
  bool answered_ = false;
  std::promise<std::string> reply_;
};

std::string error_line(const std::string& text) {
  return nlohmann::json{{"err", text}}.dump(-1, ' ', false,
                                            nlohmann::json::error_handler_t::replace);
}

// Returns exactly one line per request, either the handler's answer or an error line built here.
// Because it blocks until the reply, replies follow request order, while events from pool threads
// can be written between them.
std::string serve(const std::string& line, DriverApp& app) {
  auto parsed = framework::parse_json_limited(line);
  if (!parsed) return error_line("invalid request line: " + parsed.error());
  nlohmann::json request = std::move(*parsed);
  if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
    return error_line("invalid request line: expected {\"cmd\": NAME, \"args\": {...}}");
  }
  std::string name = request["cmd"];
  nlohmann::json args = request.value("args", nlohmann::json::object());
  // The window defaults to "main" when the field is absent or is not a string.
  std::string label = request.contains("window") && request["window"].is_string()
                          ? request["window"].get<std::string>()
                          : std::string("main");
  bool raw = request.value("raw", false);
  auto call = std::make_shared<DriverRequest>(name, label, std::move(args), raw, app);
  auto reply = call->reply();
  // A false return means no command had that name; no answer will come, so the future is never
  // read.
  if (!tavin::handle_invoke(call)) return error_line("Command " + name + " not found");
  return reply.get();
}

}  // namespace
}  // namespace tavin::driver

int main(int argc, char** argv) {
  // Sets only the character-type category, to a UTF-8 C locale.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    unsigned threads = 0;
    // N must parse as an unsigned number above zero; any other argument prints the usage line and
    // exits with status 2.
    if (option == "--search-threads" && i + 1 < argc &&
        std::sscanf(argv[i + 1], "%u", &threads) == 1 && threads > 0) {
      tavin::set_search_threads(threads);
      ++i;
      continue;
    }
    std::fprintf(stderr, "usage: tavin-driver [--search-threads N]\n");
    return 2;
  }
  std::ios::sync_with_stdio(false);
  tavin::driver::LineWriter out(stdout);
  {
    // The app lives in an inner scope so that its pool finishes queued tasks while out is still
    // there to write their events.
    tavin::driver::DriverApp app(out);
    tavin::manage_program_state(app);
    std::string line;
    while (std::getline(std::cin, line)) {
      // Lines made only of spaces, tabs or carriage returns are skipped and get no reply.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      out.write(tavin::driver::serve(line, app));
    }
  }
  return 0;
}
