#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/command_request.hpp"
#include "framework/command_result.hpp"
#include "framework/json_reader.hpp"
#include "framework/reply_json.hpp"

namespace tavin::framework {

namespace detail {
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
}  // namespace detail

// One command being served: reads its arguments by key, calls its body and answers the
// request exactly once.
class CommandCall {
 public:
  explicit CommandCall(std::shared_ptr<CommandRequest> request) : request_(std::move(request)) {}

  // The command's name as its messages show it: for "plugin:NAMESPACE|COMMAND" the COMMAND.
  std::string_view name() const {
    std::string_view full = request_->name();
    if (full.starts_with("plugin:")) {
      if (auto bar = full.find('|'); bar != std::string_view::npos) return full.substr(bar + 1);
    }
    return full;
  }
  AppHandle& app() { return request_->app(); }
  CommandRequest& request() { return *request_; }

  // Reads the arguments under `keys` in order as the types T. At the first that cannot be read
  // the request is rejected with the "invalid args" text and nullopt is returned.
  template <class... T>
  std::optional<std::tuple<T...>> args(const std::array<std::string_view, sizeof...(T)>& keys) {
    std::tuple<T...> out;
    bool ok = read_from<0, T...>(keys, out);
    if (!ok) return std::nullopt;
    return out;
  }

  // Reads the arguments, then calls `body(args...)`, which returns a CommandResult, and answers.
  template <class... T, class Body>
  void run(const std::array<std::string_view, sizeof...(T)>& keys, Body&& body) {
    auto read = args<T...>(keys);
    if (!read) return;
    answer([&] { return std::apply(body, std::move(*read)); });
  }

  // Starts `body()` on the framework's async runtime; the task answers when it ends.
  template <class Body>
  void spawn(Body body) {
    auto request = request_;
    request_->app().spawn([request, body = std::move(body)]() mutable {
      CommandCall call(request);
      call.answer(body);
    });
  }

  // Calls `body()` and answers with its result; an escaping exception rejects with its text.
  template <class Body>
  void answer(Body&& body) {
    try {
      // The result (a whole file's text, say) is gone before the answer leaves: the heap handed
      // back after a large reply then includes its memory.
      Outcome outcome = outcome_of(body());
      settle(std::move(outcome));
    } catch (const std::bad_alloc&) {
      // The library's own text ("std::bad_alloc") tells a user nothing.
      reject_with("out of memory");
    } catch (const std::exception& e) {
      reject_with(e.what());
    } catch (...) {
      reject_with("command failed");
    }
  }

  template <class R>
  void reply(const CommandResult<R>& result) {
    settle(outcome_of(result));
  }

  // Rejects with `message` as a bare JSON string.
  void reject_with(std::string_view message) { request_->reject(rejection(message)); }

 private:
  struct Outcome {
    bool ok;
    // JSON text, or the text value itself when `text` is set.
    std::string json_text;
    bool text = false;
  };

  template <class R>
  static Outcome outcome_of(CommandResult<R> result) {
    if (!result) return {false, rejection(result.error().message)};
    if constexpr (std::is_void_v<R>) {
      return {true, "null"};
    } else if constexpr (std::is_same_v<R, std::string>) {
      return {true, std::move(*result), true};
    } else {
      return {true, reply_json(*result)};
    }
  }

  void settle(Outcome outcome) {
    if (outcome.text) {
      request_->resolve_text(std::move(outcome.json_text));
    } else if (outcome.ok) {
      request_->resolve(std::move(outcome.json_text));
    } else {
      request_->reject(std::move(outcome.json_text));
    }
  }

  static std::string rejection(std::string_view message) {
    return nlohmann::json(std::string(message))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  template <std::size_t I, class... T>
  bool read_from(const std::array<std::string_view, sizeof...(T)>& keys, std::tuple<T...>& out) {
    if constexpr (I == sizeof...(T)) {
      return true;
    } else {
      using Arg = std::tuple_element_t<I, std::tuple<T...>>;
      if (auto reason = read_one<Arg>(keys[I], std::get<I>(out))) {
        reject_with("invalid args `" + std::string(keys[I]) + "` for command `" +
                    std::string(name()) + "`: " + *reason);
        return false;
      }
      return read_from<I + 1, T...>(keys, out);
    }
  }

  // Reads one argument; the reason it cannot be read, or nullopt.
  template <class Arg>
  std::optional<std::string> read_one(std::string_view key, Arg& out) {
    const std::string command(name());
    if (request_->raw_bytes()) {
      return "command " + command + " expected a value for key " + std::string(key) +
             " but the IPC call used a bytes payload";
    }
    const nlohmann::json& all = request_->args();
    const nlohmann::json* value = nullptr;
    if (all.is_object()) {
      auto it = all.find(key);
      if (it != all.end()) value = &*it;
    }
    if (value == nullptr) {
      if constexpr (detail::is_optional<Arg>::value) {
        out = Arg{};
        return std::nullopt;
      } else {
        return "command " + command + " missing required key " + std::string(key);
      }
    }
    auto read = JsonReader<Arg>::read(*value);
    if (!read) return std::move(read.error());
    out = std::move(*read);
    return std::nullopt;
  }

  std::shared_ptr<CommandRequest> request_;
};

}  // namespace tavin::framework
