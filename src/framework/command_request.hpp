#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "framework/app_handle.hpp"
#include "framework/json_text.hpp"

namespace tavin::framework {

// One command call from a page, as the framework hands it to a handler.
class CommandRequest {
 public:
  virtual ~CommandRequest() = default;

  // The command name, unchanged.
  virtual std::string_view name() const = 0;
  // The label of the calling window ("" when there is none, as in the command driver).
  virtual std::string_view window_label() const = 0;
  // The arguments as sent; normally an object. Meaningless when raw_bytes() is true.
  virtual const nlohmann::json& args() const = 0;
  // True when the call carried a raw-bytes body instead of JSON.
  virtual bool raw_bytes() const = 0;
  virtual AppHandle& app() = 0;

  // Answer exactly once, with JSON text. Callable from any thread; the implementation hands
  // the reply to the main loop.
  virtual void resolve(std::string json_text) = 0;
  virtual void reject(std::string json_text) = 0;
  // Answers with a text value (a file's contents): the page gets the same string as from its
  // JSON. A transport that can carry the UTF-8 bytes as they are sends those instead, so a large
  // text is neither escaped here nor unescaped there.
  virtual void resolve_text(std::string text) {
    std::string json;
    append_json_string(json, text);
    std::string().swap(text);
    resolve(std::move(json));
  }
};

// Returns true when it took the request (and has replied or will reply); false lets the
// framework reject the call with "Command NAME not found".
using CommandHandler = std::function<bool(const std::shared_ptr<CommandRequest>&)>;

}  // namespace tavin::framework
